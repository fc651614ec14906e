// tarvelo info, add, edit and delete: the properties text and the storing flows of the engine.
#include <QJsonArray>

#include "cli/Commands.h"
#include "cli/OpenedDatabase.h"
#include "dictionary/core/PropertiesText.h"

namespace tarv::cli {

namespace {

// A language as its number together with its name, used for both languages of the info result.
QJsonObject languageJson(int language) {
  return {{QStringLiteral("id"), language}, {QStringLiteral("name"), languageName(language)}};
}

// Options of add and edit over the values they start from.
EntryValues withOptions(EntryValues values, const Arguments& arguments) {
  // Pointers to members let one loop handle all seven text options. A given option overwrites the
  // field even when empty; an absent one keeps the starting value. add never declares --word1 or
  // --word2, so for add those two entries never match.
  const std::pair<const char*, QString EntryValues::*> texts[] = {
      {"--word1", &EntryValues::Word1},       {"--word2", &EntryValues::Word2},
      {"--comment", &EntryValues::Comment},   {"--article1", &EntryValues::Article1},
      {"--article2", &EntryValues::Article2}, {"--key1", &EntryValues::Key1},
      {"--key2", &EntryValues::Key2},
  };
  for (const auto& [option, field] : texts) {
    if (arguments.values.contains(QLatin1String(option))) values.*field = arguments.value(QLatin1String(option));
  }
  // Without --dict the starting subject stays; a given value must lie in 0 to kSubjectCount - 1.
  values.Profession = arguments.number(QStringLiteral("--dict"), values.Profession, 0, kSubjectCount - 1);
  return values;
}

int reportStored(const StoreResult& result, const EntryValues& values, Console& console, const QString& verb) {
  // On failure the engine's message loses its carriage returns and the command exits with code 1.
  if (!result.stored()) {
    QString message = result.message;
    message.remove(QLatin1Char('\r'));
    return console.fail(message);
  }
  console.line(QStringLiteral("%1: překlad %2 („%3“ – „%4“, obor %5 %6)")
                   .arg(verb)
                   .arg(result.translationId)
                   .arg(values.Word1, values.Word2)
                   .arg(values.Profession)
                   .arg(subjectName(values.Profession)));
  console.result({{QStringLiteral("id"), result.translationId},
                  {QStringLiteral("term1"), result.term1Id},
                  {QStringLiteral("term2"), result.term2Id},
                  {QStringLiteral("reference"), result.reference},
                  {QStringLiteral("dict"), values.Profession}});
  return kSuccess;
}

}  // namespace

int commandInfo(const Arguments& arguments, Console& console) {
  // info only reads, so the database is opened read-only.
  OpenedDatabase database(arguments.positional[0], console, /*readOnly=*/true);
  TDictionary& engine = database.engine();
  const QStringList lines = DatabasePropertiesLines(engine);
  for (const QString& line : lines) console.line(line);

  QJsonArray subjects;
  qint64 translations = 0;
  // countTotals yields a subject and its count per entry; their sum is the reported number of
  // translations.
  for (const auto& [subject, total] : engine.data().countTotals()) {
    subjects.append(QJsonObject{{QStringLiteral("number"), subject},
                                {QStringLiteral("name"), subjectName(subject)},
                                {QStringLiteral("count"), total}});
    translations += total;
  }
  console.result({{QStringLiteral("file"), engine.DataSource},
                  {QStringLiteral("name"), engine.OriginalDatabaseName},
                  {QStringLiteral("version"), engine.DatabaseVersion},
                  {QStringLiteral("date"), engine.DatabaseDate.date().toString(Qt::ISODate)},
                  {QStringLiteral("combination"), engine.LangCombination},
                  {QStringLiteral("combinationText"), combiningForm(engine.Lang1ID) + QLatin1Char('-') + adjective(engine.Lang2ID)},
                  {QStringLiteral("lang1"), languageJson(engine.Lang1ID)},
                  {QStringLiteral("lang2"), languageJson(engine.Lang2ID)},
                  {QStringLiteral("availableDicts"), DictSetToText(engine.AvailableDicts)},
                  {QStringLiteral("translations"), translations},
                  {QStringLiteral("subjects"), subjects},
                  {QStringLiteral("lines"), QJsonArray::fromStringList(lines)}});
  return kSuccess;
}

int commandAdd(const Arguments& arguments, Console& console) {
  EntryValues values;
  values.Word1 = arguments.positional[1];
  values.Word2 = arguments.positional[2];
  // Positional words are set first and the options applied over them.
  values = withOptions(values, arguments);
  OpenedDatabase database(arguments.positional[0], console);
  return reportStored(database.engine().storeEntry(values), values, console, QStringLiteral("Přidáno"));
}

int commandEdit(const Arguments& arguments, Console& console) {
  const qint64 id = parseId(arguments.positional[1]);
  // Checked before the database is touched, so a bad option changes nothing.
  withOptions(EntryValues{}, arguments);
  OpenedDatabase database(arguments.positional[0], console);
  // A missing ID yields no value and ends with exit code 1 before anything is stored.
  const std::optional<StoredEntry> stored = database.engine().readEntry(id);
  if (!stored) return console.fail(QStringLiteral("Překlad s ID %1 v databázi není.").arg(id));
  // Options apply over the stored values, so every field not given keeps its stored content.
  const EntryValues values = withOptions(stored->values, arguments);
  // Passing the ID makes storeEntry change that translation instead of adding a new one.
  return reportStored(database.engine().storeEntry(values, id), values, console, QStringLiteral("Změněno"));
}

int commandDelete(const Arguments& arguments, Console& console) {
  const qint64 id = parseId(arguments.positional[1]);
  OpenedDatabase database(arguments.positional[0], console);
  TDictionary& engine = database.engine();
  // The existence check comes first, so a missing ID gets its own message instead of the generic
  // delete failure.
  if (!engine.readEntry(id)) return console.fail(QStringLiteral("Překlad s ID %1 v databázi není.").arg(id));
  if (!engine.DeleteTranslation(id)) {
    QString message = QStringLiteral("Překlad s ID %1 nelze smazat.").arg(id);
    // The engine's reason is appended only when it set one.
    if (!engine.LastDeleteError.isEmpty()) message += QLatin1Char(' ') + engine.LastDeleteError;
    return console.fail(message);
  }
  console.line(QStringLiteral("Smazáno: překlad %1").arg(id));
  console.result({{QStringLiteral("id"), id}, {QStringLiteral("deleted"), true}});
  return kSuccess;
}

}  // namespace tarv::cli
