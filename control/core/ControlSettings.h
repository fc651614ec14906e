#pragma once
// The control panel's own settings, group "Control" of the application's settings: window position,
// tray and session start, the update reminder and the folders. Every value is text, read with its default.
//
// LastChecked is written as an ISO date ("2026-12-12"); a date in the old short form ("12.12.2026") is
// still read. A text that is no date gives 1 January 2004, so the reminder is due at once.
#include <QDate>
#include <QString>

namespace tarv {

struct ControlSettings {
  int FormLeft = 0;
  int FormTop = 0;
  // Whether a position was stored; at the first start the window manager places the window, so its
  // title bar is never pushed off the screen.
  bool PositionStored = false;
  bool MinimizeToTray = false;
  bool RunOnStartup = false;
  bool CheckForUpdates = true;
  int ctCheckPeriodNumber = 30;  // days, 7 to 360
  QDate LastChecked = QDate(2004, 1, 1);
  QString DatabaseFolder;
  QString ProgramFolder;  // the program's folder, with a trailing "/", when the settings were saved
};

constexpr int kMinimumCheckPeriod = 7;
constexpr int kMaximumCheckPeriod = 360;

// The folder a refresh searches when none is set: the installed data folder "../share/tarvelo/Data" of
// the program's folder when it exists, otherwise the program's folder followed by "Data".
QString defaultDatabaseFolder(const QString& programFolder);

// `programFolder` is where the running program lies (with a trailing "/"). When the stored program
// folder differs from it, the installation was moved and the database folder returns to its default.
ControlSettings LoadControlSettings(const QString& programFolder);
// Error when the settings file cannot be written.
void SaveControlSettings(const ControlSettings& settings, const QString& programFolder);

// ISO first, then the short forms the settings may hold from before; an invalid QDate when none fits.
QDate parseCheckDate(const QString& text);

// Whether the reminder asks today: the setting is on and the whole number of days between today and the
// last check, either way round, reaches the period.
bool UpdateReminderDue(const ControlSettings& settings, const QDate& today);

}  // namespace tarv
