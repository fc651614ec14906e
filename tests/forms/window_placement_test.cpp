// Where windows go on the screens there are: a new window and a stored placement keep their frame (the
// title bar) inside a screen, a placement on a removed monitor comes back onto one.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "dictionary/forms/WindowPlacement.h"
#include "tests/forms/FormsTestSupport.h"

namespace tarv::test {
namespace {

const QRect kScreen(0, 0, 1280, 1024);
const QMargins kFrame(3, 24, 3, 3);

TEST(FitFrameInside, KeepsTheFrameInsideTheScreen) {
  struct Case {
    const char* what;
    QRect client;
    QRect expected;
  };
  const Case cases[] = {
      {"already inside stays", QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},
      // The client area at 0,0 is what a new profile asks for: the title bar would lie above the screen.
      {"client at the corner", QRect(0, 0, 420, 600), QRect(3, 24, 420, 600)},
      {"off to the right", QRect(1200, 100, 400, 300), QRect(1280 - 3 - 400, 100, 400, 300)},
      {"below the bottom", QRect(100, 1000, 400, 300), QRect(100, 1024 - 3 - 300, 400, 300)},
      {"negative position", QRect(-50, -50, 400, 300), QRect(3, 24, 400, 300)},
      {"larger than the screen shrinks", QRect(0, 0, 2000, 2000), QRect(3, 24, 1280 - 6, 1024 - 27)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitFrameInside(c.client, kFrame, kScreen), c.expected) << c.what;
  }
  // A screen beside the primary one: positions are kept relative to that screen.
  EXPECT_EQ(fitFrameInside(QRect(1280, 0, 400, 300), kFrame, QRect(1280, 0, 1920, 1080)),
            QRect(1283, 24, 400, 300));
}

TEST(ScreenHolding, IsTheScreenTheWindowOverlapsMost) {
  const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
  struct Case {
    const char* what;
    QRect client;
    std::optional<QRect> expected;
  };
  const Case cases[] = {
      {"on the left screen", QRect(100, 100, 400, 300), screens[0]},
      {"on the right screen", QRect(1500, 100, 400, 300), screens[1]},
      {"mostly on the right one", QRect(1180, 100, 400, 300), screens[1]},
      {"on a removed third monitor", QRect(3400, 100, 400, 300), std::nullopt},
      {"below every screen", QRect(100, 2000, 400, 300), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screenHolding(c.client, kFrame, screens), c.expected) << c.what;
  }
}

QRect primaryAvailable() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The window's real frame (once the platform has framed it) lies inside the screen.
void expectFramedInside(const QWidget& window, const QRect& screen) {
  ASSERT_TRUE(waitUntil([&] { return window.frameGeometry() != window.geometry(); }, 3000))
      << "the platform gave the window no frame";
  ASSERT_TRUE(waitUntil([&] { return screen.contains(window.frameGeometry()); }, 3000))
      << "frame " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
      << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

TEST(WindowPlacement, NewWindowIsCentredWithItsFrameOnTheScreen) {
  QWidget window;
  placeNewWindow(&window, QSize(300, 200));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  expectFramedInside(window, primaryAvailable());
  EXPECT_EQ(window.size(), QSize(300, 200));
  EXPECT_LE(qAbs(window.frameGeometry().center().x() - primaryAvailable().center().x()), 2);
}

TEST(WindowPlacement, StoredPlacementOnARemovedMonitorComesBackOntoTheScreen) {
  QWidget window;
  restoreWindowBounds(&window, QRect(5000, 4000, 300, 200));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  expectFramedInside(window, primaryAvailable());
  EXPECT_EQ(window.size(), QSize(300, 200));
}

TEST(WindowPlacement, StoredPlacementOnTheScreenStaysWhereItWas) {
  QWidget window;
  const QRect stored(QPoint(60, 70), QSize(300, 200));
  restoreWindowBounds(&window, stored);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  expectFramedInside(window, primaryAvailable());
  EXPECT_EQ(window.geometry(), stored);
}

TEST(WindowPlacement, MainWindowOfANewProfileShowsItsTitleBar) {
  clearSettings();
  ScratchDir scratch;
  const QString path = makeDatabase(scratch, QStringLiteral("en-cs.di7"), QStringLiteral("1"));
  registerProfile(path, path);
  auto window = startWindow({path, QStringLiteral("Zkouška")});
  expectFramedInside(*window, primaryAvailable());
}

}  // namespace
}  // namespace tarv::test
