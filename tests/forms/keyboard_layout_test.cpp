// The keyboard layout stand-in: the language identifiers of XKB layouts, and a session without X11
// layouts (the offscreen platform of the tests) where activating changes nothing and fails quietly, also
// when the window asks for it on every focus of an input.
#include <QLineEdit>

#include "platform/KeyboardLayout.h"
#include "tests/forms/SearchWindowFixture.h"

namespace tarv::test {
namespace {

TEST(KeyboardLayout, XkbLayoutsNameTheirLanguages) {
  const std::pair<const char*, int> cases[] = {{"cz", 1029}, {"us", 1033}, {"gb", 2057}, {"de", 1031},
                                               {"fr", 1036}, {"ru", 1049}, {"es", 3082}, {"pl", 1045},
                                               {" CZ ", 1029}, {"", 0},      {"xx", 0}};
  for (const auto& [layout, language] : cases) {
    EXPECT_EQ(languageIdOfXkbLayout(QLatin1String(layout)), language) << layout;
  }
}

TEST(KeyboardLayout, WithoutAnX11SessionThereIsNothingToSwitch) {
  EXPECT_TRUE(installedKeyboardLayouts().isEmpty());
  EXPECT_FALSE(activateKeyboardLayout(1029));
  EXPECT_FALSE(activateKeyboardLayout(0));
  EXPECT_EQ(activeKeyboardLayout(), 0);
}

using KeyboardSwitchTest = SearchWindowTest;

TEST_F(KeyboardSwitchTest, EnteringTheInputsWithAutoChangeKBDoesNoHarmWhereLayoutsCannotSwitch) {
  setProfileValue("AutoChangeKB", "1");
  setProfileValue("Lang1KB", "1033");
  setProfileValue("Lang2KB", "1029");
  start();
  ASSERT_TRUE(engine().AutoChangeKB);
  window().EditTermEnter();
  window().PatternTermEnter();
  press(window().EditTerm, Qt::Key_A, Qt::ControlModifier);  // the direction switch focuses the term input
  EXPECT_TRUE(window().EditTerm->hasFocus());
  typeTerm(QStringLiteral("dům"));
  EXPECT_TRUE(searched(QStringLiteral("dům")));
}

}  // namespace
}  // namespace tarv::test
