// The message-box service, unattended.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>

#include "QtPrinters.h"
#include "ui/MessageBoxes.h"

namespace {

namespace mb = ui::mb;

// Each test reaches the service through instance(), so it is cleared before and after every test
// to keep one test's boxes and queued answers from reaching another.
class MessageBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override { boxes().clear(); }
  void TearDown() override { boxes().clear(); }
  static ui::MessageBoxes& boxes() { return ui::MessageBoxes::instance(); }
};

// With nothing queued, show returns the answer that ends the question: Cancel where the buttons
// have it, otherwise No, or Abort, or Ok for OkOnly. Icon bits in the style do not change the
// answer.
TEST_F(MessageBoxesTest, WithoutQueuedAnswersTheQuestionIsEnded) {
  const struct {
    int style;
    int answer;
  } cases[] = {
      {mb::OkOnly, mb::Ok},
      {mb::OkOnly | mb::Exclamation, mb::Ok},
      {mb::OkCancel, mb::Cancel},
      {mb::RetryCancel, mb::Cancel},
      {mb::RetryCancel | mb::Critical, mb::Cancel},
      {mb::YesNoCancel | mb::Question, mb::Cancel},
      {mb::YesNo | mb::Question, mb::No},
      {mb::AbortRetryIgnore, mb::Abort},
  };
  for (const auto& c : cases)
    EXPECT_EQ(boxes().show(QStringLiteral("text"), c.style, QStringLiteral("RV-1X")), c.answer)
        << c.style;
  // Every call is recorded, one for each case.
  EXPECT_EQ(boxes().shown().size(), static_cast<qsizetype>(std::size(cases)));
}

// Queued answers are used first, in order: two Retry answers, then the default Cancel ends the
// loop, which leaves three boxes recorded.
TEST_F(MessageBoxesTest, QueuedAnswersComeFirstInOrder) {
  boxes().queueAnswers({mb::Retry, mb::Retry});
  int retries = 0;
  // A retry loop as the link runs it: it ends once the queue is used up.
  while (boxes().show(QStringLiteral("Port unavailable"), mb::RetryCancel | mb::Exclamation,
                      QStringLiteral("orvanRV1Xvti")) == mb::Retry)
    ++retries;
  EXPECT_EQ(retries, 2);
  ASSERT_EQ(boxes().shown().size(), 3);
  EXPECT_EQ(boxes().shown().at(2).answer, mb::Cancel);
  // The style is recorded with its icon bits included.
  EXPECT_EQ(boxes().shown().at(0).style, mb::RetryCancel | mb::Exclamation);
}

// Each box prints one note line to stderr in the form "caption: text". An empty caption is
// replaced by the program's name, both in the print and in the record.
TEST_F(MessageBoxesTest, EachMessageIsRecordedAndPrinted) {
  ::testing::internal::CaptureStderr();
  boxes().show(QStringLiteral("No MTI was found connected."), mb::OkOnly, QStringLiteral("RV-1X"));
  boxes().show(QStringLiteral("Error # 5"), mb::OkOnly, QString());
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed,
            "rv1x-tests: note: message: RV-1X: No MTI was found connected.\n"
            "rv1x-tests: note: message: rv1x-tests: Error # 5\n");
  ASSERT_EQ(boxes().shown().size(), 2);
  EXPECT_EQ(boxes().shown().at(0).caption, QStringLiteral("RV-1X"));
  EXPECT_EQ(boxes().shown().at(0).text, QStringLiteral("No MTI was found connected."));
  EXPECT_EQ(boxes().shown().at(1).caption, QStringLiteral("rv1x-tests"))
      << "the program's title by default";
}

// Under the offscreen platform, asking for attended boxes has no effect. Unattended mode is set
// again at the end for the tests that follow.
TEST_F(MessageBoxesTest, WithoutADisplayEveryBoxIsUnattended) {
  boxes().setUnattended(false);
  EXPECT_TRUE(boxes().unattended()) << "the offscreen platform never shows a box";
  EXPECT_EQ(boxes().show(QStringLiteral("t"), mb::OkCancel, QStringLiteral("c")), mb::Cancel);
  boxes().setUnattended(true);
}

}  // namespace

// A short message in a box whose caption is long: the box is wide enough
// for the whole caption on its title bar ("orvanRV1Xvti" was cut to
// "orvan…1Xvti").
TEST_F(MessageBoxesTest, TheBoxIsAsWideAsItsWholeCaption) {
  // The text is short in both cases, so the width checked must come from the caption and not from
  // the text.
  for (const char* caption : {"orvanRV1Xvti", "orvanRV1Xtst: a caption of some length"}) {
    SCOPED_TRACE(caption);
    QMessageBox box;
    box.setWindowTitle(QLatin1String(caption));
    box.setText(QStringLiteral("Error #68\nDevice unavailable"));
    box.setStandardButtons(QMessageBox::Ok);
    // fitCaption runs before adjustSize, so the size that adjustSize computes takes the caption
    // into account.
    ui::fitCaption(box);
    box.adjustSize();
    EXPECT_GE(box.width(), ui::captionWidth(QLatin1String(caption)));
    // captionWidth is larger than the caption's bare advance in the box's font, so the width
    // checked above is more than the text alone needs.
    EXPECT_GT(ui::captionWidth(QLatin1String(caption)),
              QFontMetrics(box.font()).horizontalAdvance(QLatin1String(caption)));
  }
}
