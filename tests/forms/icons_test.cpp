// The pictures drawn in code: every language, subject dictionary and window picture is drawn at the
// sizes the desktop asks for, and no two of a kind look the same, so a wrong index shows.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QSet>

#include "profiles/Languages.h"
#include "dictionary/forms/Icons.h"

namespace tarv::test {
namespace {

// The pixmap is rendered at scale factor 1.0 and converted to ARGB32, so images compare byte for
// byte and qAlpha reads every pixel in the same format.
QImage render(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every pixel with any opacity counts, so a blank or barely drawn picture scores low.
int paintedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
  }
  return count;
}

TEST(IconsTest, EachPictureOfAKindIsDrawnAndDistinct) {
  struct Kind {
    const char* name;
    int count;
    // A std::function lets the three icon functions share one table that takes an int index.
    std::function<QIcon(int)> icon;
  };
  const Kind kinds[] = {
      {"language", 7, icons::languageIcon},
      {"subject", kSubjectCount, icons::subjectIcon},
      {"combination and direction", kCombinationCount * 2, icons::langCombIcon},
  };
  for (const Kind& kind : kinds) {
    for (int size : {16, 32}) {
      // The set is fresh for each kind and size, so a picture only has to differ from the others
      // of its kind at the same size.
      QSet<QByteArray> seen;
      for (int n = 0; n < kind.count; ++n) {
        SCOPED_TRACE(testing::Message() << kind.name << " " << n << " at " << size);
        const QImage image = render(kind.icon(n), size);
        ASSERT_EQ(image.size(), QSize(size, size));
        // More than a third of the square must be painted: over 85 of 256 pixels at 16, and over
        // 341 of 1024 at 32.
        EXPECT_GT(paintedPixels(image), size * size / 3);
        // The raw bytes of the image are the set key, so equal keys mean identical pictures.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes));
        seen.insert(bytes);
      }
    }
  }
}

TEST(IconsTest, TheToolbarListNumbersLanguagesSubjectsAndFindPictures) {
  // The toolbar list starts with the languages, so index 3 is languageIcon(3). From index 8 it
  // maps to subjectIcon(index - 8), as the checks at 8 and 23 show. Index 24 is the search picture
  // and 56 the stop picture, while -1 and 40 give a null image.
  EXPECT_EQ(render(icons::toolbarImage(3), 16), render(icons::languageIcon(3), 16));
  EXPECT_EQ(render(icons::toolbarImage(8), 16), render(icons::subjectIcon(0), 16));
  EXPECT_EQ(render(icons::toolbarImage(8 + 15), 16), render(icons::subjectIcon(15), 16));
  EXPECT_EQ(render(icons::toolbarImage(56), 16), render(icons::actionIcon(QStringLiteral("stop")), 16));
  EXPECT_EQ(render(icons::toolbarImage(24), 16), render(icons::actionIcon(QStringLiteral("search")), 16));
  EXPECT_TRUE(icons::toolbarImage(-1).isNull());
  EXPECT_TRUE(icons::toolbarImage(40).isNull());
}

TEST(IconsTest, TheDisabledLookIsAFadedCopy) {
  const QIcon icon = icons::actionIcon(QStringLiteral("search"));
  ASSERT_FALSE(icon.isNull());
  const QImage normal = render(icon, 16);
  const QImage disabled = render(icon, 16, QIcon::Disabled);
  // The disabled picture keeps the shape: it must paint more than 90% as many pixels as the normal
  // one, e.g. over 90 when the normal one paints 100.
  EXPECT_GT(paintedPixels(disabled), paintedPixels(normal) * 9 / 10);  // the same shape
  EXPECT_NE(normal, disabled);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const QRgb pixel = disabled.pixel(x, y);
      // Equal red and blue on every painted pixel is the check that the colour was taken out.
      if (qAlpha(pixel) > 0) EXPECT_EQ(qRed(pixel), qBlue(pixel));  // grey
    }
  }
  EXPECT_TRUE(icons::actionIcon(QStringLiteral("no such picture")).isNull());
}

}  // namespace
}  // namespace tarv::test
