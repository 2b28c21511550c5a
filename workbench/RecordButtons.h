#pragma once
// The workbench's record box: "Report" (the PDF beside the sequence's
// file), "Export" (the CSV beside it), then "Open", "Save" and "Save as".
// What they do is the window's.

#include <QGroupBox>

class QPushButton;

namespace workbench {

class RecordButtons : public QGroupBox {
 public:
  explicit RecordButtons(QWidget* parent);

  QPushButton* Report() const { return report_; }
  QPushButton* Export() const { return export_; }
  QPushButton* Open() const { return open_; }
  QPushButton* Save() const { return save_; }
  QPushButton* SaveAs() const { return saveAs_; }

 private:
  QPushButton* report_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* saveAs_ = nullptr;
};

}  // namespace workbench
