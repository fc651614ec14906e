// When the word root shortened the typed text before anything was found, the state panel says which
// text found the headwords, so the user sees that the typed word itself is not in the dictionary.
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

class WordRootNoteTest : public LookupTest {};

TEST_F(WordRootNoteTest, StatePanelNamesTheShortenedTextThatFound) {
  createDatabase({{QStringLiteral("house"), QStringLiteral("dům")},
                  {QStringLiteral("hose"), QStringLiteral("hadice")},
                  {QStringLiteral("koala"), QStringLiteral("koala")}});
  open();
  struct Case {
    int wordRoot;
    const char* typed;
    const char* note;
  };
  const Case cases[] = {
      {1, "housexyz", "Nenalezeno, hledáno „house“"},
      {1, "kočka", "Nenalezeno, hledáno „ko“"},
      {2, "xyhose", "Nenalezeno, hledáno „hose“"},
      {1, "house", ""},  // the typed text itself found it
      {0, "housexyz", ""},
      {1, "qqq", ""},  // shortened to nothing: nothing was found
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    engine->SetWordRoot(c.wordRoot);
    search(QString::fromUtf8(c.typed));
    EXPECT_EQ(window.status[0], QString::fromUtf8(c.note));
  }
}

}  // namespace
}  // namespace tarv::test
