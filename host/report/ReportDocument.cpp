#include "report/ReportDocument.h"

#include <fontconfig/fontconfig.h>

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "report/PdfMemory.h"
#include "runtime/ErrorHandling.h"
#include "runtime/WholeFile.h"

namespace host::report {

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr double kMarginMillimetres = 20.0;
// Lines are half a point wide.
constexpr double kPenWidth = 10.0;

// The family the report prints in unless a table names another.
const QString kReportFamily = QStringLiteral("Arial");

// Every file of the family fontconfig chooses for the one asked for: that
// family itself, or the substitute the machine's configuration gives it.
QStringList fontFilesFor(const QString& family) {
  QStringList files;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return files;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* best = FcFontMatch(config, wanted, &result);
  FcChar8* chosen = nullptr;
  if (best && FcPatternGetString(best, FC_FAMILY, 0, &chosen) == FcResultMatch) {
    FcPattern* sameFamily = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, chosen, nullptr);
    FcObjectSet* fileOnly = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* fonts = FcFontList(config, sameFamily, fileOnly)) {
      for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
          files.append(QString::fromUtf8(reinterpret_cast<const char*>(file)));
      }
      FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(fileOnly);
    FcPatternDestroy(sameFamily);
  }
  if (best) FcPatternDestroy(best);
  FcPatternDestroy(wanted);
  FcConfigDestroy(config);
  files.sort();
  return files;
}

// A Qt that knows no font (a platform without a font database of its own)
// still gets readable text and true metrics from the machine's fonts, found
// by family as every other program finds them.
void ensureSomeFont() {
  static const bool once = [] {
    if (!QFontDatabase::families().isEmpty()) return true;
    for (const QString& file : fontFilesFor(kReportFamily)) QFontDatabase::addApplicationFont(file);
    return true;
  }();
  (void)once;
}

}  // namespace

ReportDocument::ReportDocument(const QString& file) : file_(file), fileWritten_(file.isEmpty()) {
  ensureSomeFont();
  keepPdfBuffers();
  // Drawn in memory and written at the end, so that the file is replaced
  // only by a finished PDF.
  auto buffer = std::make_unique<QBuffer>();
  buffer->open(QIODevice::WriteOnly);
  output_ = std::move(buffer);
  writer_ = std::make_unique<QPdfWriter>(output_.get());
  writer_->setResolution(kTwipsPerInch);
  writer_->setPageSize(QPageSize(QPageSize::A4));
  writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
  writer_->setCreator(QStringLiteral("rv1x-host"));
  writer_->setTitle(QStringLiteral("RV-1X report"));
  laidTexts_ = std::make_unique<LaidTextCache>(writer_.get());
  paper_ = QRect(0, 0, writer_->width(), writer_->height());
  const int margin = qRound(kMarginMillimetres / 25.4 * kTwipsPerInch);
  printable_ = paper_.adjusted(margin, margin, -margin, -margin);
  painter_ = std::make_unique<QPainter>();
  if (painter_->begin(writer_.get())) {
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setPen(QPen(Qt::black, kPenWidth));
  }
}

ReportDocument::~ReportDocument() {
  Finish();
}

bool ReportDocument::Drawing() const {
  return !finished_ && painter_->isActive();
}

void ReportDocument::NewPage() {
  if (finished_ || ending_) return;
  pages_[current_].Shrink();
  pages_.emplace_back();
  current_ = pages_.size() - 1;
}

void ReportDocument::Finish() {
  if (finished_) return;
  if (painter_->isActive()) {
    ending_ = true;
    const int count = PageCount();
    for (size_t page = 0; page < pages_.size(); ++page) {
      current_ = page;
      // A foot that cannot be made leaves its page without it, not the
      // document unfinished.
      if (pageEnd_) rt::ignoreErrors([&] { pageEnd_(static_cast<int>(page) + 1, count); });
      if (page > 0) writer_->newPage();
      pages_[page].Draw(*painter_, glyphs_);
      // What a page showed is in the PDF now.
      pages_[page] = PageContent();
    }
    painter_->end();
  }
  finished_ = true;
  output_->close();
  if (!file_.isEmpty()) fileWritten_ = !rt::replaceFileWhole(file_, Data());
}

QByteArray ReportDocument::Data() const {
  auto* buffer = qobject_cast<QBuffer*>(output_.get());
  return buffer ? buffer->data() : QByteArray();
}

QFont ReportDocument::Font(const QString& family, double points, const TextStyle& style) const {
  QFont font(family.isEmpty() ? kReportFamily : family);
  // Sizes a printed page can hold; a size of nothing would have no metrics.
  font.setPointSizeF(std::clamp(points > 0 ? points : 10.0, 1.0, 400.0));
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  // Whole-unit hinting would round metrics to device units that are twips.
  font.setHintingPreference(QFont::PreferNoHinting);
  return QFont(font, writer_.get());
}

QPaintDevice* ReportDocument::Device() const {
  return writer_.get();
}

std::shared_ptr<const LaidText> ReportDocument::Lay(const QList<StyledRun>& runs, const QFont& font,
                                                    double width, Qt::Alignment alignment,
                                                    bool wrap) {
  return laidTexts_->Lay(runs, font, width, alignment, wrap);
}

void ReportDocument::Text(const LaidText& text, QPointF topLeft, const QRectF& clip,
                          double rotation) {
  if (Drawing()) pages_[current_].AddText(glyphs_, text.GlyphsIn(glyphs_), topLeft, clip, rotation);
}

void ReportDocument::TextLine(const LaidText& text, int line, QPointF lineTopLeft) {
  if (!Drawing() || line < 0 || line >= text.LineCount()) return;
  pages_[current_].AddText(glyphs_, text.LineGlyphsIn(glyphs_, line),
                           lineTopLeft - QPointF(0, text.Line(line).y()), QRectF(), 0);
}

void ReportDocument::Line(double x1, double y1, double x2, double y2) {
  if (Drawing()) pages_[current_].AddLine(QLineF(x1, y1, x2, y2));
}

void ReportDocument::Frame(const QRectF& rect) {
  if (Drawing()) pages_[current_].AddRectangle(rect, QBrush());
}

void ReportDocument::FilledRectangle(const QRectF& rect, const QColor& fill, Qt::BrushStyle style) {
  if (Drawing()) pages_[current_].AddRectangle(rect.normalized(), QBrush(fill, style));
}

}  // namespace host::report
