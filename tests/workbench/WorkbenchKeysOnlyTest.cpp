// The whole job at the keyboard: the catalogue's seven tests run from the
// workbench and worked in their guides by key events alone (the guides'
// own keys, and the verdict grids' arrows and Space for 600 and 700), the
// record saved, the report and the CSV written, and the window closed by
// Ctrl+Q. No mouse button is pressed on the way.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDesktopServices>

#include "ScriptedOperator.h"
#include "WorkbenchFixture.h"

namespace workbenchtest {
namespace {

// Counts every mouse press the application gets.
class MouseWatch : public QObject {
 public:
  MouseWatch() { qApp->installEventFilter(this); }
  ~MouseWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      ++presses;
    return false;
  }
  int presses = 0;
};

// The desktop's viewer, asked to open the report.
class Viewer : public QObject {
 public:
  Viewer() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
  ~Viewer() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
};

// Where a key goes: the focused widget when it is in that window, else
// the window.
QWidget* keyTarget(QWidget* window) {
  QWidget* focused = QApplication::focusWidget();
  return focused && focused->window() == window ? focused : window;
}

// A guide's button by its own key; Escape where it has none (Abort, and
// Stop while the test runs).
bool pressByKey(QWidget* widget) {
  auto* button = qobject_cast<QAbstractButton*>(widget);
  if (!button || !button->isVisible() || !button->isEnabled()) return false;
  const QKeySequence keys =
      button->shortcut().isEmpty() ? QKeySequence(Qt::Key_Escape) : button->shortcut();
  const QKeyCombination key = keys[0];
  QTest::keyClick(keyTarget(button->window()), key.key(), key.keyboardModifiers());
  return true;
}

// A verdict in a grid's cell: Tab into the grid, the arrows to the cell,
// Space.
void verdictByKeys(QAbstractItemView* view, const QModelIndex& cell, bool) {
  QWidget* window = view->window();
  for (int press = 0; press < 40 && QApplication::focusWidget() != view; ++press)
    QTest::keyClick(keyTarget(window), Qt::Key_Tab);
  if (QApplication::focusWidget() != view) return;
  for (int step = 0; step < 40 && view->currentIndex() != cell; ++step) {
    const QModelIndex at = view->currentIndex();
    const Qt::Key toward = at.row() < cell.row()         ? Qt::Key_Down
                           : at.row() > cell.row()       ? Qt::Key_Up
                           : at.column() < cell.column() ? Qt::Key_Right
                                                         : Qt::Key_Left;
    QTest::keyClick(view, toward);
  }
  QTest::keyClick(view, Qt::Key_Space);
}

TEST_F(WorkbenchTest, TheWholeCatalogueByKeysAlone) {
  const MouseWatch mouse;
  const Viewer viewer;
  std::unique_ptr<WorkbenchWindow> window = openWindow();
  window->NewSequence();  // as the command opens it without a sequence
  analyzer();
  window->Analyzer().SetPort(kPort);  // the cable in port 3
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const auto keys = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(keyTarget(window.get()), key, modifiers);
  };
  // The mnemonics press their buttons as a click is drawn, after a moment.
  const auto settle = [&](const std::function<bool()>& done) {
    EXPECT_TRUE(QTest::qWaitFor(done, 20000)) << qPrintable(window->Notice());
  };

  keys(Qt::Key_I, Qt::AltModifier);  // Ser&ial number
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("KEY-0042"));
  ASSERT_EQ(window->findChild<QLineEdit*>(QStringLiteral("deviceSerial"))->text(),
            QStringLiteral("KEY-0042"));

  files_ = {QStringLiteral("by-keys.xml")};  // the name typed into Save as
  host::ScriptedOperator person;
  person.SetPace(20);
  person.SetHands({pressByKey, verdictByKeys});
  keys(Qt::Key_L, Qt::AltModifier);  // Run a&ll
  settle([&] { return person.GuidesSeen() == 7 && !window->Running(); });
  // Every test performed: the template's standards for 300, 400 and 500
  // enable no limit, so their values stand unjudged.
  const QString passed = QStringLiteral("Passed");
  const QString unjudged = QStringLiteral("Not judged");
  EXPECT_EQ(column(*window, SequenceModel::VerdictColumn),
            (QStringList{passed, passed, unjudged, unjudged, unjudged, passed, passed}))
      << qPrintable(person.Log().join(u'\n')) << "\n"
      << qPrintable(window->Notice());
  for (const char* word : {"600 verdict=pass", "700 step 1: "})
    EXPECT_TRUE(person.Log().join(u'\n').contains(QLatin1String(word))) << word;
  // The last guide gone, the keyboard is the window's again.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const QString record = path(QStringLiteral("by-keys.xml"));
  EXPECT_EQ(window->FileName(), record);

  keys(Qt::Key_P, Qt::AltModifier);  // Re&port
  settle([&] { return QFile::exists(path(QStringLiteral("by-keys.pdf"))); });
  keys(Qt::Key_X, Qt::AltModifier);  // E&xport
  settle([&] { return QFile::exists(path(QStringLiteral("by-keys.csv"))); });
  EXPECT_FALSE(window->Modified());

  keys(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window->isVisible()) << "Ctrl+Q closes the window, with nothing to save";
  EXPECT_EQ(mouse.presses, 0) << "no mouse button was pressed";
  QFile saved(record);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(saved.readAll()).count(QStringLiteral("<ResultItem")), 7);
}

}  // namespace
}  // namespace workbenchtest
