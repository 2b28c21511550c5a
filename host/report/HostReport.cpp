/*
 * Maps an integer-coordinate report interface onto ReportDocument, whose device units are twips.
 * Impl holds the document and the current font, table settings, alignment and running vertical
 * position. Text, AddTable and keepTogether advance that position and start a new page when
 * content would pass the printable bottom. Lengths go back to the caller through toUnits. A page
 * foot installed with setPageFoot is only stored in the document, which calls it for each page
 * when it finishes. CanvasReport keeps fill and rotation state and forwards to HostReport's
 * drawing helpers.
 */
#include "report/HostReport.h"

#include <QFontMetricsF>
#include <cmath>

#include "report/ReportDocument.h"
#include "report/TablePrinter.h"
#include "services/LanguageService.h"
#include "ui/Twips.h"

namespace host {

using report::LaidText;
using report::StyledRun;
using report::TextStyle;

namespace {

// Room between a table and what comes before and after it.
constexpr double kGapBeforeTable = 100;
constexpr double kGapAfterTable = 60;
// The page foot: its size in points, and its distance below the printable
// area.
constexpr double kFootPoints = 8;
// In device units, added to the printable area's bottom edge to place the foot text's top.
constexpr double kFootGap = 240;

// Coordinates beyond any page are clamped into the 32-bit range.
rt::Long toUnits(double value) {
  // NaN or infinity gives 0. Otherwise the value is rounded to the nearest whole unit and clamped,
  // so 3e9 becomes 2000000000 and 12.5 becomes 13.
  if (!std::isfinite(value)) return 0;
  return static_cast<rt::Long>(std::clamp(std::llround(value), -2000000000LL, 2000000000LL));
}

Qt::Alignment textAlignment(rt::Long alignment) {
  // 1 centres and 2 right-aligns. Every other value, including negatives, left-aligns.
  switch (alignment) {
    case 1:
      return Qt::AlignHCenter;
    case 2:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

Qt::BrushStyle brushStyle(rt::Long fillStyle) {
  static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                          Qt::VerPattern,   Qt::BDiagPattern,    Qt::FDiagPattern,
                                          Qt::CrossPattern, Qt::DiagCrossPattern};
  // Indexes 0 to 7 pick from the table, so 0 is solid and 1 is no brush. Any value outside that
  // range, such as -1 or 8, also gives no brush.
  return fillStyle >= 0 && fillStyle < 8 ? styles[fillStyle] : Qt::NoBrush;
}

}  // namespace

// State shared by every HostReport call. It lives behind a pointer so the page-foot lambda can
// hold a reference to its document.
struct HostReport::Impl {
  explicit Impl(const QString& file) : document(file) {}

  QFont CurrentFont() const {
    // Built through the document, so the font is clamped to a printable size and scaled for the
    // PDF writer's twip resolution.
    return document.Font(font->Name(), font->Size(), TextStyle{font->Bold(), font->Italic()});
  }
  // Lays out a single run in the current font, bold, italic and alignment, all read at call time.
  // The layout comes from the document's cache, so repeated texts are shaped once.
  std::shared_ptr<const LaidText> Lay(const QString& text, double width, bool wrap) {
    const TextStyle style{font->Bold(), font->Italic()};
    return document.Lay(QList<StyledRun>{StyledRun{text, style}}, CurrentFont(), width,
                        textAlignment(alignment), wrap);
  }
  double PageTop() const { return document.Printable().y(); }
  double PageBottom() const { return document.Printable().y() + document.Printable().height(); }

  report::ReportDocument document;
  // Shared with callers through Font(), so their changes reach the next layout without any
  // notification.
  ReportFontPtr font = std::make_shared<ReportFont>();
  report::TableSettings table;
  // Top of where the next text or table goes, in device units. It is reset to the printable top on
  // each new page.
  double currentY = 0;
  rt::Long alignment = 0;
};

ReportFont::~ReportFont() = default;
ReportCanvas::~ReportCanvas() = default;

void ReportFont::changed(const QString& field, const QVariant& value) {
  // Setters always store the value. The observer is told only when one is set.
  if (observer_) observer_(field, value);
}
void ReportFont::SetName(const QString& name) {
  name_ = name;
  changed(QStringLiteral("Font.Name"), name);
}
void ReportFont::SetSize(double points) {
  size_ = points;
  changed(QStringLiteral("Font.Size"), points);
}
void ReportFont::SetBold(bool bold) {
  bold_ = bold;
  changed(QStringLiteral("Font.Bold"), bold);
}
void ReportFont::SetItalic(bool italic) {
  italic_ = italic;
  changed(QStringLiteral("Font.Italic"), italic);
}

HostReport::HostReport(const QString& pdfFile) : impl_(std::make_unique<Impl>(pdfFile)) {
  // Output starts at the top of the printable area of the first page.
  impl_->currentY = impl_->PageTop();
}

HostReport::~HostReport() = default;

QString HostReport::Translate(const QString& product, const QString& textKey,
                              const QVariantList& paramList) {
  return LanguageService::instance()->Translate(product, textKey, paramList);
}

rt::Long HostReport::PageWidth(rt::Long /*shape*/) {
  // An override set on the object wins over the printable width. The shape argument does not
  // affect the result.
  return pageWidthOverride_.value_or(impl_->document.Printable().width());
}

void HostReport::TableFontSize(rt::Long points) {
  impl_->table.points = points;
}

void HostReport::TableGrid(bool grid) {
  impl_->table.grid = grid;
}

void HostReport::TableHeaderRows(rt::Long rows) {
  impl_->table.headerRows = rows;
}

rt::Long HostReport::tableOpeningHeight(const QString& format, const QString& header,
                                        const QString& rows) {
  Impl& d = *impl_;
  // Set here as in AddTable, so the measured opening uses the same font family as the table that
  // is printed later.
  d.table.family = d.font->Name();
  const rt::Long width = pageWidthOverride_.value_or(d.document.Printable().width());
  return toUnits(kGapBeforeTable + report::openingHeight(d.document, d.table,
                                                         report::TableText{format, header, rows},
                                                         width));
}

void HostReport::keepTogether(rt::Long height) {
  Impl& d = *impl_;
  // Does nothing if the height fits below currentY, or if currentY is already at or above the page
  // top. So a block taller than a page never leaves an empty page behind. With bottom 15000,
  // currentY 14000 and height 1500, the block ends at 15500, so a new page starts.
  if (d.currentY + height <= d.PageBottom() || d.currentY <= d.PageTop()) return;
  d.document.NewPage();
  d.currentY = d.PageTop();
}

// Measures a wrapped paragraph across the full printable width without drawing it or moving
// currentY. It uses the given size and boldness, the current font's family and italic, and the
// current alignment.
rt::Long HostReport::paragraphHeight(const QString& text, double points, bool bold) {
  Impl& d = *impl_;
  const TextStyle style{bold, d.font->Italic()};
  return toUnits(d.document
                     .Lay(QList<StyledRun>{StyledRun{text, style}},
                          d.document.Font(d.font->Name(), points, style),
                          d.document.Printable().width(), textAlignment(d.alignment), true)
                     ->Height());
}

void HostReport::AddTable(const QString& format, const QString& header, const QString& rows,
                          rt::Long /*a*/, rt::Long /*b*/, rt::Long /*c*/) {
  Impl& d = *impl_;
  d.table.family = d.font->Name();
  const rt::Long width = pageWidthOverride_.value_or(d.document.Printable().width());
  // The gap before a table is left out when it starts at the top of a page, so a page never begins
  // with empty room.
  const double start = d.currentY > d.PageTop() ? d.currentY + kGapBeforeTable : d.currentY;
  const double below =
      report::printTable(d.document, d.table, report::TableText{format, header, rows}, width,
                         d.document.Printable().x(), start)
          .bottom;
  // A table that printed nothing reports its bottom as the start, and then currentY stays where it
  // was.
  if (below != start) d.currentY = below + kGapAfterTable;
}

void HostReport::Text(const QString& text) {
  Impl& d = *impl_;
  const QRect area = d.document.Printable();
  const auto laid = d.Lay(text, area.width(), true);
  // Lines are placed one at a time, so a paragraph can continue on the next page but a single line
  // is never split.
  for (int i = 0; i < laid->LineCount(); ++i) {
    const double height = laid->Line(i).height();
    // A line at the top of a page is placed even if it is taller than the page, which keeps this
    // from adding pages without end.
    if (d.currentY + height > d.PageBottom() && d.currentY > d.PageTop()) {
      d.document.NewPage();
      d.currentY = d.PageTop();
    }
    d.document.TextLine(*laid, i, QPointF(area.x(), d.currentY));
    d.currentY += height;
  }
  // A layout with no lines reports one font line as its height, so an empty text still moves the
  // position down one line.
  if (laid->LineCount() == 0) d.currentY += laid->Height();  // an empty line
}

rt::Long HostReport::OutputKind() {
  return outputKind_;
}

rt::Long HostReport::OptionFlags() {
  return optionFlags_;
}

rt::Long HostReport::CurrentY() {
  // Rounded and clamped, since currentY is kept as a double.
  return toUnits(impl_->currentY);
}

void HostReport::SetCurrentY(rt::Long y) {
  // Taken as given, with no check against the page.
  impl_->currentY = y;
}

rt::Long HostReport::PrintableLeft(bool printable) {
  // Without the printable flag the left edge is the paper's, which is 0.
  return printable ? impl_->document.Printable().x() : 0;
}

rt::Long HostReport::PrintableRight(bool printable) {
  const QRect area = printable ? impl_->document.Printable() : impl_->document.Paper();
  return area.x() + area.width();
}

rt::Long HostReport::PrintableBottom(bool printable) {
  const QRect area = printable ? impl_->document.Printable() : impl_->document.Paper();
  return area.y() + area.height();
}

void HostReport::NewPage() {
  impl_->document.NewPage();
  impl_->currentY = impl_->PageTop();
}

ReportFontPtr HostReport::Font() {
  return impl_->font;
}

void HostReport::SetTextAlignment(rt::Long alignment) {
  impl_->alignment = alignment;
}

rt::Long HostReport::TextWidth(const QString& text) {
  // Width 0 without wrapping makes the text keep its natural width. The result is the widest line
  // in the current font.
  return toUnits(impl_->Lay(text, 0, false)->NaturalWidth());
}

rt::Long HostReport::TextHeight(const QString& text) {
  return toUnits(impl_->Lay(text, 0, false)->Height());
}

void HostReport::Line(rt::Long x1, rt::Long y1, rt::Long x2, rt::Long y2) {
  impl_->document.Line(x1, y1, x2, y2);
}

QString footLeftText(const PageFoot& foot, const QFontMetricsF& metrics, double width) {
  // Keeps the right text's advance plus four spaces free, and trims the left text with an ellipsis
  // to the rest. With width 9000 and a right advance of 1200, the left text gets 7800. A negative
  // remainder becomes 0.
  const double right =
      foot.right.isEmpty() ? 0 : metrics.horizontalAdvance(foot.right + QStringLiteral("    "));
  return metrics.elidedText(foot.left, Qt::ElideRight, std::max(width - right, 0.0));
}

void HostReport::setPageFoot(std::function<PageFoot(int page, int pages)> foot) {
  report::ReportDocument& document = impl_->document;
  // An empty function removes any foot installed before.
  if (!foot) {
    document.SetPageEnd(nullptr);
    return;
  }
  // The foot font is built once, at install time, not for each page.
  const QFont font = document.Font(QStringLiteral("Arial"), kFootPoints);
  // The lambda holds the document by reference and is stored in that same document. It runs once
  // per page inside Finish, where page runs from 1 and pages is the total.
  document.SetPageEnd([&document, font, foot = std::move(foot)](int page, int pages) {
    const PageFoot texts = foot(page, pages);
    const QRect area = document.Printable();
    // The foot sits below the printable area, in the bottom margin, so it never overlaps page
    // content.
    const double top = area.y() + area.height() + kFootGap;
    const QList<StyledRun> left{StyledRun{
        footLeftText(texts, QFontMetricsF(font, document.Device()), area.width()), TextStyle{}}};
    // The left text is the same on most pages and laid out once; the
    // right one, with its page number, on one page only.
    if (!left.front().text.isEmpty())
      document.Text(*document.Lay(left, font, area.width(), Qt::AlignLeft, false),
                    QPointF(area.x(), top));
    if (!texts.right.isEmpty()) {
      const LaidText right({StyledRun{texts.right, TextStyle{}}}, font, document.Device(),
                           area.width(), Qt::AlignRight, false);
      document.Text(right, QPointF(area.x(), top));
    }
  });
}

void HostReport::finish() {
  impl_->document.Finish();
}
int HostReport::pageCount() const {
  return impl_->document.PageCount();
}
bool HostReport::fileWritten() const {
  return impl_->document.FileWritten();
}
QByteArray HostReport::pdfData() const {
  return impl_->document.Data();
}

void HostReport::drawFilledRectangle(rt::Long x1, rt::Long y1, rt::Long x2, rt::Long y2,
                                     std::uint32_t rgb, rt::Long style) {
  // The corners may come in any order, because the document normalises the rectangle.
  impl_->document.FilledRectangle(QRectF(QPointF(x1, y1), QPointF(x2, y2)), ui::toQColor(rgb),
                                  brushStyle(style));
}

void HostReport::drawTextBox(const QString& text, rt::Long x, rt::Long y, rt::Long width, bool wrap,
                             rt::Long rotation) {
  report::ReportDocument& document = impl_->document;
  // Checked before laying out, so no text is shaped once the document has finished or its painter
  // failed to start.
  if (!document.Drawing()) return;
  // Rotation comes in tenths of a degree and is negated, so 900 becomes -90 degrees. PageContent
  // turns clockwise for positive values, so this is a quarter turn counter-clockwise. An empty
  // clip means uncut.
  document.Text(*impl_->Lay(text, width, wrap), QPointF(x, y), QRectF(), -rotation / 10.0);
}

CanvasReport::CanvasReport(const QString& pdfFile) : HostReport(pdfFile) {}
CanvasReport::~CanvasReport() = default;

void CanvasReport::SetFillStyle(rt::Long style) {
  fillStyle_ = style;
}

void CanvasReport::SetFillColor(std::uint32_t rgb) {
  fillColor_ = rgb;
}

void CanvasReport::FilledRectangle(rt::Long x1, rt::Long y1, rt::Long x2, rt::Long y2,
                                   rt::Long /*a*/, rt::Long /*b*/) {
  // Uses the fill colour and style set beforehand. The last two arguments do not affect drawing.
  drawFilledRectangle(x1, y1, x2, y2, fillColor_, fillStyle_);
}

void CanvasReport::Line(rt::Long x1, rt::Long y1, rt::Long x2, rt::Long y2) {
  HostReport::Line(x1, y1, x2, y2);
}

void CanvasReport::TextBox(const QString& text, rt::Long x, rt::Long y, rt::Long width,
                           rt::Long /*height*/, bool wrap, rt::Long /*a*/, rt::Long /*b*/) {
  // The box height is not used. The text is laid to the width only and drawn at the stored
  // rotation.
  drawTextBox(text, x, y, width, wrap, rotation_);
}

rt::Long CanvasReport::Rotation() {
  return rotation_;
}

void CanvasReport::SetRotation(rt::Long tenths) {
  rotation_ = tenths;
}

void CanvasReport::SetCurrentY(rt::Long y) {
  HostReport::SetCurrentY(y);
}

}  // namespace host
