/*
 * Lays out a table's header and body rows in the document's font and draws them onto its pages
 * from a given y, starting a new page when a row would pass the printable bottom. TableRun does
 * both steps. Its constructor turns the format into columns and edges and shapes each cell text
 * once through ReportDocument::Lay. Print then draws the rows: on each later page it repeats the
 * first headerRows header rows, it draws the vertical rules once per page segment, and it records
 * every placed row. openingHeight builds a run of the header and only the first body row, and
 * measures it without drawing.
 */
#include "report/TablePrinter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <vector>

#include "report/ReportTable.h"

namespace host::report {

namespace {

// The inner margin of a cell, so neighbouring texts never touch.
constexpr double kPaddingX = 60;
// Both paddings are in page units (twips), on each side of a cell.
constexpr double kPaddingY = 25;

// Left, and any value not listed, aligns left.
Qt::Alignment toQt(CellAlignment alignment) {
  switch (alignment) {
    case CellAlignment::Right:
      return Qt::AlignRight;
    case CellAlignment::Centre:
      return Qt::AlignHCenter;
    case CellAlignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

struct LaidRow {
  std::vector<std::shared_ptr<const LaidText>> cells;  // none where nothing prints
  // The tallest cell's text plus the vertical padding on both sides.
  double height = 0;
};

class TableRun {
 public:
  // Lays out the header and the first bodyRows rows of the body (every row
  // when that is negative).
  TableRun(ReportDocument& document, const TableSettings& settings, const TableText& table,
           rt::Long pageWidth, double x, qsizetype bodyRows = -1)
      : document_(document), settings_(settings), x_(x) {
    // Cell i spans edges_[i] to edges_[i + 1], relative to x_.
    columns_ = printedColumns(parseTableFormat(table.format), pageWidth);
    edges_ = columnEdges(columns_, pageWidth);
    font_ = document.Font(settings.family, settings.points);
    // This is the least content height of a row, so a row of empty cells still takes one line.
    emptyLine_ = QFontMetricsF(font_, document.Device()).height();
    for (const QStringList& cells : parseTableRows(table.header)) header_.push_back(Lay(cells));
    for (const QStringList& cells : parseTableRows(table.rows, bodyRows))
      body_.push_back(Lay(cells));
  }

  PlacedTable Print(double y) {
    placed_.bottom = y;
    // An empty table draws nothing, starts no page and reports its bottom at y.
    if (header_.empty() && body_.empty()) return placed_;
    const QRect page = document_.Printable();
    // The count is clamped to what the header has: headerRows 3 with one header row repeats 1, and
    // a negative value repeats none.
    const size_t repeated = std::min<size_t>(std::max(settings_.headerRows, 0), header_.size());

    // A header is kept with the first row that follows it.
    if (y + Opening() > PageBottom() && y > page.top()) y = NextPage();

    double segmentTop = y;
    // On the first page every header row is drawn, repeated or not.
    for (size_t i = 0; i < header_.size(); ++i) y = DrawRow(header_[i], y, true, i);
    if (!header_.empty()) DrawHeaderRule(y);
    double contentTop = y;
    for (size_t index = 0; index < body_.size(); ++index) {
      const LaidRow& row = body_[index];
      // The check against contentTop keeps at least one body row under each header. A row too tall
      // for a page is drawn past the bottom rather than leaving a page of header alone.
      if (y + row.height > PageBottom() && y > contentTop) {
        // Rules close the current segment at the row where the page ends. On the first page that
        // segment includes the header.
        DrawRules(segmentTop, y);
        y = segmentTop = NextPage();
        for (size_t i = 0; i < repeated; ++i) y = DrawRow(header_[i], y, true, i);
        if (repeated > 0) DrawHeaderRule(y);
        contentTop = y;
      }
      y = DrawRow(row, y, false, index);
    }
    // This closes the last segment, which may be the only one.
    DrawRules(segmentTop, y);
    placed_.bottom = y;
    return placed_;
  }

  // Header heights plus the first body row: a 300-high header and a 250-high first row give 550,
  // and a table without a body gives the header alone.
  double Opening() const {
    double height = body_.empty() ? 0 : body_.front().height;
    for (const LaidRow& row : header_) height += row.height;
    return height;
  }

 private:
  LaidRow Lay(const QStringList& texts) {
    LaidRow row;
    const QStringList cells = cellsForColumns(texts, static_cast<int>(columns_.size()));
    double tallest = emptyLine_;
    for (qsizetype i = 0; i < cells.size(); ++i) {
      // Column width less both paddings: a 2240-wide column leaves 2120 for its text.
      const double inner = edges_[i + 1] - edges_[i] - 2 * kPaddingX;
      const QList<StyledRun> runs = parseMarkup(cells[i]);
      // A cell with no room or no text gets null, so DrawRow gives it only its frame.
      if (inner <= 0 || runs.isEmpty()) {
        row.cells.push_back(nullptr);
        continue;
      }
      // Equal cells, such as a header repeated on every page, share one laid-out text.
      auto text = document_.Lay(runs, font_, inner, toQt(columns_[i].alignment), true);
      tallest = std::max(tallest, text->Height());
      row.cells.push_back(std::move(text));
    }
    row.height = tallest + 2 * kPaddingY;
    return row;
  }

  double DrawRow(const LaidRow& row, double y, bool header, size_t index) {
    // Records the document's page count at drawing time, the top, the height, whether the row is a
    // header, and its index within the header or the body.
    placed_.rows.append(PlacedRow{document_.PageCount(), y, row.height, header, int(index)});
    for (size_t i = 0; i < row.cells.size(); ++i) {
      const QRectF cell(x_ + edges_[i], y, edges_[i + 1] - edges_[i], row.height);
      if (settings_.grid && cell.width() > 0) document_.Frame(cell);
      if (!row.cells[i]) continue;
      const LaidText& text = *row.cells[i];
      // A text that fits its cell, as nearly every one does, needs no clip
      // to keep it there.
      const bool fits = text.NaturalWidth() <= cell.width() - 2 * kPaddingX;
      document_.Text(text, cell.topLeft() + QPointF(kPaddingX, kPaddingY), fits ? QRectF() : cell);
    }
    return y + row.height;
  }

  // The rule under the header ends at the table's rightmost vertical rule,
  // when it has one, so the empty margin column beyond stays clear.
  void DrawHeaderRule(double y) {
    // With a grid the frames already draw this line.
    if (settings_.grid) return;
    double right = edges_.back();
    // Scans from the rightmost column. Without any ruled column, the rule runs to the last edge.
    for (qsizetype i = columns_.size() - 1; i >= 0; --i)
      if (columns_[i].rule) {
        right = edges_[i + 1];
        break;
      }
    document_.Line(x_ + edges_.front(), y, x_ + right, y);
  }

  void DrawRules(double top, double bottom) {
    for (qsizetype i = 0; i < columns_.size(); ++i)
      if (columns_[i].rule) document_.Line(x_ + edges_[i + 1], top, x_ + edges_[i + 1], bottom);
  }

  // The bottom of the printable area, in page coordinates.
  double PageBottom() const { return document_.Printable().y() + document_.Printable().height(); }

  // The new page's rows start at the top of its printable area.
  double NextPage() {
    document_.NewPage();
    return document_.Printable().top();
  }

  ReportDocument& document_;
  // A reference, so a TableRun must not outlive its settings; both functions below use it only as
  // a temporary.
  const TableSettings& settings_;
  double x_;
  QList<TableColumn> columns_;
  QList<rt::Long> edges_;
  QFont font_;
  double emptyLine_ = 0;
  std::vector<LaidRow> header_;
  std::vector<LaidRow> body_;
  PlacedTable placed_;
};

}  // namespace

PlacedTable printTable(ReportDocument& document, const TableSettings& settings,
                       const TableText& table, rt::Long pageWidth, double x, double y) {
  return TableRun(document, settings, table, pageWidth, x).Print(y);
}

double openingHeight(ReportDocument& document, const TableSettings& settings,
                     const TableText& table, rt::Long pageWidth) {
  // Lays out only one body row and draws nothing, so the height costs no page.
  return TableRun(document, settings, table, pageWidth, 0, 1).Opening();
}

}  // namespace host::report
