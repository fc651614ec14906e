/*
 * Reads and writes the control panel's settings as text values in a "Control/" group of one
 * QSettings store, parsing each leniently with a default. Loading resolves the database folder
 * against the program's current folder, saving writes every value back and syncs, and
 * UpdateReminderDue compares the saved check date with today.
 */
#include "control/core/ControlSettings.h"

#include <QDir>
#include <QSettings>
#include <algorithm>
#include <cstdlib>

#include "common/Error.h"

namespace tarv {
namespace {

const QString kGroup = QStringLiteral("Control/");

QString readText(const QSettings& settings, const QString& name, const QString& defaultValue) {
  const QVariant value = settings.value(kGroup + name);
  // A value that is missing or not held as a string gives the default.
  return value.typeId() == QMetaType::QString ? value.toString() : defaultValue;
}

int readInt(const QSettings& settings, const QString& name, int defaultValue) {
  bool ok = false;
  const int value = readText(settings, name, QString()).trimmed().toInt(&ok);
  return ok ? value : defaultValue;
}

bool readBool(const QSettings& settings, const QString& name, bool defaultValue) {
  // Accepts any integer, where non-zero means true, or "true"/"false" in any case. So "1", " 2 "
  // and "TRUE" are true, while "yes" gives the default.
  const QString text = readText(settings, name, QString()).trimmed();
  bool ok = false;
  const int number = text.toInt(&ok);
  if (ok) return number != 0;
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  return defaultValue;
}

QString withSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace

QString defaultDatabaseFolder(const QString& programFolder) {
  // A program in /usr/bin/ looks for /usr/share/tarvelo/Data/ first; without it, Data/ next to the
  // program is used.
  const QString installed = QDir::cleanPath(withSlash(programFolder) + QStringLiteral("../share/tarvelo/Data"));
  if (QDir(installed).exists()) return withSlash(installed);
  return withSlash(programFolder) + QStringLiteral("Data/");
}

QDate parseCheckDate(const QString& stored) {
  const QString text = stored.trimmed();
  const QDate iso = QDate::fromString(text, Qt::ISODate);
  if (iso.isValid()) return iso;
  // The short forms a Czech desktop wrote, and the update component's own form.
  for (const char* format : {"d.M.yyyy", "d. M. yyyy", "dd/MM/yyyy", "d.M.yy"}) {
    QDate date = QDate::fromString(text, QLatin1String(format));
    // A year before 1970 gets a hundred added: "5.3.24" reads as 1924 and becomes 2024, while
    // "1.1.70" stays 1970.
    if (date.isValid() && date.year() < 1970) date = date.addYears(100);  // "d.M.yy" reads 19xx
    if (date.isValid() && date.year() >= 1970) return date;
  }
  return QDate();
}

ControlSettings LoadControlSettings(const QString& programFolder) {
  const QSettings store(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  ControlSettings settings;
  settings.FormLeft = readInt(store, QStringLiteral("FormLeft"), 0);
  settings.FormTop = readInt(store, QStringLiteral("FormTop"), 0);
  // A stored position is judged only by whether the FormLeft key exists, whatever its content.
  settings.PositionStored = store.contains(kGroup + QStringLiteral("FormLeft"));
  settings.MinimizeToTray = readBool(store, QStringLiteral("MinimizeToTray"), false);
  settings.RunOnStartup = readBool(store, QStringLiteral("RunOnStartup"), false);
  settings.CheckForUpdates = readBool(store, QStringLiteral("CheckForUpdates"), true);
  const int period = readInt(store, QStringLiteral("ctCheckPeriodNumber"), 30);
  // An out-of-range period is pulled to the nearest limit; only an unreadable one gets 30 days.
  settings.ctCheckPeriodNumber = std::clamp(period, kMinimumCheckPeriod, kMaximumCheckPeriod);
  const QDate checked = parseCheckDate(readText(store, QStringLiteral("LastChecked"), QString()));
  if (checked.isValid()) settings.LastChecked = checked;
  const QString current = withSlash(programFolder);
  settings.ProgramFolder = readText(store, QStringLiteral("ProgramFolder"), current);
  settings.DatabaseFolder = withSlash(readText(store, QStringLiteral("DatabaseFolder"), QString()));
  // The saved database folder is kept only when it was saved from this same program folder. After
  // a move, or when none was saved, the default for the current folder is used.
  if (settings.DatabaseFolder.isEmpty() || withSlash(settings.ProgramFolder) != current) {
    settings.DatabaseFolder = defaultDatabaseFolder(current);
  }
  settings.ProgramFolder = current;
  return settings;
}

void SaveControlSettings(const ControlSettings& settings, const QString& programFolder) {
  QSettings store(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  auto text = [&store](const char* name, const QString& value) { store.setValue(kGroup + QLatin1String(name), value); };
  // Flags are saved as "1" or "0", which readBool parses as numbers.
  auto flag = [&text](const char* name, bool value) { text(name, value ? QStringLiteral("1") : QStringLiteral("0")); };
  text("FormLeft", QString::number(settings.FormLeft));
  text("FormTop", QString::number(settings.FormTop));
  flag("MinimizeToTray", settings.MinimizeToTray);
  flag("RunOnStartup", settings.RunOnStartup);
  flag("CheckForUpdates", settings.CheckForUpdates);
  text("ctCheckPeriodNumber", QString::number(settings.ctCheckPeriodNumber));
  text("LastChecked", settings.LastChecked.toString(Qt::ISODate));
  text("DatabaseFolder", settings.DatabaseFolder);
  text("ProgramFolder", withSlash(programFolder));
  // sync writes now, so a failure shows in status() and can be reported instead of being lost.
  store.sync();
  if (store.status() != QSettings::NoError) {
    throw Error(QStringLiteral("Nastavení ovládacího panelu se nepodařilo uložit do souboru „%1“.").arg(store.fileName()));
  }
}

bool UpdateReminderDue(const ControlSettings& settings, const QDate& today) {
  if (!settings.CheckForUpdates) return false;
  // abs makes a future check date count too: LastChecked ten days after today with a period of 7
  // makes the reminder due.
  return std::abs(settings.LastChecked.daysTo(today)) >= settings.ctCheckPeriodNumber;
}

}  // namespace tarv
