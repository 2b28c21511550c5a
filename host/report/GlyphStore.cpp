/*
 * Flattens glyph runs into flat shared arrays so the same glyphs are stored once. Each Add appends
 * one extent to blocks_ and one Run per glyph run. Each Run holds an index into fonts_ and a slice
 * of glyphs_ and positions_. Runs(block) turns the extent back into a span of Runs. Glyphs() and
 * Positions() then resolve each Run into pointers into those arrays.
 */
#include "report/GlyphStore.h"

#include <algorithm>
#include <atomic>

namespace host::report {

namespace {

std::uint32_t sizeOf(const auto& array) {
  return static_cast<std::uint32_t>(array.size());
}

}  // namespace

GlyphStore::GlyphStore() {
  static std::atomic<std::uint64_t> made{0};
  // The counter is shared by every store of the process, so the first store gets 1 and no store
  // ever has 0, the value LaidText keeps for "no store yet".
  identity_ = ++made;
}

GlyphStore::Block GlyphStore::Add(const QList<QGlyphRun>& runs) {
  const Block block = sizeOf(blocks_);
  blocks_.push_back({sizeOf(runs_), sizeOf(runs)});
  for (const QGlyphRun& run : runs) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // Only glyphs that have both an index and a position are kept, so the glyph and position
    // slices of a Run stay the same length.
    const qsizetype count = std::min(glyphs.size(), positions.size());
    runs_.push_back({FontIndex(run.rawFont()), run.flags(), sizeOf(glyphs_),
                     static_cast<std::uint32_t>(count)});
    glyphs_.insert(glyphs_.end(), glyphs.begin(), glyphs.begin() + count);
    for (qsizetype i = 0; i < count; ++i)
      positions_.push_back(
          {static_cast<float>(positions[i].x()), static_cast<float>(positions[i].y())});
  }
  return block;
}

std::span<const GlyphStore::Run> GlyphStore::Runs(Block block) const {
  const Extent& extent = blocks_[block];
  return {runs_.data() + extent.firstRun, extent.runCount};
}

std::uint32_t GlyphStore::FontIndex(const QRawFont& font) {
  // Fonts are matched by a linear search, so a font that repeats across runs or blocks is kept
  // once and shares its index.
  const auto found = std::find(fonts_.begin(), fonts_.end(), font);
  if (found != fonts_.end()) return static_cast<std::uint32_t>(found - fonts_.begin());
  fonts_.push_back(font);
  return sizeOf(fonts_) - 1;
}

}  // namespace host::report
