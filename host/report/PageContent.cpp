/*
 * Records a page's drawing as flat arrays and draws them later in the order they were added. Add
 * keeps the order run-length encoded. Each Stretch says how many of the next items of one kind to
 * take from that kind's array. Draw walks the order with a cursor per array. Texts keep only a
 * glyph block and an origin, resolved through the shared GlyphStore at draw time. The rare clipped
 * or rotated text also gets a Placing entry.
 */
#include "report/PageContent.h"

#include <QPainter>
#include <QVarLengthArray>

namespace host::report {

namespace {

std::uint32_t sizeOf(const auto& array) {
  return static_cast<std::uint32_t>(array.size());
}

float single(double value) {
  return static_cast<float>(value);
}

// One run of a text, its glyphs placed from at.
void drawRun(QPainter& painter, const GlyphStore& store, const GlyphStore::Run& run, QPointF at) {
  // Converts the stored single-precision positions back to QPointF. Up to 64 glyphs fit without a
  // heap allocation.
  QVarLengthArray<QPointF, 64> positions(run.count);
  const GlyphStore::Point* from = store.Positions(run);
  for (std::uint32_t g = 0; g < run.count; ++g) positions[g] = QPointF(from[g].x, from[g].y);
  QGlyphRun glyphs;
  glyphs.setRawFont(store.Font(run.font));
  glyphs.setFlags(run.flags);
  // The glyph indexes are read straight from the store's array, so the store must outlive the draw
  // call.
  glyphs.setRawData(store.Glyphs(run), positions.data(), static_cast<int>(run.count));
  painter.drawGlyphRun(at, glyphs);
}

}  // namespace

void PageContent::Add(Kind kind) {
  // Consecutive items of one kind extend the last stretch, so a table's hundred texts are one
  // entry.
  if (order_.empty() || order_.back().kind != kind)
    order_.push_back({kind, 1});
  else
    ++order_.back().count;
}

void PageContent::AddText(const GlyphStore& store, GlyphStore::Block glyphs, QPointF at,
                          const QRectF& clip, double rotation) {
  // A block with no runs adds nothing at all, not even an order entry.
  if (store.Runs(glyphs).empty()) return;
  std::uint32_t placing = 0;
  if (!clip.isEmpty() || rotation != 0) {
    placings_.push_back({clip, rotation});
    // Stored as the size after the push, which is the index plus 1, so 0 can mean upright and
    // uncut.
    placing = sizeOf(placings_);
  }
  Add(Kind::Text);
  texts_.push_back({glyphs, placing, at});
}

void PageContent::AddLine(const QLineF& line) {
  const Point from{single(line.x1()), single(line.y1())};
  const Point to{single(line.x2()), single(line.y2())};
  // Joining is tried only right after a line. Only then is the last stored point the previous
  // line's end.
  const bool afterLine =
      !order_.empty() && (order_.back().kind == Kind::Line || order_.back().kind == Kind::Joined);
  // Exact comparison in single precision. A line starting one float step away from the last end
  // keeps both of its points.
  if (afterLine && points_.back().x == from.x && points_.back().y == from.y) {
    Add(Kind::Joined);
  } else {
    Add(Kind::Line);
    points_.push_back(from);
  }
  points_.push_back(to);
}

void PageContent::AddRectangle(const QRectF& rect, const QBrush& brush) {
  Add(Kind::Rectangle);
  rectangles_.push_back({rect, brush});
}

void PageContent::Shrink() {
  order_.shrink_to_fit();
  texts_.shrink_to_fit();
  placings_.shrink_to_fit();
  points_.shrink_to_fit();
  rectangles_.shrink_to_fit();
}

void PageContent::Draw(QPainter& painter, const GlyphStore& store) const {
  // One cursor per array, advanced by each stretch's count, since the order holds no indexes.
  std::uint32_t text = 0, point = 0, rectangle = 0;
  const auto drawLine = [&](const Point& from, const Point& to) {
    painter.drawLine(QLineF(from.x, from.y, to.x, to.y));
  };
  for (const Stretch& stretch : order_) {
    switch (stretch.kind) {
      case Kind::Text:
        DrawTexts(painter, store, texts_.data() + text, stretch.count);
        text += stretch.count;
        break;
      case Kind::Line:
        for (std::uint32_t i = 0; i < stretch.count; ++i, point += 2)
          drawLine(points_[point], points_[point + 1]);
        break;
      case Kind::Joined:
        for (std::uint32_t i = 0; i < stretch.count; ++i, ++point)
          drawLine(points_[point - 1], points_[point]);
        break;
      case Kind::Rectangle:
        for (std::uint32_t i = rectangle; i < rectangle + stretch.count; ++i) {
          // The brush is set only for this rectangle and restored afterwards. The painter's own
          // pen still draws the outline.
          painter.save();
          painter.setBrush(rectangles_[i].brush);
          painter.drawRect(rectangles_[i].rect);
          painter.restore();
        }
        rectangle += stretch.count;
        break;
    }
  }
}

void PageContent::DrawTexts(QPainter& painter, const GlyphStore& store, const Text* texts,
                            std::uint32_t count) const {
  for (const Text* text = texts; text != texts + count; ++text) {
    // Clipped or rotated texts take the slower path, which saves and restores the painter's state.
    if (text->placing != 0) {
      DrawPlaced(painter, store, *text);
      continue;
    }
    for (const GlyphStore::Run& run : store.Runs(text->glyphs))
      drawRun(painter, store, run, text->at);
  }
}

void PageContent::DrawPlaced(QPainter& painter, const GlyphStore& store, const Text& text) const {
  const Placing& placing = placings_[text.placing - 1];
  QPointF at = text.at;
  painter.save();
  // The clip is set before any transform, so it stays in page coordinates.
  if (!placing.clip.isEmpty()) painter.setClipRect(placing.clip);
  if (placing.rotation != 0) {
    // Moving the origin to the text's point before rotating makes the text turn about that point.
    // The runs are then drawn from the new origin.
    painter.translate(at);
    painter.rotate(placing.rotation);
    at = QPointF();
  }
  for (const GlyphStore::Run& run : store.Runs(text.glyphs)) drawRun(painter, store, run, at);
  painter.restore();
}

}  // namespace host::report
