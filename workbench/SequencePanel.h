#pragma once
// The workbench's sequence box: the table of the sequence's tests, one row
// each (SequenceModel.h), the standard picked in its own column
// (StandardDelegate.h), the table at the keyboard (SequenceKeys.h), and
// beside it the plug-in's catalogue with "Add test", "Remove", "Move up",
// "Move down" and "Show result". What the buttons and keys do is the
// window's.

#include <QGroupBox>
#include <functional>

#include "typelib/HostTypes.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace workbench {

class SequenceModel;

class SequencePanel : public QGroupBox {
 public:
  struct Actions {
    // Enter's and F2's on a cell, and a double-click outside the standard.
    std::function<void(int row, int column)> open;
    // Delete's.
    std::function<void()> remove;
    // A problem to tell (a standard that could not be picked).
    std::function<void(const QString& why)> tell;
  };
  // The catalogue is the plug-in's tests, in its order.
  SequencePanel(SequenceModel* model, const host::IPlugInPtr& plugIn, Actions actions,
                QWidget* parent);

  QTableView& Table() { return *table_; }
  // The catalogue's test chosen to add.
  rt::Long ChosenTest() const;
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* MoveUpButton() const { return moveUp_; }
  QPushButton* MoveDownButton() const { return moveDown_; }
  QPushButton* ResultButton() const { return result_; }
  // The standards' drop-down lists, one per row that has a limit set.
  void OpenStandardEditors();

 private:
  void BuildTable(const Actions& actions);
  void FillCatalogue(const host::IPlugInPtr& plugIn);

  SequenceModel* model_;
  QTableView* table_ = nullptr;
  QComboBox* catalogue_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* moveUp_ = nullptr;
  QPushButton* moveDown_ = nullptr;
  QPushButton* result_ = nullptr;
};

}  // namespace workbench
