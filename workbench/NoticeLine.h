#pragma once
// The workbench's line under the sequence that tells what happened last: a
// problem in red beside the message boxes' warning sign, anything else in
// the window's own colour. Each notice replaces the one before, its colour
// and sign with it.

#include <QWidget>

class QLabel;

namespace workbench {

class NoticeLine : public QWidget {
 public:
  explicit NoticeLine(QWidget* parent);

  void Tell(const QString& text, bool problem);
  QString Text() const;
  bool IsProblem() const { return problem_; }

 private:
  QLabel* text_ = nullptr;
  QLabel* sign_ = nullptr;
  bool problem_ = false;
};

}  // namespace workbench
