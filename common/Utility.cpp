#include "common/Utility.h"

namespace tarv {

// Returns the text of the TARVELO_VERSION macro when it is defined at compilation, otherwise an
// empty string.
QString GetProgramVersion() {
#ifdef TARVELO_VERSION
  return QStringLiteral(TARVELO_VERSION);
#else
  return QString();
#endif
}

}  // namespace tarv
