#include "graph/GraphControl.h"

#include <QVBoxLayout>

#include "runtime/RuntimeError.h"

namespace graph {

namespace {

const QString kSource = QStringLiteral("GraphControl");

}  // namespace

GraphControl::GraphControl(QWidget* parent) : QWidget(parent), plotter_(chartPlotter()) {
  view_ = plotter_.makeView(this, false, [this](const QPoint& at) { Q_EMIT RightMouseDown(at); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  xTicks_ = plotter_.draw(view_, Picture());
}

GraphControl::~GraphControl() {
  delete maximised_.data();
}

void GraphControl::SetPoints(rt::Long points) {
  if (points < 0) rt::raise(rt::err::InvalidCall, kSource, QStringLiteral("Invalid point count"));
  values_.resize(points);
  labels_.resize(points);
}

void GraphControl::SetLabelInterval(rt::Long points) {
  if (points < 0) rt::raise(rt::err::InvalidCall, kSource, QStringLiteral("Invalid point count"));
  labelInterval_ = points;
}

void GraphControl::SetPointsShown(rt::Long points) {
  if (points < 0) rt::raise(rt::err::InvalidCall, kSource, QStringLiteral("Invalid point count"));
  pointsShown_ = points;
}

void GraphControl::CheckPoint(rt::Long subset, rt::Long point) const {
  if (subset != 0 || point < 0 || point >= Points())
    rt::raise(rt::err::SubscriptOutOfRange, kSource);
}

double GraphControl::Value(rt::Long subset, rt::Long point) const {
  CheckPoint(subset, point);
  return values_.at(point);
}

void GraphControl::SetValue(rt::Long subset, rt::Long point, double value) {
  CheckPoint(subset, point);
  values_[point] = value;
}

QString GraphControl::PointLabel(rt::Long point) const {
  CheckPoint(0, point);
  return labels_.at(point);
}

void GraphControl::SetPointLabel(rt::Long point, const QString& label) {
  CheckPoint(0, point);
  labels_[point] = label;
}

void GraphControl::Clear() {
  values_.clear();
  labels_.clear();
}

void GraphControl::SetStyle(PlottingStyle style) {
  style_ = style;
}

void GraphControl::SetGrid(GridLines grid) {
  grid_ = grid;
}

QChart* GraphControl::chart() const {
  return plotter_.chartOf(view_);
}

GraphPicture GraphControl::Picture() const {
  return GraphPicture{values_, labels_,    pointsShown_, labelInterval_, style_,
                      grid_,   mainTitle_, subTitle_,    xAxisTitle_,    yAxisTitle_};
}

void GraphControl::Rebuild() {
  xTicks_ = plotter_.draw(view_, Picture());
  view_->update();
}

void GraphControl::ShowMaximised() {
  if (maximised_) {
    maximised_->raise();
    maximised_->activateWindow();
    return;
  }
  QWidget* view = plotter_.makeView(this, true, {});
  view->setWindowTitle(mainTitle_.isEmpty() ? yAxisTitle_ : mainTitle_);
  plotter_.draw(view, Picture());
  maximised_ = view;
  if (fullScreen_)
    view->showFullScreen();
  else
    view->showMaximized();
}

}  // namespace graph
