// The small text routines, checked on the cases their callers rely on and the edges around them.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/Utility.h"

using namespace tarv;

namespace {

std::string show(const QString& text) { return text.toStdString(); }

}  // namespace

TEST(TextRoutines, ReplaceCharsWorksStepByStep) {
  struct Case {
    QString text, from, to, expected;
  };
  const Case cases[] = {
      {"C:\\Data\\en.di7", "\\", "#", "C:#Data#en.di7"},       // profile key from a Windows path
      {"/home/eva/en.di7", "/", "#", "#home#eva#en.di7"},      // profile key from a Linux path
      {"a-b-c", "-", "", "abc"},                               // no replacement: removed
      {"a.b,c", ".,", "_", "a_bc"},                            // "to" shorter than "from"
      {"abc", "ab", "b", "c"},                                 // second step works on the first's result
      {"", "\\", "#", ""},
      {"nothing here", "\\", "#", "nothing here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.text) + " / " + show(c.from) + " / " + show(c.to));
    EXPECT_EQ(ReplaceChars(c.text, c.from, c.to), c.expected);
  }
}

TEST(TextRoutines, ReplaceTextNeverSearchesReplacedText) {
  struct Case {
    QString text, oldText, newText, expected;
  };
  const Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},           // terminates, nothing replaced twice
      {"aaaa", "aa", "a", "aa"},              // left to right, no overlaps
      {"Abc abc ABC", "abc", "x", "Abc x ABC"},  // case-sensitive
      {"abab", "ab", "", ""},
      {"žluťoučký kůň", "ů", "u", "žluťoučký kuň"},
      {"xyz", "", "q", "xyz"},                // an empty search text finds nothing
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.text) + " / " + show(c.oldText) + " / " + show(c.newText));
    EXPECT_EQ(ReplaceText(c.text, c.oldText, c.newText), c.expected);
  }
}

TEST(TextRoutines, GetFieldCountsFromOne) {
  struct Case {
    QString text;
    int n;
    QString expected;
  };
  const Case cases[] = {
      {"0409\t1033", 1, "0409"},
      {"0409\t1033", 2, "1033"},  // keyboard layout numbers in the settings dialog
      {"0409\t1033", 3, ""},
      {"abc", 1, "abc"},          // no separator: field 1 is the whole text
      {"abc", 2, ""},             // ... and field 2 is empty
      {"a\t\tc", 2, ""},
      {"a\t\tc", 3, "c"},
      {"a\t", 2, ""},
      {"", 1, ""},
      {"a\tb", 0, "a\tb"},        // n <= 0 gives the text itself
      {"a\tb", -3, "a\tb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.text) + " #" + std::to_string(c.n));
    EXPECT_EQ(GetField(c.text, QLatin1Char('\t'), c.n), c.expected);
  }
}

TEST(TextRoutines, DoubleQuotesTextBeforeAndSeparators) {
  const std::pair<QString, QString> quoted[] = {
      {"", ""}, {"\"", "\"\""}, {"řekl \"ne\"", "řekl \"\"ne\"\""}, {"„český“", "„český“"}};
  for (const auto& [text, expected] : quoted) EXPECT_EQ(DoubleQuotes(text), expected) << show(text);

  const std::pair<QString, QString> cut[] = {
      {"|m. house", ""}, {"dům|m.|house", "dům"}, {"dům", "dům"}, {"", ""}, {"a b |", "a b "}};
  for (const auto& [text, expected] : cut) EXPECT_EQ(TextBefore(text, QLatin1Char('|')), expected) << show(text);

  const std::pair<QString, QString> spaced[] = {
      {"a!b\"c(d)e,f-g/h?i", "a b c d e f g h i"},
      {"(ne)-čistý", " ne  čistý"},
      {"a.b;c:d'e", "a.b;c:d'e"},  // other punctuation stays
      {"", ""}};
  for (const auto& [text, expected] : spaced) {
    const QString result = SeparatorsToSpaces(text);
    EXPECT_EQ(result, expected) << show(text);
    EXPECT_EQ(result.size(), text.size()) << show(text);
  }
}

TEST(TextRoutines, FormatDurationPadsMinutesAndSecondsOnly) {
  const std::pair<qint64, QString> cases[] = {
      {0, "0:00:00"},    {59, "0:00:59"},    {60, "0:01:00"},     {3599, "0:59:59"},
      {3600, "1:00:00"}, {3725, "1:02:05"},  {36000, "10:00:00"}, {360061, "100:01:01"},
      {-5, "0:00:00"},  // the clock went back: no nonsense like "0:00:-5"
  };
  for (const auto& [seconds, expected] : cases) EXPECT_EQ(FormatDuration(seconds), expected) << seconds;
}

TEST(ProgramVersion, IsFourNumbersJoinedByDots) {
  static const QRegularExpression fourNumbers(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
  EXPECT_TRUE(fourNumbers.match(GetProgramVersion()).hasMatch()) << show(GetProgramVersion());
  EXPECT_TRUE(GetProgramVersion().startsWith(QStringLiteral("7.")));
}
