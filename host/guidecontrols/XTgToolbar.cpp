#include "XTgToolbar.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "FittedComboBox.h"
#include "ToolbarIcons.h"
#include "com/ServerModule.h"
#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "records/RunContext.h"
#include "runtime/ErrorHandling.h"
#include "services/LanguageService.h"
#include "typelib/ILimitData.h"
#include "typelib/IResultData.h"
#include "typelib/ITestElement.h"
#include "ui/Twips.h"

namespace orvanTGCL2 {

namespace {

using namespace host::guidebuttons;

constexpr int kDesignedHeightTwips = 645;
// The status line's font shrinks so far, no further, to show its text whole.
constexpr double kSmallestStatusPoints = 7;

enum class Group { Left, Right };
enum class Kind { Abort, Run, Stop, Navigation };

struct ButtonSpec {
  rt::Long id;
  const char* caption;
  const char* tip;
  rt::Long maskBit;  // 0: always there
  Kind kind;
  Group group;
  // The button's own key; Esc and Enter are shared (below). The same keys
  // in every language, so that a written procedure names them once.
  const char* key;
};

// Captions and tips are the host's text keys, in the operator's language.
const ButtonSpec kButtons[] = {
    {Abort, "1420::Abort", "1427::Abort the test sequence", 0, Kind::Abort, Group::Left, nullptr},
    {Skip, "1421::Skip", "1428::Skip this test", 1, Kind::Navigation, Group::Left, "Alt+S"},
    {NotApplicable, "1422::N/A", "1429::The test does not apply to this device", 2,
     Kind::Navigation, Group::Left, "Alt+A"},
    {Previous, "1423::Previous", "1430::Back to the previous test", 8, Kind::Navigation,
     Group::Right, "Alt+P"},
    {Play, "1424::Play", "1431::Start the test", 4, Kind::Run, Group::Right, "F5"},
    {Stop, "1425::Stop", "1432::Stop the test", 4, Kind::Stop, Group::Right, nullptr},
    {Next, "1426::Next", "1433::On to the next test", 0, Kind::Navigation, Group::Right, "Alt+N"},
};

// The frame of the button that has the keyboard focus.
constexpr char kFocusedButton[] =
    "QToolButton { border: 2px solid #1F6FD1; border-radius: 4px; background: #E4EEFB; }";

// Esc stops a run, and outside a run asks whether to abort; Enter presses
// the button the operator most likely wants next (the focused one).
const QKeySequence kEscape(Qt::Key_Escape);

// The keys a button's tip names, in the order a person tries them.
QStringList keysOf(const ButtonSpec& spec) {
  QStringList keys;
  if (spec.key)
    keys.append(QKeySequence(QLatin1String(spec.key)).toString(QKeySequence::NativeText));
  if (spec.id == Stop || spec.id == Abort) keys.append(kEscape.toString(QKeySequence::NativeText));
  return keys;
}

// A caption in two lines, broken at the blank nearest its middle, so that
// it takes a button's height and not the status line's width.
QString inTwoLines(const QString& text) {
  const qsizetype middle = text.size() / 2;
  qsizetype best = -1;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text.at(i) == u' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
      best = i;
  if (best < 0) return text;
  QString broken = text;
  broken[best] = u'\n';
  return broken;
}

QString tipWithKeys(const QString& tip, const QStringList& keys) {
  return keys.isEmpty() ? tip : QStringLiteral("%1 (%2)").arg(tip, keys.join(QStringLiteral(", ")));
}

// The words are the host's own text keys, so the indicator speaks the
// language of the status line beside it.
struct ResultLook {
  const char* textKey;
  const char* background;
  const char* foreground;
};

ResultLook resultLook(rt::Integer status) {
  switch (status) {
    case host::resultstatus::Passed:
      return {"236::Passed", "#2E9E44", "#FFFFFF"};
    case host::resultstatus::Failed:
      return {"237::Failed", "#C62828", "#FFFFFF"};
    case host::resultstatus::NotApplicable:
      return {"240::Skipped", "#E8A317", "#2B2000"};
    default:
      return {"265::Not tested", "#D9DDE2", "#4A4F55"};
  }
}

// A result that ran but holds no verdict: never the green of a pass.
const ResultLook kNotJudged{"238::Not judged", "#F6D365", "#3D2E00"};

// An earlier run's verdict: its word "(earlier run)", pale and framed, so
// that nobody takes it for what this run measured.
ResultLook earlierLook(rt::Integer status) {
  switch (status) {
    case host::resultstatus::Passed:
      return {"236::Passed", "#E3F1E6", "#1E5E2B"};
    case host::resultstatus::Failed:
      return {"237::Failed", "#F6E0E0", "#7A1A1A"};
    case host::resultstatus::NotApplicable:
      return {"240::Skipped", "#F8EBD0", "#5A4300"};
    default:
      return {"238::Not judged", "#F8EFD4", "#3D2E00"};
  }
}

QString earlierWord(const ResultLook& look) {
  return host::translated(QStringLiteral("1196::%%1 (earlier run)"),
                          {host::translated(QLatin1String(look.textKey))});
}

// Wide enough for the longest of the indicator's words in the language shown
// (bold, within its padding), and never narrower than the design's 78 pixels.
int resultWidth(QFont font) {
  font.setBold(true);
  const QFontMetrics metrics(font);
  int widest = metrics.horizontalAdvance(host::translated(QLatin1String(kNotJudged.textKey)));
  for (rt::Integer status = 0; status <= 3; ++status)
    widest = std::max(widest, metrics.horizontalAdvance(
                                  host::translated(QLatin1String(resultLook(status).textKey))));
  return std::max(78, widest + 14);
}

}  // namespace

XTgToolbar::XTgToolbar() {
  setObjectName(QStringLiteral("XTgToolbar"));
  setAttribute(Qt::WA_StyledBackground, false);
  status_ = std::make_shared<TgStatus>([this] { ShowStatus(); });

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(1);
  for (const ButtonSpec& spec : kButtons)
    if (spec.group == Group::Left) layout->addWidget(addButton(spec.id, spec.caption, spec.tip));
  leftGroup_ = layout;
  layout->addSpacing(6);

  auto* middle = new QVBoxLayout;
  middle->setContentsMargins(0, 1, 0, 1);
  middle->setSpacing(2);
  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName(QStringLiteral("lblStatus"));
  lblStatus_->setMinimumWidth(60);
  statusFont_ = lblStatus_->font();
  statusFont_.setBold(true);
  lblStatus_->setFont(statusFont_);
  middle->addWidget(lblStatus_);
  auto* lower = new QHBoxLayout;
  lower->setSpacing(4);
  lblResult_ = new QLabel(this);
  lblResult_->setObjectName(QStringLiteral("lblResult"));
  lblResult_->setAlignment(Qt::AlignCenter);
  lower->addWidget(lblResult_);
  // The German indicator leaves the list less room than the design's
  // English: a long standard's name is drawn smaller, as the status line is.
  cboStandard_ = new FittedComboBox(kSmallestStatusPoints, this);
  cboStandard_->setObjectName(QStringLiteral("cboStandard"));
  cboStandard_->setToolTip(
      host::translated(QStringLiteral("1438::The standard whose limits the result view shows")));
  cboStandard_->setMinimumWidth(36);
  lower->addWidget(cboStandard_, 1);
  middle->addLayout(lower);
  layout->addLayout(middle, 1);

  layout->addSpacing(6);
  for (const ButtonSpec& spec : kButtons)
    if (spec.group == Group::Right) layout->addWidget(addButton(spec.id, spec.caption, spec.tip));

  for (const ButtonSpec& spec : kButtons) {
    QToolButton* widget = buttons_.at(spec.id)->widget();
    if (spec.key) widget->setShortcut(QKeySequence(QLatin1String(spec.key)));
    widget->setToolTip(tipWithKeys(host::translated(QLatin1String(spec.tip)), keysOf(spec)));
    widget->installEventFilter(this);
  }
  AddKeys();

  connect(cboStandard_, &QComboBox::activated, this, &XTgToolbar::StandardPicked);
  resize(ui::toPixels(8910), ui::toPixels(kDesignedHeightTwips));
  Bind(nullptr, nullptr);
  ShowStatus();
  Refresh();
}

XTgToolbar::~XTgToolbar() = default;

QToolButton* XTgToolbar::addButton(rt::Long id, const QString& caption, const QString& tip) {
  auto* widget = new QToolButton(this);
  widget->setObjectName(QStringLiteral("button%1").arg(id));
  widget->setText(host::translated(caption));
  widget->setToolTip(host::translated(tip));
  widget->setIcon(toolbarIcon(id));
  widget->setIconSize(QSize(20, 20));
  widget->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  widget->setAutoRaise(true);
  widget->setCheckable(id == Play);
  QFont font = widget->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  widget->setFont(font);
  // Every caption in the same size: a longer one (a German one, say) makes
  // its button wider, never its letters smaller than its neighbours'. Bold
  // is measured, as the button to press next is drawn bold.
  QFont bold = font;
  bold.setBold(true);
  widget->setFixedSize(std::max(48, QFontMetrics(bold).horizontalAdvance(widget->text()) + 8), 38);
  connect(widget, &QToolButton::clicked, this, [this, id] { ButtonClicked(id); });
  buttons_[id] = std::make_shared<TgButton>(id, widget, [this] { Refresh(); });
  return widget;
}

void XTgToolbar::AddKeys() {
  auto* escape = new QShortcut(kEscape, this);
  connect(escape, &QShortcut::activated, this, [this] {
    TgButton& stop = *buttons_.at(Stop);
    ButtonClicked(Running() && stop.Enabled() ? Stop : Abort);
  });
  for (const QKeySequence& enter : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
    auto* shortcut = new QShortcut(enter, this);
    connect(shortcut, &QShortcut::activated, this, [this] { PressExpected(); });
  }
  // The run's end after this test, where the host offers it: the window
  // that also offers it may have been closed.
  stopAfter_ = new QToolButton(this);
  stopAfter_->setObjectName(QStringLiteral("cmdStopAfter"));
  stopAfter_->setCheckable(true);
  stopAfter_->setAutoRaise(true);
  stopAfter_->installEventFilter(this);
  // Beside Abort, Skip and N/A, in two lines of their size.
  stopAfter_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  stopAfter_->setFont(buttons_.at(Abort)->widget()->font());
  int after = 0;
  for (const ButtonSpec& spec : kButtons)
    if (spec.group == Group::Left) ++after;
  leftGroup_->insertWidget(after, stopAfter_);
  connect(stopAfter_, &QToolButton::clicked, this, [this] {
    rt::ignoreErrors([&] {
      const host::RunContextPtr ctx = ctx_.lock();
      if (!ctx || !ctx->StopAfterTestOffered()) return;
      ctx->StopAfterTest();
      stopAfterAsked_ = true;
    });
    ShowStopAfter();
  });
  ShowStopAfter();
}

void XTgToolbar::ShowStopAfter() {
  bool offered = false;
  rt::ignoreErrors([&] {
    const host::RunContextPtr ctx = ctx_.lock();
    offered = ctx && ctx->StopAfterTestOffered();
  });
  stopAfter_->setVisible(offered);
  stopAfter_->setChecked(stopAfterAsked_);
  stopAfter_->setEnabled(!stopAfterAsked_);
  // The words of the run's own window, with its Alt letter.
  const QString text =
      inTwoLines(host::translated(stopAfterAsked_ ? QStringLiteral("1186::Stopping after this test")
                                                  : QStringLiteral("1114::S&top after this test")));
  stopAfter_->setText(text);
  QFont bold = stopAfter_->font();
  bold.setBold(true);
  int widest = 0;
  for (const QString& line : text.split(u'\n'))
    widest = std::max(widest, QFontMetrics(bold).horizontalAdvance(line));
  stopAfter_->setFixedSize(widest + 8, 38);
  stopAfter_->setToolTip(host::translated(QStringLiteral("1143::The run ends after this test.")));
}

rt::Long XTgToolbar::ExpectedButton() {
  const auto usable = [&](rt::Long id) {
    TgButton& button = *buttons_.at(id);
    return button.Enabled() && button.widget() && !button.widget()->isHidden();
  };
  if (Running()) return usable(Stop) ? Stop : Play;
  // Before the test, and while the result shown is an earlier run's, Play
  // measures; after it Next goes on.
  const bool measuredHere =
      mode_ == host::toolbarmode::IdleWithResult && status_->EarlierNote().isEmpty();
  if (!measuredHere && usable(Play)) return Play;
  return usable(Next) ? Next : Abort;
}

void XTgToolbar::PressExpected() {
  // Enter never stops a run that is under way (a second Enter after the one
  // that started it would): Esc, F5 and Space on Stop do.
  if (Running()) return;
  // A toolbar button the operator moved to is the one Enter presses.
  for (const auto& [id, button] : buttons_) {
    if (button->widget() && button->widget()->hasFocus() && button->Enabled()) {
      button->widget()->click();
      return;
    }
  }
  if (stopAfter_->hasFocus()) {
    stopAfter_->click();
    return;
  }
  if (QToolButton* widget = buttons_.at(ExpectedButton())->widget()) widget->click();
}

void XTgToolbar::FocusExpected(QWidget* focused) {
  const rt::Long expected = ExpectedButton();
  QToolButton* widget = buttons_.at(expected)->widget();
  if (!widget) return;
  QToolButton* before = buttons_.at(expected_)->widget();
  expected_ = expected;
  setFocusProxy(widget);
  // The focus follows the button to press next while it is on the one to
  // press before (Play to Stop as a run starts, Stop to Next as it ends),
  // and a button that went off hands it on: never into the window's fields.
  const bool lost = focused && focused->parentWidget() == this && !focused->isEnabled();
  if (lost || (focused && focused == before) || (focused == nullptr && window()->isActiveWindow()))
    widget->setFocus(Qt::OtherFocusReason);
}

bool XTgToolbar::eventFilter(QObject* watched, QEvent* event) {
  // A button's key presses it at once, as a click does: its animated press
  // would raise the event only after the key is long let go.
  if (event->type() == QEvent::Shortcut) {
    if (auto* button = qobject_cast<QToolButton*>(watched); button && button->isEnabled()) {
      button->setFocus(Qt::ShortcutFocusReason);
      button->click();
      return true;
    }
  }
  // The focused button is framed, so that a person at the keyboard sees
  // where Space and Enter act.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    if (auto* button = qobject_cast<QToolButton*>(watched))
      button->setStyleSheet(event->type() == QEvent::FocusIn ? QLatin1String(kFocusedButton)
                                                             : QString());
  }
  return UserControl::eventFilter(watched, event);
}

void XTgToolbar::ButtonClicked(rt::Long id) {
  // The event reaches the guide with the button as it was pressed; a
  // checkable button's own toggle does not count.
  rt::ignoreErrors([&] {
    const std::shared_ptr<TgButton>& button = buttons_.at(id);
    if (QToolButton* widget = button->widget()) widget->setChecked(button->State());
    RaiseEvent(
        host::toolbarevent::ButtonClick,
        {com::toVariantOf(std::static_pointer_cast<host::ToolbarButton>(button)), button->State()});
  });
}

void XTgToolbar::Bind(const host::RunContextPtr& ctx, const host::ITestElementPtr& test) {
  ctx_ = ctx;
  test_ = test;
  if (stopAfter_) ShowStopAfter();
  standards_.clear();
  rt::ignoreErrors([&] {
    if (!test) return;
    host::StandardsCollectionPtr standards = com::must(test->Limits()).Standards();
    host::StandardsCollectionPtr selected = ctx ? ctx->SelectedStandards() : nullptr;
    for (const host::StandardPtr& standard : com::must(standards)) {
      const QString alpha = standard->AlphaName();
      const QString complete = standard->CompleteName();
      const bool flag = !selected || selected->Find(0, alpha, complete) != nullptr;
      standards_.append(Choice{alpha, complete, flag});
    }
  });
  cboStandard_->clear();
  int first = -1;
  for (int i = 0; i < standards_.size(); ++i) {
    const Choice& choice = standards_.at(i);
    cboStandard_->addItem(choiceText(choice));
    cboStandard_->setItemData(i, choice.completeName, Qt::ToolTipRole);
    cboStandard_->setItemData(i, choice.alphaName, Qt::UserRole);
    if (first < 0 && choice.flag) first = i;
  }
  if (standards_.isEmpty())
    cboStandard_->addItem(host::translated(QStringLiteral("1436::No standard")));
  cboStandard_->setEnabled(!standards_.isEmpty());
  if (standards_.isEmpty()) return;
  cboStandard_->setCurrentIndex(first < 0 ? 0 : first);
  RaiseEvent(host::toolbarevent::StandardChanged);
}

QString XTgToolbar::choiceText(const Choice& choice) {
  return choice.flag ? choice.alphaName
                     : host::translated(QStringLiteral("1437::%%1 (not used)"), {choice.alphaName});
}

void XTgToolbar::StandardPicked(int index) {
  if (standards_.isEmpty()) return;
  // The standard picked is the one the test is judged by.
  rt::ignoreErrors([&] {
    const host::RunContextPtr ctx = ctx_.lock();
    if (!ctx || index < 0 || index >= standards_.size()) return;
    ctx->selectOnly(test_.lock(), standards_.at(index).alphaName,
                    standards_.at(index).completeName);
    for (int i = 0; i < standards_.size(); ++i) {
      standards_[i].flag = ctx->SelectedStandards()->Find(0, standards_.at(i).alphaName,
                                                          standards_.at(i).completeName) != nullptr;
      cboStandard_->setItemText(i, choiceText(standards_.at(i)));
    }
  });
  RaiseEvent(host::toolbarevent::StandardChanged);
}

host::StandardSelectionPtr XTgToolbar::StandardSelection() {
  const int index = cboStandard_->currentIndex();
  if (index < 0 || index >= standards_.size())
    return std::make_shared<TgSelection>(QString(), QString(), false);
  const Choice& choice = standards_.at(index);
  return std::make_shared<TgSelection>(choice.alphaName, choice.completeName, choice.flag);
}

void XTgToolbar::SetButtonMask(rt::Long operation, rt::Long& mask) {
  switch (operation) {
    case host::maskoperation::Add:
      mask_ |= mask;
      break;
    case host::maskoperation::Remove:
      mask_ &= ~mask;
      break;
    case host::maskoperation::Set:
      mask_ = mask;
      break;
    default:
      rt::raise(rt::err::InvalidCall, QStringLiteral("XTgToolbar"),
                QStringLiteral("Unknown button mask operation %1").arg(operation));
  }
  mask = mask_;
  Refresh();
  RaiseEvent(host::toolbarevent::LayoutChanged);
}

void XTgToolbar::SetMode(rt::Long mode) {
  mode_ = mode;
  Refresh();
}

void XTgToolbar::SetRunning(const QVariant&, bool running, bool locked) {
  running_ = running;
  locked_ = locked;
  Refresh();
}

host::ToolbarButtonPtr XTgToolbar::Buttons(rt::Long id) {
  const auto it = buttons_.find(id);
  if (it == buttons_.end())
    rt::raise(rt::err::SubscriptOutOfRange, QStringLiteral("XTgToolbar"),
              QStringLiteral("The toolbar has no button %1").arg(id));
  return it->second;
}

void XTgToolbar::OnRightMouseDown() {
  if (standards_.isEmpty()) return;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (int i = 0; i < standards_.size(); ++i) {
    QAction* action = menu->addAction(cboStandard_->itemText(i));
    action->setCheckable(true);
    action->setChecked(i == cboStandard_->currentIndex());
    connect(action, &QAction::triggered, this, [this, i] {
      cboStandard_->setCurrentIndex(i);
      StandardPicked(i);
    });
  }
  menu->popup(QCursor::pos());
}

void XTgToolbar::Refresh() {
  // Where the focus was before a button went off and Qt moved it on.
  QWidget* focused = QApplication::focusWidget();
  const bool running = Running();
  const bool navigationLocked = locked_ || mode_ == host::toolbarmode::Running;
  for (const ButtonSpec& spec : kButtons) {
    TgButton& button = *buttons_.at(spec.id);
    const bool shown = spec.maskBit == 0 || (mask_ & spec.maskBit) != 0;
    bool allowed = true;
    if (spec.kind == Kind::Stop) allowed = running;
    if (spec.kind == Kind::Navigation) allowed = !navigationLocked;
    button.show(shown, allowed && button.guideEnabled(), spec.id == Play && running);
  }
  // The button the operator most likely wants next stands out, once every
  // button has its state.
  const rt::Long expected = running ? 0 : ExpectedButton();
  for (const auto& [id, button] : buttons_) {
    if (QToolButton* widget = button->widget()) {
      QFont font = widget->font();
      font.setBold(id == expected);
      widget->setFont(font);
    }
  }
  FocusExpected(focused);
}

void XTgToolbar::ShowStatus() {
  const bool notJudged = status_->ResultStatus() == host::resultstatus::NotEvaluated &&
                         !status_->ResultNote().isEmpty();
  // Only a verdict, or a note on the lack of one, can be an earlier run's.
  const bool earlier = !status_->EarlierNote().isEmpty() &&
                       (status_->ResultStatus() != host::resultstatus::NotEvaluated || notJudged);
  QString line = status_->Text();
  if (line.isEmpty() && earlier)
    line = status_->EarlierNote();
  else if (line.isEmpty() && notJudged)
    line = status_->ResultNote();
  lblStatus_->setToolTip(line);
  // An earlier run's result makes Play the button to press next.
  if (!buttons_.empty()) Refresh();
  FitStatus(line, notJudged && line == status_->ResultNote());
  const ResultLook look = earlier     ? earlierLook(status_->ResultStatus())
                          : notJudged ? kNotJudged
                                      : resultLook(status_->ResultStatus());
  const QString verdict = host::translated(QLatin1String(look.textKey));
  const QString word = earlier ? earlierWord(look) : verdict;
  const ResultFit fit = FitResult(word, verdict);
  lblResult_->setText(fit.text);
  QStringList tip;
  if (earlier) tip.append(status_->EarlierNote());
  if (notJudged) tip.append(status_->ResultNote());
  lblResult_->setToolTip(tip.join(QLatin1Char('\n')));
  lblResult_->setFixedWidth(fit.width);
  QString extra =
      earlier ? QStringLiteral("border: 1px dashed %1; ").arg(QLatin1String(look.foreground))
              : QString();
  if (fit.points > 0) extra += QStringLiteral("font-size: %1pt; ").arg(fit.points);
  lblResult_->setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 1px 4px; "
                     "font-weight: bold; %3}")
          .arg(QLatin1String(look.background), QLatin1String(look.foreground), extra));
}

XTgToolbar::ResultFit XTgToolbar::FitResult(const QString& word, const QString& verdict) const {
  // The indicator's padding and frame, across and down.
  constexpr int kAcross = 24;
  constexpr int kDown = 4;
  ResultFit fit{resultWidth(font()), word, 0};
  QFont bold = font();
  bold.setBold(true);
  const int across = fit.width - kAcross;
  if (QFontMetrics(bold).horizontalAdvance(word) <= across) return fit;
  // The longer words of an earlier verdict keep to the indicator's width,
  // so that the standard's box beside it keeps its own: the verdict over
  // the rest, as large as the row's height lets two lines be.
  if (word.startsWith(verdict) && word.size() > verdict.size())
    fit.text = verdict + u'\n' + word.mid(verdict.size()).trimmed();
  const int down = cboStandard_->sizeHint().height() - kDown;
  const auto fits = [&] {
    const QFontMetrics metrics(bold);
    const QStringList lines = fit.text.split(u'\n');
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest <= across && metrics.height() * lines.size() <= down;
  };
  while (!fits() && bold.pointSizeF() > kSmallestStatusPoints) {
    bold.setPointSizeF(std::max(kSmallestStatusPoints, bold.pointSizeF() - 0.5));
    fit.points = bold.pointSizeF();
  }
  return fit;
}

void XTgToolbar::FitStatus(const QString& line, bool isNote) {
  const int room = lblStatus_->width();
  const auto fits = [&](const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text) <= room;
  };
  QFont font = statusFont_;
  if (!fits(font, line)) font.setBold(false);
  while (!fits(font, line) && font.pointSizeF() > kSmallestStatusPoints)
    font.setPointSizeF(std::max(kSmallestStatusPoints, font.pointSizeF() - 0.5));
  QString shown = line;
  // The reason of a note too long for the line stands without the note's
  // heading ("Not judged: "), which the result indicator says already.
  const qsizetype heading = line.indexOf(QStringLiteral(": "));
  if (isNote && !fits(font, line) && heading > 0) shown = line.mid(heading + 2);
  lblStatus_->setFont(font);
  lblStatus_->setText(shown);
}

void XTgToolbar::resizeEvent(QResizeEvent* event) {
  UserControl::resizeEvent(event);
  ShowStatus();
}

QSize XTgToolbar::sizeHint() const {
  return QSize(ui::toPixels(8910), ui::toPixels(kDesignedHeightTwips));
}

void XTgToolbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient ground(0, 0, 0, height());
  ground.setColorAt(0, QColor(0xF6, 0xF8, 0xFB));
  ground.setColorAt(1, QColor(0xD9, 0xE0, 0xE8));
  painter.fillRect(rect(), ground);
  painter.setPen(QColor(0x98, 0xA4, 0xB0));
  painter.drawLine(0, 0, width(), 0);
  painter.setPen(Qt::white);
  painter.drawLine(0, 1, width(), 1);
}

RV1X_CREATABLE_CLASS("orvanTGCL2", XTgToolbar)

}  // namespace orvanTGCL2
