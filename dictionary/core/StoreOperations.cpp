// The engine's write operations: headwords, translations and keyword links, and the storing flow that
// the entry editor, the user dictionary, the import and tarvelo share.
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/PhraseLinks.h"

namespace tarv {

// Keyword upkeep hands control to the window after every word, so the user could start another write
// in the middle of one; that second write is refused instead of interleaving with the first.
class TDictionary::StoreGuard {
 public:
  explicit StoreGuard(TDictionary& engine) : engine_(engine) {
    if (engine_.storeBusy_) {
      throw Error(QStringLiteral("Do databáze se právě zapisuje; zkuste to prosím znovu za chvíli."));
    }
    engine_.storeBusy_ = true;
  }
  ~StoreGuard() { engine_.storeBusy_ = false; }
  StoreGuard(const StoreGuard&) = delete;
  StoreGuard& operator=(const StoreGuard&) = delete;

 private:
  TDictionary& engine_;
};

QString TDictionary::WriteProtectionReason() const {
  // The file's own state goes first: unticking the setting would not help there.
  if (DatabaseFileUnwritable) {
    return QStringLiteral("Soubor databáze lze otevřít jen pro čtení, změny do něj nelze uložit.");
  }
  if (DatabaseFileReadOnly) {
    return QStringLiteral("Databáze je v nastavení chráněna jen pro čtení, změny do ní nelze uložit.");
  }
  return {};
}

EntryStore TDictionary::entryStore() {
  if (!IsConnected()) throw Error(QStringLiteral("Není otevřena žádná databáze."));
  const QString refusal = WriteProtectionReason();
  if (!refusal.isEmpty()) throw Error(refusal);
  EntryStore store(*data_, Lang1ID);
  const QString source = DataSource;
  store.setAfterWord([this, source] {
    window_->processEvents();
    // The window may have closed or replaced the database meanwhile; writing on would go astray.
    if (!IsConnected() || DataSource != source) {
      throw Error(QStringLiteral("Databáze byla během zápisu zavřena; změna nebyla dokončena."));
    }
  });
  return store;
}

qint64 TDictionary::FindOrInsertTerm(const QString& table, const QString& text) {
  int number = 0;
  if (table == QLatin1String("Term1")) number = 1;
  if (table == QLatin1String("Term2")) number = 2;
  if (number == 0) throw Error(QStringLiteral("Neznámá tabulka hesel: ") + table);
  StoreGuard guard(*this);
  return entryStore().findOrInsertTerm(number, text);
}

qint64 TDictionary::InsertTranslation(const EntryValues& values, qint64& term1Id, qint64& term2Id) {
  StoreGuard guard(*this);
  const WriteOutcome outcome = entryStore().insertTranslation(values);
  term1Id = outcome.term1Id;
  term2Id = outcome.term2Id;
  if (outcome.failed) WriteFailed = true;
  return outcome.translationId;
}

void TDictionary::UpdateTranslation(qint64 translationId, const EntryValues& values, qint64& term1Id,
                                    qint64& term2Id) {
  StoreGuard guard(*this);
  const WriteOutcome outcome = entryStore().updateTranslation(translationId, values);
  term1Id = outcome.term1Id;
  term2Id = outcome.term2Id;
  if (outcome.failed) {
    WriteFailed = true;
    window_->showMessage(QStringLiteral("Uložit"), outcome.message, MessageIcon::Error);
  }
}

bool TDictionary::DeleteTranslation(qint64 translationId) {
  // A failed delete changes nothing the user relies on; the caller learns it from the result and
  // the cause from LastDeleteError.
  LastDeleteError.clear();
  try {
    StoreGuard guard(*this);
    return entryStore().deleteTranslation(translationId);
  } catch (const Error& e) {
    LastDeleteError = e.message();
    return false;
  }
}

void TDictionary::deleteEntry(qint64 translationId) {
  StoreGuard guard(*this);
  if (!entryStore().deleteTranslation(translationId)) {
    throw Error(QStringLiteral("Záznam v databázi už není; nic nebylo odstraněno."));
  }
}

void TDictionary::UpdateKeywords(const QString& text, int language, qint64 termId) {
  StoreGuard guard(*this);
  entryStore().updateKeywords(text, language, termId);
}

StoreResult TDictionary::storeEntry(const EntryValues& values, qint64 translationId) {
  WriteFailed = false;
  StoreGuard guard(*this);
  const StoreResult result = entryStore().storeEntry(values, translationId);
  if (result.status == StoreStatus::Refused || result.status == StoreStatus::Invalid) WriteFailed = true;
  return result;
}

namespace {

// Every value of a bulk write has passed EntryStore::checkValues, whose limits are those of the tables'
// CHECK constraints or stricter (it counts UTF-16 units where SQLite counts characters), so SQLite need
// not check them again: its check of "Reference IN (0, 1, 2)" builds a temporary table for every row,
// a twentieth of an import's time. The checks hold again as soon as the bulk write ends, however it ends.
class ChecksDoneByTheStore {
 public:
  explicit ChecksDoneByTheStore(db::Connection& connection) : connection_(connection) {
    connection_.exec("PRAGMA ignore_check_constraints=ON");
  }
  ~ChecksDoneByTheStore() {
    try {
      connection_.exec("PRAGMA ignore_check_constraints=OFF");
    } catch (const Error&) {
      // Closed meanwhile: a connection opened again checks from its start.
    }
  }
  ChecksDoneByTheStore(const ChecksDoneByTheStore&) = delete;
  ChecksDoneByTheStore& operator=(const ChecksDoneByTheStore&) = delete;

 private:
  db::Connection& connection_;
};

}  // namespace

void TDictionary::writeInBulk(const std::function<void(EntryStore&)>& work) {
  StoreGuard guard(*this);
  EntryStore store = entryStore();
  ChecksDoneByTheStore checks(store.data().FConnection);
  store.rememberTerms();
  work(store);
}

std::optional<StoredEntry> TDictionary::readEntry(qint64 translationId) {
  if (!IsConnected()) throw Error(QStringLiteral("Není otevřena žádná databáze."));
  EntryStore store(*data_, Lang1ID);
  return store.readEntry(translationId);
}

void TDictionary::RebuildPhraseLinks() {
  const QString caption = QStringLiteral("Aktualizace interních propojek");
  if (!window_->askYesNo(caption, QStringLiteral("Opravdu chcete aktualizovat interní propojení frází?"))) return;
  try {
    StoreGuard guard(*this);
    EntryStore store = entryStore();
    const QString source = DataSource;
    window_->setBusyCursor(true);
    rebuildPhraseLinks(store, [&](int language, qint64 done, qint64 total) {
      window_->setStatusText(0, QStringLiteral("Propojení frází (jazyk %1): %2 z %3").arg(language + 1).arg(done).arg(total));
      window_->processEvents();
      if (!IsConnected() || DataSource != source) {
        throw Error(QStringLiteral("Databáze byla během zápisu zavřena; změna nebyla dokončena."));
      }
    });
    window_->setStatusText(0, QString());
    window_->setBusyCursor(false);
    window_->showMessage(caption, QStringLiteral("Hotovo!"), MessageIcon::Information);
  } catch (const Error& e) {
    window_->setStatusText(0, QString());
    window_->setBusyCursor(false);
    window_->showMessage(caption, e.message(), MessageIcon::Error);
  }
}

}  // namespace tarv
