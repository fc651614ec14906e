// The engine's compaction of its own database file.
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/maintenance/Compaction.h"

namespace tarv {

bool TDictionary::CompactDatabaseFile() {
  try {
    maintenance::CompactDatabaseFile(DataSource);
    return true;
  } catch (const Error& error) {
    window_->showMessage(QStringLiteral("Komprimovat databázi"), error.message(), MessageIcon::Error);
    return false;
  }
}

}  // namespace tarv
