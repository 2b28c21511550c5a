// The host's report: the calls it records, its page geometry and metrics,
// tables over page breaks, the drawing surface, and the PDF it writes.

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include "RecordingReport.h"
#include "elements/TestElementBase.h"
#include "elements/TestInfo.h"
#include "report/HostReport.h"
#include "report/ReportDocument.h"
#include "report/TablePrinter.h"

namespace {

using host::HostReport;
using host::ReportCanvas;
using testsupport::RecordingCanvasReport;
using testsupport::RecordingReport;
using testsupport::ReportCall;
using testsupport::ReportCalls;

// The header row most tables here use: three cells in the markup the table printer reads, closed
// by a semicolon as every row is.
const QString kConfigHeader =
    QStringLiteral("|{\\i\\b Configuration}|{\\i\\b Value}|{\\i\\b Unit};");
// Column format that AddTable and printTable get throughout; the tests pass it on unchanged and
// rely only on it making a table the page can hold.
const QString kNarrow9760 = QStringLiteral("<+560|<2240|>+1880|>+1880|>+1880|>+1880!|<+560;");

// Counts page objects in raw PDF bytes by finding each "/Type /Page" and skipping the ones
// followed by "s", which are the "/Type /Pages" tree nodes. "/Type /Page" is 11 characters, so at
// + 11 is the character just after a match. A file with one page tree and three pages gives 3.
// Searching again from at + 1 finds every later match.
int pdfPages(const QByteArray& pdf) {
  int pages = 0;
  for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
    if (pdf.mid(at + 11, 1) != "s") ++pages;
  return pages;
}

// Builds count body rows in the table's row syntax, numbered from 1: manyRows(2) gives "|      Row
// 1|1|ms;|      Row 2|2|ms;".
QString manyRows(int count) {
  QString rows;
  for (int i = 1; i <= count; ++i) rows += QStringLiteral("|      Row %1|%1|ms;").arg(i);
  return rows;
}

// The recording report logs each call's name and its arguments as QVariants, so their order and
// exact values can be checked afterwards.
TEST(Report, RecordsEveryCallInOrderWithItsArguments) {
  RecordingReport report;
  report.setPageWidth(9760);
  // For this key the answer is the text after its numeric prefix, and the logged arguments gain a
  // third, empty list.
  const QString caption = report.Translate(host::kProduct, QStringLiteral("310::Configuration"));
  const rt::Long width = report.PageWidth(7);
  report.TableFontSize(7);
  report.TableGrid(false);
  report.TableHeaderRows(1);
  report.AddTable(kNarrow9760, kConfigHeader, QStringLiteral("|      Load|50 Ohm|;"), 0, 0, 0);
  // Calls on the font are logged in the report too: Font() logs "Font", and SetBold logs
  // "Font.Bold" with its value.
  report.Font()->SetBold(true);
  (void)report.CurrentY();
  report.Line(1, 2, 3, 4);

  EXPECT_EQ(caption, QStringLiteral("Configuration"));
  EXPECT_EQ(width, 9760);
  EXPECT_EQ(report.callNames(),
            (QStringList{"Translate", "PageWidth", "TableFontSize", "TableGrid", "TableHeaderRows",
                         "AddTable", "Font", "Font.Bold", "CurrentY", "Line"}));
  // These indexes follow callNames: 0 is Translate, 1 PageWidth, 3 TableGrid, 5 AddTable, 7
  // Font.Bold and 9 Line.
  const QList<ReportCall>& calls = report.calls();
  EXPECT_EQ(calls[0].args,
            (QVariantList{host::kProduct, QStringLiteral("310::Configuration"), QVariantList()}));
  EXPECT_EQ(calls[1].args, QVariantList{7});
  EXPECT_EQ(calls[3].args, QVariantList{false});
  EXPECT_EQ(calls[5].args, (QVariantList{kNarrow9760, kConfigHeader,
                                         QStringLiteral("|      Load|50 Ohm|;"), 0, 0, 0}));
  EXPECT_EQ(calls[7].args, QVariantList{true});
  EXPECT_EQ(calls[9].args, (QVariantList{1, 2, 3, 4}));
}

TEST(Report, OutputKindOptionFlagsAndPageWidthAreTheHostsToSet) {
  RecordingReport report;
  // Until setPageWidth is called, PageWidth gives the span between the left and right limits taken
  // with true, and its argument does not change the answer.
  EXPECT_EQ(report.PageWidth(7), report.PrintableRight(true) - report.PrintableLeft(true));
  EXPECT_EQ(report.PageWidth(10), report.PageWidth(7));
  EXPECT_GT(report.PrintableLeft(true), 0);
  // With false the left limit is 0 and the bottom lies lower, so the flag picks between two sets
  // of limits.
  EXPECT_EQ(report.PrintableLeft(false), 0);
  EXPECT_GT(report.PrintableBottom(false), report.PrintableBottom(true));
  // Every width is stored and returned as given, 0 and a negative one included; nothing clamps it.
  for (rt::Long width : {9760, 2239, 2000, 0, -5}) {
    report.setPageWidth(width);
    EXPECT_EQ(report.PageWidth(10), width);
  }
  EXPECT_EQ(report.OutputKind(), 0);
  EXPECT_EQ(report.OptionFlags(), 0);
  report.setOutputKind(3);
  // 16 | 8 is 24, and the flags come back as that one integer.
  report.setOptionFlags(16 | 8);
  EXPECT_EQ(report.OutputKind(), 3);
  EXPECT_EQ(report.OptionFlags(), 24);
}

TEST(Report, OnlyTheCanvasReportOffersADrawingSurface) {
  host::HostReportPtr plain = std::make_shared<RecordingReport>();
  // queryInterface gives an empty pointer when the object offers no ReportCanvas.
  EXPECT_FALSE(com::queryInterface<ReportCanvas>(plain));

  auto printed = std::make_shared<RecordingCanvasReport>();
  host::HostReportPtr asReport = printed;
  // Canvas and report are one object, so state set through one is read through the other, as the
  // CurrentY check below shows.
  std::shared_ptr<ReportCanvas> canvas = com::queryInterface<ReportCanvas>(asReport);
  ASSERT_TRUE(canvas);
  canvas->SetFillStyle(0);
  canvas->SetFillColor(0xC0C0C0);
  canvas->FilledRectangle(100, 200, 300, 400, 0, 0);
  // Rotation is saved before the rotated text box and restored after it, so the drawing that
  // follows is not turned.
  const rt::Long before = canvas->Rotation();
  canvas->SetRotation(900);
  canvas->TextBox(QStringLiteral("Peak I [A]"), 10, 20, 30, 200, true, 0, 0);
  canvas->SetRotation(before);
  canvas->Line(5, 6, 7, 8);
  canvas->SetCurrentY(4000);

  EXPECT_EQ(before, 0);
  // The Y set through the canvas is what the report's CurrentY returns. That read is logged as
  // well, which is why "CurrentY" ends the list.
  EXPECT_EQ(asReport->CurrentY(), 4000);
  EXPECT_EQ(printed->callNames(), (QStringList{"SetFillStyle", "SetFillColor", "FilledRectangle",
                                               "Rotation", "SetRotation", "TextBox", "SetRotation",
                                               "Line", "SetCurrentY", "CurrentY"}));
  EXPECT_EQ(printed->calls()[2].args, (QVariantList{100, 200, 300, 400, 0, 0}));
  EXPECT_EQ(printed->calls()[5].args,
            (QVariantList{QStringLiteral("Peak I [A]"), 10, 20, 30, 200, true, 0, 0}));
}

TEST(Report, MeasuresTextWithTheCurrentFontInTwips) {
  // Text is measured with a real font; with no family installed the measurements below would mean
  // nothing, so the test stops.
  ASSERT_FALSE(QFontDatabase::families().isEmpty()) << "no font to measure with";
  RecordingReport report;
  auto font = report.Font();
  font->SetName(QStringLiteral("Arial"));
  font->SetSize(7);
  const rt::Long two = report.TextWidth(QStringLiteral("00"));
  const rt::Long four = report.TextWidth(QStringLiteral("0000"));
  const rt::Long line = report.TextHeight(QStringLiteral("0"));
  // A 7-point line is about 7 / 72 inch high, some 140 to 200 twips.
  EXPECT_GT(line, 120);
  EXPECT_LT(line, 220);
  // Width grows with the character count: four zeros measure twice two, within 2 twips of
  // rounding.
  EXPECT_NEAR(four, 2 * two, 2);
  EXPECT_NEAR(report.TextHeight(QStringLiteral("0\n0")), 2 * line, 2);
  // An empty string has no width but still has one line of height.
  EXPECT_EQ(report.TextWidth(QString()), 0);
  EXPECT_NEAR(report.TextHeight(QString()), line, 2);
  // Bold is measured with the bold face. Digits will not show it: in
  // Helvetica's metrics, which many fonts standing in for "Arial" share,
  // bold and regular digits are equally wide. A lower-case "m" is wider in
  // bold in every common sans face.
  const rt::Long regularM = report.TextWidth(QStringLiteral("mmmm"));
  font->SetBold(true);
  EXPECT_GT(report.TextWidth(QStringLiteral("mmmm")), regularM);
  font->SetBold(false);
  // Going from 7 to 14 points doubles the width, within 8 twips.
  font->SetSize(14);
  EXPECT_NEAR(report.TextWidth(QStringLiteral("0000")), 2 * four, 8);
}

TEST(Report, TablesAndTextsMoveThePositionDownAndOntoNewPages) {
  RecordingReport report;
  report.setPageWidth(9760);
  const rt::Long top = report.CurrentY();
  report.TableFontSize(7);
  report.TableGrid(false);
  report.TableHeaderRows(1);
  report.AddTable(kNarrow9760, kConfigHeader, QStringLiteral("|      Load|50 Ohm|;"), 0, 0, 0);
  const rt::Long afterTable = report.CurrentY();
  EXPECT_GT(afterTable, top + 300);  // header and one row
  report.Text(QStringLiteral("A line of text."));
  EXPECT_GT(report.CurrentY(), afterTable);
  EXPECT_EQ(report.pageCount(), 1);

  // Coming after the earlier table and text, 150 rows fill the rest of this page and run onto two
  // more.
  report.AddTable(kNarrow9760, kConfigHeader, manyRows(150), 0, 0, 0);
  EXPECT_EQ(report.pageCount(), 3);
  report.NewPage();
  EXPECT_EQ(report.pageCount(), 4);
  // A new page puts the position back at the same top the first page had.
  EXPECT_EQ(report.CurrentY(), top);

  // Text that does not fit the rest of the page starts the next one.
  report.SetCurrentY(report.PrintableBottom(true) - 10);
  report.Text(QStringLiteral("Overflow"));
  EXPECT_EQ(report.pageCount(), 5);
  // The overflowing line was drawn at the top of page 5, so the position lies only one line below
  // the top.
  EXPECT_LT(report.CurrentY(), top + 400);
}

// The shock advisory's heading once stood at the foot of a page with its
// section on the next: a heading goes over with its section unless the
// section's first lines fit under it.
TEST(Report, ATestsHeadingNeverStandsAloneAtThePageFoot) {
  auto info = std::make_shared<host::TestInfo>();
  info->SetName(QStringLiteral("Shock advisory test"));
  info->SetTypeAndParameter(QStringLiteral("Shock advisory"), QStringLiteral("AED"));
  const struct {
    const char* room;
    rt::Long twips;
    int pages;
  } cases[] = {
      {"for the name alone", 300, 2},
      {"for the heading, not its section", 700, 2},
      {"for the heading and the section's first lines", 2000, 1},
  };
  // Each case uses a fresh report and writes one line first, so the heading does not start at a
  // page top. Only c.twips of room is then left above the printable bottom: with 300 or 700 the
  // heading moves to page 2, with 2000 it stays on page 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    RecordingReport report;
    report.Text(QStringLiteral("The section before."));
    report.SetCurrentY(report.PrintableBottom(true) - c.twips);
    host::printTestHeading(report, info, 700);
    EXPECT_EQ(report.pageCount(), c.pages);
    // The section's first line must land on its heading's page, whichever page that is.
    report.Text(QStringLiteral("The first line of the section."));
    EXPECT_EQ(report.pageCount(), c.pages) << "the section starts on its heading's page";
  }
  // At the top of a page nothing moves, however little room the page has.
  RecordingReport top;
  // This heading starts at the top of a page, where moving it would gain nothing.
  host::printTestHeading(top, info, 700);
  EXPECT_EQ(top.pageCount(), 1);
}

TEST(Report, MalformedTablesPrintSomethingAndNeverCrash) {
  struct Case {
    const char* name;
    QString format, header, rows;
    bool prints;
  };
  // Each case is input the table parser must survive. prints says whether anything is laid out,
  // judged by whether the position moves down.
  const QList<Case> cases{
      {"no semicolons", "<560|>1000", "|{\\b A}|B", "|a|b", true},
      {"more cells than columns", "<560|>1000;", kConfigHeader, "|a|b|c|d|e|f|g;", true},
      {"unbalanced braces", kNarrow9760, "|{\\i\\b Open|Closed}};", "|{{{x|}y;", true},
      {"negative and zero widths", "<-60|>0|^-99999;", kConfigHeader, "|a|b|c;", true},
      {"empty format", "", kConfigHeader, "|a|b;", true},
      {"huge widths", "<2147483647|>99999999999999;", kConfigHeader, "|a|b;", true},
      {"header only", kNarrow9760, kConfigHeader, "", true},
      {"nothing at all", "", "", "", false},
      {"only separators", ";;;", ";;", ";\n;", false},
  };
  // Each case gets a fresh report, so one bad table cannot disturb the next.
  for (const Case& c : cases) {
    RecordingReport report;
    const rt::Long before = report.CurrentY();
    report.AddTable(c.format, c.header, c.rows, 0, 0, 0);
    // finish must run before pdfData holds a complete document.
    report.finish();
    EXPECT_EQ(report.CurrentY() > before, c.prints) << c.name;
    // No malformed table, not even one with huge widths, pushes the output onto a second page.
    EXPECT_EQ(report.pageCount(), 1) << c.name;
    EXPECT_TRUE(report.pdfData().startsWith("%PDF-")) << c.name;
  }
}

TEST(ReportTablePrinter, BreaksLongTablesAcrossPagesAndRepeatsTheHeader) {
  // printTable is called on a bare document with an empty file name, beneath the report's own
  // calls, so each placed row can be checked.
  host::report::ReportDocument document{QString()};
  const host::report::TableSettings settings;  // 7 points, no grid, one header row
  // Rows are placed inside this rectangle, and its lower edge is the bottom no row may pass.
  const QRect page = document.Printable();
  const double bottom = page.y() + page.height();
  const host::report::PlacedTable placed = host::report::printTable(
      document, settings, {kNarrow9760, kConfigHeader, manyRows(150)}, 9760, page.x(), page.y());

  ASSERT_EQ(document.PageCount(), 3);
  int body = 0;
  // Rows are grouped by page. Each page opens with the repeated header at the top edge, and the
  // body rows under it follow with no gap or overlap and end above the bottom.
  for (int p = 1; p <= 3; ++p) {
    QList<host::report::PlacedRow> rows;
    for (const auto& row : placed.rows)
      if (row.page == p) rows.append(row);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.first().header) << "page " << p;
    EXPECT_EQ(rows.first().top, page.y());
    for (qsizetype i = 1; i < rows.size(); ++i) {
      EXPECT_FALSE(rows[i].header);
      // body keeps counting across all three pages, so this check also shows that no row is
      // repeated or skipped at a break.
      EXPECT_EQ(rows[i].index, body++) << "body rows follow each other over the pages";
      EXPECT_DOUBLE_EQ(rows[i].top, rows[i - 1].top + rows[i - 1].height);
      EXPECT_LE(rows[i].top + rows[i].height, bottom);
    }
  }
  EXPECT_EQ(body, 150);
  // The table's bottom is the lower edge of its last placed row, which is where the caller goes
  // on.
  EXPECT_DOUBLE_EQ(placed.bottom, placed.rows.last().top + placed.rows.last().height);
}

TEST(ReportTablePrinter, KeepsTheHeaderWithTheFirstRow) {
  host::report::ReportDocument document{QString()};
  const QRect page = document.Printable();
  // Starting 300 twips above the bottom leaves room for the header but not for a body row after
  // it, so the header must go to the next page rather than stand alone.
  const double nearBottom = page.y() + page.height() - 300;  // room for the header alone
  const host::report::PlacedTable placed = host::report::printTable(
      document, {}, {kNarrow9760, kConfigHeader, manyRows(2)}, 9760, page.x(), nearBottom);
  // One header row and two body rows.
  ASSERT_EQ(placed.rows.size(), 3);
  EXPECT_EQ(placed.rows[0].page, 2);
  EXPECT_EQ(placed.rows[0].top, page.y());

  // Without header rows to repeat, a continued table goes on with its rows.
  host::report::TableSettings noRepeat;
  // With headerRows at 0, the header is printed only where the table starts and the 150 rows run
  // on over the breaks.
  noRepeat.headerRows = 0;
  const host::report::PlacedTable continued = host::report::printTable(
      document, noRepeat, {kNarrow9760, kConfigHeader, manyRows(150)}, 9760, page.x(), page.y());
  int headers = 0;
  // row.header is a bool, so adding it up counts the header rows.
  for (const auto& row : continued.rows) headers += row.header;
  EXPECT_EQ(headers, 1);
}

TEST(Report, WritesAPdfFileWithItsPages) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("report.pdf"));
  {
    // The enclosing block ends the report before the file is read back.
    RecordingCanvasReport report(file);
    report.Text(QStringLiteral("First page"));
    report.NewPage();
    report.Text(QStringLiteral("Second page"));
    report.NewPage();
    report.Line(1000, 1000, 5000, 5000);
    report.finish();
    // finish writes the file, and fileWritten tells whether that worked.
    EXPECT_TRUE(report.fileWritten());
    EXPECT_EQ(report.pageCount(), 3);
    // After the end calls are still recorded; nothing more is drawn.
    report.NewPage();
    report.Text(QStringLiteral("late"));
    EXPECT_EQ(report.pageCount(), 3);
    // The last logged call is the late Text, so calls after finish are still logged although no
    // page is added.
    EXPECT_EQ(report.callNames().last(), QStringLiteral("Text"));
  }
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  // The first page plus two from NewPage gives 3.
  EXPECT_EQ(pdfPages(bytes), 3);
}

TEST(Report, RendersIntoMemoryWithoutAFileOrWhenTheFileCannotBeWritten) {
  RecordingReport inMemory;
  // Without a file name the PDF exists only in memory; one NewPage makes two pages.
  inMemory.NewPage();
  inMemory.finish();
  EXPECT_EQ(pdfPages(inMemory.pdfData()), 2);

  RecordingReport unwritable(QStringLiteral("/nonexistent/folder/report.pdf"));
  // Whether the file can be written is known as soon as the report is made, before anything is
  // drawn.
  EXPECT_FALSE(unwritable.fileWritten());
  unwritable.Text(QStringLiteral("still laid out"));
  unwritable.finish();
  // Layout goes on all the same, and the in-memory PDF still holds its page.
  EXPECT_EQ(pdfPages(unwritable.pdfData()), 1);
}

TEST(Report, TheFontOutlivesItsReportSafely) {
  host::ReportFontPtr font;
  {
    RecordingReport report;
    // Font() hands out a shared pointer, so the font still exists after the report is gone.
    font = report.Font();
  }
  font->SetBold(true);  // no report left to record it
  // The font keeps its own state, apart from any report.
  EXPECT_TRUE(font->Bold());
}

}  // namespace

namespace {

TEST(Report, EachPageEndsWithItsFootAskedForWithTheSameNumberAsThePageCount) {
  RecordingReport report;
  QList<int> asked;
  QList<int> counts;
  // The callback is asked for each page's foot with the page number and the page total; both are
  // recorded to check the order and that the total is already final.
  report.setPageFoot([&asked, &counts](int page, int pages) {
    asked.append(page);
    counts.append(pages);
    return host::PageFoot{QStringLiteral("D200-0815"), QStringLiteral("page %1").arg(page)};
  });
  report.Text(QStringLiteral("first"));
  report.NewPage();
  // A table that runs over its page starts the third from inside the table.
  QString rows;
  // 120 rows overrun the second page, so a page break happens inside AddTable and that page's foot
  // must be asked for too.
  for (int i = 0; i < 120; ++i) rows += QStringLiteral("|row %1|x;").arg(i);
  report.AddTable(kNarrow9760, kConfigHeader, rows, 0, 0, 0);
  // Every count recorded equals the final page count, so the feet are asked for only once that
  // count is known; finish comes before the checks.
  report.finish();
  ASSERT_GE(report.pageCount(), 3);
  QList<int> pages;
  for (int page = 1; page <= report.pageCount(); ++page) pages.append(page);
  // Pages are asked for in order, 1 up to the count, each once.
  EXPECT_EQ(asked, pages);
  EXPECT_EQ(counts, QList<int>(report.pageCount(), report.pageCount()))
      << "each foot knows the number of pages";
  // The foot is drawn, not a call of the report.
  EXPECT_FALSE(report.callNames().contains(QStringLiteral("PageFoot")));
  EXPECT_EQ(pdfPages(report.pdfData()), report.pageCount());
}

TEST(Report, AFootTooLongForItsLineStopsShortOfThePageNumber) {
  // Metrics of 8-point DejaVu Sans. width is the advance of 60 "x", the line that the left text
  // and the page number must share.
  const QFontMetricsF metrics(QFont(QStringLiteral("DejaVu Sans"), 8));
  const QString page = QStringLiteral("page 1 of 4");
  const double width = metrics.horizontalAdvance(QString(60, u'x'));
  const QString serial = QStringLiteral("Serial number: D200-0815");
  // A left text that fits comes back unchanged, with or without a page text on the right.
  EXPECT_EQ(host::footLeftText({serial, page}, metrics, width), serial);
  EXPECT_EQ(host::footLeftText({serial, QString()}, metrics, width), serial);

  const QString longSerial = QStringLiteral("Serial number: ") + QString(80, u'7');
  // An 80-digit serial does not fit, so footLeftText keeps its start, ends it with an ellipsis
  // (U+2026), and makes it short enough that it and the page text together stay under width.
  const QString drawn = host::footLeftText({longSerial, page}, metrics, width);
  EXPECT_TRUE(drawn.startsWith(QStringLiteral("Serial number: 777"))) << qPrintable(drawn);
  EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << qPrintable(drawn);
  EXPECT_LT(metrics.horizontalAdvance(drawn) + metrics.horizontalAdvance(page), width);
}

}  // namespace
