#pragma once
// The control panel's window: the pages "Slovníky" (profiles), "Aktualizace" (update) and "Nastavení",
// and under them "Nápověda", "O aplikaci..." and "Zavřít".
//
// Start-up: the constructor loads the settings and the profiles; when the list is empty or the update
// reminder is due, InitTimer runs once the window is visible (empty-list message and refresh, then the
// reminder). Otherwise, with minimize-to-tray on and a tray present, the panel starts in the tray. Every
// close saves the settings. The profile rows, the tray menu and the settings file are kept in step by each
// operation; the settings file is the only store.
//
// Message boxes and file dialogs are shown only by the handlers; the work itself lies in the widget-free
// registration, settings, launcher and autostart routines, so that the same flows run in the tests.
#include <QDate>
#include <QFont>
#include <QMainWindow>

#include "control/core/ControlSettings.h"
#include "profiles/ProfileList.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;

namespace tarv {

class UpdatePage;

class TFormControl : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFormControl(QWidget* parent = nullptr);
  ~TFormControl() override;

  // Shows the window, or leaves the panel in the tray when the start wants that.
  void showAtStart();
  // A second start asked for the panel: show it in front.
  void bringToFront();

  // Profile page.
  void LoadProfiles();
  // Checks and registers one file; a message box for each refusal. Returns whether a row was added.
  bool AddDatabase(const QString& path);
  void AddProfileItem(const QString& path, const QString& displayName, int combination);
  void RebuildTrayMenu();
  // Asks first; `ask` false is for callers that already asked.
  void RefreshProfiles(bool ask = true);
  void RunProfile(const QString& path, const QString& displayName);

  void LoadControlSettings();
  void SaveControlSettings();
  // The settings as the window shows them now.
  ControlSettings currentSettings() const;

  // The folder of the programs, where tarv7 lies (the running program's folder unless a test says otherwise).
  QString programFolder() const { return programFolder_; }
  void setProgramFolder(const QString& folder) { programFolder_ = folder; }
  // The update reminder of the start-up work, with `today`.
  void runUpdateReminder(const QDate& today);

  // Widgets and actions by their names, for the handlers and the tests.
  QTabWidget* PageControl = nullptr;
  QWidget* TabDictionaries = nullptr;
  QWidget* TabUpdate = nullptr;
  QWidget* TabSettings = nullptr;
  QListWidget* DictListView = nullptr;
  QMenu* DictPopupMenu = nullptr;
  QAction* Default = nullptr;
  QAction* AddProfile = nullptr;
  QAction* DeleteProfile = nullptr;
  QAction* Properties = nullptr;
  QAction* CreateShortCut = nullptr;
  QAction* RunTarvelo = nullptr;
  QAction* Help = nullptr;
  QCheckBox* ctMinimize = nullptr;
  QCheckBox* ctRunOnStartup = nullptr;
  QCheckBox* ctCheckForUpdates = nullptr;
  QSpinBox* ctCheckPeriodNumber = nullptr;
  QLabel* ctLastChecked = nullptr;
  QPushButton* ctSampleCaptionFont = nullptr;
  QPushButton* ctSampleDataFont = nullptr;
  QLineEdit* ctDatabaseFolder = nullptr;
  QPushButton* ctChangeFolderButton = nullptr;
  QPushButton* HelpButton = nullptr;
  QPushButton* Button4 = nullptr;  // "O aplikaci..."
  QPushButton* Button7 = nullptr;  // "Zavřít"
  QTimer* InitTimer = nullptr;
  QSystemTrayIcon* TrayIcon = nullptr;
  QMenu* TrayMenu = nullptr;
  UpdatePage* Update = nullptr;

  QDate lastChecked() const { return lastChecked_; }
  void setLastChecked(const QDate& date);
  // Picks the font as the font dialog's OK would and saves the font store (with its colour).
  void setCaptionFont(const QFont& font, const QColor& color);
  void setDataFont(const QFont& font, const QColor& color);
  void setDatabaseFolder(const QString& folder);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildWindow();
  QWidget* buildProfilePage();
  QWidget* buildSettingsPage();
  void buildTray();
  void updateRowActions();
  QListWidgetItem* selectedRow() const;

  void InitTimerTimer();
  void AddProfileExecute();
  void DeleteProfileExecute();
  void PropertiesExecute();
  void CreateShortCutExecute();
  void RunTarveloExecute();
  void HelpExecute();
  void DictListViewEdited(QListWidgetItem* item);
  void ctMinimizeClick();
  void ctRunOnStartupClick();
  void ctSampleCaptionFontClick();
  void ctSampleDataFontClick();
  void ctChangeFolderButtonClick();
  void Button4Click();
  void TrayIconMinimize();
  void TrayIconDblClick();
  void showSampleFonts();

  QString programFolder_;
  QDate lastChecked_;
  QColor captionColor_;
  QColor dataColor_;
  bool startupWorkDone_ = false;
  bool renaming_ = false;
};

}  // namespace tarv
