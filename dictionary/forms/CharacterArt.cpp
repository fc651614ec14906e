/*
 * Turns a pose into the list of SVG group ids it shows, hides every other known group by adding
 * display="none" to its id attribute, and renders the result into a transparent image. load reads
 * the named character's drawing from the program's resources and drops the previous drawing and
 * its frames. frame caches each rendering under its shown parts and size, so each combination is
 * rendered once per loaded drawing.
 */
#include "dictionary/forms/CharacterArt.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace tarv {

namespace {

QStringList partsOf(const CharacterPose& pose) {
  // Indexed by the enum value (Rest 0, Left 1, Right 2, Magic 3), so this order must follow
  // CharacterPose::Arms.
  static const char* const arms[] = {"arms-rest", "arm-left", "arm-right", "arms-magic"};
  QStringList parts{QStringLiteral("body"), QLatin1String(arms[pose.arms])};
  parts << (pose.eyesClosed ? QStringLiteral("eyes-closed") : QStringLiteral("eyes-open"));
  parts << (pose.mouthOpen ? QStringLiteral("mouth-open") : QStringLiteral("mouth-closed"));
  if (pose.arms == CharacterPose::Magic) parts << QStringLiteral("magic");
  if (pose.puff) parts << QStringLiteral("puff");
  return parts;
}

// The only ids frameSvg can switch off; a group whose id is not listed here is always drawn.
const QStringList kAllParts = {"body",      "arms-rest",   "arm-left",     "arm-right",  "arms-magic", "magic",
                               "eyes-open", "eyes-closed", "mouth-closed", "mouth-open", "puff"};

// The drawing with every part that the frame does not use switched off.
QByteArray frameSvg(const QByteArray& svg, const QStringList& shown) {
  QString text = QString::fromUtf8(svg);
  for (const QString& part : kAllParts) {
    if (shown.contains(part)) continue;
    // A plain text replacement of the exact id="..." attribute, so only ids written with double
    // quotes are hidden; every occurrence is changed.
    text.replace(QStringLiteral("id=\"%1\"").arg(part), QStringLiteral("id=\"%1\" display=\"none\"").arg(part));
  }
  return text.toUtf8();
}

}  // namespace

QStringList CharacterArt::characterNames() {
  return {QStringLiteral("Peedy"), QStringLiteral("Genie"), QStringLiteral("Claude"), QStringLiteral("Merlin"),
          QStringLiteral("Robby")};
}

bool CharacterArt::load(const QString& name) {
  // Cleared first, so a failed load leaves no drawing and no frames of the previous character.
  frames_.clear();
  svg_.clear();
  name_.clear();
  if (!characterNames().contains(name)) return false;
  // The resource file name is the lower-cased name, e.g. "Peedy" reads ":/characters/peedy.svg".
  QFile file(QStringLiteral(":/characters/%1.svg").arg(name.toLower()));
  if (!file.open(QIODevice::ReadOnly)) return false;
  svg_ = file.readAll();
  name_ = name;
  return !svg_.isEmpty();
}

QImage CharacterArt::frame(const CharacterPose& pose, const QSize& size) {
  const QStringList parts = partsOf(pose);
  // E.g. the default pose at 96×96 gives "body,arms-rest,eyes-open,mouth-closed@96x96".
  const QString key = parts.join(QLatin1Char(',')) + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
  auto found = frames_.constFind(key);
  if (found != frames_.constEnd()) return *found;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Without a drawing the frame stays fully transparent, and it is still cached.
  if (!svg_.isEmpty()) {
    QSvgRenderer renderer(frameSvg(svg_, parts));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  frames_.insert(key, image);
  return image;
}

}  // namespace tarv
