// An event handler's error never leaves into the event loop: it is told to
// the window and printed once, with its reason even when the error carries
// no description of its own.

#include <gtest/gtest.h>

#include "Guarded.h"
#include "runtime/RuntimeError.h"

namespace {

TEST(Guarded, AnErrorIsToldAndPrintedWithItsReason) {
  const struct {
    const char* what;
    std::function<void()> work;
    QString reason;
  } cases[] = {
      {"with a description",
       [] { rt::raise(rt::err::FileNotFound, QStringLiteral("test"), QStringLiteral("gone")); },
       QStringLiteral("gone")},
      {"without one", [] { throw rt::RuntimeError(rt::hresult(0x8004A3EBu)); },
       QStringLiteral("Error 0x8004A3EB")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString told;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(workbench::guarded(c.work, [&](const QString& why) { told = why; }));
    const QString printed = QString::fromStdString(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(told, c.reason);
    EXPECT_EQ(printed, QStringLiteral("rv1x-tests: error: ") + told + u'\n');
  }
  EXPECT_TRUE(
      workbench::guarded([] {}, [](const QString&) { ADD_FAILURE() << "nothing to tell"; }));
}

}  // namespace
