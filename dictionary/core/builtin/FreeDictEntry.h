#pragma once
// The structure of one FreeDict entry as the dictd data holds it:
//
//   headword [/pronunciation/] [<part of speech>]
//    [tag] translation, synonym (gloss), synonym ([pronunciation])
//            Note: remark
//
// A translation line may start with subject tags; commas (and semicolons) outside parentheses
// separate synonyms; parentheses hold glosses. Several translation lines occur as numbered senses
// ("1. about, approximately").
#include <QString>
#include <QStringList>
#include <vector>

#include "dictionary/core/builtin/SubjectTagMap.h"

namespace tarv::builtin {

enum class TextLanguage { Czech, English };

struct FreeDictSense {
  QString word;         // one synonym with its glosses taken out
  QStringList glosses;  // its parenthesised parts, without the parentheses
};

struct FreeDictTranslation {  // one translation line
  QStringList tags;           // known subject tags as written, in order ("eko", "zool.")
  QStringList unknownTags;    // leading bracketed marks that the tag map does not know
  std::vector<FreeDictSense> senses;
};

struct FreeDictEntry {
  QString headword;
  QStringList partsOfSpeech;  // the marks as written: "n", "adj", "n, pl"
  QString pronunciation;      // "/ˈano/" after the headword or "[pEk]" standing alone in a gloss
  std::vector<FreeDictTranslation> translations;
  QStringList notes;
};

// Parses one entry text. `fallbackHeadword` (the index key) is used only when the text has no
// headword line. `translationLanguage` chooses how synonyms are told from clauses: in Czech a part
// that begins "který ...", "zejména ..." and the like stays with the text before it.
FreeDictEntry parseFreeDictEntry(const QString& body, const QString& fallbackHeadword, const SubjectTagMap& tags,
                                 TextLanguage translationLanguage);

// Undoes the data's escaping (\" and \') and drops the <SUB>/<SUP> markup some definitions carry.
QString cleanFreeDictText(const QString& text);

}  // namespace tarv::builtin
