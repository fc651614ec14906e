// The control panel's window over real settings, real database files and real programs: the first start
// with an empty list refreshes from the database folder; rows, tray menu and settings stay in step through
// rename and removal; the panel starts a real tarv7 with the path and a name holding spaces and a double
// quote as two whole arguments; desktop shortcut, session start entry and the font store are written.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>

#include "control/core/Autostart.h"
#include "control/forms/UpdatePage.h"
#include "dictionary/core/registry/DatabaseRegistration.h"
#include "control/forms/FormControl.h"
#include "profiles/FontStore.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfileStore.h"
#include "tests/control/ChildProcesses.h"
#include "tests/control/ControlFixture.h"

namespace tarv {
namespace {

// Writes the panel's settings so that a TFormControl built afterwards finds this database folder
// and the test executable's own directory, with a trailing slash, as its program folder. The sync
// flushes the values before the form opens its own QSettings.
void setDatabaseFolder(const QString& folder) {
  QSettings store(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  store.setValue(QStringLiteral("Control/DatabaseFolder"), folder);
  store.setValue(QStringLiteral("Control/ProgramFolder"), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
  // Updates come from a port where nothing listens: the tests never reach out to the network.
  store.setValue(QStringLiteral("Control/UpdateAddress"), QStringLiteral("https://127.0.0.1:1/u/manifest.json"));
  store.sync();
}

// Collects the row captions in row order, so that comparing the result also checks the sorting.
QStringList rowTexts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
  return texts;
}

// Keeps only the tray actions whose tooltip begins with '/', as a file path would, which leaves
// out separators and fixed commands. The result can then be compared with rowTexts to show that
// the tray lists the same dictionaries in the same order.
QStringList trayTexts(const TFormControl& form) {
  QStringList texts;
  for (const QAction* action : form.TrayMenu->actions()) {
    if (!action->isSeparator() && !action->toolTip().isEmpty() && action->toolTip().startsWith(QLatin1Char('/'))) {
      texts.append(action->text());
    }
  }
  return texts;
}

// Three files are made: one in a subfolder, one with an upper-case extension, and one of version
// "6.0". Only the first two are expected as rows. So the refresh searches subfolders, matches the
// extension regardless of case, and turns the old one away with a message.
TEST(FormControl, FirstStartRefreshesFromTheDatabaseFolder) {
  test::clearSettings();
  test::ScratchDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("sub"));
  test::dictionaryFile(dir, QStringLiteral("sub/de.di7"), QStringLiteral("Německo-český"), 1);
  test::dictionaryFile(dir, QStringLiteral("en.DI7"), QStringLiteral("Anglicko-český"), 0);
  test::dictionaryFile(dir, QStringLiteral("old.di7"), QStringLiteral("Starý"), 0, QStringLiteral("6.0"));
  setDatabaseFolder(dir.path());

  // Every message box is answered Yes, and its text is recorded in order. Accepting the empty-list
  // box and then the clearing box lets the refresh go ahead.
  test::BoxAnswerer answerer(QMessageBox::Yes);
  TFormControl form;
  EXPECT_TRUE(form.InitTimer->isActive());
  form.showAtStart();
  // The refresh runs from the event loop after showAtStart, hence the wait; a count of 2 already
  // leaves out old.di7.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.DictListView->count() == 2; }, 15000));
  EXPECT_EQ(answerer.texts.value(0), QStringLiteral("Seznam slovníků je prázdný. Je nutno jej obnovit!"));
  EXPECT_TRUE(answerer.texts.value(1).startsWith(QStringLiteral("Původní seznam slovníků bude vymazán")));
  EXPECT_EQ(answerer.texts.value(2), QStringLiteral("Nesprávná verze databáze!"));  // old.di7
  // Rows are sorted by caption, not by where the file lies: the subfolder's database comes second.
  EXPECT_EQ(rowTexts(form.DictListView), (QStringList{QStringLiteral("Anglicko-český"), QStringLiteral("Německo-český")}));
  EXPECT_EQ(trayTexts(form), rowTexts(form.DictListView));
  // The two entries are in the settings too, not only in the widget.
  EXPECT_EQ(LoadProfileEntries().size(), 2);
}

// A rename writes to the database's own profile store at once, and a removal clears it, while the
// rows and the tray follow both.
TEST(FormControl, RenameAndRemoveKeepRowsTrayAndSettingsInStep) {
  test::clearSettings();
  test::ScratchDir dir;
  const QString a = test::dictionaryFile(dir, QStringLiteral("a.di7"), QStringLiteral("Anglicko-český"), 0);
  const QString f = test::dictionaryFile(dir, QStringLiteral("f.di7"), QStringLiteral("Francouzsko-český"), 2);
  setDatabaseFolder(dir.path());
  test::BoxAnswerer answerer(QMessageBox::Yes);
  TFormControl form;
  // With no current row, RunTarvelo stays disabled; selecting a row enables it.
  EXPECT_FALSE(form.RunTarvelo->isEnabled());
  EXPECT_TRUE(form.AddDatabase(a));
  EXPECT_TRUE(form.AddDatabase(f));
  // Adding a path that is already registered returns false and tells the user so, with the add
  // caption.
  EXPECT_FALSE(form.AddDatabase(a));
  EXPECT_EQ(answerer.texts.last(), QStringLiteral("Tato databáze již je zaevidována!"));
  EXPECT_EQ(answerer.captions.last(), QStringLiteral("Přidat"));

  QListWidgetItem* french = form.DictListView->findItems(QStringLiteral("Francouzsko-český"), Qt::MatchExactly).value(0);
  ASSERT_TRUE(french);
  // The new caption starts with "Aaa", so the re-sorted list moves the row from second to first.
  french->setText(QStringLiteral("Aaa francouzština"));
  EXPECT_EQ(ProfileStore(f).readText(QStringLiteral("NewName")), QStringLiteral("Aaa francouzština"));
  EXPECT_EQ(rowTexts(form.DictListView).first(), QStringLiteral("Aaa francouzština"));  // sorted by caption
  EXPECT_EQ(trayTexts(form), rowTexts(form.DictListView));
  // An empty caption is refused, and the row falls back to the database's own name rather than to
  // the previous rename.
  french->setText(QString());
  EXPECT_EQ(french->text(), QStringLiteral("Francouzsko-český"));

  form.DictListView->setCurrentItem(french);
  EXPECT_TRUE(form.RunTarvelo->isEnabled());
  // Deleting drops the row and its tray action and clears DataSource from the database's profile
  // store.
  form.DeleteProfile->trigger();
  EXPECT_EQ(rowTexts(form.DictListView), QStringList{QStringLiteral("Anglicko-český")});
  EXPECT_EQ(trayTexts(form), rowTexts(form.DictListView));
  EXPECT_FALSE(ProfileStore(f).contains(QStringLiteral("DataSource")));

  // The next start lists what the settings hold.
  TFormControl again;
  // A fresh form, built without showAtStart, reads the list straight from the settings.
  EXPECT_EQ(rowTexts(again.DictListView), QStringList{QStringLiteral("Anglicko-český")});
}

TEST(FormControl, StartsARealDictionaryWithTheNameWhole) {
  test::clearSettings();
  test::ScratchDir dir;
  const QString path = test::dictionaryFile(dir, QStringLiteral("en cs.di7"), QStringLiteral("Anglicko-český"), 0);
  setDatabaseFolder(dir.path());
  test::BoxAnswerer answerer(QMessageBox::Yes);
  TFormControl form;
  // Points the panel at the folder of the built tarv7, so that RunTarvelo starts that binary.
  form.setProgramFolder(QFileInfo(QStringLiteral(TARV7_PROGRAM)).absolutePath());
  ASSERT_TRUE(form.AddDatabase(path));
  QListWidgetItem* row = form.DictListView->item(0);
  // The double quote and the two adjacent spaces would both be changed by any word splitting or
  // quote stripping, so the argument check below catches either.
  const QString name = QStringLiteral("Můj \"velký\" slovník  s mezerami");
  row->setText(name);
  form.DictListView->setCurrentItem(row);

  // Pids running before the trigger are noted, so the child is the one pid not in this list even
  // when other tarv7 instances are running.
  const QList<qint64> before = test::processesOf(QStringLiteral(TARV7_PROGRAM));
  form.RunTarvelo->trigger();
  qint64 child = 0;
  ASSERT_TRUE(test::waitFor([&] {
    for (qint64 pid : test::processesOf(QStringLiteral(TARV7_PROGRAM))) {
      if (!before.contains(pid)) child = pid;
    }
    return child != 0;
  }));
  // mid(1) skips argv[0]; the path and the name must arrive as exactly two arguments.
  EXPECT_EQ(test::processArguments(child).mid(1), (QStringList{path, name}));
  ::kill(static_cast<pid_t>(child), SIGTERM);
  // The child is waited for, so that it does not outlive the test.
  EXPECT_TRUE(test::waitFor([&] { return !test::processesOf(QStringLiteral(TARV7_PROGRAM)).contains(child); }));

  // The desktop shortcut carries the same two arguments.
  form.CreateShortCut->trigger();
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  QFile link(QDir(desktop).filePath(name + QStringLiteral(".desktop")));
  ASSERT_TRUE(link.open(QIODevice::ReadOnly)) << link.fileName().toStdString();
  const QString entry = QString::fromUtf8(link.readAll());
  // In the entry's Exec line the whole name sits in double quotes, and each inner quote appears as
  // two backslashes and a quote: one escape for the quoted argument, one for the desktop entry
  // string.
  EXPECT_TRUE(entry.contains(QStringLiteral("\"Můj \\\\\"velký\\\\\" slovník  s mezerami\""))) << entry.toStdString();
  // Neither the launch nor the shortcut raised a message box.
  EXPECT_TRUE(answerer.texts.isEmpty()) << answerer.texts.join(QLatin1Char('|')).toStdString();
}

TEST(FormControl, SessionStartFontsAndSettingsAreWritten) {
  test::clearSettings();
  test::ScratchDir dir;
  test::dictionaryFile(dir, QStringLiteral("a.di7"), QStringLiteral("A"), 0);
  setDatabaseFolder(dir.path());
  // The entry is removed first, so its existence after the click proves that the click wrote it.
  QFile::remove(autostartEntryPath());
  test::BoxAnswerer answerer(QMessageBox::Yes);
  {
    TFormControl form;
    // The first click writes the entry, the second removes it, and the third turns it on again, so
    // the reopened form must show it checked and the file present.
    form.ctRunOnStartup->click();
    ASSERT_TRUE(QFile::exists(autostartEntryPath()));
    QFile entry(autostartEntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=") + QDir(form.programFolder()).filePath(QStringLiteral("tarvctl7"))));
    form.ctRunOnStartup->click();
    EXPECT_FALSE(QFile::exists(autostartEntryPath()));
    form.ctRunOnStartup->click();

    QFont data(QStringLiteral("DejaVu Serif"), 13);
    form.setDataFont(data, QColor(0x20, 0x40, 0x80));
    form.ctCheckPeriodNumber->setValue(45);
    form.ctMinimize->click();
    form.setLastChecked(QDate(2026, 1, 2));
    // Closing saves the settings, and the end of the block destroys the form before the stores are
    // read below.
    form.close();
  }
  const FontStore fonts = readFontStore();
  EXPECT_EQ(fonts.dataFont.family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(fonts.dataColor, QColor(0x20, 0x40, 0x80));
  // Only the data font and colour were set, so the caption colour reads back invalid.
  EXPECT_FALSE(fonts.captionColor.isValid());
  TFormControl again;
  EXPECT_TRUE(again.ctRunOnStartup->isChecked());
  EXPECT_TRUE(QFile::exists(autostartEntryPath()));
  EXPECT_TRUE(again.ctMinimize->isChecked());
  EXPECT_EQ(again.ctCheckPeriodNumber->value(), 45);
  EXPECT_EQ(again.lastChecked(), QDate(2026, 1, 2));
  // The folder comes back with a trailing slash added.
  EXPECT_EQ(again.ctDatabaseFolder->text(), dir.path() + QLatin1Char('/'));
}

// Minimise-to-tray asks to start hidden; where the desktop has no tray (as here, offscreen) the window
// shows, or the panel could never be found again.
TEST(FormControl, StartsShownWhereThereIsNoTray) {
  test::clearSettings();
  test::ScratchDir dir;
  const QString path = test::dictionaryFile(dir, QStringLiteral("a.di7"), QStringLiteral("A"), 0);
  setDatabaseFolder(dir.path());
  ASSERT_TRUE(tarv::AddDatabase(path));
  {
    QSettings store(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
    store.setValue(QStringLiteral("Control/MinimizeToTray"), QStringLiteral("1"));
    store.setValue(QStringLiteral("Control/CheckForUpdates"), QStringLiteral("0"));
    store.sync();
  }
  // The offscreen platform has no tray; the expectations below rely on that.
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  TFormControl form;
  EXPECT_FALSE(form.InitTimer->isActive());
  form.showAtStart();
  EXPECT_TRUE(form.isVisible());
  form.showMinimized();
  QCoreApplication::processEvents();
  // Minimising must not send the window to a tray that cannot be shown.
  EXPECT_FALSE(form.TrayIcon->isVisible());
}

TEST(FormControl, ReminderAtStartAsksAndOnlyYesChangesTheDate) {
  // Each answer gets its own settings and folder, so the No round leaves nothing behind for the
  // Yes round.
  for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
    test::clearSettings();
    test::ScratchDir dir;
    const QString path = test::dictionaryFile(dir, QStringLiteral("a.di7"), QStringLiteral("A"), 0);
    setDatabaseFolder(dir.path());
    ASSERT_TRUE(tarv::AddDatabase(path));
    test::BoxAnswerer answerer(answer);
    TFormControl form;
    ASSERT_TRUE(form.InitTimer->isActive());  // LastChecked is 1 January 2004 at a first start
    form.showAtStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.texts.isEmpty(); }, 10000));
    EXPECT_EQ(answerer.texts.value(0),
              QStringLiteral("Je možné, že je k dispozici aktualizace programu Tarvelo, přejete si spustit kontrolu?"));
    if (answer == QMessageBox::No) {
      // No leaves the stored last-check date as it was.
      EXPECT_EQ(form.lastChecked(), QDate(2004, 1, 1));
      continue;
    }
    // Yes switches to the update tab, records today as the last check and runs a check against the
    // port where nothing listens. Its result is final once UpdateButton is enabled again.
    EXPECT_EQ(form.PageControl->currentWidget(), form.TabUpdate);
    EXPECT_EQ(form.lastChecked(), QDate::currentDate());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Update->UpdateButton->isEnabled(); }, 20000));
    EXPECT_TRUE(form.Update->ResultMemo->toPlainText().contains(QStringLiteral("server odmítl spojení")))
        << form.Update->ResultMemo->toPlainText().toStdString();
  }
}

}  // namespace
}  // namespace tarv
