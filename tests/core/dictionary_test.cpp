// The engine's start and database opening over real database files.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "dictionary/core/Dictionary.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using test::RecordingWindow;
using test::ScratchDir;

// The database is created by createDictionaryDatabase itself. Lang2ID is always 0, and
// AvailableDicts "0,1,4" is what the open test expects back as a bit mask. The name and date are
// checked after opening.
QString makeDatabase(const ScratchDir& dir, const QString& name, int lang1 = 1, int combination = 0) {
  DatabaseProperties properties;
  properties.Lang1ID = lang1;
  properties.Lang2ID = 0;
  properties.LangCombination = combination;
  properties.AvailableDicts = QStringLiteral("0,1,4");
  properties.Name = QStringLiteral("Anglicko-český slovník");
  properties.Date = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
  const QString path = dir.file(name);
  createDictionaryDatabase(path, properties);
  return path;
}

// SHA-256 of the whole file, compared before and after a failed open. A file that cannot be opened
// hashes as empty data.
QByteArray checksum(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Separators in the first argument become '#' to form the profile key, so "C:\Data\en.di7" gives
// "C:#Data#en.di7". No argument or an empty first argument gives "Default". A second argument
// becomes DisplayName.
TEST(ReadCommandLine, ProfileKeyFromPath) {
  struct Case {
    QStringList arguments;
    QString key;
    QString display;
  } cases[] = {
      {{"/home/jan/en.di7", "Anglický"}, "#home#jan#en.di7", "Anglický"},
      {{"C:\\Data\\en.di7"}, "C:#Data#en.di7", ""},
      {{}, "Default", ""},
      {{"", "x"}, "Default", "x"},
  };
  for (const Case& c : cases) {
    // A null window is enough here, since ReadCommandLine only fills ProfileKey and DisplayName.
    TDictionary engine(nullptr, c.arguments);
    engine.ReadCommandLine();
    EXPECT_EQ(engine.ProfileKey, c.key);
    EXPECT_EQ(engine.DisplayName, c.display);
  }
}

TEST(OpenProfileDatabase, OpensAndReadsProperties) {
  ScratchDir dir;
  const QString path = makeDatabase(dir, "en.di7");
  RecordingWindow window;
  TDictionary engine(&window, {path});
  engine.ReadCommandLine();
  engine.SetDataSource(path);
  engine.OpenProfileDatabase(false);

  ASSERT_TRUE(engine.IsConnected());
  EXPECT_TRUE(window.messages.isEmpty());
  EXPECT_EQ(window.status[0], QString());
  EXPECT_EQ(engine.OriginalDatabaseName, QStringLiteral("Anglicko-český slovník"));
  // The version and the history captions come from the opened file and its language IDs (1 and 0),
  // not from anything set by makeDatabase.
  EXPECT_EQ(engine.DatabaseVersion, QStringLiteral("7.0"));
  EXPECT_EQ(engine.DatabaseDate.date(), QDate(2026, 1, 2));
  // The stored list "0,1,4" turns into bits 0, 1 and 4: 1 + 2 + 16 = 19.
  EXPECT_EQ(engine.AvailableDicts, (1u | 1u << 1 | 1u << 4));
  EXPECT_EQ(window.historyCaption1, QStringLiteral("anglicky"));
  EXPECT_EQ(window.historyCaption2, QStringLiteral("česky"));
  EXPECT_TRUE(window.enabled["Start"]);
  EXPECT_TRUE(window.inputsEnabled);
  EXPECT_TRUE(window.buttonVisible[4]);
  // Button 2 is hidden because dictionary 2 is not in the list, yet it stays enabled. Visibility
  // follows availability, while enabling follows the connection.
  EXPECT_FALSE(window.buttonVisible[2]);
  EXPECT_TRUE(window.buttonEnabled[2]);
  EXPECT_FALSE(engine.IsWriteProtected());
}

// A missing file sets the status text and disables Start and the inputs, but DataSource keeps the
// requested path. SetConnected(true) then throws, because there is no file to connect to.
TEST(OpenProfileDatabase, MissingFileKeepsDataSource) {
  ScratchDir dir;
  RecordingWindow window;
  TDictionary engine(&window, {dir.file("none.di7")});
  engine.ReadCommandLine();
  engine.SetDataSource(dir.file("none.di7"));
  engine.OpenProfileDatabase(false);
  EXPECT_FALSE(engine.IsConnected());
  EXPECT_EQ(window.status[0], QStringLiteral("Soubor databáze neexistuje!"));
  EXPECT_EQ(engine.DataSource, dir.file("none.di7"));
  EXPECT_FALSE(window.enabled["Start"]);
  EXPECT_FALSE(window.inputsEnabled);
  EXPECT_THROW(engine.SetConnected(true), Error);
}

// Bad files give the program's message, leave the file untouched and restore the previous source.
TEST(OpenProfileDatabase, BadFilesAreReportedAndUntouched) {
  ScratchDir dir;
  const QString good = makeDatabase(dir, "good.di7");

  QFile garbage(dir.file("garbage.di7"));
  garbage.open(QIODevice::WriteOnly);
  garbage.write(QByteArray(4096, '\x5a'));
  garbage.close();

  QFile empty(dir.file("empty.di7"));
  empty.open(QIODevice::WriteOnly);
  empty.close();

  QFile::copy(good, dir.file("truncated.di7"));
  QFile truncated(dir.file("truncated.di7"));
  // Cutting the copy to a third keeps the header but loses pages. That is why the case below
  // accepts either message.
  truncated.resize(truncated.size() / 3);

  struct Case {
    QString file;
    QString messageStart;
  } cases[] = {
      {dir.file("garbage.di7"), QStringLiteral("Nastaly potíže s otevřením databáze: ")},
      {dir.file("empty.di7"), QStringLiteral("Databáze nemá očekávanou strukturu!")},
      {dir.file("truncated.di7"), QString()},  // either message, depending on where the cut falls
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const QByteArray before = checksum(c.file);
    RecordingWindow window;
    TDictionary engine(&window, {QStringLiteral("default")});
    engine.ReadCommandLine();
    // The engine is first connected to the good file, so the test can check that a failed choice
    // restores DataSource and OriginalDatabaseName.
    engine.SetDataSource(good);
    engine.OpenProfileDatabase(false);
    ASSERT_TRUE(engine.IsConnected());
    const QString keptName = engine.OriginalDatabaseName;

    // nextFile is what the recording window's file dialog returns when OpenProfileDatabase(true)
    // asks for a file.
    window.nextFile = c.file;
    engine.OpenProfileDatabase(true);
    EXPECT_FALSE(engine.IsConnected());
    // A failed open must raise exactly one message box, with the open caption and the error icon.
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_EQ(window.messages[0].caption, QStringLiteral("Otevřít"));
    EXPECT_EQ(window.messages[0].icon, MessageIcon::Error);
    if (c.messageStart.isEmpty()) {
      EXPECT_TRUE(window.messages[0].text.startsWith(QStringLiteral("Nastaly potíže")) ||
                  window.messages[0].text.startsWith(QStringLiteral("Databáze nemá")))
          << window.messages[0].text.toStdString();
    } else {
      EXPECT_TRUE(window.messages[0].text.startsWith(c.messageStart)) << window.messages[0].text.toStdString();
    }
    EXPECT_EQ(window.status[0], QStringLiteral("Nesprávná databáze!"));
    EXPECT_EQ(engine.DataSource, good);
    EXPECT_EQ(engine.OriginalDatabaseName, keptName);
    EXPECT_FALSE(window.enabled["Start"]);
    EXPECT_EQ(checksum(c.file), before);
  }
}

TEST(OpenProfileDatabase, FileDialogChoice) {
  ScratchDir dir;
  const QString first = makeDatabase(dir, "first.di7");
  const QString second = makeDatabase(dir, "second.di7", 2, 1);
  QFile::copy(second, dir.file("UPPER.DI7"));
  RecordingWindow window;
  TDictionary engine(&window, {QStringLiteral("default")});
  engine.ReadCommandLine();

  // No data source: the dialog starts in the program's folder.
  window.nextFile = first;
  engine.OpenProfileDatabase(true);
  // With no data source yet, the dialog starts in ProgramDir.
  EXPECT_EQ(window.fileDialogStart, engine.ProgramDir);
  EXPECT_TRUE(engine.IsConnected());
  // After a successful choice, NewName takes the database's own name and the window title shows
  // it.
  EXPECT_EQ(engine.NewName, engine.OriginalDatabaseName);
  EXPECT_EQ(window.title, engine.NewName);

  // An extension in capitals is not a dictionary file: the current one is reopened.
  window.nextFile = dir.file("UPPER.DI7");
  engine.OpenProfileDatabase(true);
  EXPECT_EQ(engine.DataSource, first);
  EXPECT_TRUE(engine.IsConnected());

  // A cancelled dialog reopens the current file too.
  window.nextFile.reset();
  engine.OpenProfileDatabase(true);
  EXPECT_EQ(engine.DataSource, first);
  EXPECT_TRUE(engine.IsConnected());

  window.nextFile = second;
  engine.OpenProfileDatabase(true);
  EXPECT_EQ(engine.DataSource, second);
  // The second database was created with Lang1ID 2 and combination 1, so these values show the
  // engine reread the properties of the new file.
  EXPECT_EQ(engine.Lang1ID, 2);
  EXPECT_EQ(engine.LangCombination, 1);
}

// Only the exact argument "default" shows FileOpen. "Default", which is also the key for a missing
// argument, and a path both hide it.
TEST(DatabaseActions, FileOpenOnlyForDefaultProfile) {
  struct Case {
    QString argument;
    bool fileOpen;
  } cases[] = {{"default", true}, {"Default", false}, {"/x/en.di7", false}};
  for (const Case& c : cases) {
    RecordingWindow window;
    TDictionary engine(&window, {c.argument});
    engine.ReadCommandLine();
    engine.SetDatabaseActionsEnabled(true);
    EXPECT_EQ(window.visible["FileOpen"], c.fileOpen);
    // SystemImport is shown only while FileOpen is shown and database actions are enabled.
    // Disabling the actions hides it and disables button 0.
    EXPECT_EQ(window.visible["SystemImport"], c.fileOpen);
    engine.SetDatabaseActionsEnabled(false);
    EXPECT_EQ(window.visible["FileOpen"], c.fileOpen);
    EXPECT_FALSE(window.visible["SystemImport"]);
    EXPECT_FALSE(window.buttonEnabled[0]);
  }
}

TEST(Title, DirectionTitlesAndDisplayName) {
  RecordingWindow window;
  TDictionary engine(&window, {QStringLiteral("/x/en.di7"), QStringLiteral("Můj slovník")});
  engine.ReadCommandLine();
  engine.SetLang1ID(1);
  engine.SetLang2ID(0);
  engine.SetLang1Title(QString());
  engine.SetLang2Title(QString());
  engine.NewName = QStringLiteral("Nový název");

  // With ChangeTitle on, the title is built from the direction and the language pair. Lang1 1 and
  // Lang2 0 give the English–Czech title.
  engine.SetChangeTitle(true);
  EXPECT_EQ(window.title, QStringLiteral("Anglicko-český"));
  // Direction 1 reverses the title, sets icon 1 and checks SetLanguage2 instead of SetLanguage1.
  // The window's result list is cleared at least once.
  engine.SetDirection(1);
  EXPECT_EQ(window.title, QStringLiteral("Česko-anglický"));
  EXPECT_EQ(window.icon, 1);
  EXPECT_TRUE(window.checked["SetLanguage2"]);
  EXPECT_FALSE(window.checked["SetLanguage1"]);
  EXPECT_GE(window.clears, 1);

  // With ChangeTitle off, the title is DisplayName from the second argument, or NewName when
  // DisplayName is empty.
  engine.SetChangeTitle(false);
  EXPECT_EQ(window.title, QStringLiteral("Můj slovník"));
  engine.DisplayName.clear();
  engine.SetChangeTitle(false);
  EXPECT_EQ(window.title, QStringLiteral("Nový název"));

  // A new combination resets the titles to the defaults of its languages.
  engine.SetLang1ID(2);
  // The direction is still 1 here, so Lang1ID 2 with combination 1 gives "Česko-německý" and icon
  // 3.
  engine.SetLangCombination(1);
  engine.SetChangeTitle(true);
  EXPECT_EQ(window.title, QStringLiteral("Česko-německý"));
  EXPECT_EQ(window.icon, 3);
}

TEST(SubjectDictionaries, SelectionStaysWithinAvailable) {
  RecordingWindow window;
  TDictionary engine(&window);
  engine.SetAvailableDicts(1u | 1u << 1);
  // The selection is masked by the available set: (1 | 1 << 5) & (1 | 1 << 1) = 1. Only button 0
  // is pressed, and bit 5 is dropped.
  engine.SetSelectedDicts(1u | 1u << 5);
  EXPECT_EQ(engine.SelectedDicts, 1u);
  EXPECT_TRUE(window.buttonPressed[0]);
  EXPECT_FALSE(window.buttonPressed[5]);
  EXPECT_TRUE(window.buttonVisible[1]);
  EXPECT_FALSE(window.buttonVisible[5]);

  // A new available set {3} hides button 0 even though dictionary 0 was selected.
  engine.SetAvailableDicts(1u << 3);
  EXPECT_FALSE(window.buttonVisible[0]);

  engine.SetSubjectHints();
  EXPECT_EQ(window.buttonHint[8], QStringLiteral("Obchodně-právnický"));
}

TEST(SearchState, KindAndWordRootCodes) {
  RecordingWindow window;
  TDictionary engine(&window);
  const char* kinds[] = {"WH", "BG", "AN"};
  for (int kind = 0; kind < 3; ++kind) {
    engine.SetSearchKind(kind);
    // Search kinds 0 to 2 show "WH", "BG" and "AN" in status field 3. Only kind 1 checks the
    // beginning action.
    EXPECT_EQ(window.status[3], QLatin1String(kinds[kind]));
    EXPECT_EQ(window.checked["SetSearchKindBeginning"], kind == 1);
  }
  // Kind 7 is stored as given, but the status shows "AN", the same as for kind 2.
  engine.SetSearchKind(7);
  EXPECT_EQ(engine.SearchKind, 7);
  EXPECT_EQ(window.status[3], QStringLiteral("AN"));

  const char* roots[] = {"", "LT", "RT"};
  for (int mode = 0; mode < 3; ++mode) {
    engine.SetWordRoot(mode);
    EXPECT_EQ(window.status[4], QLatin1String(roots[mode]));
  }
  // An unknown word-root mode is not stored: WordRoot falls back to 0, whose status text is empty.
  engine.SetWordRoot(9);
  EXPECT_EQ(engine.WordRoot, 0);
}

}  // namespace
}  // namespace tarv
