/*
 * Adds a newly searched text at the front of a history list when the list lacks it, then trims the
 * list to the given size.
 */
#include "dictionary/forms/History.h"

namespace tarv {

QStringList historyWithSearch(QStringList items, const QString& text, int most) {
  if (!text.isEmpty() && !items.contains(text, Qt::CaseSensitive)) items.prepend(text);
  if (most < 0) most = 0;
  while (items.size() > most) items.removeLast();
  return items;
}

}  // namespace tarv
