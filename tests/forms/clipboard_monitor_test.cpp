// The clipboard monitor over the real (offscreen, in-process) clipboard: what other programs copy is
// looked up once, the program's own writes are not, and nothing is looked up while it is off.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "common/Error.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/ClipboardMonitor.h"

using namespace tarv;

namespace {

class ClipboardMonitorTest : public ::testing::Test {
 protected:
  ClipboardMonitorTest() : monitor(engine, [this](const QString& text) { lookedUp.append(text); }) {
    engine.AutoFromClipboard = true;
    monitor.setEnabled(true);
  }

  // What another program's copy looks like to us.
  static void copyElsewhere(const QString& text) { QGuiApplication::clipboard()->setText(text); }

  TDictionary engine;
  QStringList lookedUp;
  ClipboardMonitor monitor;
};

}  // namespace

TEST_F(ClipboardMonitorTest, CopiesOfOtherProgramsAreLookedUpCleaned) {
  copyElsewhere(QStringLiteral("house;"));
  copyElsewhere(QStringLiteral("  Příliš žluťoučký kůň\r\n"));
  copyElsewhere(QStringLiteral(" ; \t"));
  copyElsewhere(QString());
  EXPECT_EQ(lookedUp, QStringList({"house", "Příliš žluťoučký kůň"}));
}

TEST_F(ClipboardMonitorTest, LengthLimitIsReadFromTheEngineAtEachChange) {
  copyElsewhere(QString(1001, u'x'));
  EXPECT_TRUE(lookedUp.isEmpty());
  copyElsewhere(QString(1000, u'y'));
  EXPECT_EQ(lookedUp, QStringList({QString(1000, u'y')}));

  engine.MaxFromClipboard = 3;  // the settings dialog changed it
  copyElsewhere(QStringLiteral("house"));
  copyElsewhere(QStringLiteral("dům"));
  EXPECT_EQ(lookedUp.size(), 2);
  EXPECT_EQ(lookedUp.last(), QStringLiteral("dům"));
}

TEST_F(ClipboardMonitorTest, OwnWriteIsNotLookedUpButTheUsersNextCopyIs) {
  monitor.writeOwnText(QStringLiteral("dům"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("dům"));  // pasteable elsewhere
  EXPECT_TRUE(lookedUp.isEmpty());

  copyElsewhere(QStringLiteral("dům"));
  EXPECT_EQ(lookedUp, QStringList({"dům"}));
}

TEST_F(ClipboardMonitorTest, ClickingTheSameWordTwiceStartsNoLookup) {
  monitor.writeOwnText(QStringLiteral("dům"));
  monitor.writeOwnText(QStringLiteral("dům"));
  monitor.writeOwnText(QStringLiteral("house"));
  EXPECT_TRUE(lookedUp.isEmpty());
}

TEST_F(ClipboardMonitorTest, EmptyWordLeavesTheClipboardAlone) {
  copyElsewhere(QStringLiteral("zkopírováno"));
  monitor.writeOwnText(QString());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("zkopírováno"));
}

TEST_F(ClipboardMonitorTest, OffMonitorOrSettingLooksUpNothing) {
  monitor.setEnabled(false);
  copyElsewhere(QStringLiteral("house"));
  EXPECT_TRUE(lookedUp.isEmpty());

  monitor.setEnabled(true);
  engine.AutoFromClipboard = false;
  copyElsewhere(QStringLiteral("dog"));
  EXPECT_TRUE(lookedUp.isEmpty());

  // Switched on again, the next copy counts; what was copied while off left no trace.
  engine.AutoFromClipboard = true;
  copyElsewhere(QStringLiteral("house"));
  EXPECT_EQ(lookedUp, QStringList({"house"}));
}

TEST_F(ClipboardMonitorTest, OwnWriteWhileOffIsStillNotLookedUpAfterSwitchingOn) {
  monitor.setEnabled(false);
  monitor.writeOwnText(QStringLiteral("dům"));
  monitor.setEnabled(true);
  copyElsewhere(QStringLiteral("dům"));
  // The change of the own write came while off and was dropped unseen, so this copy is the user's.
  EXPECT_EQ(lookedUp, QStringList({"dům"}));
}

TEST_F(ClipboardMonitorTest, DataWithoutTextLooksUpNothing) {
  auto* image = new QMimeData;
  image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
  QGuiApplication::clipboard()->setMimeData(image);
  EXPECT_TRUE(lookedUp.isEmpty());
}

TEST_F(ClipboardMonitorTest, TheLookupMayWriteTheClipboardWithoutLoopingBack) {
  // A lookup that puts its word on the clipboard from inside the change notice (a click on the first
  // result, say) causes a nested change; that one is the program's own.
  monitor.setEnabled(false);
  QStringList clickingLookups;
  ClipboardMonitor* clickingMonitor = nullptr;
  ClipboardMonitor clicking(engine, [&](const QString& text) {
    clickingLookups.append(text);
    clickingMonitor->writeOwnText(text + QStringLiteral("ek"));
  });
  clickingMonitor = &clicking;
  clicking.setEnabled(true);
  copyElsewhere(QStringLiteral("dům"));
  EXPECT_EQ(clickingLookups, QStringList({"dům"}));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("důmek"));
}
