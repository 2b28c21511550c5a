#pragma once
// The graph control: one curve of values per point, drawn over Qt Charts.
// Data, labels, style, grid and titles are settings that take effect when
// the graph is rebuilt (Rebuild), as with the third-party graph the forms
// were designed for; ShowMaximised opens the same graph in a window of its
// own. A right click in the plot is reported with its screen position.
//
// The X axis counts points; it is labelled with the points' own labels at
// ticks a set number of points apart (the label interval; the graph widens
// it by 2, 5, 10, ... to at most 15 labelled intervals), or, without one, a
// round number of points apart (1, 2, 2.5, 5 times a power of ten, at most
// ten intervals). The Y axis is labelled with round values, as many as the
// graph's height leaves room for, so that a small graph shows each label
// whole. The
// chart's background is transparent, so the hosting control's back colour
// shows around a white plot area.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "graph/ChartPlotter.h"
#include "runtime/Types.h"

namespace graph {

class GraphControl : public QWidget {
  Q_OBJECT
 public:
  // Raises error 429 when the plotting library cannot be loaded.
  explicit GraphControl(QWidget* parent = nullptr);
  ~GraphControl() override;

  // The number of points; a new count keeps the values and labels of the
  // points it keeps and gives new points the value 0 and no label.
  rt::Long Points() const { return static_cast<rt::Long>(picture_.values.size()); }
  void SetPoints(rt::Long points);  // error 5 when negative
  // How many points the plot shows at once, from the first; 0 (the start)
  // shows them all.
  rt::Long PointsShown() const { return picture_.pointsShown; }
  void SetPointsShown(rt::Long points);  // error 5 when negative

  // Points from one labelled tick to the next; 0 (the start) lets the
  // graph choose.
  rt::Long LabelInterval() const { return picture_.labelInterval; }
  void SetLabelInterval(rt::Long points);  // error 5 when negative

  // The graph has one subset (0). Error 9 for any other subset or a point
  // outside 0..Points-1.
  double Value(rt::Long subset, rt::Long point) const;
  void SetValue(rt::Long subset, rt::Long point, double value);
  QString PointLabel(rt::Long point) const;
  void SetPointLabel(rt::Long point, const QString& label);
  // No points, no values, no labels.
  void Clear();

  PlottingStyle Style() const { return picture_.style; }
  void SetStyle(PlottingStyle style);
  GridLines Grid() const { return picture_.grid; }
  void SetGrid(GridLines grid);

  QString MainTitle() const { return picture_.mainTitle; }
  void SetMainTitle(const QString& title) { picture_.mainTitle = title; }
  QString SubTitle() const { return picture_.subTitle; }
  void SetSubTitle(const QString& title) { picture_.subTitle = title; }
  QString XAxisTitle() const { return picture_.xAxisTitle; }
  void SetXAxisTitle(const QString& title) { picture_.xAxisTitle = title; }
  QString YAxisTitle() const { return picture_.yAxisTitle; }
  void SetYAxisTitle(const QString& title) { picture_.yAxisTitle = title; }

  // Whether ShowMaximised covers the whole screen rather than opening a
  // maximised window.
  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

  // Draws the settings as they stand.
  void Rebuild();
  // Opens the graph in a window of its own, closed with Escape or a click;
  // one such window at a time.
  void ShowMaximised();
  QWidget* MaximisedWindow() const { return maximised_.data(); }

  // What is drawn (tests, pictures).
  QChart* chart() const;
  QList<rt::Long> XTickPoints() const { return xTicks_; }

 Q_SIGNALS:
  void RightMouseDown(const QPoint& globalPosition);

 private:
  void CheckPoint(rt::Long subset, rt::Long point) const;

  // The settings as the next drawing takes them.
  GraphPicture picture_;
  bool fullScreen_ = false;
  QList<rt::Long> xTicks_;

  const ChartPlotter& plotter_;
  QWidget* view_ = nullptr;
  QPointer<QWidget> maximised_;
};

}  // namespace graph
