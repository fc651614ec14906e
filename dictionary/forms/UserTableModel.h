#pragma once
// The rows of the user dictionary window: the ordinary pairs of the user's own dictionary, read on
// the engine's connection and kept in memory in the window's order (UserEntries.h). Three columns:
// the language-1 text, the language-2 text and the comment.
#include <QAbstractTableModel>
#include <vector>

#include "dictionary/core/exchange/UserEntries.h"

namespace tarv {

class UserTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Reads the rows again (Error when the database cannot be read; the old rows then stay).
  void reload(TFData& data, UserSort order, int lang1Id, int lang2Id);
  void clear();
  void setTitles(const QString& language1, const QString& language2);

  const UserEntry* entryAt(int row) const;
  // The row of the translation, -1 when it is not listed.
  int rowOf(qint64 translationId) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<UserEntry> rows_;
  QString titles_[3] = {QString(), QString(), QStringLiteral("poznámka")};
};

}  // namespace tarv
