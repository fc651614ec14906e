#pragma once
// Our speech characters, drawn as SVG (data/characters/<name>.svg, built into the program). Each
// drawing holds its parts as top-level groups with these ids: "body", the arms ("arms-rest",
// "arm-left", "arm-right", and for "Claude" the wand raised in "arms-magic" with its sparkles
// "magic"), the eyes ("eyes-open", "eyes-closed"), the mouth ("mouth-closed", "mouth-open") and the
// cloud the character comes and goes in ("puff"). A frame of an animation is one choice of parts; the
// drawing of each frame is made once per size and kept.
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tarv {

struct CharacterPose {
  enum Arms { Rest, Left, Right, Magic };
  Arms arms = Rest;
  bool eyesClosed = false;
  bool mouthOpen = false;
  bool puff = false;
  bool operator==(const CharacterPose&) const = default;
};

class CharacterArt {
 public:
  // The five characters the settings offer.
  static QStringList characterNames();
  // False (and an empty drawing) for a name that has no drawing.
  bool load(const QString& name);
  bool isLoaded() const { return !svg_.isEmpty(); }
  QString name() const { return name_; }
  // The frame at this size (transparent outside the character).
  QImage frame(const CharacterPose& pose, const QSize& size);

 private:
  QString name_;
  QByteArray svg_;
  QHash<QString, QImage> frames_;
};

}  // namespace tarv
