// The report's lay-out: texts shaped once and found again, their glyphs
// kept once however often they are shown, and pages that are drawn only
// when the document is finished.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "report/PageContent.h"
#include "report/ReportDocument.h"
#include "runtime/RuntimeError.h"

namespace {

using host::report::GlyphStore;
using host::report::LaidText;
using host::report::PageContent;
using host::report::ReportDocument;
using host::report::StyledRun;
using host::report::TextStyle;

// Wraps the whole text in a single run, so each lay-out in these tests has one style throughout;
// the default style is a value-initialised TextStyle.
QList<StyledRun> runs(const QString& text, TextStyle style = {}) {
  return {StyledRun{text, style}};
}

TEST(ReportLayout, ATextLaidOutBeforeIsFoundAgainAndAnyDifferenceLaysItAnew) {
  ReportDocument document{QString()};
  const QFont font = document.Font(QStringLiteral("Arial"), 9);
  const auto energy = document.Lay(runs(QStringLiteral("Energy")), font, 2000, Qt::AlignLeft, true);
  // Pointer equality here means the second call found the first lay-out in the document's store
  // instead of shaping the text again.
  EXPECT_EQ(document.Lay(runs(QStringLiteral("Energy")), font, 2000, Qt::AlignLeft, true), energy);

  struct Case {
    const char* what;
    std::shared_ptr<const LaidText> laid;
  };
  // Each case changes exactly one input from the lay-out above: a trailing space, the style flags,
  // size 10 instead of 9, width 2001 instead of 2000, right alignment, or no wrapping.
  const Case cases[] = {
      {"text", document.Lay(runs(QStringLiteral("Energy ")), font, 2000, Qt::AlignLeft, true)},
      {"style", document.Lay(runs(QStringLiteral("Energy"), {true, false, false}), font, 2000,
                             Qt::AlignLeft, true)},
      {"font", document.Lay(runs(QStringLiteral("Energy")),
                            document.Font(QStringLiteral("Arial"), 10), 2000, Qt::AlignLeft, true)},
      {"width", document.Lay(runs(QStringLiteral("Energy")), font, 2001, Qt::AlignLeft, true)},
      {"alignment", document.Lay(runs(QStringLiteral("Energy")), font, 2000, Qt::AlignRight, true)},
      {"wrapping", document.Lay(runs(QStringLiteral("Energy")), font, 2000, Qt::AlignLeft, false)},
  };
  // A pointer that differs from energy's shows that this input is part of what the store matches
  // on.
  for (const Case& c : cases) EXPECT_NE(c.laid, energy) << c.what;
  // A lay-out found for another alignment would put the text in the wrong place.
  const auto right = document.Lay(runs(QStringLiteral("Energy")), font, 2000, Qt::AlignRight, true);
  // Both lay-outs are 2000 wide, so the right-aligned "Energy" must start further right. value(0)
  // gives a default point on an empty list, so missing glyphs would make this comparison fail.
  EXPECT_GT(right->Glyphs().value(0).positions().value(0).x(),
            energy->Glyphs().value(0).positions().value(0).x());
}

TEST(ReportLayout, AStoreOfTextsStaysBoundedOverALongReport) {
  ReportDocument document{QString()};
  const QFont font = document.Font(QStringLiteral("Arial"), 9);
  const auto first = document.Lay(runs(QStringLiteral("0")), font, 2000, Qt::AlignLeft, true);
  // Lays the 5000 texts "1" to "5000" after "0". The test holds only if the store keeps fewer
  // texts than these, so that "0" is pushed out.
  for (int i = 1; i <= 5000; ++i)
    document.Lay(runs(QString::number(i)), font, 2000, Qt::AlignLeft, true);
  // Forgotten by the store, still whole in the hands of whoever holds it.
  EXPECT_NE(document.Lay(runs(QStringLiteral("0")), font, 2000, Qt::AlignLeft, true), first);
  // The shared_ptr held by first keeps the lay-out alive after the store drops it, so it still has
  // its one line and its glyphs.
  EXPECT_EQ(first->LineCount(), 1);
  EXPECT_FALSE(first->Glyphs().isEmpty());
}

// The glyphs and positions a block of the store shows.
std::pair<QList<quint32>, QList<QPointF>> shown(const GlyphStore& store, GlyphStore::Block block) {
  // Flattens every run of the block, in order, into glyph indexes and points, converting the
  // store's x and y to QPointF so the result compares directly with laidOut.
  std::pair<QList<quint32>, QList<QPointF>> glyphs;
  for (const GlyphStore::Run& run : store.Runs(block))
    for (std::uint32_t i = 0; i < run.count; ++i) {
      glyphs.first.append(store.Glyphs(run)[i]);
      glyphs.second.append(QPointF(store.Positions(run)[i].x, store.Positions(run)[i].y));
    }
  return glyphs;
}

// The same flattening for Qt's own glyph runs, used as the reference that the store's copies are
// checked against.
std::pair<QList<quint32>, QList<QPointF>> laidOut(const QList<QGlyphRun>& runs) {
  std::pair<QList<quint32>, QList<QPointF>> glyphs;
  for (const QGlyphRun& run : runs) {
    glyphs.first.append(run.glyphIndexes());
    glyphs.second.append(run.positions());
  }
  return glyphs;
}

TEST(ReportLayout, ATextShownAgainAndAgainKeepsItsGlyphsOnceInEachStore) {
  ReportDocument document{QString()};
  const auto laid = document.Lay(runs(QStringLiteral("Energy within 15 % of the set")),
                                 document.Font({}, 9), 900, Qt::AlignLeft, true);
  ASSERT_GT(laid->LineCount(), 1);
  GlyphStore store;
  const GlyphStore::Block whole = laid->GlyphsIn(store);
  const GlyphStore::Block second = laid->LineGlyphsIn(store, 1);
  // Asking again yields the same block, so the glyphs are not copied a second time into this
  // store.
  EXPECT_EQ(laid->GlyphsIn(store), whole);
  EXPECT_EQ(laid->LineGlyphsIn(store, 1), second);
  EXPECT_EQ(shown(store, whole), laidOut(laid->Glyphs()));
  EXPECT_EQ(shown(store, second), laidOut(laid->Line(1).glyphRuns()));

  // A store that comes after another, even where it was, has none of its
  // blocks: the text is kept there anew.
  auto gone = std::make_unique<GlyphStore>();
  // The lay-out has a block in this store, which is then destroyed. A new store may be allocated
  // at the same address, and it must not be given the old store's block.
  laid->GlyphsIn(*gone);
  gone.reset();
  auto next = std::make_unique<GlyphStore>();
  EXPECT_EQ(shown(*next, laid->LineGlyphsIn(*next, 1)), laidOut(laid->Line(1).glyphRuns()));
  EXPECT_EQ(shown(*next, laid->GlyphsIn(*next)), laidOut(laid->Glyphs()));
}

TEST(ReportLayout, APageDrawsWhatItKeepsInTheOrderItCameAsIfDrawnThen) {
  ReportDocument document{QString()};
  const QFont font = document.Font({}, 9);
  // Width 0 with wrapping off keeps these short texts on one line.
  const auto energy = document.Lay(runs(QStringLiteral("Energy")), font, 0, Qt::AlignLeft, false);
  const auto paragraph = document.Lay(runs(QStringLiteral("Charge time at most 15 s at maximum")),
                                      font, 1500, Qt::AlignLeft, true);
  const auto bold = document.Lay(runs(QStringLiteral("Load"), {true, false, true}), font, 0,
                                 Qt::AlignLeft, false);
  const QRectF clip(300, 1500, 400, 300);
  // This rectangle overlaps the text at (200, 200). If the page replayed commands out of order,
  // the gray would end up under the text instead of over it.
  const QRectF cover(250, 250, 600, 120);

  GlyphStore store;
  PageContent page;
  // The arguments are the store, the block, the origin, a clip rectangle (empty here, meaning
  // none) and a rotation in degrees.
  page.AddText(store, energy->GlyphsIn(store), QPointF(200, 200), {}, 0);
  page.AddText(store, energy->GlyphsIn(store), QPointF(200, 600), {}, 0);
  // Drawn over the first text, so the order shows.
  page.AddRectangle(cover, QBrush(Qt::gray, Qt::SolidPattern));
  page.AddLine(QLineF(100, 900, 2000, 900));
  page.AddLine(QLineF(100, 950, 2000, 1200.5));
  // A curve's segments, each from where the last one ended.
  page.AddLine(QLineF(2000, 1200.5, 2200, 1000));
  page.AddLine(QLineF(2200, 1000, 2300, 1100.25));
  // This segment starts at 1100, not at the previous end of 1100.25, so it does not continue the
  // previous segment exactly.
  page.AddLine(QLineF(2300, 1100, 2400, 1000));
  page.AddText(store, paragraph->LineGlyphsIn(store, 1), QPointF(200, 1000), {}, 0);
  page.AddText(store, bold->GlyphsIn(store), QPointF(300, 1500), clip, 0);
  page.AddText(store, bold->GlyphsIn(store), QPointF(1800, 1500), {}, -90);
  // A default QBrush has no fill, so only the outline is drawn with the painter's pen.
  page.AddRectangle(QRectF(100, 2000, 500, 200), QBrush());
  // Shrink is called before drawing, so the comparison below also covers a page after Shrink.
  page.Shrink();

  // Renders into a 300 by 300 white image scaled by 0.12, so 2500 page units map to 300 pixels.
  // The pen is 10 units wide.
  const auto picture = [](const std::function<void(QPainter&)>& draw) {
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.12, 0.12);
    painter.setPen(QPen(Qt::black, 10));
    draw(painter);
    return image;
  };
  // The reference picture repeats the same sequence with plain QPainter calls. A clip becomes
  // save, setClipRect and restore, and the rotation becomes translate to the origin, rotate by
  // -90, then draw at (0, 0).
  const QImage kept = picture([&](QPainter& painter) { page.Draw(painter, store); });
  const QImage direct = picture([&](QPainter& painter) {
    const auto glyphs = [&](const QList<QGlyphRun>& runs, QPointF at) {
      for (const QGlyphRun& run : runs) painter.drawGlyphRun(at, run);
    };
    glyphs(energy->Glyphs(), QPointF(200, 200));
    glyphs(energy->Glyphs(), QPointF(200, 600));
    painter.save();
    painter.setBrush(QBrush(Qt::gray, Qt::SolidPattern));
    painter.drawRect(cover);
    painter.restore();
    painter.drawLine(QLineF(100, 900, 2000, 900));
    painter.drawLine(QLineF(100, 950, 2000, 1200.5));
    painter.drawLine(QLineF(2000, 1200.5, 2200, 1000));
    painter.drawLine(QLineF(2200, 1000, 2300, 1100.25));
    painter.drawLine(QLineF(2300, 1100, 2400, 1000));
    glyphs(paragraph->Line(1).glyphRuns(), QPointF(200, 1000));
    painter.save();
    painter.setClipRect(clip);
    glyphs(bold->Glyphs(), QPointF(300, 1500));
    painter.restore();
    painter.save();
    painter.translate(1800, 1500);
    painter.rotate(-90);
    glyphs(bold->Glyphs(), QPointF());
    painter.restore();
    painter.drawRect(QRectF(100, 2000, 500, 200));
  });
  // Images compare pixel for pixel, so any difference in order, clip or rotation fails this check.
  EXPECT_EQ(kept, direct);
  // Guards against both pictures being blank, which would also make them equal.
  EXPECT_NE(kept, picture([](QPainter&) {})) << "the page shows something";
}

TEST(ReportLayout, PagesAreDrawnWhenTheDocumentIsFinishedEachWithTheCountKnown) {
  ReportDocument document{QString()};
  QList<std::pair<int, int>> ends;
  // The callback receives the page number, counted from 1, and the total page count.
  document.SetPageEnd([&](int page, int pages) {
    ends.append({page, pages});
    // Drawn onto the page that ends; a new page asked for now is refused.
    document.Line(0, 0, 100, 100);
    // ends records only two pages below, which shows that this request made during Finish added no
    // page.
    document.NewPage();
  });
  const auto text =
      document.Lay(runs(QStringLiteral("Energy")), document.Font({}, 9), 2000, Qt::AlignLeft, true);
  document.Text(*text, QPointF(1000, 1000));
  document.NewPage();
  document.TextLine(*text, 0, QPointF(1000, 1000));
  // Lines -1 and 1 do not exist in one-line "Energy". The test goes on after them, so these calls
  // must not throw.
  for (int beyond : {-1, 1}) document.TextLine(*text, beyond, QPointF(1000, 1200));
  EXPECT_TRUE(ends.isEmpty()) << "nothing is drawn before the count is known";
  // The page-end callback runs for each page only now, when the total page count is known.
  document.Finish();
  EXPECT_EQ(ends, (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(document.PageCount(), 2);
  EXPECT_TRUE(document.Data().startsWith("%PDF-"));
  // A new page after Finish is ignored, so the count stays at 2.
  document.NewPage();
  EXPECT_EQ(document.PageCount(), 2) << "finished";
}

TEST(ReportLayout, AFootThatFailsLeavesItsPageWithoutOneAndTheDocumentFinished) {
  ReportDocument document{QString()};
  QList<int> ends;
  document.SetPageEnd([&](int page, int) {
    ends.append(page);
    // The throw on page 1 must not stop the second callback or the finishing of the document.
    if (page == 1) throw rt::RuntimeError(5, QStringLiteral("foot"));
  });
  document.NewPage();
  document.Finish();
  EXPECT_EQ(ends, (QList<int>{1, 2}));
  EXPECT_TRUE(document.Data().endsWith("%%EOF\n"));
}

}  // namespace
