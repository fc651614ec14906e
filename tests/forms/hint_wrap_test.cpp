// Wrapping of hint texts to the room a tree leaves, measured in a real font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "dictionary/forms/HintWindow.h"

using namespace tarv;

namespace {

// Each call builds metrics from the application's current font, so the widths the test measures
// and the widths wrapHintText works with come from the same font.
QFontMetrics metrics() { return QFontMetrics(QApplication::font()); }

// Horizontal advance is the measure that the checks compare with wrapped.width and with the room.
int widthOf(const QString& text) { return metrics().horizontalAdvance(text); }

}  // namespace

// A room of 10000 pixels is too wide to force any wrap, so every expected line comes from a break
// in the text. CR LF, LF, a lone CR and U+2028 each end a line. An empty line between two breaks
// is kept, and a break at the very end adds no empty last line.
TEST(HintWrap, LineBreaksOfTheTextAreKept) {
  struct Case {
    QString text;
    QStringList lines;
  };
  const Case cases[] = {
      {"dům", {"dům"}},
      {"", {""}},
      {"první\r\ndruhý\ntřetí\rčtvrtý", {"první", "druhý", "třetí", "čtvrtý"}},
      {QString("řádek") + QChar(0x2028) + "další", {"řádek", "další"}},
      {"prázdný\n\nřádek", {"prázdný", "", "řádek"}},
      {"konec\r\n", {"konec"}},
  };
  for (const Case& c : cases) {
    const WrappedHint wrapped = wrapHintText(c.text, metrics(), 10000);
    EXPECT_EQ(wrapped.lines, c.lines) << c.text.toStdString();
    int widest = 0;
    for (const QString& line : c.lines) widest = qMax(widest, widthOf(line));
    // The reported width is the advance of the widest expected line, which is 0 for the empty
    // text.
    EXPECT_EQ(wrapped.width, widest) << c.text.toStdString();
  }
}

TEST(HintWrap, WordsBreakAtSpacesWithinTheRoom) {
  const QString text = QStringLiteral("Haus |n |Gebäude zum Wohnen, mit Dach und Mauern, auch als Heim der Familie");
  int widestWord = 0;
  // The text is split at single spaces only, so the '|' marks stay parts of their words.
  for (const QString& word : text.split(u' ')) widestWord = qMax(widestWord, widthOf(word));
  for (const QString& fit : {QStringLiteral("Haus |n |Gebäude"), QStringLiteral("Gebäude zum"),
                             QStringLiteral("Familie der")}) {
    // The room is the phrase's width plus 2 pixels, so a line equal to that phrase still passes
    // the strict below-room check further down.
    const int room = widthOf(fit) + 2;
    // This check keeps wrapping at spaces: if one word were wider than the room, it would be split
    // inside the word, and the join check below would fail for another reason.
    ASSERT_GT(room, widestWord) << "every word fits on a line of its own";
    const WrappedHint wrapped = wrapHintText(text, metrics(), room);
    ASSERT_GT(wrapped.lines.size(), 1) << room;
    // Joining the lines with single spaces must rebuild the text exactly, so each break drops one
    // space and never two.
    EXPECT_EQ(wrapped.lines.join(u' '), text) << "one space dropped at each break, nothing else";
    for (const QString& line : wrapped.lines) {
      EXPECT_FALSE(line.startsWith(u' ') || line.endsWith(u' ')) << line.toStdString();
      EXPECT_LT(widthOf(line), room) << line.toStdString();
    }
    // A line takes as many words as fit: the next word would not have.
    for (qsizetype i = 0; i + 1 < wrapped.lines.size(); ++i) {
      // section(u' ', 0, 0) is the text before the first space, which is the whole line when it
      // holds one word.
      const QString firstWord = wrapped.lines[i + 1].section(u' ', 0, 0);
      // Greedy fill: this line plus a space plus the next line's first word must reach or pass the
      // room, or that word would have stayed on this line.
      EXPECT_GE(widthOf(wrapped.lines[i] + u' ' + firstWord), room) << wrapped.lines[i].toStdString();
    }
    int widest = 0;
    for (const QString& line : wrapped.lines) widest = qMax(widest, widthOf(line));
    EXPECT_EQ(wrapped.width, widest);
  }
}

TEST(HintWrap, LastLineWiderThanTheOthersCountsForTheWidth) {
  const QString text = QStringLiteral("a Donaudampfschiff");
  // The room is one pixel over the long word, so "a Donaudampfschiff" cannot fit on one line. "a"
  // stands alone, and the wider second line sets the width.
  const WrappedHint wrapped = wrapHintText(text, metrics(), widthOf(QStringLiteral("Donaudampfschiff")) + 1);
  ASSERT_EQ(wrapped.lines, QStringList({"a", "Donaudampfschiff"}));
  EXPECT_EQ(wrapped.width, widthOf(QStringLiteral("Donaudampfschiff")));
}

TEST(HintWrap, WordLongerThanTheRoomBreaksInsideTheWord) {
  const QString word = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän");
  // The room is exactly the width of "Donaudampf". Every line must be narrower than that, so no
  // piece can be that whole prefix, and the word needs more than two lines.
  const int room = widthOf(QStringLiteral("Donaudampf"));
  const WrappedHint wrapped = wrapHintText(word, metrics(), room);
  ASSERT_GT(wrapped.lines.size(), 2);
  // Joined with nothing, the pieces must give back the word, so an inner break neither drops nor
  // adds a character.
  EXPECT_EQ(wrapped.lines.join(QString()), word);
  for (const QString& line : wrapped.lines) {
    EXPECT_FALSE(line.isEmpty());
    EXPECT_LT(widthOf(line), room) << line.toStdString();
  }
}

TEST(HintWrap, RoomNarrowerThanOneCharacterStillEndsWithOneCharacterALine) {
  const QString text = QStringLiteral("Wm ž😀x");
  // One pixel is narrower than any glyph. Each non-space character still gets a line of its own,
  // the space vanishes at its break, and the emoji, a surrogate pair in UTF-16, is never split.
  const WrappedHint wrapped = wrapHintText(text, metrics(), 1);
  EXPECT_EQ(wrapped.lines, QStringList({"W", "m", "ž", "😀", "x"}));
}
