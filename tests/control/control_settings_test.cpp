// The panel's own settings: defaults at a first start, the last-check date in ISO and old short forms,
// the database folder of a moved installation, and when the update reminder is due.
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

#include "control/core/ControlSettings.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

// The store is cleared first, so every value here is a loader default. The database folder is the
// given program folder with "Data/" appended, written with a single slash between them.
TEST(ControlSettings, FirstStartGivesTheDefaults) {
  test::clearSettings();
  const ControlSettings settings = LoadControlSettings(QStringLiteral("/opt/tarvelo/bin/"));
  EXPECT_EQ(settings.FormLeft, 0);
  EXPECT_EQ(settings.FormTop, 0);
  EXPECT_FALSE(settings.MinimizeToTray);
  EXPECT_FALSE(settings.RunOnStartup);
  EXPECT_TRUE(settings.CheckForUpdates);
  EXPECT_EQ(settings.ctCheckPeriodNumber, 30);
  EXPECT_EQ(settings.LastChecked, QDate(2004, 1, 1));
  EXPECT_EQ(settings.DatabaseFolder, QStringLiteral("/opt/tarvelo/bin/Data/"));
}

TEST(ControlSettings, SavedValuesComeBackAndTheDateIsWrittenAsIso) {
  test::clearSettings();
  test::ScratchDir dir;
  ControlSettings settings;
  settings.FormLeft = 120;
  settings.FormTop = -5;
  settings.MinimizeToTray = true;
  settings.RunOnStartup = true;
  settings.CheckForUpdates = false;
  settings.ctCheckPeriodNumber = 90;
  settings.LastChecked = QDate(2026, 3, 9);
  settings.DatabaseFolder = dir.path() + QStringLiteral("/slovníky/");
  // The scratch folder is passed as the program folder. Loading from that same folder below
  // therefore returns the saved custom database folder rather than a derived one.
  SaveControlSettings(settings, dir.path());
  // The stored text is read straight from the settings, not through the loader, so the written
  // form is pinned to ISO "yyyy-MM-dd" and not just to a date that compares equal after parsing.
  EXPECT_EQ(QSettings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7")).value(QStringLiteral("Control/LastChecked")).toString(),
            QStringLiteral("2026-03-09"));

  const ControlSettings read = LoadControlSettings(dir.path());
  // A negative window position survives the round trip, so the saved coordinates are not clamped
  // at zero.
  EXPECT_EQ(read.FormLeft, 120);
  EXPECT_EQ(read.FormTop, -5);
  EXPECT_TRUE(read.MinimizeToTray);
  EXPECT_TRUE(read.RunOnStartup);
  EXPECT_FALSE(read.CheckForUpdates);
  EXPECT_EQ(read.ctCheckPeriodNumber, 90);
  EXPECT_EQ(read.LastChecked, QDate(2026, 3, 9));
  EXPECT_EQ(read.DatabaseFolder, settings.DatabaseFolder);

  // The installation moved: the database folder follows the programs.
  const ControlSettings moved = LoadControlSettings(QStringLiteral("/elsewhere/bin"));
  // A different program folder replaces the saved database folder with that folder plus "Data/".
  // The argument has no trailing slash here, yet only one slash appears before "Data".
  EXPECT_EQ(moved.DatabaseFolder, QStringLiteral("/elsewhere/bin/Data/"));
}

TEST(ControlSettings, StoredTextsReadWithTheirDefaults) {
  struct Case {
    const char* name;
    const char* text;
    QDate lastChecked;
    int period;
  };
  // Text that is no date, or a day that cannot exist such as 31 February, falls back to the same
  // date as a first start. Day-month-year text may hold spaces or a two-digit year, which reads as
  // 20xx.
  const Case cases[] = {
      {"iso", "2025-11-30", QDate(2025, 11, 30), 30},
      {"old Czech short form", "30.11.2025", QDate(2025, 11, 30), 30},
      {"with spaces", "5. 1. 2024", QDate(2024, 1, 5), 30},
      {"two-digit year", "5.1.24", QDate(2024, 1, 5), 30},
      {"not a date", "včera", QDate(2004, 1, 1), 30},
      {"day that does not exist", "31.2.2025", QDate(2004, 1, 1), 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::clearSettings();
    QSettings store(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
    store.setValue(QStringLiteral("Control/LastChecked"), QString::fromUtf8(c.text));
    // sync writes the value to the file before LoadControlSettings reads it through its own
    // QSettings object.
    store.sync();
    EXPECT_EQ(LoadControlSettings(QStringLiteral("/p/")).LastChecked, c.lastChecked);
  }
  // A period outside 7..360 and a number that is no number.
  for (const auto& [text, period] : {std::pair{"3", 7}, std::pair{"1000", 360}, std::pair{"abc", 30}}) {
    // The period is clamped into 7..360, so 3 gives 7 and 1000 gives 360. Text that is no number
    // gives the default of 30.
    test::clearSettings();
    QSettings store(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
    store.setValue(QStringLiteral("Control/ctCheckPeriodNumber"), QString::fromLatin1(text));
    store.sync();
    EXPECT_EQ(LoadControlSettings(QStringLiteral("/p/")).ctCheckPeriodNumber, period) << text;
  }
}

// Due means the absolute distance in days between LastChecked and today reaches the period. With a
// period of 30, 29 days before or after is not due, while 30 days before or 40 after is. With
// CheckForUpdates off nothing is due.
TEST(ControlSettings, ReminderIsDueAfterThePeriodEitherWayRound) {
  const QDate today(2026, 12, 12);
  struct Case {
    bool on;
    int period;
    QDate last;
    bool due;
  };
  const Case cases[] = {
      {true, 30, QDate(2004, 1, 1), true},     // first start
      {true, 30, today.addDays(-29), false},
      {true, 30, today.addDays(-30), true},
      {true, 30, today.addDays(40), true},     // a date in the future counts by its distance
      {true, 30, today.addDays(29), false},
      {false, 7, QDate(2004, 1, 1), false},    // reminder off
  };
  for (const Case& c : cases) {
    ControlSettings settings;
    settings.CheckForUpdates = c.on;
    settings.ctCheckPeriodNumber = c.period;
    settings.LastChecked = c.last;
    // The ISO date in the message identifies which case failed.
    EXPECT_EQ(UpdateReminderDue(settings, today), c.due) << c.last.toString(Qt::ISODate).toStdString();
  }
}

}  // namespace
}  // namespace tarv
