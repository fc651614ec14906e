/*
 * Builds the control panel's main window and runs its start-up in a fixed order: widgets and tray,
 * recovery of an interrupted update, then settings, fonts and profiles. Any start-up work (an
 * empty-list refresh or the update reminder) is deferred to InitTimer, which waits until the
 * window is visible. The file also handles tray minimising, bringing the window back, and closing,
 * where the settings are saved and the application quits.
 */
#include "control/forms/FormControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "common/Error.h"
#include "control/forms/ControlIcons.h"
#include "control/core/update/UpdateInstaller.h"
#include "control/forms/UpdatePage.h"
#include "dictionary/forms/AboutBox.h"
#include "profiles/FontStore.h"

namespace tarv {

namespace {

QString runningProgramFolder() {
  // The folder always ends in "/", so names appended to it form a path directly.
  return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
}

}  // namespace

TFormControl::TFormControl(QWidget* parent) : QMainWindow(parent), programFolder_(runningProgramFolder()) {
  setObjectName(QStringLiteral("FormControl"));
  // Qt adds the application's display name to titles that do not end with it: the caption is both.
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarvelo 7 - Ovládací panel"));
  setWindowTitle(QStringLiteral("Tarvelo 7 - Ovládací panel"));
  setWindowIcon(icons::controlPanelIcon());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  InitTimer = new QTimer(this);
  InitTimer->setObjectName(QStringLiteral("InitTimer"));
  InitTimer->setSingleShot(true);
  // A single 100 ms shot that InitTimerTimer re-arms until the window is visible.
  InitTimer->setInterval(100);
  connect(InitTimer, &QTimer::timeout, this, &TFormControl::InitTimerTimer);

  buildWindow();
  buildTray();
  // An update killed half-way is finished or undone before anything else looks at the programs.
  try {
    // Update is created in buildWindow, so this call must follow it. A failed recovery does not
    // stop the panel from starting.
    update::RecoverInterruptedUpdate(Update->installationFolder());
  } catch (const Error&) {
  }
  LoadControlSettings();
  const FontStore fonts = readFontStore();
  captionColor_ = fonts.captionColor;
  dataColor_ = fonts.dataColor;
  ctSampleCaptionFont->setFont(fonts.captionFont);
  ctSampleDataFont->setFont(fonts.dataFont);
  showSampleFonts();
  setFont(fonts.captionFont);
  LoadProfiles();
  // Checkbox handlers only run on clicks, so they are called once here to apply the loaded
  // settings.
  ctRunOnStartupClick();
  ctMinimizeClick();
  // The same test as runUpdateReminder's, so the timer only runs when there is something to ask.
  if (DictListView->count() == 0 ||
      (Update->canUpdate() && UpdateReminderDue(currentSettings(), QDate::currentDate()))) {
    InitTimer->start();
  }
}

TFormControl::~TFormControl() = default;

void TFormControl::buildWindow() {
  auto* central = new QWidget(this);
  PageControl = new QTabWidget(central);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  TabDictionaries = buildProfilePage();
  Update = new UpdatePage(this);
  // The update page is both the widget shown in the tab and the object that handles updates.
  TabUpdate = Update;
  TabSettings = buildSettingsPage();
  PageControl->addTab(TabDictionaries, icons::pageIcon(0), QStringLiteral("Slovníky"));
  PageControl->addTab(TabUpdate, icons::pageIcon(1), QStringLiteral("Aktualizace"));
  PageControl->addTab(TabSettings, icons::pageIcon(2), QStringLiteral("Nastavení"));

  Help = new QAction(QStringLiteral("Nápověda"), this);
  Help->setObjectName(QStringLiteral("Help"));
  Help->setShortcut(QKeySequence::HelpContents);
  connect(Help, &QAction::triggered, this, &TFormControl::HelpExecute);
  addAction(Help);
  // The help pages are not part of this build yet: the button stays, disabled, until they are.
  Help->setEnabled(false);

  HelpButton = new QPushButton(QStringLiteral("Nápověda"), central);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setEnabled(Help->isEnabled());
  connect(HelpButton, &QPushButton::clicked, Help, &QAction::trigger);
  // The button follows the action's enabled state whenever that state changes.
  connect(Help, &QAction::changed, HelpButton, [this] { HelpButton->setEnabled(Help->isEnabled()); });
  Button4 = new QPushButton(QStringLiteral("O aplikaci..."), central);
  Button4->setObjectName(QStringLiteral("Button4"));
  connect(Button4, &QPushButton::clicked, this, &TFormControl::Button4Click);
  Button7 = new QPushButton(QStringLiteral("Zavřít"), central);
  Button7->setObjectName(QStringLiteral("Button7"));
  Button7->setToolTip(QStringLiteral("Uložit nastavení a ukončit aplikaci"));
  connect(Button7, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(HelpButton);
  buttons->addStretch(1);
  buttons->addWidget(Button4);
  buttons->addWidget(Button7);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);
  setCentralWidget(central);
  resize(497, 389);
}

void TFormControl::showAtStart() {
  const bool toTray = ctMinimize->isChecked() && QSystemTrayIcon::isSystemTrayAvailable() &&
                      !InitTimer->isActive();
  if (toTray) {
    TrayIcon->show();
    return;
  }
  show();
}

void TFormControl::bringToFront() {
  TrayIcon->hide();
  // showNormal also restores a minimised window before it is raised.
  showNormal();
  raise();
  activateWindow();
}

void TFormControl::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  DictListView->setFocus();
}

// startupWorkDone_ makes the work run at most once, even if the timer fires again.
void TFormControl::InitTimerTimer() {
  InitTimer->stop();
  if (startupWorkDone_) return;
  // The questions of the start-up work wait for the window, so they never come without it.
  if (!isVisible()) {
    InitTimer->start();
    return;
  }
  startupWorkDone_ = true;
  if (DictListView->count() == 0) {
    QMessageBox::information(this, QStringLiteral("Inicializace slovníkových databází"),
                             QStringLiteral("Seznam slovníků je prázdný. Je nutno jej obnovit!"));
    // The user has already been told, so the refresh is called with its default ask and asks once
    // more before erasing.
    RefreshProfiles();
  }
  runUpdateReminder(QDate::currentDate());
}

void TFormControl::runUpdateReminder(const QDate& today) {
  if (DictListView->count() == 0 || !Update->canUpdate()) return;
  // The reminder is checked again here because the date passed in may differ from the one the
  // constructor tested.
  if (!UpdateReminderDue(currentSettings(), today)) return;
  const auto answer = QMessageBox::question(
      this, QStringLiteral("Periodická kontrola update"),
      QStringLiteral("Je možné, že je k dispozici aktualizace programu Tarvelo, přejete si spustit kontrolu?"));
  if (answer != QMessageBox::Yes) return;
  PageControl->setCurrentWidget(TabUpdate);
  Update->UpdateButtonClick();
  // The date is recorded only after the user accepts; declining leaves the reminder due.
  setLastChecked(today);
}

void TFormControl::setLastChecked(const QDate& date) {
  lastChecked_ = date;
  // Day and month are written without leading zeros, separated by ". ".
  ctLastChecked->setText(date.toString(QStringLiteral("d. M. yyyy")));
}

void TFormControl::HelpExecute() {}

void TFormControl::Button4Click() { showAboutBox(this); }

void TFormControl::closeEvent(QCloseEvent* event) {
  // The update page's connection timer is stopped before the settings are written.
  Update->stopConnectionTimer();
  SaveControlSettings();
  TrayIcon->hide();
  event->accept();
  // Quitting explicitly ends the application even if the tray icon would otherwise keep it alive.
  QCoreApplication::quit();
}

void TFormControl::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
  // Minimise to the tray only where there is one; elsewhere the window would be lost.
  if (!ctMinimize->isChecked() || !QSystemTrayIcon::isSystemTrayAvailable()) return;
  // Deferring to the event loop lets the minimise state change finish before the window is hidden.
  QTimer::singleShot(0, this, [this] {
    hide();
    TrayIcon->show();
    TrayIconMinimize();
  });
}

// Saves the settings, including the window position, each time the panel goes to the tray.
void TFormControl::TrayIconMinimize() { SaveControlSettings(); }

void TFormControl::TrayIconDblClick() { bringToFront(); }

}  // namespace tarv
