#pragma once
// The preview grid of the import window: the first rows of the chosen file, numbered, in the eight
// columns the import stores. A file of millions of rows shows only its beginning; the import reads
// the whole file again.
#include <QAbstractTableModel>
#include <vector>

#include "dictionary/core/exchange/TabSeparatedReader.h"

namespace tarv {

class ImportPreviewModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setRows(std::vector<TextRow> rows);
  const std::vector<TextRow>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<TextRow> rows_;
};

}  // namespace tarv
