#pragma once
// What every node of the result trees holds: IDs and the few values of its Translation row. The text of
// the node's term is read from the headword tables when the tree asks for it.
#include <QString>
#include <QtGlobal>

namespace tarv {

struct TermNodeData {
  qint64 TermId = 0;        // ID in Term1 (Lang 0) or Term2 (Lang 1)
  int Lang = 0;             // 0 language 1, 1 language 2
  bool IsReference = false; // a cross-reference within one language
  int Profession = 0;       // subject dictionary of the Translation row, 0 for a headword
  qint64 TranslationId = -1;  // ID of the Translation row, -1 for a headword
  QString Article;          // article or gender of the node's term (at most 2 characters)
  QString Comment;          // Comment of the Translation row

  static TermNodeData headword(qint64 termId, int lang) {
    TermNodeData data;
    data.TermId = termId;
    data.Lang = lang;
    return data;
  }
};

// The result trees of the main window.
enum class ResultTreeKind { Term = 0, Phrase = 1 };

}  // namespace tarv
