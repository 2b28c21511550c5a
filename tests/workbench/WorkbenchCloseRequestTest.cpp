// The frame's close button while a guide is open. Qt drops the window
// system's close request for a window a modal one blocks; the workbench
// hears it first, and the guide then asks whether to abort the run.

#include <xcb/xcb.h>

#include <QDialog>

#include "CloseRequests.h"
#include "ScriptedOperator.h"
#include "WorkbenchFixture.h"

namespace workbenchtest {
namespace {

using workbench::CloseRequests;

// The test picks these numbers itself. The same values go to CloseRequests and into each event
// built below, so both sides agree on them.
constexpr CloseRequests::Atoms kAtoms{301, 302};
// A third protocol number, different from deleteWindow, that stands for any other window-manager
// request.
constexpr std::uint32_t kTakeFocus = 303;

// Builds a 32-bit-format client message of type protocols addressed to the window's native X id,
// with the protocol in the first data word: the shape of a window manager's protocol request.
xcb_client_message_event_t request(const QWidget& window, std::uint32_t protocol) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(window.winId());
  event.type = kAtoms.protocols;
  event.data.data32[0] = protocol;
  return event;
}

// A request is expected to be handed on only when all three hold: a modal window blocks, the
// target is the watched window, and the protocol is deleteWindow.
TEST_F(WorkbenchTest, ACloseRequestWhileAModalWindowBlocksIsHandedOn) {
  QWidget window;
  QWidget other;
  window.show();
  other.show();
  int asked = 0;
  CloseRequests requests(window, kAtoms, [&] { ++asked; });
  QDialog guide;
  // Application-modal, so while it is shown it blocks both window and other.
  guide.setWindowModality(Qt::ApplicationModal);

  const struct {
    const char* what;
    bool blocked;
    const QWidget* to;
    std::uint32_t protocol;
    bool handedOn;
  } cases[] = {
      {"the close request while blocked", true, &window, kAtoms.deleteWindow, true},
      {"unblocked: Qt's own way to the close event", false, &window, kAtoms.deleteWindow, false},
      {"another window's", true, &other, kAtoms.deleteWindow, false},
      {"another request of the window manager", true, &window, kTakeFocus, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Showing or hiding the dialog is what turns blocking on and off for each case.
    guide.setVisible(c.blocked);
    asked = 0;
    xcb_client_message_event_t event = request(*c.to, c.protocol);
    // The filter's return value tells whether it took the event, so Qt does not handle it as well.
    EXPECT_EQ(requests.nativeEventFilter("xcb_generic_event_t", &event, nullptr), c.handedOn);
    // The callback only runs once the event loop runs, so asked is checked after this call, not
    // straight after the filter.
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, c.handedOn ? 1 : 0) << "asked from the event loop, once";
  }
  guide.hide();
}

// Yes aborts the run's test, as the guide's own close does; No goes on.
TEST_F(WorkbenchTest, ClosingDuringARunAsksWhetherToAbortIt) {
  // Yes should end the only test as Aborted, and No should let it pass.
  for (const auto& [answer, verdict] :
       {std::pair{ui::mb::Yes, "Aborted"}, std::pair{ui::mb::No, "Passed"}}) {
    SCOPED_TRACE(verdict);
    std::unique_ptr<WorkbenchWindow> window = openWindow();
    window->NewSequence();
    // Leaves only the first test, so the verdict column holds a single row.
    selectRows(*window, {1, 2, 3, 4, 5, 6});
    button(*window, "removeTest")->click();
    typeSerial(*window);
    files_ = {QStringLiteral("closing.xml")};
    ASSERT_TRUE(window->Save());
    analyzer();
    window->Analyzer().SetPort(kPort);
    ui::MessageBoxes& boxes = ui::MessageBoxes::instance();
    QString asked;
    {
      host::ScriptedOperator person;
      person.SetPace(20);
      person.SetStateHook([&](QWidget&, rt::Long, const QString& state) {
        // Asks only once, at the first running state, even though the hook may be called again.
        if (state != QLatin1String("running") || !asked.isEmpty()) return;
        boxes.clear();
        boxes.queueAnswers({answer});
        // Stands in for the frame's close button during the run.
        window->CloseAskedDuringRun();
        asked = boxes.shown().isEmpty() ? QStringLiteral("(nothing)") : boxes.shown().first().text;
      });
      window->RunAll();
    }
    // "bort" matches both "Abort" and "abort".
    EXPECT_TRUE(asked.contains(QStringLiteral("bort"))) << qPrintable(asked);
    EXPECT_EQ(column(*window, SequenceModel::VerdictColumn), QStringList{verdict})
        << qPrintable(window->Notice());
    if (answer == ui::mb::Yes) {
      EXPECT_TRUE(window->Notice().contains(QStringLiteral("Aborted: 1")))
          << "counted as its row reads: " << qPrintable(window->Notice());
    }
    EXPECT_TRUE(window->isVisible()) << "the window closes only when asked again";
    // The run is over here, so this call has nothing to ask.
    window->CloseAskedDuringRun();  // after the run: nothing to ask
  }
}

}  // namespace
}  // namespace workbenchtest
