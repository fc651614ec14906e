// Which clipboard changes become lookups: cleaning, the length limit, and the program's own text.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "dictionary/core/ClipboardCapture.h"

using namespace tarv;

namespace {

// One step of a clipboard history: the program writes (Own), a change arrives with the text (Copy), or a
// change passes while the monitor is off (Unseen).
enum class Kind { Own, Copy, Unseen };
// One step of a history; open() fills only kind and text for Own, unseen() fills neither, and
// expected is read only for Copy steps.
struct Step {
  Kind kind;
  QString text;
  QString expected;  // what a Copy looks up; empty for nothing
};

// A named history run against a fresh capture, with maxLength handed to every take() of that
// history.
struct History {
  const char* name;
  int maxLength;
  std::vector<Step> steps;
};

// The helpers keep the table below short: own and unseen steps have nothing to look up, so their
// expected stays empty.
Step copy(const QString& text, const QString& expected) { return {Kind::Copy, text, expected}; }
Step own(const QString& text) { return {Kind::Own, text, {}}; }
Step unseen() { return {Kind::Unseen, {}, {}}; }

}  // namespace

TEST(ClipboardCapture, HistoriesOfChanges) {
  const QString thousand(1000, u'a');
  const QString longer(1001, u'a');
  // Each row traces one history, for example "limit counts the cleaned text": "  dům;;; " is nine
  // characters raw but cleans to "dům", three characters, which is within the limit of 5 and so is
  // looked up.
  const History histories[] = {
      {"separator is cleaned away", 1000, {copy("house;", "house")}},
      {"blanks and line ends trimmed", 1000, {copy("  dům\r\n", "dům")}},
      {"all sixteen characters go", 1000,
       {copy(QString("a=b/c+d*e%f#g:h;i'j\\k|l") + QChar(7) + QChar(9) + "m" + QChar(27), "abcdefghijklm")}},
      {"inner blanks stay", 1000, {copy("  in  the house ", "in  the house")}},
      {"empty is ignored", 1000, {copy("", "")}},
      {"blanks only are ignored", 1000, {copy(" \t \n ", "")}},
      {"separators only are ignored", 1000, {copy(";;|", "")}},
      {"at the limit is looked up", 1000, {copy(thousand, thousand)}},
      {"over the limit is ignored", 1000, {copy(longer, "")}},
      {"limit counts the cleaned text", 5, {copy("  dům;;; ", "dům")}},
      {"limit zero looks up nothing", 0, {copy("a", "")}},
      {"own write is not looked up, the user's next copy of it is", 1000,
       {own("dům"), copy("dům", ""), copy("dům", "dům")}},
      {"own write compared as cleaned", 1000, {own(" dům; "), copy("dům", ""), copy("dům", "dům")}},
      {"one copy noticed twice is looked up once", 1000, {copy("house", "house"), copy("house", "")}},
      {"a third copy counts again", 1000, {copy("house", "house"), copy("house", ""), copy("house", "house")}},
      {"another text in between", 1000, {copy("house", "house"), copy("dog", "dog"), copy("house", "house")}},
      {"own write replaces the remembered copy", 1000,
       {copy("house", "house"), own("dům"), copy("house", "house"), copy("dům", "dům")}},
      {"a foreign text after the own write", 1000, {own("dům"), copy("house", "house"), copy("dům", "dům")}},
      {"case matters", 1000, {copy("House", "House"), copy("house", "house")}},
      {"ignored texts do not touch the own text", 1000,
       {own("dům"), copy(longer, ""), copy(";", ""), copy("dům", "")}},
      {"an unseen change uses up the own text", 1000, {own("dům"), unseen(), copy("dům", "dům")}},
      {"an unseen change remembers nothing", 1000,
       {unseen(), copy("house", "house"), unseen(), copy("house", "house")}},
  };
  // A new ClipboardCapture per history, so a remembered own text or last copy never carries over
  // into the next history.
  for (const History& history : histories) {
    ClipboardCapture capture;
    // n counts every step, Own and Unseen included, so the step number in a failure message is the
    // step's position in the history's list.
    int n = 0;
    for (const Step& step : history.steps) {
      ++n;
      if (step.kind == Kind::Own) {
        capture.rememberOwnText(step.text);
        continue;
      }
      if (step.kind == Kind::Unseen) {
        capture.passBy();
        continue;
      }
      // Only Copy steps reach take(); an empty expected means the change must lead to no lookup.
      EXPECT_EQ(capture.take(step.text, history.maxLength), step.expected)
          << history.name << ", step " << n;
    }
  }
}

// The first flag alone decides on the pattern search; only when it is false does the second choose
// between a change of the term input and a term search.
TEST(ClipboardCapture, RouteFollowsPatternModeThenIncrementalSearch) {
  EXPECT_EQ(captureRoute(true, true), CaptureRoute::PatternSearch);
  EXPECT_EQ(captureRoute(true, false), CaptureRoute::PatternSearch);
  EXPECT_EQ(captureRoute(false, true), CaptureRoute::TermInputChange);
  EXPECT_EQ(captureRoute(false, false), CaptureRoute::TermSearch);
}
