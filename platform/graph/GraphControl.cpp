/*
 * Keeps the graph's settings in a GraphPicture and hands them to the plotting library's functions,
 * which do all the drawing. The setters only change the picture. What is on screen changes when
 * Rebuild or ShowMaximised passes the picture to draw.
 */
#include "graph/GraphControl.h"

#include <QVBoxLayout>

#include "runtime/RuntimeError.h"

namespace graph {

namespace {

const QString kSource = QStringLiteral("GraphControl");

}  // namespace

// chartPlotter() raises before any view exists; the empty default picture is drawn once so that
// XTickPoints has an answer from the start.
GraphControl::GraphControl(QWidget* parent) : QWidget(parent), plotter_(chartPlotter()) {
  view_ = plotter_.makeView(this, false, [this](const QPoint& at) { Q_EMIT RightMouseDown(at); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  xTicks_ = plotter_.draw(view_, picture_);
}

GraphControl::~GraphControl() {
  // maximised_ turns null once that window has been destroyed, and deleting null does nothing, so
  // only a window that is still open is deleted here.
  delete maximised_.data();
}

void GraphControl::SetPoints(rt::Long points) {
  if (points < 0) rt::raise(rt::err::InvalidCall, kSource, QStringLiteral("Invalid point count"));
  // resize keeps the leading values and labels and pads with 0.0 and empty strings, so both lists
  // keep the one length that CheckPoint measures through Points().
  picture_.values.resize(points);
  picture_.labels.resize(points);
}

void GraphControl::SetLabelInterval(rt::Long points) {
  if (points < 0) rt::raise(rt::err::InvalidCall, kSource, QStringLiteral("Invalid point count"));
  picture_.labelInterval = points;
}

void GraphControl::SetPointsShown(rt::Long points) {
  if (points < 0) rt::raise(rt::err::InvalidCall, kSource, QStringLiteral("Invalid point count"));
  picture_.pointsShown = points;
}

void GraphControl::CheckPoint(rt::Long subset, rt::Long point) const {
  if (subset != 0 || point < 0 || point >= Points())
    rt::raise(rt::err::SubscriptOutOfRange, kSource);
}

double GraphControl::Value(rt::Long subset, rt::Long point) const {
  CheckPoint(subset, point);
  return picture_.values.at(point);
}

void GraphControl::SetValue(rt::Long subset, rt::Long point, double value) {
  CheckPoint(subset, point);
  picture_.values[point] = value;
}

QString GraphControl::PointLabel(rt::Long point) const {
  CheckPoint(0, point);
  return picture_.labels.at(point);
}

void GraphControl::SetPointLabel(rt::Long point, const QString& label) {
  CheckPoint(0, point);
  picture_.labels[point] = label;
}

void GraphControl::Clear() {
  picture_.values.clear();
  picture_.labels.clear();
}

void GraphControl::SetStyle(PlottingStyle style) {
  picture_.style = style;
}

void GraphControl::SetGrid(GridLines grid) {
  picture_.grid = grid;
}

QChart* GraphControl::chart() const {
  return plotter_.chartOf(view_);
}

void GraphControl::Rebuild() {
  xTicks_ = plotter_.draw(view_, picture_);
  view_->update();
}

void GraphControl::ShowMaximised() {
  // A window already open is brought to the front rather than opened a second time.
  if (maximised_) {
    maximised_->raise();
    maximised_->activateWindow();
    return;
  }
  QWidget* view = plotter_.makeView(this, true, {});
  view->setWindowTitle(picture_.mainTitle.isEmpty() ? picture_.yAxisTitle : picture_.mainTitle);
  // The ticks of this drawing are not kept: XTickPoints reports only the embedded view.
  plotter_.draw(view, picture_);
  maximised_ = view;
  if (fullScreen_)
    view->showFullScreen();
  else
    view->showMaximized();
}

}  // namespace graph
