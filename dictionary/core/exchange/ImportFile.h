#pragma once
// A tab-separated file chosen for import: the first pass that checks it and counts its rows, the
// rows for the preview, and how one row becomes the values of a translation.
//
// The first pass reads the whole file before anything is stored, so a file that is no text of the
// chosen encoding, or whose lines do not fit the layout, is refused with nothing written. The layout:
// cells 1-8 are language-1 text, language-2 text, comment, article 1, article 2, key 1, key 2 and the
// subject dictionary number; later cells are ignored, missing ones are empty. Every line needs the
// two texts' cells; and once a line has all eight cells (an exported file), every line must have
// them, because a shorter line there is a row that a line break cut in two.
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "common/Error.h"
#include "dictionary/core/EntryValues.h"
#include "dictionary/core/exchange/TabSeparatedReader.h"
#include "dictionary/core/exchange/TextEncoding.h"

namespace tarv {

struct ImportFileInfo {
  QString path;
  TextEncoding encoding = TextEncoding::Utf8;
  qint64 rows = 0;
  int maxCells = 0;
  qint64 size = 0;  // size and time of change when checked: the import refuses a file changed since
  QDateTime modified;
};

// Called now and then with the bytes read so far and the file size; false stops the pass.
using ScanProgress = std::function<bool(qint64 done, qint64 total)>;

// Error (Czech) for a file that cannot be imported; ImportStopped when progress returned false.
ImportFileInfo scanImportFile(const QString& path, TextEncoding encoding, const ScanProgress& progress = {});

class ImportStopped : public Error {
 public:
  ImportStopped() : Error(QStringLiteral("Načítání souboru bylo přerušeno.")) {}
};

// The first rows of the file, at most limit of them.
std::vector<TextRow> readImportRows(const QString& path, TextEncoding encoding, qint64 limit);

// The subject dictionary of a cell: a decimal number 0-15 as written, anything else 0.
int subjectOfCell(const QString& cell);

// The values of one row, exactly as its cells hold them.
EntryValues entryOfRow(const TextRow& row);

// Error when the file's size or time of change differs from what the first pass saw.
void checkUnchanged(const ImportFileInfo& info);

}  // namespace tarv
