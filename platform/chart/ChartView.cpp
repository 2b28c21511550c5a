// The graph control's plotting over Qt Charts, a library of its own that
// the control loads with the first graph (graph/ChartPlotter.h).

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QKeyEvent>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>
#include <algorithm>
#include <functional>

#include "graph/ChartPlotter.h"

namespace graph {

namespace {

constexpr int kMostXIntervals = 10;
constexpr int kMostLabelledIntervals = 15;
const QColor kCurveColour(0x1F, 0x3A, 0x93);
const QColor kAreaColour(0x9F, 0xB4, 0xE8);
const QColor kGridColour(0xDC, 0xDC, 0xDC);

// Points between labelled ticks: the label interval when one is set, else
// a round number of points; either way widened by 2, 5, 10, ... until the
// ticks are few enough to read.
rt::Long tickStep(rt::Long lastPoint, rt::Long labelInterval) {
  static const double kSteps[] = {1, 2, 2.5, 5};
  const double unit = labelInterval > 0 ? labelInterval : 1;
  const int most = labelInterval > 0 ? kMostLabelledIntervals : kMostXIntervals;
  for (double power = 1;; power *= 10) {
    for (double step : kSteps) {
      const double points = unit * step * power;
      if (points != static_cast<rt::Long>(points)) continue;  // whole points only
      if (lastPoint / points <= most) return static_cast<rt::Long>(points);
    }
  }
}

QList<rt::Long> tickPoints(rt::Long shown, rt::Long labelInterval) {
  QList<rt::Long> ticks;
  if (shown < 1) return ticks;
  const rt::Long last = shown - 1;
  const rt::Long step = tickStep(last, labelInterval);
  for (rt::Long point = 0; point <= last; point += step) ticks.append(point);
  return ticks;
}

// The data range the value axis covers, kept on the chart so that the ticks
// can be fitted again whenever the chart changes size.
const char* const kValueLow = "valueLow";
constexpr double kAxisTitlePoints = 7;
constexpr double kSmallestAxisTitlePoints = 5;
const char* const kValueHigh = "valueHigh";

// Round value ticks, as many as the chart's height gives room for: two label
// lines between neighbouring ticks, so that no label is left out or cut
// short, even in the guide's small panel (2 to 5 ticks).
void fitValueAxis(QChart& chart) {
  auto* axis = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).value(0));
  if (!axis) return;
  const int line = QFontMetrics(axis->labelsFont()).height();
  // The time axis's labels and title, and the margins, take about four lines.
  const int room = static_cast<int>(chart.size().height()) - 4 * line;
  axis->setTickCount(std::clamp(room / (2 * line) + 1, 2, 5));
  // Its title runs up the axis: a longer one (a German one, say) is drawn
  // smaller rather than cut short, down to a size still read.
  const int along = chart.plotArea().isValid() ? static_cast<int>(chart.plotArea().height()) : room;
  QFont title = axis->titleFont();
  title.setPointSizeF(kAxisTitlePoints);
  while (title.pointSizeF() > kSmallestAxisTitlePoints &&
         QFontMetrics(title).horizontalAdvance(axis->titleText()) > along)
    title.setPointSizeF(title.pointSizeF() - 0.5);
  axis->setTitleFont(title);
  axis->setRange(chart.property(kValueLow).toDouble(), chart.property(kValueHigh).toDouble());
  axis->applyNiceNumbers();
}

void styleAxis(QAbstractAxis& axis, const QString& title, bool grid) {
  axis.setTitleText(title);
  QFont titleFont = axis.titleFont();
  titleFont.setPointSizeF(kAxisTitlePoints);
  titleFont.setBold(true);
  axis.setTitleFont(titleFont);
  QFont labelsFont = axis.labelsFont();
  labelsFont.setPointSizeF(7.5);
  axis.setLabelsFont(labelsFont);
  axis.setGridLineVisible(grid);
  axis.setGridLinePen(QPen(kGridColour, 1));
}

// The chart's view: reports right clicks, or, as the maximised window,
// closes at a click or Escape.
class GraphView : public QChartView {
 public:
  GraphView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent"));
  }
  std::function<void(const QPoint&)> onRightClick;
  bool closesOnClick = false;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (closesOnClick) {
      window()->close();
      return;
    }
    if (event->button() == Qt::RightButton && onRightClick) {
      onRightClick(event->globalPosition().toPoint());
      event->accept();
      return;
    }
    QChartView::mousePressEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (closesOnClick && event->key() == Qt::Key_Escape) {
      window()->close();
      return;
    }
    QChartView::keyPressEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QChartView::resizeEvent(event);
    fitValueAxis(*chart());
  }
};

QList<rt::Long> drawChart(QChart& chart, const GraphPicture& p) {
  chart.removeAllSeries();
  // The axes stay from one drawing to the next: an axis taken out of a chart
  // leaves its labels on the scene until the event loop runs.
  auto* xAxis = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
  auto* yAxis = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).value(0));
  if (!xAxis) {
    xAxis = new QCategoryAxis();
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart.addAxis(xAxis, Qt::AlignBottom);
  }
  if (!yAxis) {
    yAxis = new QValueAxis();
    yAxis->setLabelFormat(QStringLiteral("%g"));
    chart.addAxis(yAxis, Qt::AlignLeft);
  }
  chart.legend()->hide();
  chart.setAnimationOptions(QChart::NoAnimation);
  chart.setBackgroundVisible(false);
  chart.setPlotAreaBackgroundVisible(true);
  chart.setPlotAreaBackgroundBrush(Qt::white);
  chart.setPlotAreaBackgroundPen(Qt::NoPen);
  // Little room around the plot: the guide's panel is small.
  chart.setMargins(QMargins(2, 2, 6, 2));
  chart.layout()->setContentsMargins(0, 0, 0, 0);
  chart.setBackgroundRoundness(0);
  chart.setTitle(p.subTitle.isEmpty() ? p.mainTitle : p.mainTitle + u'\n' + p.subTitle);

  const rt::Long points = p.values.size();
  const rt::Long shown = p.pointsShown == 0 ? points : std::min(p.pointsShown, points);
  const QList<double> data = p.values.mid(0, shown);

  for (const QString& label : xAxis->categoriesLabels()) xAxis->remove(label);
  QStringList used;
  for (rt::Long point : tickPoints(shown, p.labelInterval)) {
    QString label = p.labels.at(point);
    if (label.isEmpty()) label = QString::number(point);
    if (used.contains(label)) continue;  // the axis keys its ticks by label
    used.append(label);
    xAxis->append(label, point);
  }
  xAxis->setRange(0, std::max<rt::Long>(shown - 1, 1));
  styleAxis(*xAxis, p.xAxisTitle, p.grid == GridLines::Both || p.grid == GridLines::XOnly);

  // The value axis always shows zero: a discharge is read against it.
  double low = 0, high = 0;
  for (double v : data) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (low == high) high = 1;
  chart.setProperty(kValueLow, low);
  chart.setProperty(kValueHigh, high);
  styleAxis(*yAxis, p.yAxisTitle, p.grid == GridLines::Both || p.grid == GridLines::YOnly);
  fitValueAxis(chart);

  QList<QPointF> curve;
  curve.reserve(data.size());
  for (qsizetype i = 0; i < data.size(); ++i) curve.append(QPointF(double(i), data.at(i)));

  QAbstractSeries* series = nullptr;
  switch (p.style) {
    case PlottingStyle::Bar: {
      auto* set = new QBarSet(QString());
      set->setColor(kCurveColour);
      set->setBorderColor(kCurveColour);
      for (double v : data) set->append(v);
      auto* bars = new QBarSeries();
      bars->setBarWidth(1.0);
      bars->append(set);
      series = bars;
      break;
    }
    case PlottingStyle::Area: {
      // The area does not own its edges: they are its children.
      auto* area = new QAreaSeries();
      auto* upper = new QLineSeries(area);
      upper->replace(curve);
      auto* lower = new QLineSeries(area);
      for (const QPointF& p : curve) lower->append(p.x(), 0);
      area->setUpperSeries(upper);
      area->setLowerSeries(lower);
      area->setPen(QPen(kCurveColour, 1.5));
      area->setBrush(kAreaColour);
      series = area;
      break;
    }
    case PlottingStyle::Line: {
      auto* line = new QLineSeries();
      line->setPen(QPen(kCurveColour, 1.5));
      line->replace(curve);
      series = line;
      break;
    }
  }
  chart.addSeries(series);
  series->attachAxis(xAxis);
  series->attachAxis(yAxis);
  QList<rt::Long> ticks;
  for (const QString& label : xAxis->categoriesLabels())
    ticks.append(static_cast<rt::Long>(xAxis->endValue(label)));
  return ticks;
}

QWidget* makeView(QWidget* parent, bool window, std::function<void(const QPoint&)> onRightClick) {
  auto* view = new GraphView(new QChart(), parent);
  view->onRightClick = std::move(onRightClick);
  if (window) {
    view->closesOnClick = true;
    view->setWindowFlag(Qt::Window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setStyleSheet(QString());
  }
  return view;
}

QList<rt::Long> draw(QWidget* view, const GraphPicture& picture) {
  auto& graph = *static_cast<GraphView*>(view);
  const QList<rt::Long> ticks = drawChart(*graph.chart(), picture);
  // A window of its own has no control around it to show through.
  if (graph.closesOnClick) graph.chart()->setBackgroundVisible(true);
  return ticks;
}

QChart* chartOf(QWidget* view) {
  return static_cast<GraphView*>(view)->chart();
}

const ChartPlotter kPlotter{makeView, draw, chartOf};

}  // namespace

}  // namespace graph

extern "C" __attribute__((visibility("default"))) const graph::ChartPlotter* rv1xChartPlotter() {
  return &graph::kPlotter;
}
