/*
 * Builds the sequence box around the window's SequenceModel: a table of the tests, a catalogue of
 * the plug-in's tests to add from, and the buttons and hint beside them. The table opens cells
 * through the window's open action, on a double-click or a key, and never edits a cell itself. The
 * standard column is the exception: each editable row gets a drop-down list from StandardDelegate
 * as a persistent editor. These lists are opened again after every model reset, because the view's
 * reset closes them. The panel only builds the buttons; the window connects them to what they do.
 */
#include "SequencePanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "CurrentCellFrame.h"
#include "Guarded.h"
#include "SequenceKeys.h"
#include "SequenceModel.h"
#include "StandardDelegate.h"
#include "WorkbenchWords.h"
#include "elements/TestName.h"
#include "runtime/ErrorHandling.h"
#include "typelib/IPlugIn.h"
#include "typelib/ITestElement.h"

namespace workbench {

SequencePanel::SequencePanel(SequenceModel* model, const host::IPlugInPtr& plugIn, Actions actions,
                             QWidget* parent)
    : QGroupBox(words::text(words::SequenceBox), parent), model_(model) {
  setObjectName(QStringLiteral("sequenceBox"));
  BuildTable(actions);
  // Must come before the label below is made its buddy, since catalogue_ is created here and is
  // still null until then.
  FillCatalogue(plugIn);
  add_ = new QPushButton(words::text(words::AddTest), this);
  add_->setObjectName(QStringLiteral("addTest"));
  remove_ = new QPushButton(words::text(words::Remove), this);
  remove_->setObjectName(QStringLiteral("removeTest"));
  moveUp_ = new QPushButton(words::text(words::MoveUp), this);
  moveUp_->setObjectName(QStringLiteral("moveUp"));
  moveDown_ = new QPushButton(words::text(words::MoveDown), this);
  moveDown_->setObjectName(QStringLiteral("moveDown"));
  result_ = new QPushButton(words::text(words::ShowResult), this);
  result_->setObjectName(QStringLiteral("showResult"));

  auto* side = new QVBoxLayout;
  auto* fromCatalogue = new QLabel(words::text(words::FromCatalogue), this);
  fromCatalogue->setBuddy(catalogue_);
  side->addWidget(fromCatalogue);
  side->addWidget(catalogue_);
  side->addWidget(add_);
  side->addSpacing(12);
  side->addWidget(remove_);
  side->addWidget(moveUp_);
  side->addWidget(moveDown_);
  side->addSpacing(12);
  side->addWidget(result_);
  side->addStretch();
  auto* hint = new QLabel(words::text(words::EditHint), this);
  // Disabled, the hint is drawn in the greyed text colour.
  hint->setEnabled(false);
  side->addWidget(hint);

  auto* layout = new QHBoxLayout(this);
  // Stretch 1 gives the table the spare width; the side column keeps the width it needs.
  layout->addWidget(table_, 1);
  layout->addLayout(side);
}

void SequencePanel::BuildTable(const Actions& actions) {
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("sequenceTable"));
  table_->setModel(model_);
  // The default delegate for every column; the standard column's own delegate below replaces it
  // there.
  table_->setItemDelegate(new CurrentCellFrame(table_));
  // After the view's own reset, which closes every editor.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { OpenStandardEditors(); });
  table_->setItemDelegateForColumn(SequenceModel::StandardColumn,
                                   new StandardDelegate(actions.tell, table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Nothing opens by a click or by typing: the standard lists stay open as persistent editors, and
  // the other cells go to actions.open.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setAlternatingRowColors(true);
  table_->setWordWrap(false);
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionResizeMode(SequenceModel::TestColumn, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(SequenceModel::SettingsColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(SequenceModel::StandardColumn, QHeaderView::Interactive);
  header->setSectionResizeMode(SequenceModel::VerdictColumn, QHeaderView::ResizeToContents);
  // A starting width only; Interactive lets the technician drag it.
  header->resizeSection(SequenceModel::StandardColumn, 190);
  // Every row as high as the standard's drop-down list, whether it has one.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(QComboBox().sizeHint().height() + 2);
  connect(table_, &QTableView::doubleClicked, this,
          [open = actions.open](const QModelIndex& index) {
            // The standard column is left out because its persistent list takes the click. An
            // empty open action is skipped rather than called.
            if (index.column() != SequenceModel::StandardColumn && open)
              open(index.row(), index.column());
          });
  // Parented to the table, which owns it; Delete goes to remove, and Enter and F2 go to open.
  new SequenceKeys(table_, {actions.open, actions.remove});
}

void SequencePanel::FillCatalogue(const host::IPlugInPtr& plugIn) {
  catalogue_ = new QComboBox(this);
  catalogue_->setObjectName(QStringLiteral("catalogue"));
  rt::ignoreErrors([&] {
    const host::ITestElementListPtr tests = com::must(plugIn).Tests();
    // The plug-in's list is 1-based, so i runs from 1 to Count inclusive; a null list adds
    // nothing.
    for (rt::Long i = 1; tests && i <= tests->Count(); ++i) {
      const host::ITestElementPtr test = tests->Item(i);
      // The test ID is kept as the item's data, and ChosenTest reads it back.
      catalogue_->addItem(host::shownTestName(*test), static_cast<int>(test->TestID()));
    }
  });
}

rt::Long SequencePanel::ChosenTest() const {
  // With an empty catalogue the current index is -1, currentData is invalid, and toInt gives 0.
  return catalogue_->currentData().toInt();
}

void SequencePanel::OpenStandardEditors() {
  for (int row = 0; row < model_->rowCount(); ++row) {
    const QModelIndex index = model_->index(row, SequenceModel::StandardColumn);
    // Rows whose standard cell is not editable, such as unreadable entries, get no list and keep
    // the plain cell.
    if (model_->flags(index) & Qt::ItemIsEditable) table_->openPersistentEditor(index);
  }
}

}  // namespace workbench
