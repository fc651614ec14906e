/*
 * Shows the rows read from the file as a flat table of kKeptCells columns. setRows replaces all
 * rows under a model reset. data shows each cell with line breaks and tabs turned into symbols,
 * and the vertical header numbers rows from 1.
 */
#include "dictionary/forms/ImportPreviewModel.h"

namespace tarv {

namespace {

// Column titles in column order; the last one is the subject column that data fills with "0" when
// the cell is missing.
const char16_t* const kTitles[kKeptCells] = {u"Jazyk1",   u"Jazyk2",   u"Poznámka", u"Člen1",
                                             u"Člen2",    u"K heslu1", u"K heslu2", u"Obor"};

// Line breaks inside a quoted cell would make a row of many lines; the grid shows them as symbols.
QString shownCell(QString text) {
  // "\r\n" is replaced first so that one Windows line end becomes one symbol instead of two.
  text.replace(QLatin1String("\r\n"), QStringLiteral("⏎")).replace(QLatin1Char('\n'), QStringLiteral("⏎"));
  return text.replace(QLatin1Char('\r'), QStringLiteral("⏎")).replace(QLatin1Char('\t'), QStringLiteral("⇥"));
}

}  // namespace

void ImportPreviewModel::setRows(std::vector<TextRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ImportPreviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kKeptCells; }

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
  // Indexes past the stored rows give an empty value.
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const TextRow& row = rows_[size_t(index.row())];
  const int column = index.column();
  if (role == Qt::DisplayRole) {
    // A missing subject cell means the user's own dictionary.
    if (column == kKeptCells - 1 && column >= row.cells.size()) return QStringLiteral("0");
    // value() gives an empty string for cells a short row lacks, so those show blank.
    return shownCell(row.cells.value(column));
  }
  // The tooltip carries the full text, without the symbol replacement, and only for cells longer
  // than 20 characters.
  if (role == Qt::ToolTipRole && column < row.cells.size() && row.cells[column].size() > 20) return row.cells[column];
  return {};
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    return section >= 0 && section < kKeptCells ? QString::fromUtf16(kTitles[section]) : QVariant();
  }
  // Rows are numbered from 1 for the reader.
  return section + 1;
}

}  // namespace tarv
