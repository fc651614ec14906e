// The pictures of the commands: simple glyphs on the 16-unit grid, lines on half units so that they
// fall on whole pixels at 16 and 32 px.
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "dictionary/forms/Icons.h"

namespace tarv::icons {

namespace {

// The shared palette of the glyphs; other colours are written inline where only one glyph uses
// them.
const QColor kInk(0x2b3440);
const QColor kBlue(0x2f6fbf);
const QColor kGreen(0x2e9a48);
const QColor kRed(0xd0342c);
const QColor kPaper(0xfdfdfb);
const QColor kYellow(0xf2c14e);

// Round caps and joins soften the ends and corners of the short strokes; the default width is one
// grid unit.
QPen pen(const QColor& colour, qreal width = 1) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner.
void page(QPainter& p, const QRectF& r, bool lines = true) {
  // The outline cuts the top-right corner 3 units in from each edge, which leaves room for the
  // fold.
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 3, r.top());
  path.lineTo(r.right(), r.top() + 3);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(pen(QColor(0x7b8794)));
  p.setBrush(kPaper);
  p.drawPath(path);
  // These two strokes draw the crease of the folded corner inside the cut.
  p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
  p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
  // Small, overlapping pages (copyToPattern) pass false so they are drawn without rule lines.
  if (!lines) return;
  p.setPen(pen(QColor(0xaab4bf)));
  // Rules are 2 units apart, start 5 below the top, stop before bottom − 1 and are inset 2 at each
  // side; for the rect 0.5..14.5 they fall at y = 5.5, 7.5, 9.5 and 11.5.
  for (qreal y = r.top() + 5; y < r.bottom() - 1; y += 2) p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void magnifier(QPainter& p, const QPointF& centre, qreal radius, const QColor& glass = QColor(0xd9ecff)) {
  // The handle starts 0.72·radius along each axis, which is about 1.02·radius along the diagonal,
  // so it begins at the rim; for radius 4.5 it runs from (9.74, 9.74) to (14.02, 14.02). It is
  // drawn first so the glass covers its joint.
  const QPointF handleStart = centre + QPointF(radius * 0.72, radius * 0.72);
  p.setPen(pen(QColor(0x6a4a2a), 2.6));
  p.drawLine(handleStart, handleStart + QPointF(radius * 0.95, radius * 0.95));
  p.setPen(pen(kInk, 1.4));
  p.setBrush(glass);
  p.drawEllipse(centre, radius, radius);
}

// A filled disc of radius 3.5 with a white cross of arm 1.8, placed over the corner of another
// glyph.
void plusBadge(QPainter& p, const QPointF& c, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(c, 3.5, 3.5);
  p.setPen(pen(Qt::white, 1.4));
  p.drawLine(c + QPointF(-1.8, 0), c + QPointF(1.8, 0));
  p.drawLine(c + QPointF(0, -1.8), c + QPointF(0, 1.8));
}

// The head is built from the unit direction u and its normal n: the tip lies 1.2 beyond `to`, and
// the base lies 2.6 back with a half-width of 2.6. For (0.5, 8)→(7.5, 8) the tip is (8.7, 8) and
// the base corners are (4.9, 10.6) and (4.9, 5.4). The head is filled after the shaft, so it
// covers the shaft's round cap.
void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& colour, qreal width = 1.6) {
  p.setPen(pen(colour, width));
  p.drawLine(from, to);
  const QPointF d = to - from;
  const qreal length = std::hypot(d.x(), d.y());
  const QPointF u = d / length;
  const QPointF n(-u.y(), u.x());
  QPainterPath head;
  head.moveTo(to + u * 1.2);
  head.lineTo(to - u * 2.6 + n * 2.6);
  head.lineTo(to - u * 2.6 - n * 2.6);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.fillPath(head, colour);
}

// Drawn in three layers: the board, then the paper on it, then the clip across the top edge, which
// goes last so it overlaps both.
void clipboard(QPainter& p) {
  p.setPen(pen(QColor(0x7a5230)));
  p.setBrush(QColor(0xc08a4e));
  p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12.5), 1.2, 1.2);
  p.setBrush(kPaper);
  p.setPen(pen(QColor(0x9aa4ae)));
  p.drawRect(QRectF(3.5, 4.5, 6, 9));
  p.setPen(pen(QColor(0x555f6a)));
  p.setBrush(QColor(0xcfd6dd));
  p.drawRoundedRect(QRectF(4, 1.5, 5, 2.5), 0.8, 0.8);
}

void database(QPainter& p, const QRectF& r, const QColor& colour = QColor(0x6f93c2)) {
  // The cap ellipse is 22% of the height, so a 12.5-unit cylinder has a 2.75-unit cap. The body
  // runs from mid-cap at the top down to a 180° arc across the lower half of the bottom ellipse.
  // The lighter top ellipse is drawn last so it closes the open top of the body.
  const qreal cap = r.height() * 0.22;
  QPainterPath body;
  body.moveTo(r.left(), r.top() + cap / 2);
  body.lineTo(r.left(), r.bottom() - cap / 2);
  body.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
  body.lineTo(r.right(), r.top() + cap / 2);
  p.setPen(pen(colour.darker(150)));
  p.setBrush(colour);
  p.drawPath(body);
  p.setBrush(colour.lighter(130));
  p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
}

void gear(QPainter& p, const QPointF& c, qreal outer, const QColor& colour) {
  QPainterPath teeth;
  const int count = 8;
  // Sixteen steps of π/8 alternate between tooth tips (even i, full radius) and gaps (odd i,
  // 0.72·outer). Each step adds two points ±π/8/2.2 around its angle, which gives flat tooth tops
  // and flat gap bottoms.
  for (int i = 0; i < count * 2; ++i) {
    const qreal angle = i * M_PI / count;
    const qreal radius = i % 2 ? outer * 0.72 : outer;
    const qreal half = M_PI / count / 2.2;
    const QPointF a = c + QPointF(std::cos(angle - half) * radius, std::sin(angle - half) * radius);
    const QPointF b = c + QPointF(std::cos(angle + half) * radius, std::sin(angle + half) * radius);
    if (i == 0) teeth.moveTo(a); else teeth.lineTo(a);
    teeth.lineTo(b);
  }
  teeth.closeSubpath();
  // With OddEvenFill the inner circle, 0.32·outer (2.24 for outer 7), is cut out as the hole
  // instead of filled.
  teeth.addEllipse(c, outer * 0.32, outer * 0.32);
  teeth.setFillRule(Qt::OddEvenFill);
  p.setPen(pen(colour.darker(150), 0.8));
  p.setBrush(colour);
  p.drawPath(teeth);
}

void roundBadge(QPainter& p, const QPointF& c, qreal r, const QColor& colour, const QString& text) {
  p.setPen(pen(colour.darker(140)));
  p.setBrush(colour);
  p.drawEllipse(c, r, r);
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setBold(true);
  // The pixel size is taken from the device scale so the letter stays sharp: for r = 7 it is 10.85
  // → 11 px at scale 1 and 22 px at scale 2. qMax keeps it at least 1.
  font.setPixelSize(qMax(1, qRound(r * 1.55 * p.transform().m11())));
  p.save();
  const qreal scale = p.transform().m11();
  // Undoing the scale lets the text be laid out in device pixels; the rectangle is then multiplied
  // back by the same factor. m11 is taken as the scale of both axes.
  p.scale(1 / scale, 1 / scale);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF((c.x() - r) * scale, (c.y() - r) * scale, 2 * r * scale, 2 * r * scale), Qt::AlignCenter, text);
  p.restore();
}

void book(QPainter& p, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  // The strip of page edge is drawn first, so the cover drawn next overlaps its top.
  p.drawRect(QRectF(3, 12, 11, 2.5));
  p.setPen(pen(colour.darker(150)));
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(2.5, 1.5, 11, 11.5), 1, 1);
  p.setPen(pen(colour.darker(150)));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(2.5, 14.5), QPointF(13.5, 14.5));
  p.drawLine(QPointF(2.5, 13), QPointF(2.5, 14.5));
  p.setPen(pen(colour.lighter(160)));
  p.drawLine(QPointF(5.5, 4.5), QPointF(10.5, 4.5));
}

using Glyph = void (*)(QPainter&);

const QHash<QString, Glyph>& glyphs() {
  // The table is built once, on the first call. Captureless lambdas convert to the plain function
  // pointer Glyph.
  static const QHash<QString, Glyph> table = {
      {"search", [](QPainter& p) { magnifier(p, {6.5, 6.5}, 4.5); }},
      {"searchPattern",
       [](QPainter& p) {
         magnifier(p, {6.5, 6.5}, 4.5);
         p.setPen(pen(kBlue, 1.2));
         for (int i = 0; i < 3; ++i) {
           const qreal a = i * M_PI / 3;
           const QPointF d(std::cos(a) * 2.4, std::sin(a) * 2.4);
           p.drawLine(QPointF(6.5, 6.5) - d, QPointF(6.5, 6.5) + d);
         }
       }},
      {"stop",
       [](QPainter& p) {
         QPainterPath octagon;
         for (int i = 0; i < 8; ++i) {
           // The half-step offset puts the vertices at 22.5° + k·45°, so the octagon's edges are
           // axis-aligned; the radius is 7 around (8, 8).
           const qreal a = (i + 0.5) * M_PI / 4;
           const QPointF v(8 + std::cos(a) * 7, 8 + std::sin(a) * 7);
           if (i == 0) octagon.moveTo(v); else octagon.lineTo(v);
         }
         octagon.closeSubpath();
         p.setPen(pen(kRed.darker(140)));
         p.setBrush(kRed);
         p.drawPath(octagon);
         p.setPen(pen(Qt::white, 1.8));
         p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
         p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
       }},
      {"speech",
       [](QPainter& p) {
         QPainterPath cone;
         cone.moveTo(1.5, 6);
         cone.lineTo(4, 6);
         cone.lineTo(8, 2.5);
         cone.lineTo(8, 13.5);
         cone.lineTo(4, 10);
         cone.lineTo(1.5, 10);
         cone.closeSubpath();
         p.setPen(pen(kInk));
         p.setBrush(QColor(0x8a96a6));
         p.drawPath(cone);
         p.setBrush(Qt::NoBrush);
         p.setPen(pen(kBlue, 1.3));
         // Qt arc angles are in sixteenths of a degree: each arc starts at −50° and spans 100°,
         // centred on the right-hand side.
         p.drawArc(QRectF(6.5, 5, 6, 6), -50 * 16, 100 * 16);
         p.drawArc(QRectF(5.5, 2.5, 10, 11), -50 * 16, 100 * 16);
       }},
      {"fromClipboard",
       [](QPainter& p) {
         clipboard(p);
         magnifier(p, {11, 10}, 2.8, QColor(0xfff4c2));
       }},
      {"intoClipboard",
       [](QPainter& p) {
         clipboard(p);
         arrow(p, {14.5, 6.5}, {10, 11}, kGreen, 1.8);
       }},
      {"sort",
       [](QPainter& p) {
         p.setPen(pen(kInk, 1.4));
         p.drawLine(QPointF(1.5, 3.5), QPointF(5.5, 3.5));
         p.drawLine(QPointF(1.5, 7.5), QPointF(8, 7.5));
         p.drawLine(QPointF(1.5, 11.5), QPointF(10.5, 11.5));
         // A downward arrow beside lines of growing length.
         arrow(p, {13, 1.5}, {13, 12.5}, kBlue, 1.6);
       }},
      {"rootLeft",
       [](QPainter& p) {
         p.setPen(pen(kBlue.darker(130)));
         p.setBrush(kBlue);
         p.drawRect(QRectF(1.5, 5.5, 3, 5));
         p.drawRect(QRectF(5.5, 5.5, 3, 5));
         p.setBrush(QColor(0xd5dbe2));
         p.setPen(pen(QColor(0x8d98a5)));
         p.drawRect(QRectF(11.5, 5.5, 3, 5));
         p.setPen(pen(kRed, 1.2));
         // The red divider stands right of two filled blocks; rootRight below mirrors this with
         // the divider left of two.
         p.drawLine(QPointF(10, 2.5), QPointF(10, 13.5));
       }},
      {"rootRight",
       [](QPainter& p) {
         p.setBrush(QColor(0xd5dbe2));
         p.setPen(pen(QColor(0x8d98a5)));
         p.drawRect(QRectF(1.5, 5.5, 3, 5));
         p.setPen(pen(kBlue.darker(130)));
         p.setBrush(kBlue);
         p.drawRect(QRectF(7.5, 5.5, 3, 5));
         p.drawRect(QRectF(11.5, 5.5, 3, 5));
         p.setPen(pen(kRed, 1.2));
         p.drawLine(QPointF(6, 2.5), QPointF(6, 13.5));
       }},
      {"history",
       [](QPainter& p) {
         p.setPen(pen(kInk, 1.2));
         p.setBrush(kPaper);
         p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
         p.setPen(pen(kBlue, 1.4));
         p.drawLine(QPointF(8, 8), QPointF(8, 4));
         p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
       }},
      {"userDictionary",
       [](QPainter& p) {
         book(p, QColor(0x2e8b57));
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(8, 7), 1.6, 1.6);
         QPainterPath body;
         body.addRoundedRect(QRectF(5.2, 9, 5.6, 2.6), 1.3, 1.3);
         p.fillPath(body, Qt::white);
       }},
      {"properties",
       [](QPainter& p) {
         database(p, QRectF(1.5, 1.5, 9, 12.5));
         roundBadge(p, {11.5, 11.5}, 4, kBlue, QStringLiteral("i"));
       }},
      {"help", [](QPainter& p) { roundBadge(p, {8, 8}, 7, kBlue, QStringLiteral("?")); }},
      {"about", [](QPainter& p) { roundBadge(p, {8, 8}, 7, QColor(0x3d8fcf), QStringLiteral("i")); }},
      {"web",
       [](QPainter& p) {
         p.setPen(pen(QColor(0x1f5f99), 1.1));
         p.setBrush(QColor(0x7cc0f0));
         p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(8, 8), 2.8, 6.5);
         p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
         p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
         // Two arcs from ellipses reaching outside the globe, above and below, each show only a
         // 100° stretch inside it.
         p.drawArc(QRectF(2.5, -3, 11, 9), 220 * 16, 100 * 16);
         p.drawArc(QRectF(2.5, 10, 11, 9), 40 * 16, 100 * 16);
       }},
      {"controlPanel",
       [](QPainter& p) {
         p.setPen(pen(QColor(0x55606c)));
         p.setBrush(QColor(0xe8edf2));
         p.drawRoundedRect(QRectF(0.5, 1.5, 15, 13), 1.5, 1.5);
         // Each slider's knob sits at its own x position; the sliders are spaced 3.5 units apart
         // from y = 4.5.
         const qreal knobs[3] = {5, 10, 7};
         for (int i = 0; i < 3; ++i) {
           const qreal y = 4.5 + i * 3.5;
           p.setPen(pen(QColor(0x8d98a5), 1.2));
           p.drawLine(QPointF(3, y), QPointF(13, y));
           p.setPen(pen(kBlue.darker(140)));
           p.setBrush(kBlue);
           // The 2×3 knob is centred on its x position and its slider's line.
           p.drawRect(QRectF(knobs[i] - 1, y - 1.5, 2, 3));
         }
       }},
      {"settings", [](QPainter& p) { gear(p, {8, 8}, 7, QColor(0x8a96a6)); }},
      {"save",
       [](QPainter& p) {
         p.setPen(pen(QColor(0x1e3f66)));
         p.setBrush(QColor(0x3b6ea5));
         p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.2, 1.2);
         p.setBrush(kPaper);
         p.drawRect(QRectF(4, 1.5, 8, 5));
         p.setBrush(QColor(0xcfd6dd));
         p.drawRect(QRectF(4.5, 9.5, 7, 5));
         p.setPen(pen(QColor(0x3b6ea5)));
         p.drawLine(QPointF(9.5, 2.5), QPointF(9.5, 5.5));
       }},
      {"newTerm",
       [](QPainter& p) {
         page(p, QRectF(2.5, 0.5, 10, 14));
         plusBadge(p, {11.5, 11.5}, kGreen);
       }},
      {"edit",
       [](QPainter& p) {
         page(p, QRectF(1.5, 0.5, 10, 14));
         p.save();
         // The pencil is drawn upright around the origin, then rotated 45° about (11, 9) so it
         // lies across the page; save/restore keeps the transform from reaching later drawing.
         p.translate(11, 9);
         p.rotate(45);
         p.setPen(pen(QColor(0x8a5a00)));
         p.setBrush(kYellow);
         p.drawRect(QRectF(-1.6, -7, 3.2, 9));
         QPainterPath tip;
         tip.moveTo(-1.6, 2);
         tip.lineTo(1.6, 2);
         tip.lineTo(0, 5);
         tip.closeSubpath();
         p.setBrush(QColor(0xf1d9a8));
         p.drawPath(tip);
         p.restore();
       }},
      {"delete",
       [](QPainter& p) {
         p.setPen(pen(kRed, 3));
         p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
         p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
       }},
      {"open",
       [](QPainter& p) {
         p.setPen(pen(QColor(0x9a6b12)));
         p.setBrush(QColor(0xe0a93b));
         QPainterPath back;
         back.moveTo(1.5, 13.5);
         back.lineTo(1.5, 2.5);
         back.lineTo(6, 2.5);
         back.lineTo(7.5, 4.5);
         back.lineTo(13.5, 4.5);
         back.lineTo(13.5, 13.5);
         back.closeSubpath();
         p.drawPath(back);
         QPainterPath front;
         front.moveTo(1.5, 13.5);
         front.lineTo(4, 7.5);
         front.lineTo(15.5, 7.5);
         front.lineTo(13.5, 13.5);
         front.closeSubpath();
         p.setBrush(kYellow);
         p.drawPath(front);
       }},
      {"compact",
       [](QPainter& p) {
         database(p, QRectF(4, 3.5, 8, 9.5));
         arrow(p, {0.5, 8}, {2.6, 8}, kInk, 1.2);
         arrow(p, {15.5, 8}, {13.4, 8}, kInk, 1.2);
       }},
      {"exit",
       [](QPainter& p) {
         p.setPen(pen(QColor(0x6b4a2b)));
         p.setBrush(QColor(0xb07a44));
         p.drawRect(QRectF(2.5, 1.5, 8, 13));
         p.setBrush(QColor(0xf0c674));
         p.setPen(Qt::NoPen);
         p.drawEllipse(QPointF(8.5, 8.5), 0.9, 0.9);
         arrow(p, {9.5, 8}, {14.2, 8}, kRed, 1.7);
       }},
      {"expandAll",
       [](QPainter& p) {
         p.setPen(pen(kInk));
         p.setBrush(kPaper);
         p.drawRect(QRectF(2.5, 2.5, 11, 11));
         p.setPen(pen(kBlue, 1.6));
         p.drawLine(QPointF(5, 8), QPointF(11, 8));
         p.drawLine(QPointF(8, 5), QPointF(8, 11));
       }},
      {"collapseAll",
       [](QPainter& p) {
         p.setPen(pen(kInk));
         p.setBrush(kPaper);
         p.drawRect(QRectF(2.5, 2.5, 11, 11));
         p.setPen(pen(kBlue, 1.6));
         p.drawLine(QPointF(5, 8), QPointF(11, 8));
       }},
      {"pin",
       [](QPainter& p) {
         p.save();
         p.translate(8, 8);
         // Same pattern as the pencil: the pin is drawn upright and tilted 35° about the icon's
         // centre.
         p.rotate(35);
         p.setPen(pen(QColor(0x555f6a), 1.2));
         p.drawLine(QPointF(0, 2), QPointF(0, 7.5));
         p.setPen(pen(kRed.darker(140)));
         p.setBrush(kRed);
         p.drawRoundedRect(QRectF(-2.5, -6.5, 5, 6), 1, 1);
         p.drawRoundedRect(QRectF(-4.5, -1, 9, 2.5), 1, 1);
         p.restore();
       }},
      {"diagnostics",
       [](QPainter& p) {
         page(p, QRectF(1.5, 0.5, 10, 13));
         QPainterPath triangle;
         triangle.moveTo(11, 6);
         triangle.lineTo(15.5, 15);
         triangle.lineTo(6.5, 15);
         triangle.closeSubpath();
         p.setPen(pen(QColor(0x9a6b12)));
         p.setBrush(kYellow);
         p.drawPath(triangle);
         p.setPen(pen(kInk, 1.3));
         p.drawLine(QPointF(11, 9), QPointF(11, 11.5));
         p.drawPoint(QPointF(11, 13.3));
       }},
      {"copyToPattern",
       [](QPainter& p) {
         page(p, QRectF(0.5, 0.5, 8, 10), false);
         page(p, QRectF(4.5, 3.5, 8, 10), false);
         magnifier(p, {11, 10.5}, 2.8);
       }},
      {"findSelected",
       [](QPainter& p) {
         p.setPen(pen(QColor(0x8d98a5), 1.2));
         p.drawLine(QPointF(1.5, 2.5), QPointF(1.5, 12.5));
         p.drawLine(QPointF(1.5, 4.5), QPointF(4, 4.5));
         p.drawLine(QPointF(1.5, 9.5), QPointF(4, 9.5));
         p.fillRect(QRectF(5, 3.5, 4, 2), kBlue);
         p.fillRect(QRectF(5, 8.5, 3, 2), QColor(0x8d98a5));
         magnifier(p, {10.5, 9.5}, 3.2);
       }},
      {"phrases",
       [](QPainter& p) {
         QPainterPath bubble;
         bubble.addRoundedRect(QRectF(0.5, 1.5, 15, 10), 3, 3);
         bubble.moveTo(4, 11.5);
         bubble.lineTo(3.5, 15);
         bubble.lineTo(8, 11.5);
         p.setPen(pen(QColor(0x1f5f99)));
         p.setBrush(QColor(0xdcecfb));
         // simplified() merges the tail with the rounded rectangle into one outline, so no seam is
         // stroked where they join.
         p.drawPath(bubble.simplified());
         p.setPen(pen(kInk, 1.2));
         p.drawLine(QPointF(3.5, 5), QPointF(12.5, 5));
         p.drawLine(QPointF(3.5, 8), QPointF(9.5, 8));
       }},
      {"import",
       [](QPainter& p) {
         page(p, QRectF(4.5, 0.5, 10, 14));
         arrow(p, {0.5, 8}, {7.5, 8}, kGreen, 1.8);
       }},
      {"export",
       [](QPainter& p) {
         page(p, QRectF(1.5, 0.5, 10, 14));
         arrow(p, {7.5, 9}, {14.5, 9}, kBlue, 1.8);
       }},
      {"copy",
       [](QPainter& p) {
         page(p, QRectF(1.5, 0.5, 9, 11));
         page(p, QRectF(5.5, 4.5, 9, 11));
       }},
      {"rebuild",
       [](QPainter& p) {
         database(p, QRectF(5.5, 3, 9.5, 12));
         arrow(p, {0.5, 3.5}, {5, 8}, kGreen, 1.7);
       }},
      {"dictionaries",
       [](QPainter& p) {
         // Three spines, each 4.5 units apart.
         const QRgb colours[3] = {0xc0392b, 0x2e8b57, 0x2f6fbf};
         for (int i = 0; i < 3; ++i) {
           const QColor c(colours[i]);
           p.setPen(pen(c.darker(150)));
           p.setBrush(c);
           // The middle spine (i = 1) starts 1 lower and is 1 shorter: x 6, y 3.5, height 11.
           p.drawRect(QRectF(1.5 + i * 4.5, 2.5 + (i == 1 ? 1 : 0), 3.5, 12 - (i == 1 ? 1 : 0)));
         }
       }},
      {"tips",
       [](QPainter& p) {
         p.setPen(pen(QColor(0x9a6b12)));
         p.setBrush(QColor(0xffe27a));
         p.drawEllipse(QPointF(8, 6.5), 5, 5);
         p.setBrush(QColor(0x9aa4ae));
         p.setPen(pen(QColor(0x55606c)));
         p.drawRect(QRectF(5.5, 11.5, 5, 3));
       }},
      {"link",
       [](QPainter& p) {
         p.setPen(pen(QColor(0x55606c), 1.6));
         p.setBrush(Qt::NoBrush);
         p.drawRoundedRect(QRectF(1.5, 5, 8, 6), 3, 3);
         p.setPen(pen(kBlue, 1.6));
         p.drawRoundedRect(QRectF(6.5, 5, 8, 6), 3, 3);
       }},
  };
  return table;
}

}  // namespace

// Icons are cached by name in a function-local static hash, so each glyph is painted once. An
// unknown name returns a null icon and is not cached, so later calls look it up again.
QIcon actionIcon(const QString& name) {
  static QHash<QString, QIcon> icons;
  if (auto it = icons.constFind(name); it != icons.constEnd()) return it.value();
  const Glyph glyph = glyphs().value(name);
  if (!glyph) return {};
  const QIcon icon = paintedIcon(glyph);
  icons.insert(name, icon);
  return icon;
}

}  // namespace tarv::icons
