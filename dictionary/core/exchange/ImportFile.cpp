/*
 * Checks a tab-separated import file and turns its rows into entry values. scanImportFile reads
 * every row once through TabSeparatedReader, counts rows and cells, and refuses a file whose rows
 * do not fit the layout. It records the file's size and time of change, which checkUnchanged
 * compares again before the rows are read a second time. readImportRows gives the first rows for a
 * preview, and entryOfRow maps one row's cells to the fields of a translation.
 */
#include "dictionary/core/exchange/ImportFile.h"

#include <QDir>
#include <QFileInfo>

#include "common/Error.h"

namespace tarv {

namespace {

// The highest subject number a file may give; 16 is kept for the program's own use.
constexpr int kHighestImportedSubject = 15;

// The path in the platform's separators, between Czech quotation marks, for the messages.
QString shown(const QString& path) { return QStringLiteral("„%1“").arg(QDir::toNativeSeparators(path)); }

}  // namespace

ImportFileInfo scanImportFile(const QString& path, TextEncoding encoding, const ScanProgress& progress) {
  TabSeparatedReader reader(path, encoding);
  ImportFileInfo info;
  info.path = path;
  info.encoding = encoding;
  // The size and time of change are taken here so that checkUnchanged can compare them later.
  const QFileInfo file(path);
  info.size = file.size();
  info.modified = file.lastModified();

  qint64 firstShortLine = 0;  // first line with fewer than the eight cells
  int firstShortCells = 0;
  qint64 fullLine = 0;        // first line with all eight
  TextRow row;
  while (reader.next(row)) {
    if (row.cellCount < 2) {
      throw Error(QStringLiteral("Soubor %1, řádek %2: chybí tabulátor mezi výrazem a překladem; každý řádek "
                                 "potřebuje aspoň dva sloupce. Nic nebylo importováno.")
                      .arg(shown(path))
                      .arg(row.line));
    }
    if (row.cellCount < kKeptCells && firstShortLine == 0) {
      firstShortLine = row.line;
      firstShortCells = row.cellCount;
    }
    if (row.cellCount >= kKeptCells && fullLine == 0) fullLine = row.line;
    info.maxCells = std::max(info.maxCells, row.cellCount);
    ++info.rows;
    // The (rows & 1023) == 0 test calls progress only at every 1024th row (1024, 2048, …), so the
    // callback costs little on large files.
    if (progress && (info.rows & 1023) == 0 && !progress(reader.bytesRead(), reader.fileSize())) throw ImportStopped();
  }
  if (info.rows == 0) {
    throw Error(QStringLiteral("Soubor %1 neobsahuje žádný řádek k importu.").arg(shown(path)));
  }
  if (fullLine != 0 && firstShortLine != 0) {
    throw Error(QStringLiteral("Soubor %1, řádek %2: řádek má %3 sloupce, kdežto řádek %4 jich má všech %5. "
                               "Soubor je asi poškozený (zalomený řádek v textu bez uvozovek?). "
                               "Nic nebylo importováno.")
                    .arg(shown(path))
                    .arg(firstShortLine)
                    .arg(firstShortCells)
                    .arg(fullLine)
                    .arg(kKeptCells));
  }
  // The final call reports the whole file as read, and its return value is ignored.
  if (progress) progress(reader.fileSize(), reader.fileSize());
  return info;
}

std::vector<TextRow> readImportRows(const QString& path, TextEncoding encoding, qint64 limit) {
  TabSeparatedReader reader(path, encoding);
  std::vector<TextRow> rows;
  TextRow row;
  while (qint64(rows.size()) < limit && reader.next(row)) rows.push_back(row);
  return rows;
}

int subjectOfCell(const QString& cell) {
  bool ok = false;
  const int number = cell.toInt(&ok, 10);
  // "15" gives 15, while "16", "-1" and "abc" all give 0.
  return ok && number >= 0 && number <= kHighestImportedSubject ? number : 0;
}

EntryValues entryOfRow(const TextRow& row) {
  EntryValues values;
  // QStringList::value gives an empty string for an index past the end, so a row with two cells
  // gets empty fields from Comment onward.
  const auto cell = [&row](int n) { return row.cells.value(n); };
  values.Word1 = cell(0);
  values.Word2 = cell(1);
  values.Comment = cell(2);
  values.Article1 = cell(3);
  values.Article2 = cell(4);
  values.Key1 = cell(5);
  values.Key2 = cell(6);
  values.Profession = subjectOfCell(cell(7));
  return values;
}

void checkUnchanged(const ImportFileInfo& info) {
  const QFileInfo file(info.path);
  // A deleted file counts as changed, just like a different size or time of change.
  if (!file.exists() || file.size() != info.size || file.lastModified() != info.modified) {
    throw Error(QStringLiteral("Soubor %1 se od otevření změnil; otevřete jej prosím znovu.").arg(shown(info.path)));
  }
}

}  // namespace tarv
