#pragma once
// What a graph control shows, and the plotting library that draws it. The
// plotting lies in a library of its own over Qt Charts (platform/chart/),
// loaded with the first graph that is made, as a form loads the third-party
// control it holds: a program that never shows a graph never loads Qt Charts.

#include <QList>
#include <QPoint>
#include <QStringList>
#include <functional>

#include "runtime/Types.h"

QT_BEGIN_NAMESPACE
class QChart;
class QWidget;
QT_END_NAMESPACE

namespace graph {

enum class PlottingStyle { Line = 0, Bar = 1, Area = 3 };
enum class GridLines { Both = 0, YOnly = 1, XOnly = 2, None = 3 };

// The control's settings as they stand when it is drawn.
struct GraphPicture {
  QList<double> values;
  QStringList labels;  // one per value
  rt::Long pointsShown = 0;
  rt::Long labelInterval = 0;
  PlottingStyle style = PlottingStyle::Line;
  GridLines grid = GridLines::Both;
  QString mainTitle;
  QString subTitle;
  QString xAxisTitle;
  QString yAxisTitle;
};

// The plotting library's entries.
struct ChartPlotter {
  // A chart view inside parent that reports right clicks to onRightClick;
  // as a window of its own (window), one that a click or Escape closes.
  QWidget* (*makeView)(QWidget* parent, bool window,
                       std::function<void(const QPoint&)> onRightClick);
  // Draws the picture in a view that makeView made; answers the points of
  // the labelled ticks.
  QList<rt::Long> (*draw)(QWidget* view, const GraphPicture& picture);
  QChart* (*chartOf)(QWidget* view);
};

// The name of the plotting library's one exported function, which answers
// its entries.
inline constexpr char kChartPlotterEntry[] = "rv1xChartPlotter";
using ChartPlotterEntry = const ChartPlotter* (*)();

// The plotting library, loaded from beside the platform's own library on
// first use; raises error 429 naming the library when it cannot be loaded.
const ChartPlotter& chartPlotter();

}  // namespace graph
