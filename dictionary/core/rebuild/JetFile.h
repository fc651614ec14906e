#pragma once
// A Jet (".mdb") database read through mdbtools' libmdb: its user tables and the rows of one table,
// column values as text. Jet 4 stores text as UTF-16, which libmdb hands over as UTF-8, so Czech,
// German and Russian letters come through as they are.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/Error.h"

namespace tarv::rebuild {

// True when the file starts like a Jet 3/4 or ACE database.
bool isJetFile(const QString& path);

class JetFile {
 public:
  // Error with a Czech text when the file cannot be read as a Jet database.
  explicit JetFile(const QString& path);
  ~JetFile();
  JetFile(const JetFile&) = delete;
  JetFile& operator=(const JetFile&) = delete;

  // The user's tables (not the system tables "MSys...").
  QStringList tableNames();
  // The columns of a table; Error when there is no such table (the name is matched without regard to
  // letter case, as Jet matches names).
  QStringList columnNames(const QString& table);

  // One value per requested column; a null value has null set and an empty text.
  struct Value {
    QString text;
    bool null = false;
  };
  // Calls row for every row, with the values of columns in the order requested. Error naming the first
  // column the table lacks. row returning false stops the reading.
  void readRows(const QString& table, const QStringList& columns,
                const std::function<bool(const std::vector<Value>& values)>& row);
  qint64 rowCount(const QString& table);

 private:
  struct Table;
  Table openTable(const QString& table);
  void* handle_ = nullptr;  // MdbHandle*
  QString path_;
};

}  // namespace tarv::rebuild
