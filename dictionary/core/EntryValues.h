#pragma once
// The values of one translation as the entry editor, the text import, the source loader and tarvelo hand
// them to the store, and what storing them gave.
#include <QString>

namespace tarv {

// Column widths of the dictionary tables, in UTF-16 characters; the database refuses longer texts.
constexpr int kTermWidth = 255;
constexpr int kCommentWidth = 50;
constexpr int kKeyWidth = 50;
constexpr int kArticleWidth = 2;

// Written into one of the two texts, it makes the entry a cross-reference within one language.
inline const QString kReferenceMarker = QStringLiteral(">>");

// Kinds of a Translation row (column Reference).
enum ReferenceKind { PairReference = 0, Language1Reference = 1, Language2Reference = 2 };

struct EntryValues {
  QString Word1;  // language-1 text (may carry the reference marker)
  QString Word2;  // language-2 text (may carry the reference marker)
  QString Comment;
  int Profession = 0;  // subject dictionary 0..16, 0 the user's own dictionary
  QString Article1;
  QString Article2;
  QString Key1;
  QString Key2;
};

enum class StoreStatus {
  Stored,   // the row is written and its keyword links are up to date
  Empty,    // a text was empty: nothing written (the import counts it as done)
  Invalid,  // refused before writing: a text too long, a bad dictionary number, an unknown ID
  Refused,  // the database refused the row (a duplicate, as a rule)
};

struct StoreResult {
  StoreStatus status = StoreStatus::Empty;
  qint64 translationId = 0;
  qint64 term1Id = 0;  // the headword of the language-1 text (a Term2 ID for kind 2)
  qint64 term2Id = 0;  // the headword of the language-2 text (a Term1 ID for kind 1)
  int reference = PairReference;
  QString message;  // Czech, for every status but Stored
  bool duplicate = false;  // Refused because the same translation exists already
  bool stored() const { return status == StoreStatus::Stored; }
};

}  // namespace tarv
