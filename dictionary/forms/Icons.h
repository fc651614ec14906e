#pragma once
// The program's pictures, drawn in code so that they stay sharp at every size the desktop asks for
// (16 px in menus and bars, 32 px and more for the window icon).
#include <QIcon>
#include <QString>
#include <functional>

class QPainter;

namespace tarv::icons {

// Paints a picture into a square of side 16 units; the painter is already scaled to the asked size.
using Painter = std::function<void(QPainter&)>;

// An icon that paints itself at any size; the disabled look is a faded grey of the same drawing.
QIcon paintedIcon(Painter painter);

// Flag-like colour marks with the language code; 7 and 8 (the empty slots) give a neutral mark.
QIcon languageIcon(int language);
// A book in the subject dictionary's colour with its number on the cover (0..16).
QIcon subjectIcon(int subject);
// The window icon of a language combination and direction: picture combination * 2 + direction.
// The language searched lies in front, the language of the translations behind it.
QIcon langCombIcon(int pictureIndex);

// The toolbar picture list as the engine numbers it: the language pictures from 0, the pictures of the
// dictionary buttons from 8 (picture 8 + n is dictionary n, n = 0..15), and the pictures the find
// commands change to: 24 find, 26 find by pattern, 56 stop the search. Other numbers give no picture.
constexpr int kSubjectImageBase = 8;
constexpr int kFindImage = 24;
constexpr int kFindPatternImage = 26;
constexpr int kStopImage = 56;
QIcon toolbarImage(int index);

// The pictures of the commands, by name ("search", "stop", "open", ...); an unknown name gives an empty icon.
QIcon actionIcon(const QString& name);

}  // namespace tarv::icons
