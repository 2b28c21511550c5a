/*
 * Builds the run box's three buttons in one row; ShowStopping keeps the stop button's pressed
 * state and its words in step.
 */
#include "RunButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "WorkbenchWords.h"

namespace workbench {

RunButtons::RunButtons(QWidget* parent) : QGroupBox(words::text(words::RunBox), parent) {
  runAll_ = new QPushButton(words::text(words::RunAll), this);
  runAll_->setObjectName(QStringLiteral("runAll"));
  runSelected_ = new QPushButton(words::text(words::RunSelected), this);
  runSelected_->setObjectName(QStringLiteral("runSelected"));
  stop_ = new QPushButton(words::text(words::StopAfter), this);
  stop_->setObjectName(QStringLiteral("stopAfter"));
  // Pressed, it stays down until the run has ended.
  stop_->setCheckable(true);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(runAll_);
  layout->addWidget(runSelected_);
  layout->addWidget(stop_);
}

void RunButtons::ShowStopping(bool stopping) {
  // False releases the button and brings back its first words, ready for the next run.
  stop_->setChecked(stopping);
  stop_->setText(words::text(stopping ? words::StoppingAfter : words::StopAfter));
}

}  // namespace workbench
