/*
 * Builds the result window from top to bottom: a bold heading with the test's name, then either
 * one note saying why there is no result, or the verdict form followed by the test library's
 * result view and, when the stored result holds one, its curve, then a Close button. The library's
 * controls come through controls_, and each is made inert by takeNoInput once added. showResult
 * opens the window modal to its parent, and the window deletes itself when closed.
 */
#include "ResultView.h"

#include <QBrush>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "SequenceModel.h"
#include "WorkbenchWords.h"
#include "elements/TestName.h"
#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "orvanRV1Xtst/IRV1XResultView.h"
#include "runtime/ErrorHandling.h"
#include "sequence/SequenceDocument.h"
#include "sequence/SequenceRecord.h"
#include "sequence/TestVerdict.h"
#include "typelib/ICustomControl.h"
#include "typelib/IResultData.h"
#include "typelib/ITestElement.h"
#include "xml/XmlDocument.h"

namespace workbench {

namespace {

// The view the guide window shows for a test: the operator's verdict grids
// for the performance and shock-advisory tests, the limits view for the
// others.
struct ViewOfTest {
  rt::Long testID;
  const char* progId;
};
// Looked up by viewOf; a test ID not listed here gets kLimitsView.
constexpr ViewOfTest kOwnViews[] = {{600, "RV1XTests.XPerformanceResult"},
                                    {700, "RV1XTests.XShockResult"}};
constexpr char kLimitsView[] = "RV1XTests.XChargeTimeTestResult";
constexpr char kCurveControl[] = "RV1XTests.XPerformDischarge";

// The guide's room for the result view, and a curve that can be read.
constexpr QSize kViewSize{696, 130};
constexpr QSize kCurveSize{696, 320};

// A linear search: 600 gives the performance view, and an ID without an entry, such as 100, gives
// the limits view.
QString viewOf(rt::Long testID) {
  for (const ViewOfTest& own : kOwnViews)
    if (own.testID == testID) return QLatin1String(own.progId);
  return QLatin1String(kLimitsView);
}

// Keeps a view's hands off the record: no click, double-click, menu or
// key reaches it, and it never takes the focus. The wheel still scrolls.
class NoInput final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::ContextMenu:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        // Swallowed, so the widget never sees it; wheel, paint and every other event go on as
        // usual.
        return true;
      default:
        return false;
    }
  }
};

void takeNoInput(QWidget& view, QObject& owner) {
  // One filter for all the widgets, a child of owner, so it goes when the window does.
  auto* filter = new NoInput(&owner);
  // Only the widgets present now are covered, so this runs after the control has been built and
  // made visible.
  QList<QWidget*> widgets = view.findChildren<QWidget*>();
  widgets.append(&view);
  for (QWidget* widget : std::as_const(widgets)) {
    widget->installEventFilter(filter);
    widget->setFocusPolicy(Qt::NoFocus);
  }
}

// Whether the result keeps a curve: its stored form holds one.
bool holdsCurve(const host::IResultDataPtr& result) {
  return rt::orDefault(
      [&] {
        // Saving into a throwaway document gives a stored form to search; any error on the way
        // reads as no curve.
        const host::XmlElementPtr stored =
            com::must(result).Save(std::make_shared<host::XmlDocument>());
        return stored && stored->SelectChild(QStringLiteral("Waveform")) != nullptr;
      },
      false);
}

}  // namespace

ResultView::ResultView(SequenceModel& model, int row, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("resultView"));
  // The window deletes itself when closed; showResult keeps no pointer to it.
  setAttribute(Qt::WA_DeleteOnClose);
  layout_ = new QVBoxLayout(this);
  const host::ITestElementPtr test = model.Element(row);
  const QString name = model.index(row, SequenceModel::TestColumn).data().toString();
  setWindowTitle(words::text(words::ResultTitle, {name}));
  QLabel* heading = AddNote(QStringLiteral("lblTest"), name);
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  heading->setFont(bold);
  host::SequenceDocument& sequence = *model.Sequence();
  const int element = model.ElementIndex(row);
  // No test element: the entry could not be read, and the sequence's problem for the row says why.
  if (!test) {
    AddNote(QStringLiteral("lblNoResult"),
            words::text(words::EntryUnreadable, {sequence.Problem(row)}));
  } else if (sequence.KeptAsStored(element, QStringLiteral("ResultItem"))) {
    AddNote(QStringLiteral("lblNoResult"), words::text(words::ResultKept, {name}));
  } else if (host::verdictOf(sequence, element).verdict == host::Verdict::NotPerformed) {
    AddNote(QStringLiteral("lblNoResult"), words::text(words::NoResult, {name}));
  } else {
    ShowHeading(model, row, element);
    ShowViews(test, sequence.JudgedBy(element));
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close and Escape both reject, and with Close as the default button Enter closes the window
  // too.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  buttons->button(QDialogButtonBox::Close)->setDefault(true);
  layout_->addWidget(buttons);
}

ResultView::~ResultView() = default;

QLabel* ResultView::AddNote(const QString& name, const QString& text) {
  auto* note = new QLabel(text, this);
  note->setObjectName(name);
  note->setWordWrap(true);
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout_->addWidget(note);
  return note;
}

void ResultView::ShowHeading(SequenceModel& model, int row, int element) {
  const host::SequenceDocument& sequence = *model.Sequence();
  const auto shown = [&](const QString& objectName, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
  };
  // The verdict in the words and colour of the row.
  const QModelIndex verdictCell = model.index(row, SequenceModel::VerdictColumn);
  QLabel* verdict = shown(QStringLiteral("lblVerdict"), verdictCell.data().toString());
  QFont bold = verdict->font();
  bold.setBold(true);
  verdict->setFont(bold);
  // Only when the cell gives a brush; otherwise the label keeps the palette's text colour.
  if (const QVariant colour = verdictCell.data(Qt::ForegroundRole); colour.canConvert<QBrush>()) {
    QPalette palette = verdict->palette();
    palette.setColor(QPalette::WindowText, colour.value<QBrush>().color());
    verdict->setPalette(palette);
  }
  auto* form = new QFormLayout;
  form->addRow(words::text(words::VerdictLabel), verdict);
  form->addRow(
      words::text(words::MeasuredLabel),
      shown(QStringLiteral("lblMeasured"), host::measuredText(sequence.Marks(element).measured)));
  form->addRow(words::text(words::StandardLabel),
               shown(QStringLiteral("lblStandard"),
                     model.index(row, SequenceModel::StandardColumn).data().toString()));
  layout_->addLayout(form);
  if (const QString reason = host::verdictOf(sequence, element).reason; !reason.isEmpty())
    AddNote(QStringLiteral("lblReason"), reason);
  // A result the file brought, with a verdict no run here set, gets the earlier-run note.
  if (model.FromEarlierRun(row))
    AddNote(QStringLiteral("lblEarlier"), words::text(words::EarlierResult));
}

void ResultView::ShowViews(const host::ITestElementPtr& test,
                           const host::StandardsCollectionPtr& judgedBy) {
  const host::IResultDataPtr result = test->Result();
  // A failure while building the view leaves the window without it; the curve below is still
  // tried.
  rt::ignoreErrors([&] {
    const std::shared_ptr<ui::Extender> added =
        controls_.Add(viewOf(test->TestID()), QStringLiteral("irvResult"));
    QWidget& widget = com::must(added->widget());
    widget.setMinimumSize(kViewSize);
    // Stretch 1 here against the curve's 2: extra height goes two parts to the curve for each part
    // to the view.
    layout_->addWidget(&widget, 1);
    added->SetVisible(true);
    const auto view = com::cast<orvanRV1Xtst::IRV1XResultView>(added->Object());
    view->SetLimits(test->Limits());
    view->ShowTestResult(result);
    // The limits of the standard that judged it.
    if (judgedBy && judgedBy->Count() > 0) {
      // Only the standard at Item(1) is selected, and only when the collection has any.
      const host::StandardPtr standard = judgedBy->Item(1);
      view->SelectStandard(standard->AlphaName(), standard->CompleteName(), true);
    }
    // Last, so every child the control has by now is covered.
    takeNoInput(widget, *this);
  });
  // Under its own guard, so a failed curve leaves the result view in place.
  if (holdsCurve(result)) rt::ignoreErrors([&] { AddCurve(result); });
}

void ResultView::AddCurve(const host::IResultDataPtr& result) {
  const std::shared_ptr<ui::Extender> added =
      controls_.Add(QLatin1String(kCurveControl), QStringLiteral("xpdPerformDischarge"));
  QWidget& widget = com::must(added->widget());
  widget.setMinimumSize(kCurveSize);
  layout_->addWidget(&widget, 2);
  added->SetVisible(true);
  com::cast<host::ICustomControl>(added->Object())->Initialize(com::toVariantOf(result));
  // Whether the curve is printed is shown, but is the record's to keep.
  if (auto* print = widget.findChild<QCheckBox*>(QStringLiteral("chkPrintOnReport")))
    print->setEnabled(false);
  takeNoInput(widget, *this);
}

QString showResult(SequenceModel& model, int row, QWidget* parent) {
  // A negative row or one past the end opens nothing and returns what to tell instead.
  if (row < 0 || row >= model.rowCount()) return words::text(words::SelectForResult);
  auto* window = new ResultView(model, row, parent);
  // Modal to its parent's window only, and show returns at once, so the caller goes on while the
  // window is open.
  window->setWindowModality(Qt::WindowModal);
  window->show();
  return {};
}

}  // namespace workbench
