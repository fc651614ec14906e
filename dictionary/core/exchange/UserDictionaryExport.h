#pragma once
// Export of the user dictionary (subject dictionary 0) to a tab-separated text file that the import
// reads back to the same entries.
//
// Layout: one line per translation, lines joined by carriage return and line feed, none after the
// last; no header, no byte-order mark. Eight cells: language-1 text, language-2 text, comment,
// article 1, article 2, key 1, key 2, subject dictionary ("0"). A value with a tab, a line break, a
// leading double quote or a leading space is written between double quotes with inner quotes
// doubled, the way the import reads quoted cells. Cross-references are written with the texts they
// point to, the referring one behind the marker ">> ".
//
// The file is written into a temporary file in the target's folder, flushed to disk, closed and only
// then renamed over the target: an export that fails or is killed leaves the previous file as it was.
#include <QString>

#include "dictionary/core/Data.h"
#include "dictionary/core/exchange/TextEncoding.h"
#include "dictionary/core/exchange/UserEntries.h"

namespace tarv {

struct ExportOptions {
  TextEncoding encoding = TextEncoding::Utf8;
  UserSort sort = UserSort::None;
  int lang1Id = 1;  // language indexes of the database, for the collations of the sort
  int lang2Id = 0;
};

struct ExportResult {
  qint64 rows = 0;
  qint64 replacedCharacters = 0;  // written as "?" because the encoding lacks them
};

// Error (Czech) when the file cannot be written; the target is then unchanged.
ExportResult exportUserDictionary(TFData& data, const QString& path, const ExportOptions& options);

// One value as a cell of the file: quoted when the reader would otherwise change it.
QString exportCell(const QString& value);

}  // namespace tarv
