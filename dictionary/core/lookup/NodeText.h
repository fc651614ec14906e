#pragma once
// The text a result node shows and the bare word that a click, the speech and the hint take from it.
#include <QString>

#include "dictionary/core/lookup/TermNodeData.h"

namespace tarv {

// Marks a cross-reference within one language.
inline const QString kReferencePrefix = QStringLiteral("\u00BB ");

// termText is the node's term as stored. A headword shows its article (when showArticles); a collapsed
// translation shows its article and comment after " |"; an expanded one only its term.
QString nodeDisplayText(const QString& termText, const TermNodeData& data, int level, bool expanded,
                        bool showArticles);

// The word of a display text: the part before the first "|", trailing blanks and the reference prefix
// removed.
QString nodeWord(const QString& displayText);

// The word as a click hands it to the clipboard and the grammar panel: nodeWord, cleaned of the
// characters a captured text loses, and trimmed.
QString clickedWord(const QString& displayText);

// Order of sibling nodes: a reference before an ordinary node, otherwise the locale order of the
// display texts (case-sensitive) in the Windows locale lcid. -1, 0 or 1.
int compareNodeTexts(int lcid, const QString& first, const QString& second);

}  // namespace tarv
