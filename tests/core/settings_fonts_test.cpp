// The font store shared by all profiles, and the result tree row height that follows the data font.
#include <gtest/gtest.h>

#include <QSettings>

#include "profiles/FontStore.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

// Settings are cleared before and after each test, so fonts written by one test never reach the
// next.
class FontStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { test::clearSettings(); }
  void TearDown() override { test::clearSettings(); }
};

// When nothing is stored, both fonts read back as a default-constructed QFont, which is the
// application font.
TEST_F(FontStoreTest, MissingFontsAreTheApplicationFont) {
  const FontStore fonts = readFontStore();
  EXPECT_EQ(fonts.captionFont, QFont());
  EXPECT_EQ(fonts.dataFont, QFont());
}

TEST_F(FontStoreTest, WrittenFontsReadBack) {
  QFont caption(QStringLiteral("DejaVu Sans"), 11);
  caption.setBold(true);
  QFont data(QStringLiteral("DejaVu Serif"));
  data.setPixelSize(19);
  data.setItalic(true);
  writeFontStore({caption, data});

  const FontStore fonts = readFontStore();
  EXPECT_EQ(fonts.captionFont, caption);
  EXPECT_EQ(fonts.dataFont, data);
  EXPECT_EQ(fonts.dataFont.pixelSize(), 19);
  EXPECT_TRUE(fonts.captionFont.bold());

  QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  // The font is written as a string value, not as a QFont variant, and the test checks this by the
  // stored value's type.
  EXPECT_EQ(settings.value(QStringLiteral("general/fonts/CaptionFont")).typeId(), QMetaType::QString);
}

// A value of the wrong kind, or a font text that does not parse, gives the default font for that
// entry.
TEST_F(FontStoreTest, ForeignValuesGiveTheApplicationFont) {
  QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  settings.setValue(QStringLiteral("general/fonts/CaptionFont"), QStringList{});
  settings.setValue(QStringLiteral("general/fonts/DataFont"), QStringLiteral("Sans,1,2,3,4"));  // malformed
  settings.sync();
  const FontStore fonts = readFontStore();
  EXPECT_EQ(fonts.captionFont, QFont());
  EXPECT_EQ(fonts.dataFont, QFont());
}

// The engine keeps fonts as these texts.
TEST(FontText, FontsSurviveTheTextAndAnUnsetFontStaysTheApplicationFont) {
  EXPECT_TRUE(fontText(QFont()).isEmpty());
  QFont serif(QStringLiteral("DejaVu Serif"));
  serif.setPixelSize(17);
  serif.setItalic(true);
  EXPECT_EQ(fontFromText(fontText(serif)), serif);
  for (const QString& text : {QString(), QStringLiteral("Sans,1,2,3,4"), QStringLiteral(",,,")}) {
    EXPECT_EQ(fontFromText(text), QFont()) << text.toStdString();
    // A resolveMask of 0 means no attribute is set. The result therefore takes everything from the
    // application font.
    EXPECT_EQ(fontFromText(text).resolveMask(), 0u) << text.toStdString();
  }
}

// Row height never drops below 16. Up to pixel size 11 it stays at 16; above that it is the pixel
// size plus 5, so 12 gives 17 and 48 gives 53.
TEST(DataNodeHeight, FollowsTheCharacterHeight) {
  struct Case {
    int pixelSize;
    int nodeHeight;
  } cases[] = {{6, 16}, {10, 16}, {11, 16}, {12, 17}, {20, 25}, {48, 53}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelSize);
    QFont font;
    font.setPixelSize(c.pixelSize);
    EXPECT_EQ(dataNodeHeight(font), c.nodeHeight);
  }
  // A point size counts at the screen's resolution: a larger font never gives a lower row.
  QFont small, large;
  small.setPointSize(8);
  large.setPointSize(30);
  EXPECT_GE(dataNodeHeight(small), 16);
  EXPECT_GT(dataNodeHeight(large), 30);
}

}  // namespace
}  // namespace tarv
