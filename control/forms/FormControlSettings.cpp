// The page "Nastavení" and the panel's own settings: tray, session start, the update reminder, the two
// fonts of the font store and the folder a refresh searches.
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include "common/Error.h"
#include "control/core/Autostart.h"
#include "control/forms/FormControl.h"
#include "profiles/FontStore.h"

namespace tarv {

// The checkboxes are wired to clicked, which user clicks emit but setChecked does not. That is why
// loading settings does not run the handlers, and the constructor calls them itself.
QWidget* TFormControl::buildSettingsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSettings"));

  auto* panelGroup = new QGroupBox(QStringLiteral("Ovládací panel"), page);
  ctMinimize = new QCheckBox(QStringLiteral("Minimalizovat do systémové lišty"), panelGroup);
  ctMinimize->setObjectName(QStringLiteral("ctMinimize"));
  ctRunOnStartup = new QCheckBox(QStringLiteral("Spouštět automaticky po přihlášení"), panelGroup);
  ctRunOnStartup->setObjectName(QStringLiteral("ctRunOnStartup"));
  connect(ctMinimize, &QCheckBox::clicked, this, &TFormControl::ctMinimizeClick);
  connect(ctRunOnStartup, &QCheckBox::clicked, this, &TFormControl::ctRunOnStartupClick);
  auto* panelLayout = new QVBoxLayout(panelGroup);
  panelLayout->addWidget(ctMinimize);
  panelLayout->addWidget(ctRunOnStartup);

  auto* updateGroup = new QGroupBox(QStringLiteral("Aktualizace"), page);
  ctCheckForUpdates = new QCheckBox(QStringLiteral("Periodicky připomínat jednou za"), updateGroup);
  ctCheckForUpdates->setObjectName(QStringLiteral("ctCheckForUpdates"));
  ctCheckPeriodNumber = new QSpinBox(updateGroup);
  ctCheckPeriodNumber->setObjectName(QStringLiteral("ctCheckPeriodNumber"));
  // The spin box clamps any value set on it, including a loaded setting, to the allowed period
  // range.
  ctCheckPeriodNumber->setRange(kMinimumCheckPeriod, kMaximumCheckPeriod);
  ctCheckPeriodNumber->setGroupSeparatorShown(false);
  ctLastChecked = new QLabel(updateGroup);
  ctLastChecked->setObjectName(QStringLiteral("ctLastChecked"));
  auto* updateLayout = new QGridLayout(updateGroup);
  updateLayout->addWidget(ctCheckForUpdates, 0, 0);
  updateLayout->addWidget(ctCheckPeriodNumber, 0, 1);
  updateLayout->addWidget(new QLabel(QStringLiteral("dní"), updateGroup), 0, 2);
  updateLayout->setColumnStretch(3, 1);
  updateLayout->addWidget(new QLabel(QStringLiteral("Naposledy kontrolováno dne:"), updateGroup), 1, 0);
  // The date label spans columns 1 to 3, so a long date does not widen the spin box column.
  updateLayout->addWidget(ctLastChecked, 1, 1, 1, 3);

  auto* fontGroup = new QGroupBox(QStringLiteral("Písmo"), page);
  ctSampleCaptionFont = new QPushButton(QStringLiteral("Popisky"), fontGroup);
  ctSampleCaptionFont->setObjectName(QStringLiteral("ctSampleCaptionFont"));
  ctSampleCaptionFont->setToolTip(
      QStringLiteral("Změnit písmo pro formuláře (doporučuje se ponechat základní nastavení)"));
  ctSampleDataFont = new QPushButton(QStringLiteral("Data"), fontGroup);
  ctSampleDataFont->setObjectName(QStringLiteral("ctSampleDataFont"));
  ctSampleDataFont->setToolTip(QStringLiteral("Změnit písmo zobrazení výrazů v oknech slovníků"));
  connect(ctSampleCaptionFont, &QPushButton::clicked, this, &TFormControl::ctSampleCaptionFontClick);
  connect(ctSampleDataFont, &QPushButton::clicked, this, &TFormControl::ctSampleDataFontClick);
  auto* fontLayout = new QHBoxLayout(fontGroup);
  fontLayout->addWidget(ctSampleCaptionFont, 1);
  fontLayout->addWidget(ctSampleDataFont, 1);

  auto* folderGroup = new QGroupBox(QStringLiteral("Umístění slovníkových databází"), page);
  ctDatabaseFolder = new QLineEdit(folderGroup);
  ctDatabaseFolder->setObjectName(QStringLiteral("ctDatabaseFolder"));
  // The folder is changed only through the "Změnit" button, which always stores it with a trailing
  // "/".
  ctDatabaseFolder->setReadOnly(true);
  ctChangeFolderButton = new QPushButton(QStringLiteral("Změnit"), folderGroup);
  ctChangeFolderButton->setObjectName(QStringLiteral("ctChangeFolderButton"));
  ctChangeFolderButton->setToolTip(
      QStringLiteral("Změnit složku, ve které program hledá slovníkové databáze při spuštění funkce Obnovit"));
  connect(ctChangeFolderButton, &QPushButton::clicked, this, &TFormControl::ctChangeFolderButtonClick);
  auto* folderLayout = new QHBoxLayout(folderGroup);
  folderLayout->addWidget(ctDatabaseFolder, 1);
  folderLayout->addWidget(ctChangeFolderButton);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(panelGroup);
  layout->addWidget(updateGroup);
  layout->addWidget(fontGroup);
  layout->addWidget(folderGroup);
  layout->addStretch(1);
  return page;
}

void TFormControl::LoadControlSettings() {
  const ControlSettings settings = tarv::LoadControlSettings(programFolder_);
  // The window is moved only when a position was saved, so the first start keeps its default
  // placement.
  if (settings.PositionStored) move(settings.FormLeft, settings.FormTop);
  ctMinimize->setChecked(settings.MinimizeToTray);
  ctRunOnStartup->setChecked(settings.RunOnStartup);
  ctCheckForUpdates->setChecked(settings.CheckForUpdates);
  ctCheckPeriodNumber->setValue(settings.ctCheckPeriodNumber);
  setLastChecked(settings.LastChecked);
  ctDatabaseFolder->setText(settings.DatabaseFolder);
}

ControlSettings TFormControl::currentSettings() const {
  ControlSettings settings;
  // pos() is the window's frame position, the same value move() takes on load.
  settings.FormLeft = pos().x();
  settings.FormTop = pos().y();
  settings.MinimizeToTray = ctMinimize->isChecked();
  settings.RunOnStartup = ctRunOnStartup->isChecked();
  settings.CheckForUpdates = ctCheckForUpdates->isChecked();
  settings.ctCheckPeriodNumber = ctCheckPeriodNumber->value();
  settings.LastChecked = lastChecked_;
  settings.DatabaseFolder = ctDatabaseFolder->text();
  // The program folder is stored with the other settings, so the saved file records where the
  // programs lie.
  settings.ProgramFolder = programFolder_;
  return settings;
}

void TFormControl::SaveControlSettings() {
  try {
    // A failed save shows a message and goes no further, so closing and minimising still continue.
    tarv::SaveControlSettings(currentSettings(), programFolder_);
  } catch (const Error& error) {
    QMessageBox::critical(this, QStringLiteral("Uložit nastavení"), error.message());
  }
}

void TFormControl::ctMinimizeClick() {
  // Without a tray a minimised panel could not be found again: the window then stays a window.
  TrayIcon->setVisible(false);
}

void TFormControl::ctRunOnStartupClick() {
  try {
    // The autostart entry points to "tarvctl7" in the program folder. A failure shows a message
    // but leaves the checkbox as clicked.
    SetRunOnStartup(ctRunOnStartup->isChecked(), QDir(programFolder_).filePath(QStringLiteral("tarvctl7")));
  } catch (const Error& error) {
    QMessageBox::critical(this, QStringLiteral("Automatické spuštění"), error.message());
  }
}

void TFormControl::showSampleFonts() {
  for (auto [button, color] : {std::pair{ctSampleCaptionFont, captionColor_}, std::pair{ctSampleDataFont, dataColor_}}) {
    const QFont font = button->font();
    // A 10-point "Sans" caption font reads "Popisky: Sans, 10 b.". A font sized in pixels shows -1
    // here, because Qt reports pointSizeF as -1 for such fonts.
    button->setText(QStringLiteral("%1: %2, %3 b.")
                        .arg(button == ctSampleCaptionFont ? QStringLiteral("Popisky") : QStringLiteral("Data"),
                             font.family(), QString::number(font.pointSizeF())));
    QPalette palette = button->palette();
    // An invalid colour falls back to the default palette's button text colour.
    palette.setColor(QPalette::ButtonText, color.isValid() ? color : QPalette().color(QPalette::ButtonText));
    button->setPalette(palette);
  }
}

void TFormControl::setCaptionFont(const QFont& font, const QColor& color) {
  ctSampleCaptionFont->setFont(font);
  captionColor_ = color;
  // The caption font also becomes the window's font. The data font below changes only its sample
  // button.
  setFont(font);
  showSampleFonts();
  try {
    // Both fonts and both colours are written together, so changing one keeps the other as shown.
    writeFontStore({font, ctSampleDataFont->font(), captionColor_, dataColor_});
  } catch (const Error& error) {
    QMessageBox::critical(this, QStringLiteral("Písmo"), error.message());
  }
}

void TFormControl::setDataFont(const QFont& font, const QColor& color) {
  ctSampleDataFont->setFont(font);
  dataColor_ = color;
  showSampleFonts();
  try {
    writeFontStore({ctSampleCaptionFont->font(), font, captionColor_, dataColor_});
  } catch (const Error& error) {
    QMessageBox::critical(this, QStringLiteral("Písmo"), error.message());
  }
}

// Qt's font dialog has no colour, so the colour is asked right after the font; cancelling the colour
// keeps the one before.
static bool pickFont(QWidget* parent, const QString& title, QFont& font, QColor& color) {
  bool ok = false;
  const QFont picked = QFontDialog::getFont(&ok, font, parent, title);
  // Cancelling the font dialog returns false and leaves both font and colour unchanged.
  if (!ok) return false;
  font = picked;
  const QColor chosen = QColorDialog::getColor(color.isValid() ? color : QPalette().color(QPalette::Text), parent,
                                               QStringLiteral("Barva písma"));
  // Cancelling the colour dialog returns an invalid colour, so the font is still taken with the
  // previous colour.
  if (chosen.isValid()) color = chosen;
  return true;
}

void TFormControl::ctSampleCaptionFontClick() {
  QFont font = ctSampleCaptionFont->font();
  QColor color = captionColor_;
  if (pickFont(this, QStringLiteral("Písmo popisků"), font, color)) setCaptionFont(font, color);
}

void TFormControl::ctSampleDataFontClick() {
  QFont font = ctSampleDataFont->font();
  QColor color = dataColor_;
  if (pickFont(this, QStringLiteral("Písmo dat"), font, color)) setDataFont(font, color);
}

void TFormControl::setDatabaseFolder(const QString& folder) {
  QString text = folder;
  // "/data/dict" becomes "/data/dict/", while an empty folder stays empty.
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
  ctDatabaseFolder->setText(text);
}

void TFormControl::ctChangeFolderButtonClick() {
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Umístění slovníkových databází"),
                                                    ctDatabaseFolder->text(),
                                                    QStringLiteral("Soubory slovníků (*.di7)"));
  // The user picks a dictionary file, and its containing folder becomes the search folder.
  if (!file.isEmpty()) setDatabaseFolder(QFileInfo(file).absolutePath());
}

}  // namespace tarv
