#pragma once
// The workbench's run box: "Run all", "Run selected" and "Stop after this
// test", which, pressed, stays down reading "Stopping after this test"
// until the run has ended. What they do is the window's.

#include <QGroupBox>

class QPushButton;

namespace workbench {

class RunButtons : public QGroupBox {
 public:
  explicit RunButtons(QWidget* parent);

  QPushButton* RunAll() const { return runAll_; }
  QPushButton* RunSelected() const { return runSelected_; }
  QPushButton* Stop() const { return stop_; }
  void ShowStopping(bool stopping);

 private:
  QPushButton* runAll_ = nullptr;
  QPushButton* runSelected_ = nullptr;
  QPushButton* stop_ = nullptr;
};

}  // namespace workbench
