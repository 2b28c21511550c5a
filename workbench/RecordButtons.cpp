/*
 * Builds the record box's five buttons in one row, each a child of the box with its translated
 * text and an object name.
 */
#include "RecordButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "WorkbenchWords.h"

namespace workbench {

RecordButtons::RecordButtons(QWidget* parent) : QGroupBox(words::text(words::RecordBox), parent) {
  const auto button = [this](const char* text, const char* name) {
    auto* made = new QPushButton(words::text(text), this);
    made->setObjectName(QLatin1String(name));
    return made;
  };
  report_ = button(words::Report, "report");
  export_ = button(words::Export, "export");
  open_ = button(words::Open, "open");
  save_ = button(words::Save, "save");
  saveAs_ = button(words::SaveAs, "saveAs");
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(report_);
  layout->addWidget(export_);
  // Sets the two output buttons apart from the three file buttons.
  layout->addSpacing(12);
  layout->addWidget(open_);
  layout->addWidget(save_);
  layout->addWidget(saveAs_);
}

}  // namespace workbench
