#pragma once
// The source of a rebuild, whatever its format. A flat SQLite file is read as it is; a Jet (".mdb")
// file has its table of word pairs copied first into a flat SQLite file in a temporary folder, so the
// loader reads both the same way and can sort them as it needs.
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "dictionary/core/rebuild/FlatSource.h"

namespace tarv::rebuild {

class RebuildSource {
 public:
  // tableName is the dictionary's name up to its first space. progress (rows copied of a Jet table,
  // its total) may stop the copy by returning false (LoadStopped). Error with a Czech text.
  RebuildSource(const QString& path, const QString& tableName,
                const std::function<bool(qint64 done, qint64 total)>& progress = {});

  FlatSource& flat() { return *flat_; }
  // The flat SQLite file the loader reads.
  const QString& flatPath() const { return flatPath_; }
  bool isJet() const { return staging_ != nullptr; }

 private:
  std::unique_ptr<QTemporaryDir> staging_;
  QString flatPath_;
  std::unique_ptr<FlatSource> flat_;
};

// The tables of a source file that could hold the word pairs, for either format.
QStringList rebuildSourceTables(const QString& path);

}  // namespace tarv::rebuild
