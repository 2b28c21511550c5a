/*
 * Shapes styled runs once, in the constructor, with a QTextLayout, and records the total height
 * and the widest line. The glyphs go into a GlyphStore lazily, as one block for the whole text and
 * one per line. Those blocks are remembered per store identity, so each is added only once.
 * LaidTextCache shares one LaidText among callers asking for equal runs, font, width, alignment
 * and wrapping. qHash hashes the same fields the Key equality compares.
 */
#include "report/LaidText.h"

#include <QFontMetricsF>
#include <QTextOption>
#include <algorithm>

namespace host::report {

namespace {

// Enough for every caption, unit and verdict of a report many times over.
constexpr qsizetype kCachedTexts = 4096;

QString withLineSeparators(QString text) {
  // QTextLayout breaks a line at QChar::LineSeparator, so each newline starts a new line within
  // the one layout.
  text.replace(u'\n', QChar::LineSeparator);
  return text;
}

}  // namespace

LaidText::LaidText(const QList<StyledRun>& runs, const QFont& font, QPaintDevice* device,
                   double width, Qt::Alignment alignment, bool wrap)
    : layout_(withLineSeparators(plainText(runs)), font, device) {
  QList<QTextLayout::FormatRange> formats;
  // Format ranges are laid end to end in run order, so each run's style covers exactly its own
  // characters.
  int start = 0;
  for (const StyledRun& run : runs) {
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = static_cast<int>(run.text.size());
    range.format.setFontWeight(run.style.bold ? QFont::Bold : QFont::Normal);
    range.format.setFontItalic(run.style.italic);
    range.format.setFontUnderline(run.style.underline);
    formats.append(range);
    start += range.length;
  }
  layout_.setFormats(formats);
  QTextOption option(alignment);
  // Wrapping happens only when asked for and when a positive width is given. Without a positive
  // width, text breaks only at newlines.
  option.setWrapMode(wrap && width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                       : QTextOption::NoWrap);
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);

  // Lays out every line at lineWidth, stacking each below the one before, and sums the heights
  // while keeping the widest natural line width.
  auto layOut = [this](double lineWidth) {
    height_ = 0;
    naturalWidth_ = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
      line.setLineWidth(lineWidth);
      line.setPosition(QPointF(0, height_));
      height_ += line.height();
      naturalWidth_ = std::max(naturalWidth_, line.naturalTextWidth());
    }
    layout_.endLayout();
  };
  if (width > 0) {
    layOut(width);
  } else {
    // Without a width the text keeps its own, and aligns within that.
    layOut(1e9);
    layout_.clearLayout();
    layOut(std::max(naturalWidth_, 1.0));
  }
  // With no lines, the height is still one line of the font, so empty text takes vertical room.
  if (layout_.lineCount() == 0) height_ = QFontMetricsF(font, device).height();
}

std::optional<GlyphStore::Block>& LaidText::BlockIn(const GlyphStore& store, int slot) const {
  // A store other than the one last used clears every slot. Slot 0 is the whole text and slot i +
  // 1 is line i, hence lineCount + 1 slots.
  if (store_ != store.Identity()) {
    store_ = store.Identity();
    blocks_.assign(layout_.lineCount() + 1, std::nullopt);
  }
  return blocks_[slot];
}

GlyphStore::Block LaidText::GlyphsIn(GlyphStore& store) const {
  std::optional<GlyphStore::Block>& block = BlockIn(store, 0);
  if (!block) block = store.Add(layout_.glyphRuns());
  return *block;
}

GlyphStore::Block LaidText::LineGlyphsIn(GlyphStore& store, int i) const {
  std::optional<GlyphStore::Block>& block = BlockIn(store, i + 1);
  if (!block) block = store.Add(layout_.lineAt(i).glyphRuns());
  return *block;
}

std::shared_ptr<const LaidText> LaidTextCache::Lay(const QList<StyledRun>& runs, const QFont& font,
                                                   double width, Qt::Alignment alignment,
                                                   bool wrap) {
  Key key{runs, font, width, static_cast<int>(alignment), wrap};
  if (const auto found = texts_.constFind(key); found != texts_.constEnd()) return found.value();
  // When full, the whole cache is dropped at once. Texts that callers still hold through their
  // shared pointers stay valid.
  if (texts_.size() >= kCachedTexts) texts_.clear();
  auto text = std::make_shared<const LaidText>(runs, font, device_, width, alignment, wrap);
  texts_.insert(std::move(key), text);
  return text;
}

size_t qHash(const LaidTextCache::Key& key, size_t seed) {
  // Hashes every field that operator== compares, so equal keys always hash alike.
  size_t hash = qHashMulti(seed, key.font, key.width, key.alignment, key.wrap);
  for (const StyledRun& run : key.runs)
    hash = qHashMulti(hash, run.text, run.style.bold, run.style.italic, run.style.underline);
  return hash;
}

}  // namespace host::report
