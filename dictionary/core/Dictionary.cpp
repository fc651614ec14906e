// The engine's start, database opening and window title.
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/speech/SpeechAgent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "dictionary/core/SqliteErrors.h"

namespace tarv {

namespace {

// Actions that need an open database.
const char* const kDatabaseActions[] = {
    "Start",         "StartEnhanced", "SetLanguage1",           "SetLanguage2",  "SetWordRootLeft",
    "SetWordRootRight", "AutoFromClipboard", "AutoIntoClipboard", "ShowDatabaseProperties",
    "UserImport",    "UserExport",    "OpenUserDict",           "CompactDatabase", "NewTerm",
    "Sort",
};

QString programFolder() {
  QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

// A profile key is the path with every "/" and "\" replaced by "#", so that it is one key name.
QString profileKeyOf(const QString& path) {
  QString key = path;
  key.replace(QLatin1Char('\\'), QLatin1Char('#'));
  key.replace(QLatin1Char('/'), QLatin1Char('#'));
  return key;
}

// A file is opened for writing only when both it and its folder (where the journal files go) can be
// written. Its permissions are the owner's choice and are never changed: a file marked read-only is
// opened read-only.
bool canWrite(const QString& path) {
  const QFileInfo info(path);
  const QByteArray file = QFile::encodeName(info.absoluteFilePath());
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) == 0;
}

}  // namespace

TDictionary::TDictionary(DictionaryWindow* window, QStringList arguments)
    : TextParams(textParams()),
      window_(window ? window : &fallbackWindow_),
      data_(std::make_unique<TFData>()),
      arguments_(std::move(arguments)) {
  ProgramDir = programFolder();
}

TDictionary::~TDictionary() { Disconnect(); }

void TDictionary::ReadCommandLine() {
  const QString path = arguments_.value(0);
  ProfileKey = path.isEmpty() ? QStringLiteral("Default") : profileKeyOf(path);
  DisplayName = arguments_.value(1);
}

bool TDictionary::IsConnected() const { return data_->isOpen(); }

db::Connection& TDictionary::Connection() { return data_->FConnection; }

void TDictionary::SetDataSource(const QString& path) {
  Disconnect();
  DataSource = path;
}

void TDictionary::SetConnected(bool connected) {
  if (connected) {
    const QString problem = db::databaseFileProblem(DataSource);
    if (!problem.isEmpty()) throw Error(problem);
    Connect();
  } else {
    Disconnect();
  }
}

void TDictionary::Disconnect() {
  // The trees read their texts through the connection, and search threads hold their own ones.
  ReleaseLookup();
  if (data_) data_->close();
}

void TDictionary::Connect() {
  if (IsConnected()) return;
  DatabaseFileUnwritable = OpenForReadingOnly || !canWrite(DataSource);
  const auto refuse = [this](const QString& text) {
    data_->close();
    window_->showMessage(QStringLiteral("Otevřít"), text, MessageIcon::Error);
  };
  const auto trouble = [this](const Error& e) {
    return QStringLiteral("Nastaly potíže s otevřením databáze: ") + DataSource + QStringLiteral("\n (") +
           e.message() + QLatin1Char(')');
  };
  try {
    data_->openConnection(DataSource, DatabaseFileUnwritable ? db::OpenMode::ReadOnly : db::OpenMode::ReadWrite);
  } catch (const Error& e) {
    refuse(trouble(e));
    return;
  }
  try {
    data_->openDatasets();
    LoadDatabaseProperties();
    window_->setHistoryCaptions(adverb(Lang1ID), adverb(Lang2ID));
  } catch (const StructureError& e) {
    refuse(QStringLiteral("Databáze nemá očekávanou strukturu!\n (") + e.message() + QLatin1Char(')'));
  } catch (const Error& e) {
    // A lock held by another writer, a failed switch to WAL or a disk error while the search keys
    // are brought up to date: the structure is fine, so say what really happened.
    refuse(trouble(e));
  }
}

// The columns are applied in their order; a NULL in a number column stops there with a message, and what
// was applied before it stays. A table without a row leaves the properties unread: the file still opens
// (only the control panel refuses to register such a file).
void TDictionary::LoadDatabaseProperties() {
  const std::optional<StoredProperties> stored = data_->readStoredProperties();
  if (!stored) return;
  auto number = [](const std::optional<int>& value, const char* column) {
    if (!value) {
      throw Error(QStringLiteral("Tabulka Properties nemá ve sloupci %1 žádnou hodnotu (NULL).")
                      .arg(QLatin1String(column)));
    }
    return *value;
  };
  try {
    DatabaseVersion = stored->Version;
    SetLang1ID(number(stored->Lang1ID, "Lang1ID"));
    SetLang2ID(number(stored->Lang2ID, "Lang2ID"));
    OriginalDatabaseName = stored->Name;
    SetLangCombination(number(stored->LangCombination, "LangCombination"));
    const DictSet available = DictSetFromText(stored->AvailableDicts);
    DatabaseDate = stored->Date;
    SetAvailableDicts(available);
  } catch (const Error& e) {
    window_->showMessage(QStringLiteral("Otevřít"), e.message(), MessageIcon::Error);
  }
}

void TDictionary::OpenProfileDatabase(bool ask) {
  SetConnected(false);
  const QString keptName = OriginalDatabaseName;
  const QString keptSource = DataSource;
  SetDatabaseActionsEnabled(false);

  if (ask) {
    const QString startFolder = DataSource.isEmpty() ? ProgramDir : QString();
    const std::optional<QString> chosen = window_->askDatabaseFile(DataSource, startFolder);
    // Only the exact lower-case extension counts; anything else reopens the current file.
    if (chosen && chosen->endsWith(QStringLiteral(".di7"))) SetDataSource(*chosen);
  }

  if (QFileInfo::exists(DataSource) && QFileInfo(DataSource).isFile()) {
    window_->processEvents();
    window_->setBusyCursor(true);
    window_->setStatusText(0, QStringLiteral("Otevírání databáze ") + DataSource);
    Connect();
    window_->processEvents();
    if (IsConnected()) {
      window_->setStatusText(0, QString());
    } else {
      window_->setStatusText(0, QStringLiteral("Nesprávná databáze!"));
      OriginalDatabaseName = keptName;
      SetDataSource(keptSource);
    }
    window_->setBusyCursor(false);
  } else if (QFileInfo(DataSource).isDir()) {
    window_->setStatusText(0, db::databaseFileProblem(DataSource));
  } else {
    window_->setStatusText(0, QStringLiteral("Soubor databáze neexistuje!"));
  }

  if (ask) {
    NewName = OriginalDatabaseName;
    SetChangeTitle(ChangeTitle);
  }
  SetDatabaseActionsEnabled(IsConnected());
  window_->editTermEnter();
}

void TDictionary::SetDatabaseActionsEnabled(bool enabled) {
  window_->setSearchInputsEnabled(enabled);
  for (const char* action : kDatabaseActions) window_->setActionEnabled(QLatin1String(action), enabled);
  const bool openAnyFile = ProfileKey == QLatin1String("default");
  window_->setActionVisible(QStringLiteral("FileOpen"), openAnyFile);
  window_->setActionVisible(QStringLiteral("SystemImport"), enabled && openAnyFile);
  SetEnabledDicts(enabled ? kAllDicts : 0);
}

// ---- Languages and title

void TDictionary::SetLang1ID(int language) {
  Lang1ID = language;
  window_->setActionImageIndex(QStringLiteral("SetLanguage1"), language);
}

void TDictionary::SetLang2ID(int language) {
  Lang2ID = language;
  window_->setActionImageIndex(QStringLiteral("SetLanguage2"), language);
}

void TDictionary::SetLangCombination(int combination) {
  if (combination != LangCombination) {
    LangCombination = combination;
    SetLang1Title(QString());
    SetLang2Title(QString());
    SetChangeTitle(ChangeTitle);
  }
  LangCombination = combination;
}

void TDictionary::SetLang1Title(const QString& title) {
  Lang1Title = title.isEmpty() ? directionTitle(Lang1ID, Lang2ID) : title;
}

void TDictionary::SetLang2Title(const QString& title) {
  Lang2Title = title.isEmpty() ? directionTitle(Lang2ID, Lang1ID) : title;
}

int TDictionary::GetLangCombIcon() const { return LangCombination * 2 + Direction; }

QString TDictionary::currentTitle() const {
  if (ChangeTitle) return Direction == 0 ? Lang1Title : Lang2Title;
  return DisplayName.isEmpty() ? NewName : DisplayName;
}

void TDictionary::SetChangeTitle(bool changeTitle) {
  ChangeTitle = changeTitle;
  window_->setLangCombIcon(GetLangCombIcon());
  window_->setTitle(currentTitle());
}

// ---- Subject dictionaries

void TDictionary::SetAvailableDicts(DictSet set) {
  for (int n = 0; n < kDictButtonCount; ++n) window_->setDictButtonVisible(n, dictSetHas(set, n));
  AvailableDicts = set;
}

void TDictionary::SetSelectedDicts(DictSet set) {
  set &= AvailableDicts & kAllDicts;
  for (int n = 0; n < kDictButtonCount; ++n) window_->setDictButtonPressed(n, dictSetHas(set, n));
  SelectedDicts = set;
}

void TDictionary::SetEnabledDicts(DictSet set) {
  for (int n = 0; n < kDictButtonCount; ++n) window_->setDictButtonEnabled(n, dictSetHas(set, n));
}

void TDictionary::SetSubjectHints() {
  for (int n = 0; n < kDictButtonCount; ++n) window_->setDictButtonHint(n, subjectName(n));
}

// ---- Search state

void TDictionary::SetSearchKind(int kind) {
  SearchKind = kind;
  static const char* const codes[] = {"WH", "BG", "AN"};
  if (kind < 0 || kind > 2) return;
  window_->setActionChecked(QStringLiteral("SetSearchKindEntire"), kind == 0);
  window_->setActionChecked(QStringLiteral("SetSearchKindBeginning"), kind == 1);
  window_->setActionChecked(QStringLiteral("SetSearchKindAny"), kind == 2);
  window_->setStatusText(3, QLatin1String(codes[kind]));
}

void TDictionary::SetWordRoot(int mode) {
  // Only a hand-edited profile can hold another value; it means no retries.
  if (mode < 0 || mode > 2) mode = 0;
  WordRoot = mode;
  static const char* const codes[] = {"", "LT", "RT"};
  window_->setActionChecked(QStringLiteral("SetWordRootLeft"), mode == 1);
  window_->setActionChecked(QStringLiteral("SetWordRootRight"), mode == 2);
  window_->setStatusText(4, QLatin1String(codes[mode]));
}

void TDictionary::SetDirection(int direction) {
  Direction = direction == 1 ? 1 : 0;
  window_->setActionChecked(QStringLiteral("SetLanguage1"), Direction == 0);
  window_->setActionChecked(QStringLiteral("SetLanguage2"), Direction == 1);
  window_->setDirectionHistory(Direction);
  StopSearch();
  ClearResultTree(TermTree());
  ClearResultTree(PhraseTree());
  window_->clearResults();
  SetChangeTitle(ChangeTitle);
  window_->editTermEnter();
}

}  // namespace tarv
