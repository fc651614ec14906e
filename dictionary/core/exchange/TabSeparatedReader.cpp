/*
 * Splits a decoded text stream into rows of cells. fill decodes the next 64 KiB block into buffer_
 * whenever the characters in hand run out. get and peek walk that buffer one character at a time,
 * and get counts lines and refuses control characters. next builds the cells of one row from
 * quoted or plain runs. fail throws with the current value of line_, so every error names the line
 * the reader has reached.
 */
#include "dictionary/core/exchange/TabSeparatedReader.h"

#include <QDir>

#include <algorithm>

#include "common/Error.h"

namespace tarv {

namespace {

constexpr qint64 kBlockSize = 64 * 1024;

QString shown(const QString& path) { return QStringLiteral("„%1“").arg(QDir::toNativeSeparators(path)); }

}  // namespace

TabSeparatedReader::TabSeparatedReader(const QString& path, TextEncoding encoding)
    : file_(path), path_(path), decoder_(TextDecoder::create(encoding)) {
  if (!file_.open(QIODevice::ReadOnly)) {
    throw Error(QStringLiteral("Soubor %1 nelze otevřít pro čtení: %2").arg(shown(path), file_.errorString()));
  }
  // The size is taken once at opening and is the total given to progress.
  size_ = file_.size();
}

void TabSeparatedReader::fail(const QString& reason) const {
  throw Error(QStringLiteral("Soubor %1, řádek %2: %3.").arg(shown(path_)).arg(line_).arg(reason));
}

// The loop runs until the decoder yields some text. A block can decode to nothing, for example
// when it holds only a byte-order mark or the start of a sequence the decoder carries over. The
// fault is checked only once the text before it has been used, so line_ has already reached the
// faulty line.
bool TabSeparatedReader::fill() {
  buffer_.clear();
  position_ = 0;
  while (buffer_.isEmpty()) {
    if (decoder_->fault().found()) {
      fail(decoder_->fault().reason + QStringLiteral(" (zvolené kódování asi neodpovídá souboru)"));
    }
    if (endOfFile_) return false;
    const QByteArray block = file_.read(kBlockSize);
    if (file_.error() != QFileDevice::NoError) {
      fail(QStringLiteral("soubor nelze dále číst (%1)").arg(file_.errorString()));
    }
    // A file of exactly 64 KiB returns a full block, and atEnd marks it as the last one. An empty
    // file gives an empty block, which counts as the last.
    const bool last = block.size() < kBlockSize || file_.atEnd();
    if (last) endOfFile_ = true;
    decoder_->decode(block.constData(), block.size(), last, buffer_);
  }
  return true;
}

int TabSeparatedReader::peek() {
  if (position_ >= buffer_.size() && !fill()) return -1;
  return buffer_.at(position_).unicode();
}

int TabSeparatedReader::get() {
  if (position_ >= buffer_.size() && !fill()) return -1;
  const int c = buffer_.at(position_++).unicode();
  // For CR LF, only the LF counts a line, while a CR on its own counts as one.
  if (c == '\n') {
    ++line_;
  } else if (c == '\r') {
    if (peek() != '\n') ++line_;
  } else if (c < 0x20 && c != '\t') {
    // A text file has no such characters; a binary one (or one read in a wrong encoding) has many.
    --position_;
    fail(QStringLiteral("řídicí znak U+%1, soubor asi není text").arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'))));
  }
  return c;
}

void TabSeparatedReader::appendChecked(QString& cell, int character) {
  if (cell.size() >= kMaxCellLength) {
    fail(QStringLiteral("pole je delší než %1 znaků; soubor asi není text oddělený tabulátory").arg(kMaxCellLength));
  }
  cell.append(QChar(char16_t(character)));
}

void TabSeparatedReader::appendPlainRun(QString& cell) {
  if (position_ >= buffer_.size() && !fill()) return;
  const QChar* data = buffer_.constData();
  // The run is capped at the room left in the cell. For example, a cell of 65530 characters takes
  // at most 6 more here; when the room is 0, the next character goes through appendChecked, which
  // fails.
  const qsizetype room = std::max<qsizetype>(kMaxCellLength - cell.size(), 0);
  const qsizetype end = std::min(buffer_.size(), position_ + room);
  qsizetype stop = position_;
  while (stop < end && data[stop].unicode() >= 0x20) ++stop;
  cell.append(data + position_, stop - position_);
  position_ = stop;
}

bool TabSeparatedReader::next(TextRow& row) {
  for (;;) {
    row.cells.clear();
    row.cellCount = 0;
    if (peek() < 0) return false;
    row.line = line_;
    bool quotedAny = false;
    for (;;) {
      QString cell;
      while (peek() == ' ') get();
      int c = peek();
      if (c == '"') {
        get();
        quotedAny = true;
        // Errors inside a quoted cell name the line where the quote opened, not the line where
        // reading stopped.
        const qint64 openedOn = line_;
        for (;;) {
          c = get();
          if (c < 0) {
            line_ = openedOn;
            fail(QStringLiteral("uvozovky otevřené na tomto řádku se do konce souboru neuzavřely"));
          }
          if (c == '"') {
            // Two quotes in a row give one quote, while a single quote ends the quoted part.
            if (peek() != '"') break;
            get();
          }
          if (cell.size() >= kMaxCellLength) {
            line_ = openedOn;
            fail(QStringLiteral("uvozovky otevřené na tomto řádku se ani po %1 znacích neuzavřely").arg(kMaxCellLength));
          }
          cell.append(QChar(char16_t(c)));
        }
      }
      // The rest up to the tab or line end, also after a closing quote (kept as written).
      for (;;) {
        appendPlainRun(cell);
        c = peek();
        if (c < 0 || c == '\t' || c == '\r' || c == '\n') break;
        appendChecked(cell, get());  // a control character or a full cell fails here
      }
      ++row.cellCount;
      if (row.cellCount <= kKeptCells) row.cells.append(cell);
      c = get();
      if (c == '\t') continue;
      // get has already counted the line at the CR, so the LF of a CR LF pair is consumed here as
      // part of the same line end. At the end of the file, get returns -1 and the row simply ends.
      if (c == '\r' && peek() == '\n') get();
      break;
    }
    // A line of spaces only is skipped as well, since its spaces were dropped. A line holding ""
    // is kept as a row with one empty cell.
    if (row.cellCount == 1 && row.cells.first().isEmpty() && !quotedAny) continue;  // an empty line
    return true;
  }
}

}  // namespace tarv
