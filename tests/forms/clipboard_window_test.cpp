// Text copied in another program is looked up in the main window; the program's own writes are not.
#include <gtest/gtest.h>

#include "common/Clipboard.h"
#include "dictionary/forms/FormDictionary.h"
#include "tests/forms/SearchWindowFixture.h"

namespace tarv::test {
namespace {

class ClipboardWindowTest : public SearchWindowTest {};

TEST_F(ClipboardWindowTest, ACopiedWordIsLookedUpAndAClickedOneIsNot) {
  setProfileValue("AutoFromClipboard", "1");
  setProfileValue("AutoIntoClipboard", "1");
  start();
  ASSERT_TRUE(window().clipboardMonitorEnabled());

  // Another program copies "house;": the cleaned word is searched.
  WriteClipboardText(QStringLiteral("house;"));
  ASSERT_TRUE(searched(QStringLiteral("house")));
  ASSERT_EQ(headwords(terms()).value(0), QStringLiteral("house"));
  const int searchesBefore = searchCount();

  // A click writes the bare word to the clipboard; that write must not start a lookup of its own.
  click(termTree(), node(QStringLiteral("dům"), terms().index(0, 0)));
  EXPECT_EQ(ReadClipboardText(), QStringLiteral("dům"));
  QTest::qWait(300);
  EXPECT_EQ(searchCount(), searchesBefore);
  EXPECT_EQ(engine().LastSearchText, QStringLiteral("house"));

  // Switched off, copies are left alone.
  window().action(QStringLiteral("AutoFromClipboard"))->trigger();
  ASSERT_FALSE(window().clipboardMonitorEnabled());
  WriteClipboardText(QStringLiteral("household"));
  QTest::qWait(300);
  EXPECT_EQ(searchCount(), searchesBefore);
}

}  // namespace
}  // namespace tarv::test
