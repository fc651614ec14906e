/*
 * Turns the English–Czech dictd dictionary, and optionally the Czech–English one, into a flat
 * source. Both files are read in full first, and the database properties are filled in: the fixed
 * name, version and language ids, and a date taken from the data. Each entry is then parsed and
 * handed to one FreeDictRowBuilder, English–Czech first. The builder's rows and grammar notes are
 * written through FlatSourceWriter, and the counts it gathered are copied into the returned
 * FlatSourceInfo. Progress goes out in three stages (reading, converting, writing), each ending
 * with done equal to total, and conversionSummary() turns the counts into Czech lines.
 */
#include "dictionary/core/builtin/FreeDictConverter.h"

#include <QRegularExpression>
#include <optional>

#include "dictionary/core/builtin/DictdReader.h"
#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "dictionary/core/builtin/FreeDictEntry.h"
#include "dictionary/core/builtin/FreeDictRows.h"
#include "dictionary/core/builtin/SubjectTagMap.h"

namespace tarv::builtin {

namespace {

// With 4500 entries, progress is reported at 2000 and 4000, and the stage's closing call then
// reports 4500 of 4500.
constexpr qint64 kProgressStep = 2000;

// The data's date: the newest date its description mentions (the change log of the edition), else the
// files' own date.
QDateTime dataDate(const std::vector<const DictdDictionary*>& dictionaries) {
  // Only hyphenated dates bounded by non-word characters match; an impossible one such as
  // 2021-02-30 fails isValid() and is ignored.
  static const QRegularExpression isoDate(QStringLiteral("\\b(\\d{4})-(\\d{2})-(\\d{2})\\b"));
  QDate newest;
  QDateTime newestFile;
  for (const DictdDictionary* dictionary : dictionaries) {
    for (auto it = isoDate.globalMatch(dictionary->metadata.value(QStringLiteral("info"))); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
      if (date.isValid() && (!newest.isValid() || date > newest)) newest = date;
    }
    // The files' own times are collected alongside and used only when no info text holds a valid
    // date.
    if (!newestFile.isValid() || dictionary->newestFileTime > newestFile) newestFile = dictionary->newestFileTime;
  }
  return newest.isValid() ? QDateTime(newest, QTime(0, 0)) : newestFile;
}

// The "short" metadata wins; otherwise it is the first line of "info", or an empty text when both
// are missing.
QString dataTitle(const DictdDictionary& dictionary) {
  const QString shortName = dictionary.metadata.value(QStringLiteral("short"));
  return shortName.isEmpty() ? dictionary.metadata.value(QStringLiteral("info")).section(QLatin1Char('\n'), 0, 0)
                             : shortName;
}

void report(const ProgressCallback& progress, const QString& stage, qint64 done, qint64 total) {
  if (progress) progress(stage, done, total);
}

}  // namespace

QString builtinDatabaseName() { return QStringLiteral("Anglicko-český slovník FreeDict"); }

FlatSourceInfo convertFreeDict(const QString& engCesBase, const QString& cesEngBase, const QString& tagMapPath,
                               const QString& outPath, const ProgressCallback& progress) {
  const SubjectTagMap tags = SubjectTagMap::load(tagMapPath);

  const QString reading = QStringLiteral("Čtení dat slovníku");
  // The reading stage counts files, so it runs 0/1 to 1/1, or 0/2 to 2/2.
  const int files = cesEngBase.isEmpty() ? 1 : 2;
  report(progress, reading, 0, files);
  // readDictd() throws before any writer exists, so a bad input file leaves outPath as it was.
  const DictdDictionary engCes = readDictd(engCesBase);
  report(progress, reading, 1, files);
  std::optional<DictdDictionary> cesEng;
  if (!cesEngBase.isEmpty()) {
    cesEng = readDictd(cesEngBase);
    report(progress, reading, 2, files);
  }

  FlatSourceInfo info;
  info.properties.Name = builtinDatabaseName();
  info.properties.Version = QStringLiteral("7.0");
  info.properties.LangCombination = 0;
  info.properties.Lang1ID = 1;
  info.properties.Lang2ID = 0;
  std::vector<const DictdDictionary*> sources{&engCes};
  // The pointer refers to the optional's value and is used only while cesEng is in scope.
  if (cesEng) sources.push_back(&*cesEng);
  info.properties.Date = dataDate(sources);
  info.tableName = flatSourceTableName(info.properties.Name);
  info.sourceTitle = dataTitle(engCes);
  if (cesEng) info.sourceTitle += QStringLiteral(" + ") + dataTitle(*cesEng);
  info.engCesEntries = static_cast<qint64>(engCes.entries.size());
  info.cesEngEntries = cesEng ? static_cast<qint64>(cesEng->entries.size()) : 0;

  // English–Czech first: the Czech–English pairs are checked against it and repaired from its headwords.
  const QString converting = QStringLiteral("Převod hesel");
  const qint64 entryTotal = info.engCesEntries + info.cesEngEntries;
  qint64 done = 0;
  FreeDictRowBuilder builder(tags);
  for (const DictdEntry& raw : engCes.entries) {
    const FreeDictEntry entry = parseFreeDictEntry(raw.body, raw.key, tags, TextLanguage::Czech);
    // An entry without a headword or translations is counted as skipped but still handed to the
    // builder.
    if (entry.headword.isEmpty() || entry.translations.empty()) ++info.skippedEntries;
    builder.addEngCes(entry);
    if (++done % kProgressStep == 0) report(progress, converting, done, entryTotal);
  }
  if (cesEng) {
    for (const DictdEntry& raw : cesEng->entries) {
      FreeDictEntry entry = parseFreeDictEntry(raw.body, raw.key, tags, TextLanguage::English);
      if (entry.headword.isEmpty() || entry.translations.empty()) ++info.skippedEntries;
      // The Czech–English side also gets the index key and takes the parsed entry by move.
      builder.addCesEng(std::move(entry), raw.key);
      if (++done % kProgressStep == 0) report(progress, converting, done, entryTotal);
    }
  }
  // This closing report fires whatever the count; with no entries at all it reports 0 of 0.
  report(progress, converting, entryTotal, entryTotal);

  const QMap<QString, QString> grammar = builder.grammarNotes();
  const std::vector<FlatSourceRow>& rows = builder.rows();
  const QString writing = QStringLiteral("Zápis zdrojové databáze");
  // The writing stage counts flat rows and grammar notes together, the same units the two loops
  // below advance.
  const qint64 writeTotal = static_cast<qint64>(rows.size()) + grammar.size();
  qint64 written = 0;
  FlatSourceWriter writer(outPath, info.tableName);
  // present starts from dictSetWith(0, 0) and gains each row's Profession; its text later becomes
  // AvailableDicts.
  DictSet present = dictSetWith(0, 0);
  for (const FlatSourceRow& row : rows) {
    writer.addRow(row);
    ++info.rowsPerDictionary[row.Profession];
    present = dictSetWith(present, row.Profession);
    if (++written % kProgressStep == 0) report(progress, writing, written, writeTotal);
  }
  for (auto it = grammar.cbegin(); it != grammar.cend(); ++it) {
    writer.addGrammar(it.key(), it.value());
    if (++written % kProgressStep == 0) report(progress, writing, written, writeTotal);
  }
  // If anything above throws, the writer's destructor deletes the temporary file and the old
  // outPath stays.
  writer.finish();
  report(progress, writing, writeTotal, writeTotal);

  info.properties.AvailableDicts = DictSetToText(present);
  info.rows = static_cast<qint64>(rows.size());
  info.cesEngRows = builder.cesEngRows();
  info.duplicateRows = builder.duplicateRows();
  info.shortenedTexts = builder.shortenedTexts();
  info.grammarNotes = grammar.size();
  info.unknownTags = builder.unknownTags();
  return info;
}

QStringList conversionSummary(const FlatSourceInfo& info) {
  QStringList lines;
  lines << QStringLiteral("Zdroj: %1").arg(info.sourceTitle);
  lines << QStringLiteral("Hesel: %1 anglicko-českých, %2 česko-anglických; bez překladu vynecháno: %3")
               .arg(info.engCesEntries)
               .arg(info.cesEngEntries)
               .arg(info.skippedEntries);
  lines << QStringLiteral("Řádků tabulky „%1“: %2 (z česko-anglické části %3); opakovaných dvojic vynecháno: %4")
               .arg(info.tableName)
               .arg(info.rows)
               .arg(info.cesEngRows)
               .arg(info.duplicateRows);
  lines << QStringLiteral("Gramatických poznámek: %1; zkrácených textů: %2")
               .arg(info.grammarNotes)
               .arg(info.shortenedTexts);
  // Only subject dictionaries that received rows get a line, their number right-aligned in two
  // places.
  for (int n = 0; n < kSubjectCount; ++n) {
    if (info.rowsPerDictionary[n] > 0)
      lines << QStringLiteral("  %1 %2: %3").arg(n, 2).arg(subjectName(n)).arg(info.rowsPerDictionary[n]);
  }
  // Each unknown tag is listed with how often it occurred, such as "[tag] 3×", under the
  // dictionary number kGeneralDictionary.
  if (info.unknownTags.isEmpty()) {
    lines << QStringLiteral("Neznámé značky oborů: žádné");
  } else {
    QStringList tags;
    for (auto it = info.unknownTags.cbegin(); it != info.unknownTags.cend(); ++it)
      tags << QStringLiteral("[%1] %2×").arg(it.key()).arg(it.value());
    lines << QStringLiteral("Neznámé značky oborů (zařazeno do slovníku %1): %2")
                 .arg(kGeneralDictionary)
                 .arg(tags.join(QStringLiteral(", ")));
  }
  return lines;
}

}  // namespace tarv::builtin
