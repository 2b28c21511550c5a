/*
 * Takes PNG pictures of the guide windows, each named by a guide counter, a test ID and a state.
 * The pictures come from one of two paths: the scripted operator's state hook, or, when a person
 * works the guides, a 50 ms timer that polls the active modal form. Both paths end in Save, which
 * counts one more guide on each "opened" state. Look also keeps the watched window and its last
 * running state between ticks.
 */
#include "GuideScreenshots.h"

#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "runtime/Diagnostics.h"
#include "runtime/ErrorHandling.h"
#include "typelib/GuideControls.h"
#include "typelib/ITestElement.h"
#include "ui/Form.h"
#include "ui/PictureFile.h"

namespace hostapp {

namespace {

constexpr int kLookMs = 50;
const QString kOpened = QStringLiteral("opened");

host::ITgToolbar* toolbarOf(QWidget& guide) {
  return dynamic_cast<host::ITgToolbar*>(guide.findChild<QWidget*>(QStringLiteral("xtbToolbar")));
}

}  // namespace

GuideScreenshots::GuideScreenshots(QString folder) : folder_(std::move(folder)) {
  QDir().mkpath(folder_);
}

QRegularExpression GuideScreenshots::PictureNames() {
  // Matches the names Save writes: two or more digits, the test ID, then a lowercase state, such
  // as 03-12-running.png.
  return QRegularExpression(QStringLiteral("^[0-9]{2,}-[0-9]+-[a-z]+\\.png$"));
}

host::ScriptedOperator::StateHook GuideScreenshots::OperatorHook() {
  return
      [this](QWidget& guide, rt::Long testID, const QString& state) { Save(guide, testID, state); };
}

void GuideScreenshots::WatchGuides() {
  look_.SetInterval(kLookMs);
  connect(&look_, &ui::Timer::Tick, this, &GuideScreenshots::Look);
  look_.SetEnabled(true);
}

void GuideScreenshots::Look() {
  ui::Form* guide = ui::Form::activeModal();
  host::ITgToolbar* toolbar = guide ? toolbarOf(*guide) : nullptr;
  if (!toolbar || !guide->isVisible()) return;
  // The test ID is 0 when no test is bound or when asking for it raises an error.
  const rt::Long testID = rt::orDefault(
      [&] {
        const host::ITestElementPtr test = toolbar->BoundTest();
        return test ? test->TestID() : rt::Long{0};
      },
      rt::Long{0});
  if (guide != watched_) {
    watched_ = guide;
    // A new guide starts as not running, so a guide that is already running also gets its
    // "running" picture on this same tick.
    running_ = false;
    Save(*guide, testID, kOpened);
  }
  const bool running = rt::orDefault([&] { return toolbar->Running(); }, false);
  if (running == running_) return;
  running_ = running;
  Save(*guide, testID, running ? QStringLiteral("running") : QStringLiteral("finished"));
}

void GuideScreenshots::Save(QWidget& guide, rt::Long testID, const QString& state) {
  if (state == kOpened) ++guides_;
  // The counter is padded to two digits: the third guide, with test 12 and the state "opened",
  // gives 03-12-opened.png.
  const QString file = QDir(folder_).filePath(
      QStringLiteral("%1-%2-%3.png").arg(guides_, 2, 10, QLatin1Char('0')).arg(testID).arg(state));
  if (const std::optional<rt::RuntimeError> error = ui::savePicture(guide.grab(), file))
    rt::diagnose(rt::Severity::Warning,
                 QString::asprintf("cannot save the screenshot %s: %s", qPrintable(file),
                                   qPrintable(error->Description())));
}

}  // namespace hostapp
