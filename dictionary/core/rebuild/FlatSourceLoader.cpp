/*
 * Copies a flat source into an open dictionary database in up to four steps (grammar notes, each
 * language's headwords, every word pair with its keyword links) and then writes the list of
 * subject dictionaries into Properties. Loader holds the source, the target, an EntryStore bound
 * to the target and the LoadSummary that every step adds its counts to. Each step reads one
 * statement of the source, writes through Batches, and reports progress every kProgressEvery rows.
 * A progress callback answering false throws LoadStopped out of the running step.
 */
#include "dictionary/core/rebuild/FlatSourceLoader.h"

#include <QElapsedTimer>
#include <cmath>

#include "dictionary/core/EntryStore.h"
#include "profiles/Languages.h"
#include "dictionary/core/builtin/TextFit.h"

namespace tarv::rebuild {

namespace {

// With 12,345 source rows a step reports at 1000, 2000, … 12000, then once more with the full
// total when it ends.
constexpr int kProgressEvery = 1000;

constexpr const char* kInsertGrammar = "INSERT INTO Grammar1 (Keyword, Description) VALUES (?1, ?2)";
constexpr const char* kTermCount[2] = {"SELECT count(*) FROM Term1", "SELECT count(*) FROM Term2"};
constexpr const char* kLinkCount[2] = {"SELECT count(*) FROM Keyword1", "SELECT count(*) FROM Keyword2"};

// A text of the source made to fit its column; cut is set when it had to be shortened.
QString fitted(const QString& text, int width, bool& cut) {
  // cut is only ever set here, never cleared, so one flag can gather the result of several fields
  // of a row.
  if (text.size() <= width) return text;
  cut = true;
  // A two-letter gender mark has no room for an ellipsis.
  if (width < 10) {
    qsizetype end = width;
    // A cut between the two halves of a surrogate pair would leave a lone high surrogate, so the
    // cut moves one unit back. For example, width 2 on a text whose third unit is a low surrogate
    // keeps only the first unit.
    if (end > 0 && text[end].isLowSurrogate()) --end;
    return text.left(end);
  }
  return builtin::fitText(text, width);
}

qint64 countOf(db::Connection& connection, const char* sql) {
  db::Statement count = connection.prepare(sql);
  return count.step() ? count.integer(0) : 0;
}

// A subject dictionary number as the source holds it: an integer, or a text or real that is one.
int professionOf(const db::Statement& row, int column) {
  if (row.isNull(column)) return -1;
  bool ok = false;
  const QString text = row.text(column).trimmed();
  const int number = text.toInt(&ok);
  if (ok) return number;
  const double real = text.toDouble(&ok);
  // Converting a double outside int's range is undefined, so the range is checked first; any value
  // there is no subject dictionary anyway.
  if (!ok || !(real >= 0 && real <= 1000) || real != std::trunc(real)) return -1;
  return static_cast<int>(real);
}

class Loader {
 public:
  Loader(FlatSource& source, TFData& target, const DatabaseProperties& properties, const LoadCallbacks& callbacks)
      : source_(source), target_(target), store_(target, properties.Lang1ID), callbacks_(callbacks) {
    // The cache only knows the headwords this load inserts, so it is right for an empty file alone.
    if (countOf(target_.FConnection, kTermCount[0]) == 0 && countOf(target_.FConnection, kTermCount[1]) == 0) {
      store_.useTermCache();
    }
  }

  void log(const QString& line) {
    if (callbacks_.log) callbacks_.log(line);
  }
  void done() {
    log(QStringLiteral("Hotovo"));
    log(QString());
  }
  void report(LoadStep step, qint64 done, qint64 total) {
    // A missing progress callback never stops the load; LoadStopped leaves the current batch
    // uncommitted by this code.
    if (callbacks_.progress && !callbacks_.progress(step, done, total)) throw LoadStopped();
  }

  // Commits every kRowsPerTransaction rows, so that memory and the journal stay small.
  class Batches {
   public:
    explicit Batches(db::Connection& connection) : connection_(connection) { open_.emplace(connection_); }
    void count() {
      // The count is raised first, so the 5000th, 10000th, … row commits and a new transaction
      // opens at once. Rows after the last multiple wait for finish(), which must follow the loop.
      if (++rows_ % kRowsPerTransaction != 0) return;
      open_->commit();
      open_.emplace(connection_);
    }
    void finish() { open_->commit(); open_.reset(); }

   private:
    db::Connection& connection_;
    std::optional<db::Transaction> open_;
    qint64 rows_ = 0;
  };

  void loadGrammar() {
    // The problem text is logged even when the grammar step is then skipped.
    if (!source_.grammarProblem().isEmpty()) log(source_.grammarProblem());
    if (!source_.hasGrammar()) return;
    log(QStringLiteral("Gramatické poznámky..."));
    const qint64 total = source_.grammarCount();
    db::Statement notes = source_.grammar();
    Batches batches(target_.FConnection);
    qint64 rows = 0;
    while (notes.step()) {
      const QString keyword = notes.text(0);
      // Notes with an empty keyword still count for progress but are not inserted; a null
      // description is stored as an empty text.
      if (!keyword.isEmpty()) {
        db::Statement& insert = target_.FConnection.cached(kInsertGrammar);
        insert.bind(1, keyword).bind(2, notes.isNull(1) ? QStringLiteral("") : notes.text(1));
        insert.execute();
        ++summary_.grammarNotes;
        batches.count();
      }
      if (++rows % kProgressEvery == 0) report(LoadStep::Grammar, rows, total);
    }
    batches.finish();
    report(LoadStep::Grammar, total, total);
    done();
  }

  // Headwords are loaded in the source's sort order first, so that IDs follow the alphabet.
  void loadTerms(int language) {
    const LoadStep step = language == 1 ? LoadStep::Terms1 : LoadStep::Terms2;
    log(QStringLiteral("Tabulka jazyk %1...").arg(language));
    // termsAdded is the growth of the table over this step, not the number of words read.
    const qint64 before = countOf(target_.FConnection, kTermCount[language - 1]);
    db::Statement words = source_.words(language);
    Batches batches(target_.FConnection);
    qint64 rows = 0;
    while (words.step()) {
      bool cut = false;
      const QString text = fitted(words.text(0), kTermWidth, cut);
      // Empty words and words holding kReferenceMarker are not stored but still count for
      // progress. Its total is the source's row count, since words() yields one row per source
      // row.
      if (!text.isEmpty() && !text.contains(kReferenceMarker)) {
        store_.findOrInsertTerm(language, text);
        batches.count();
      }
      if (++rows % kProgressEvery == 0) report(step, rows, summary_.sourceRows);
    }
    batches.finish();
    summary_.termsAdded[language - 1] = countOf(target_.FConnection, kTermCount[language - 1]) - before;
    report(step, summary_.sourceRows, summary_.sourceRows);
    done();
  }

  void loadTranslations() {
    log(QStringLiteral("Tabulka dvojic + klíče..."));
    db::Statement rows = source_.rows();
    Batches batches(target_.FConnection);
    qint64 handled = 0;
    while (rows.step()) {
      // One cut flag serves all seven texts, so a row with two shortened fields counts once in
      // truncatedRows.
      bool cut = false;
      EntryValues values;
      values.Word1 = fitted(rows.text(0), kTermWidth, cut);
      values.Word2 = fitted(rows.text(1), kTermWidth, cut);
      values.Comment = fitted(rows.text(2), kCommentWidth, cut);
      values.Article1 = fitted(rows.text(3), kArticleWidth, cut);
      values.Article2 = fitted(rows.text(4), kArticleWidth, cut);
      values.Key1 = fitted(rows.text(5), kKeyWidth, cut);
      values.Key2 = fitted(rows.text(6), kKeyWidth, cut);
      values.Profession = professionOf(rows, 7);
      if (cut) ++summary_.truncatedRows;

      // Every row, stored or skipped, counts towards the batch and progress; only the status
      // decides which counter grows.
      const StoreResult result = store_.storeEntry(values);
      switch (result.status) {
        case StoreStatus::Stored: ++summary_.translations; break;
        case StoreStatus::Empty: ++summary_.skippedEmpty; break;
        case StoreStatus::Refused: ++summary_.skippedDuplicate; break;
        case StoreStatus::Invalid: ++summary_.skippedInvalid; break;
      }
      batches.count();
      if (++handled % kProgressEvery == 0) report(LoadStep::Translations, handled, summary_.sourceRows);
    }
    batches.finish();
    report(LoadStep::Translations, summary_.sourceRows, summary_.sourceRows);
    done();
  }

  void recordContents(DatabaseProperties properties) {
    log(QStringLiteral("Zjištění a zápis obsahu databáze..."));
    DictSet present = dictSetWith(0, 0);  // the user's own dictionary is always offered
    summary_.totals = target_.countTotals();
    for (const auto& [subject, total] : summary_.totals) {
      present = dictSetWith(present, subject);
      log(subjectName(subject) + QStringLiteral(": ") + QString::number(total));
    }
    summary_.availableDicts = DictSetToText(present);
    // properties is a copy, so the caller's DatabaseProperties keeps its old AvailableDicts.
    properties.AvailableDicts = summary_.availableDicts;
    target_.writeProperties(properties);
    log(QStringLiteral("Zastoupené obory: ") + summary_.availableDicts);
    done();
  }

  LoadSummary run(const DatabaseProperties& properties, const LoadSteps& steps) {
    QElapsedTimer clock;
    clock.start();
    // sourceRows is read once and is the total of every step but grammar, which uses its own
    // count.
    summary_.sourceRows = source_.rowCount();
    if (steps.grammar) loadGrammar();
    if (steps.terms1) loadTerms(1);
    if (steps.terms2) loadTerms(2);
    if (steps.translations) loadTranslations();
    // The contents list is written whatever steps were chosen. The final counts follow it and
    // cover the whole database, not just this load.
    recordContents(properties);
    for (int side = 0; side < 2; ++side) {
      summary_.terms[side] = countOf(target_.FConnection, kTermCount[side]);
      summary_.links[side] = countOf(target_.FConnection, kLinkCount[side]);
    }
    summary_.seconds = clock.elapsed() / 1000.0;
    return summary_;
  }

 private:
  FlatSource& source_;
  TFData& target_;
  EntryStore store_;
  const LoadCallbacks& callbacks_;
  LoadSummary summary_;
};

}  // namespace

QString loadStepName(LoadStep step) {
  switch (step) {
    case LoadStep::Grammar: return QStringLiteral("Gramatické poznámky");
    case LoadStep::Terms1: return QStringLiteral("Tabulka jazyk 1");
    case LoadStep::Terms2: return QStringLiteral("Tabulka jazyk 2");
    case LoadStep::Translations: return QStringLiteral("Tabulka dvojic + klíče");
    case LoadStep::Contents: return QStringLiteral("Obsah databáze");
    case LoadStep::Check: return QStringLiteral("Kontrola databáze");
    case LoadStep::Source: return QStringLiteral("Převod zdrojové databáze");
    case LoadStep::Compaction: return QStringLiteral("Komprimace");
  }
  return QString();
}

QStringList loadSummaryLines(const LoadSummary& s) {
  QStringList lines;
  lines << QStringLiteral("Řádků zdroje: %1").arg(s.sourceRows);
  lines << QStringLiteral("Uložených překladů: %1").arg(s.translations);
  lines << QStringLiteral("Hesel jazyka 1: %1, jazyka 2: %2").arg(s.terms[0]).arg(s.terms[1]);
  lines << QStringLiteral("Propojení frází jazyka 1: %1, jazyka 2: %2").arg(s.links[0]).arg(s.links[1]);
  if (s.grammarNotes > 0) lines << QStringLiteral("Gramatických poznámek: %1").arg(s.grammarNotes);
  if (s.skippedDuplicate > 0) lines << QStringLiteral("Vynecháno duplicitních dvojic: %1").arg(s.skippedDuplicate);
  if (s.skippedEmpty > 0) lines << QStringLiteral("Vynecháno řádků s prázdným výrazem: %1").arg(s.skippedEmpty);
  if (s.skippedInvalid > 0) {
    lines << QStringLiteral("Vynecháno řádků s chybným číslem oboru: %1").arg(s.skippedInvalid);
  }
  if (s.truncatedRows > 0) {
    lines << QStringLiteral("Řádků se zkráceným textem (delším než sloupec): %1").arg(s.truncatedRows);
  }
  lines << QStringLiteral("Zastoupené obory: ") + s.availableDicts;
  // One decimal place: 12.34 seconds gives "12.3 s".
  lines << QStringLiteral("Doba načítání: %1 s").arg(s.seconds, 0, 'f', 1);
  return lines;
}

LoadSummary loadFlatSource(FlatSource& source, TFData& target, DatabaseProperties properties,
                           const LoadCallbacks& callbacks, const LoadSteps& steps) {
  // Only a db::DatabaseError raised by run is turned into a tarv::Error with a Czech prefix; other
  // exceptions pass unchanged.
  Loader loader(source, target, properties, callbacks);
  try {
    return loader.run(properties, steps);
  } catch (const db::DatabaseError& error) {
    throw Error(QStringLiteral("Načítání zdrojové databáze selhalo: ") + error.message());
  }
}

}  // namespace tarv::rebuild
