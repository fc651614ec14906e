// The icon engine that paints at the asked size, and the language, subject and window pictures.
#include "dictionary/forms/Icons.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "profiles/Languages.h"

namespace tarv::icons {

namespace {

class PaintedIconEngine : public QIconEngine {
 public:
  // The painter draws in a 16-unit square; render scales that square to whatever size is asked.
  explicit PaintedIconEngine(Painter painter) : painter_(std::move(painter)) {}

  // QIcon calls clone when it detaches a copy; the clone starts with an empty pixmap cache and
  // redraws on demand.
  QIconEngine* clone() const override { return new PaintedIconEngine(painter_); }

  // Renders at the device's physical pixel size, so a 16×16 rect on a device with ratio 2 gets a
  // 32×32 pixmap that is drawn back at 16×16 logical pixels.
  void paint(QPainter* target, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = target->device() ? target->device()->devicePixelRatioF() : 1.0;
    target->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // Only the pixel size and whether the mode is Disabled form the cache key; Normal, Active and
  // Selected share one pixmap, and the state is ignored. For example, 32×32 disabled gives
  // (32<<32)|(32<<8)|1.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    const QSize pixels = size * scale;
    const quint64 key = (quint64(pixels.width()) << 32) | (quint64(pixels.height()) << 8) |
                        (mode == QIcon::Disabled ? 1 : 0);
    if (auto it = cache_.constFind(key); it != cache_.constEnd()) return it.value();
    QPixmap pixmap = QPixmap::fromImage(render(pixels, mode == QIcon::Disabled));
    // The pixmap carries the scale so Qt draws it at the logical size rather than at its pixel
    // size.
    pixmap.setDevicePixelRatio(scale);
    cache_.insert(key, pixmap);
    return pixmap;
  }

 private:
  QImage render(const QSize& size, bool disabled) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An empty size would make the scale below zero, so a blank transparent image is returned
    // instead.
    if (size.isEmpty()) return image;
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::TextAntialiasing);
      // The drawing is centred as a square on the shorter side: a 24×16 request gives side 16, a
      // shift of (4, 0) and a scale of 1.
      const int side = qMin(size.width(), size.height());
      painter.translate((size.width() - side) / 2.0, (size.height() - side) / 2.0);
      painter.scale(side / 16.0, side / 16.0);
      // The painter is closed by the end of this block, before fade changes the pixels.
      painter_(painter);
    }
    if (disabled) fade(image);
    return image;
  }

  // The disabled look: a light grey of the drawing, so shapes stay recognisable but clearly inactive.
  static void fade(QImage& image) {
    // Colour channels are rewritten directly, which needs straight (non-premultiplied) alpha; the
    // image is converted back afterwards.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        // Maps grey levels 0–255 onto 120–230, so black becomes 120 and white becomes 230, and
        // cuts opacity to three quarters.
        const int grey = 120 + qGray(line[x]) * 110 / 255;
        line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 4);
      }
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }

  Painter painter_;
  QHash<quint64, QPixmap> cache_;
};

// ---- Languages

struct Stripe {
  QRgb colour;
  qreal share;
};

// Shares are fractions of the rectangle laid out in order; vertical stripes sit side by side,
// horizontal ones are stacked top to bottom.
void stripes(QPainter& p, const QRectF& r, std::initializer_list<Stripe> list, bool vertical) {
  qreal at = 0;
  for (const Stripe& s : list) {
    const QRectF part = vertical ? QRectF(r.left() + at * r.width(), r.top(), s.share * r.width(), r.height())
                                 : QRectF(r.left(), r.top() + at * r.height(), r.width(), s.share * r.height());
    p.fillRect(part, QColor(s.colour));
    at += s.share;
  }
}

// A simplified flag of the language in the rectangle: enough to recognise it, not a faithful copy.
void flag(QPainter& p, int language, const QRectF& r) {
  // The save and restore keep the NoPen setting from leaking into the caller's outline drawing.
  p.save();
  p.setPen(Qt::NoPen);
  switch (language) {
    case 0: {  // Czech
      stripes(p, r, {{0xffffff, 0.5}, {0xd7141a, 0.5}}, false);
      QPainterPath wedge;
      wedge.moveTo(r.topLeft());
      wedge.lineTo(r.left() + r.width() * 0.45, r.center().y());
      wedge.lineTo(r.bottomLeft());
      wedge.closeSubpath();
      p.fillPath(wedge, QColor(0x11457e));
      break;
    }
    case 1: {  // English
      p.fillRect(r, QColor(0x1f3c88));
      const qreal h = r.height();
      p.fillRect(QRectF(r.left(), r.center().y() - h * 0.2, r.width(), h * 0.4), Qt::white);
      p.fillRect(QRectF(r.center().x() - h * 0.2, r.top(), h * 0.4, h), Qt::white);
      p.fillRect(QRectF(r.left(), r.center().y() - h * 0.1, r.width(), h * 0.2), QColor(0xcf142b));
      p.fillRect(QRectF(r.center().x() - h * 0.1, r.top(), h * 0.2, h), QColor(0xcf142b));
      break;
    }
    case 2:
      stripes(p, r, {{0x202020, 1 / 3.0}, {0xdd0000, 1 / 3.0}, {0xffce00, 1 / 3.0}}, false);
      break;
    case 3:
      stripes(p, r, {{0x0055a4, 1 / 3.0}, {0xffffff, 1 / 3.0}, {0xef4135, 1 / 3.0}}, true);
      break;
    case 4:
      stripes(p, r, {{0xffffff, 1 / 3.0}, {0x0039a6, 1 / 3.0}, {0xd52b1e, 1 / 3.0}}, false);
      break;
    case 5:
      stripes(p, r, {{0xc60b1e, 0.25}, {0xffc400, 0.5}, {0xc60b1e, 0.25}}, false);
      break;
    case 6:
      stripes(p, r, {{0xffffff, 0.5}, {0xdc143c, 0.5}}, false);
      break;
    // Any language without its own case gets a plain grey band.
    default:
      p.fillRect(r, QColor(0xb8bec6));
      break;
  }
  p.restore();
}

// The last two entries are empty, so those cards show only the flag band with no code.
const char* const kLanguageCodes[kLanguageCount] = {"CS", "EN", "DE", "FR", "RU", "ES", "PL", "", ""};

QFont markFont(qreal pixelSize, bool condensed = true) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // The pixel size is rounded and kept at least 1 so tiny icons still get a valid font.
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  font.setBold(true);
  if (condensed) font.setStretch(QFont::SemiCondensed);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Text centred in a rectangle of the 16-unit square; the font is given in units too.
void centredText(QPainter& p, const QRectF& r, const QString& text, qreal unitSize, const QColor& colour) {
  // Fonts are sized in device pixels so that small sizes keep their hinting-free shapes.
  const qreal scale = p.transform().m11();
  // m11 is taken as the uniform scale from units to device pixels. At 32 px it is 2, so size 8.4
  // becomes a 17-pixel font and the rect (0, 6.3, 16, 9.2) becomes (0, 12.6, 32, 18.4). Inside
  // langCombIcon it also includes that function's card scale.
  p.save();
  p.scale(1 / scale, 1 / scale);
  p.setFont(markFont(unitSize * scale));
  p.setPen(colour);
  const QRectF device(r.left() * scale, r.top() * scale, r.width() * scale, r.height() * scale);
  p.drawText(device, Qt::AlignCenter, text);
  p.restore();
}

// A white card with the flag as a band at its top and the language code below it.
void paintLanguage(QPainter& p, int language) {
  // The outline is inset half a unit so the 1-unit pen stroke stays inside the 16-unit square.
  const QRectF card(0.5, 0.5, 15, 15);
  QPainterPath outline;
  outline.addRoundedRect(card, 2, 2);
  p.fillPath(outline, QColor(0xfbfcfd));
  p.save();
  // Clipping to the rounded outline gives the flag band rounded top corners; the faint line below
  // it separates the flag from the white card.
  p.setClipPath(outline);
  flag(p, language, QRectF(0, 0, 16, 6));
  p.fillRect(QRectF(0, 6, 16, 0.6), QColor(0, 0, 0, 40));
  p.restore();
  p.setPen(QPen(QColor(0x6b7685), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);
  // qBound keeps the index inside the nine-entry code table.
  centredText(p, QRectF(0, 6.3, 16, 9.2), QLatin1String(kLanguageCodes[qBound(0, language, 8)]), 8.4,
              QColor(0x1d2733));
}

// ---- Subject dictionaries

QRgb subjectColour(int subject) {
  static const QRgb colours[kSubjectCount] = {
      0xb8860b,  // 0 the user's own: gold
      0x2f6fbf, 0x2a5aa0, 0x3f86d4,  // general: blues
      0xc8641e, 0xa8551c, 0x8c6239, 0xd08a1c,  // technical: oranges and browns
      0x2e8b57,  // business and law: green
      0xc0392b,  // chemistry and medicine: red
      0x5a9e2f,  // natural sciences: leaf green
      0x7d4fa8,  // humanities: violet
      0x16877f,  // special fields: teal
      0x5d6b2f,  // military: olive
      0x32508f,  // American English: navy
      0x5b6f86,  // business letters: slate
      0x808890,  // reserve
  };
  // Out-of-range subject numbers fall back to the first or last colour.
  return colours[qBound(0, subject, kSubjectCount - 1)];
}

void paintSubject(QPainter& p, int subject) {
  const QColor cover(subjectColour(subject));
  // pages peeking out at the bottom right
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf2efe6));
  p.drawRoundedRect(QRectF(2.5, 2, 13, 13.5), 1.5, 1.5);
  QPainterPath book;
  book.addRoundedRect(QRectF(1, 0.5, 13.5, 14), 1.6, 1.6);
  p.fillPath(book, cover);
  p.fillRect(QRectF(1.5, 1, 2.2, 13), cover.darker(135));
  p.setPen(QPen(cover.darker(160), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(book);
  // Two-digit numbers use a smaller font so they fit on the cover.
  centredText(p, QRectF(3.3, 0.6, 11.4, 13.8), QString::number(subject), subject >= 10 ? 8.4 : 10,
              Qt::white);
}

}  // namespace

// The QIcon takes ownership of the new engine.
QIcon paintedIcon(Painter painter) { return QIcon(new PaintedIconEngine(std::move(painter))); }

QIcon languageIcon(int language) {
  // Each language's icon is built once and reused by later calls.
  static QHash<int, QIcon> icons;
  if (!icons.contains(language)) {
    icons.insert(language, paintedIcon([language](QPainter& p) { paintLanguage(p, language); }));
  }
  return icons.value(language);
}

QIcon subjectIcon(int subject) {
  static QHash<int, QIcon> icons;
  if (!icons.contains(subject)) {
    icons.insert(subject, paintedIcon([subject](QPainter& p) { paintSubject(p, subject); }));
  }
  return icons.value(subject);
}

QIcon langCombIcon(int pictureIndex) {
  // Two picture indices exist per combination; an odd index puts the Czech card in front. For
  // example, pictureIndex 5 gives combination 2 with Czech (0) in front and combinationLang1(2)
  // behind.
  const int combination = qBound(0, pictureIndex / 2, kCombinationCount - 1);
  const int foreign = combinationLang1(combination);
  const bool fromCzech = pictureIndex % 2 == 1;
  const int front = fromCzech ? 0 : foreign;
  const int back = fromCzech ? foreign : 0;
  // Unlike the language and subject icons, this one is not cached, so every call creates a new
  // engine.
  return paintedIcon([front, back](QPainter& p) {
    p.save();
    p.translate(6, 5.5);
    p.scale(0.62, 0.62);
    // The back card is painted first so the front card covers its upper-left part.
    paintLanguage(p, back);
    p.restore();
    p.save();
    p.translate(0.2, 0.4);
    p.scale(0.66, 0.66);
    // a thin white rim so the front card stands off the one behind it
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    paintLanguage(p, front);
    p.restore();
  });
}

QIcon toolbarImage(int index) {
  if (index < 0) return {};
  // Indices below kSubjectImageBase are language numbers; the next kDictButtonCount indices are
  // subject numbers counted from zero.
  if (index < kSubjectImageBase) return languageIcon(index);
  if (index < kSubjectImageBase + kDictButtonCount) return subjectIcon(index - kSubjectImageBase);
  switch (index) {
    case kFindImage: return actionIcon(QStringLiteral("search"));
    case kFindPatternImage: return actionIcon(QStringLiteral("searchPattern"));
    case kStopImage: return actionIcon(QStringLiteral("stop"));
    // Negative and unknown indices yield an empty icon.
    default: return {};
  }
}

}  // namespace tarv::icons
