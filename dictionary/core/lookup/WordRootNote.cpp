/*
 * Builds the state panel's note that quotes the shortened text; empty input gives an empty note.
 */
#include "dictionary/core/lookup/WordRootNote.h"

namespace tarv {

QString wordRootNote(const QString& foundText) {
  if (foundText.isEmpty()) return {};
  return QStringLiteral("Nenalezeno, hledáno „%1“").arg(foundText);
}

}  // namespace tarv
