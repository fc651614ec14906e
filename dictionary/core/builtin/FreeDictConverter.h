#pragma once
// The built-in English–Czech database comes from Debian's FreeDict dictionaries (dictd format,
// packages dict-freedict-eng-ces and dict-freedict-ces-eng, GPL-2+). This converter turns them into a
// flat source; the rebuild's loader makes the ".di7" database from that.
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "dictionary/core/Data.h"
#include "profiles/Languages.h"

namespace tarv::builtin {

// Called with a Czech stage name and how far the stage is (done of total).
using ProgressCallback = std::function<void(const QString& stage, qint64 done, qint64 total)>;

// Where Debian installs the two dictionaries (without ".index" / ".dict.dz").
inline constexpr char kFreeDictEngCesBase[] = "/usr/share/dictd/freedict-eng-ces";
inline constexpr char kFreeDictCesEngBase[] = "/usr/share/dictd/freedict-ces-eng";

// The built-in database's name; its first word names the flat table.
QString builtinDatabaseName();

struct FlatSourceInfo {
  DatabaseProperties properties;  // Name, Date (of the data), Lang1ID 1, Lang2ID 0, combination 0, "7.0"
  QString tableName;              // the flat table: the name up to its first space
  QString sourceTitle;            // the data's own titles and editions
  qint64 engCesEntries = 0;       // entries read from each dictionary
  qint64 cesEngEntries = 0;
  qint64 skippedEntries = 0;      // entries without a headword or a translation
  qint64 rows = 0;                // rows of the flat table
  qint64 cesEngRows = 0;          // of them added by the Czech–English dictionary
  qint64 duplicateRows = 0;       // pairs left out because they were there already
  qint64 shortenedTexts = 0;      // headwords and comments cut to their column width
  qint64 grammarNotes = 0;        // rows of Grammar1
  std::array<qint64, kSubjectCount> rowsPerDictionary{};
  QMap<QString, qint64> unknownTags;  // tags the map does not know (their rows went to dictionary 1)
};

// Reads engCesBase and cesEngBase (".index" + ".dict.dz"; an empty cesEngBase leaves the Czech–English
// part out), sorts the tags by the table at tagMapPath and writes the flat source to outPath, replacing
// it only when everything succeeded. Failures raise tarv::Error with a Czech text naming the file.
FlatSourceInfo convertFreeDict(const QString& engCesBase, const QString& cesEngBase, const QString& tagMapPath,
                               const QString& outPath, const ProgressCallback& progress = {});

// The counts as Czech lines for a log or the console: rows, rows per subject dictionary, unknown tags.
QStringList conversionSummary(const FlatSourceInfo& info);

}  // namespace tarv::builtin
