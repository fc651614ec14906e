#pragma once
// The history of searched texts that each search input keeps per language: newest first, bounded.
#include <QString>
#include <QStringList>

namespace tarv {

// The history after a search of `text`: a text the list does not hold yet (compared exactly, case
// included) goes first, a text it holds keeps its place; then the list is cut to `most` items.
QStringList historyWithSearch(QStringList items, const QString& text, int most);

}  // namespace tarv
