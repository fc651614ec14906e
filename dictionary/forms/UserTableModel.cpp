/*
 * Holds the window's rows in one vector that reload fills and data reads, plus three column
 * titles, of which setTitles replaces the first two. Rows are read and sorted into a local vector
 * before the model reset starts, so views keep showing the old rows until the new ones are
 * complete.
 */
#include "dictionary/forms/UserTableModel.h"

namespace tarv {

// Reading and sorting happen before beginResetModel, so an Error thrown by either leaves rows_ and
// any attached view untouched.
void UserTableModel::reload(TFData& data, UserSort order, int lang1Id, int lang2Id) {
  std::vector<UserEntry> rows = readUserEntries(data, false);
  sortUserEntries(rows, order, lang1Id, lang2Id);
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void UserTableModel::clear() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

void UserTableModel::setTitles(const QString& language1, const QString& language2) {
  titles_[0] = language1;
  titles_[1] = language2;
  emit headerDataChanged(Qt::Horizontal, 0, 1);
}

const UserEntry* UserTableModel::entryAt(int row) const {
  return row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)] : nullptr;
}

// A linear scan that returns the first row holding the id. Its cost grows with the number of rows.
int UserTableModel::rowOf(qint64 translationId) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].id == translationId) return int(i);
  }
  return -1;
}

int UserTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int UserTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant UserTableModel::data(const QModelIndex& index, int role) const {
  const UserEntry* entry = entryAt(index.row());
  // Tooltips repeat the cell text. A row outside the vector, or any other role, gives an empty
  // variant.
  if (!entry || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  switch (index.column()) {
    case 0: return entry->text1;
    case 1: return entry->text2;
    case 2: return entry->values.Comment;
  }
  return {};
}

QVariant UserTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only sections 0 to 2 are answered, matching the three titles, and column 2 keeps its fixed
  // title.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2) return {};
  return titles_[section];
}

}  // namespace tarv
