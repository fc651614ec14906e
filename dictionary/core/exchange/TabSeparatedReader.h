#pragma once
// The reader of tab-separated text files that the import previews and stores.
//
// Syntax: cells are separated by a tab; a line ends at a carriage return, a line feed or both; spaces
// at the start of a cell are skipped; a cell that begins with a double quote runs to the closing
// double quote, two double quotes inside standing for one, so it may hold tabs and line breaks; any
// other cell runs to the next tab or line end, trailing spaces included. A line without any character
// is no row. A UTF-8 byte-order mark at the start is skipped (TextEncoding.h).
//
// The file is read in blocks of 64 KiB and only the row in hand is kept, so a file of any size is
// read with little memory. A cell may not grow beyond kMaxCellLength characters: a file without line
// breaks, or with a quote that never closes, is refused at that point instead of being read whole.
// Control characters other than tab, line feed and carriage return mark a file that is no text.
#include <QFile>
#include <QString>
#include <QStringList>

#include "dictionary/core/exchange/TextEncoding.h"

namespace tarv {

// Cells of one row beyond this count are counted but not kept.
constexpr int kKeptCells = 8;
constexpr qsizetype kMaxCellLength = 65536;

struct TextRow {
  QStringList cells;  // at most kKeptCells
  int cellCount = 0;  // every cell of the line
  qint64 line = 0;    // file line the row starts on, from 1
};

class TabSeparatedReader {
 public:
  // Error with a Czech message when the file cannot be opened for reading.
  TabSeparatedReader(const QString& path, TextEncoding encoding);

  // The next row; false at the end of the file. Error (Czech, with the line) for a file that is no
  // text of the encoding.
  bool next(TextRow& row);

  qint64 fileSize() const { return size_; }
  qint64 bytesRead() const { return file_.pos(); }

 private:
  // The next character, or -1 at the end; peek leaves it in place.
  int get();
  int peek();
  bool fill();
  [[noreturn]] void fail(const QString& reason) const;
  void appendChecked(QString& cell, int character);
  // The characters up to the next tab, line end or control character of the block at hand, in one
  // piece: most cells need no call per character.
  void appendPlainRun(QString& cell);

  QFile file_;
  QString path_;
  qint64 size_ = 0;
  std::unique_ptr<TextDecoder> decoder_;
  QString buffer_;
  qsizetype position_ = 0;
  bool endOfFile_ = false;
  qint64 line_ = 1;
};

}  // namespace tarv
