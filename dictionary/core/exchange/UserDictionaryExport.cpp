/*
 * Writes the user dictionary, cross-references included, to a tab-separated text file in the
 * chosen order and encoding. exportUserDictionary reads the entries with readUserEntries, sorts
 * them with sortUserEntries, turns each into one line of eight cells through lineOf and
 * exportCell, encodes the lines into a byte block and writes it to a QSaveFile in blocks. Any
 * write or commit failure throws Error, and the QSaveFile is then dropped without commit, so the
 * target is never replaced.
 */
#include "dictionary/core/exchange/UserDictionaryExport.h"

#include <QDir>
#include <QSaveFile>

namespace tarv {

namespace {

// Written in blocks of this size, so a large dictionary never sits in memory twice.
constexpr qsizetype kWriteBlock = 256 * 1024;

// Wraps the path, with the platform's separators, in the Czech quotation marks the messages use.
QString shown(const QString& path) { return QStringLiteral("„%1“").arg(QDir::toNativeSeparators(path)); }

QString lineOf(const UserEntry& entry) {
  const EntryValues& v = entry.values;
  // The cell order must match the columns the import reads; Profession is always 0 here because
  // readUserEntries sets it so.
  QStringList cells = {exportCell(v.Word1),    exportCell(v.Word2), exportCell(v.Comment),
                       exportCell(v.Article1), exportCell(v.Article2), exportCell(v.Key1),
                       exportCell(v.Key2),     QString::number(v.Profession)};
  return cells.join(QLatin1Char('\t'));
}

}  // namespace

QString exportCell(const QString& value) {
  // A quote or space is checked only at the start: `say "hi"` stays as it is, while `"x` becomes
  // `"""x"` (inner quote doubled, then wrapped).
  const bool quote = value.contains(QLatin1Char('\t')) || value.contains(QLatin1Char('\n')) ||
                     value.contains(QLatin1Char('\r')) || value.startsWith(QLatin1Char('"')) ||
                     value.startsWith(QLatin1Char(' '));
  if (!quote) return value;
  QString quoted = value;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

ExportResult exportUserDictionary(TFData& data, const QString& path, const ExportOptions& options) {
  std::vector<UserEntry> entries = readUserEntries(data, true);
  sortUserEntries(entries, options.sort, options.lang1Id, options.lang2Id);

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    throw Error(QStringLiteral("Soubor %1 nelze vytvořit: %2").arg(shown(path), file.errorString()));
  }
  TextEncoder encoder(options.encoding);
  QByteArray block;
  const auto flush = [&] {
    if (file.write(block) != block.size()) {
      throw Error(QStringLiteral("Zápis do souboru %1 se nezdařil: %2. Původní soubor zůstal beze změny.")
                      .arg(shown(path), file.errorString()));
    }
    block.clear();
  };
  ExportResult result;
  for (const UserEntry& entry : entries) {
    // The separator goes before every line but the first, so the file has none after its last
    // line.
    if (result.rows > 0) block.append("\r\n");
    encoder.append(lineOf(entry), block);
    ++result.rows;
    // The block may exceed kWriteBlock by up to one line before it is written.
    if (block.size() >= kWriteBlock) flush();
  }
  // Writes the remainder; with no entries the block is empty, write returns 0 and an empty file is
  // committed.
  flush();
  // commit() flushes, syncs to disk, closes and renames; until then the target is the old file.
  if (!file.commit()) {
    throw Error(QStringLiteral("Soubor %1 nelze uložit: %2. Původní soubor zůstal beze změny.")
                    .arg(shown(path), file.errorString()));
  }
  // Read only after every line has been encoded, so it counts the replacements of the whole file.
  result.replacedCharacters = encoder.replacedCharacters();
  return result;
}

}  // namespace tarv
