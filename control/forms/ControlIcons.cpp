/*
 * Draws the two program icons as vector pictures and picks the tab picture for each page of the
 * panel. Both program icons share the same open book and differ only in the badge painted over it:
 * an orange disc with a white "7" for the dictionary program, or an orange gear for the control
 * panel. The helpers only paint into the QPainter that paintedIcon hands them and restore any
 * transform they change.
 */
#include "control/forms/ControlIcons.h"

#include <QPainter>
#include <QPainterPath>

#include "dictionary/forms/Icons.h"

namespace tarv::icons {
namespace {

const QColor kNavy(0x1f, 0x3a, 0x6e);
const QColor kPaper(0xfb, 0xf8, 0xef);
const QColor kAccent(0xd9, 0x8c, 0x1f);

// An open book: two pages over a navy cover, lines of text on each page.
void paintBook(QPainter& p) {
  // The cover is filled first and the two pages are painted over it, leaving a navy rim around
  // them.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  p.drawRoundedRect(QRectF(0.5, 3, 15, 11.5), 1.2, 1.2);
  p.setBrush(kPaper);
  QPainterPath left;
  left.moveTo(1.5, 3.5);
  left.quadTo(4.5, 2.5, 7.7, 3.8);
  left.lineTo(7.7, 13.2);
  left.quadTo(4.5, 12, 1.5, 12.8);
  left.closeSubpath();
  p.drawPath(left);
  QPainterPath right;
  right.moveTo(14.5, 3.5);
  right.quadTo(11.5, 2.5, 8.3, 3.8);
  right.lineTo(8.3, 13.2);
  right.quadTo(11.5, 12, 14.5, 12.8);
  right.closeSubpath();
  p.drawPath(right);
  p.setPen(QPen(QColor(0x9a, 0xa8, 0xc0), 0.6));
  // The loop steps y through 5.5, 7.3, 9.1 and 10.9, stopping before 12, so each page gets four
  // text lines.
  for (double y = 5.5; y < 12; y += 1.8) {
    p.drawLine(QPointF(2.6, y), QPointF(6.8, y + 0.2));
    p.drawLine(QPointF(9.2, y + 0.2), QPointF(13.4, y));
  }
}

void paintSeven(QPainter& p, const QRectF& box) {
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  p.drawEllipse(box);
  QFont font(QStringLiteral("Sans"));
  font.setBold(true);
  // QFont takes a whole-number pixel size, so the "7" is laid out eight times larger and scaled
  // down by 1/8 below. For the 6.6-unit box this gives qRound(41.184) = 41 pixels, which is about
  // 5.1 units after scaling.
  font.setPixelSize(qRound(box.height() * 0.78 * 8) );
  p.save();
  p.translate(box.topLeft());
  p.scale(1.0 / 8, 1.0 / 8);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, box.width() * 8, box.height() * 8), Qt::AlignCenter, QStringLiteral("7"));
  p.restore();
}

// A gear: the control panel's mark.
void paintGear(QPainter& p, const QPointF& centre, double radius) {
  p.save();
  p.translate(centre);
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  // The eight teeth sit 45 degrees apart. Each tooth runs from 1.18 to 0.68 radii above the
  // centre, so its inner end is hidden inside the 0.85-radius body.
  for (int tooth = 0; tooth < 8; ++tooth) {
    p.save();
    p.rotate(tooth * 45.0);
    p.drawRect(QRectF(-radius * 0.22, -radius * 1.18, radius * 0.44, radius * 0.5));
    p.restore();
  }
  p.drawEllipse(QPointF(0, 0), radius * 0.85, radius * 0.85);
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(0, 0), radius * 0.35, radius * 0.35);
  p.restore();
}

}  // namespace

QIcon dictionaryProgramIcon() {
  return paintedIcon([](QPainter& p) {
    paintBook(p);
    paintSeven(p, QRectF(9.2, 0.2, 6.6, 6.6));
  });
}

QIcon controlPanelIcon() {
  return paintedIcon([](QPainter& p) {
    paintBook(p);
    paintGear(p, QPointF(12.1, 12.0), 3.0);
  });
}

// Page 0 gets the dictionary icon and page 1 the web picture. Every other value, negative ones
// included, falls to the settings picture.
QIcon pageIcon(int page) {
  switch (page) {
    case 0: return dictionaryProgramIcon();
    case 1: return actionIcon(QStringLiteral("web"));
    default: return actionIcon(QStringLiteral("settings"));
  }
}

}  // namespace tarv::icons
