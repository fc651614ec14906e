#pragma once
// Turns parsed FreeDict entries into the rows of a flat source: one row per synonym, the subject
// dictionary from the tags, glosses, notes and usage labels as the comment, and a grammar note (parts
// of speech in Czech, pronunciation) per English headword. Repeated pairs are stored once.
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <vector>

#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "dictionary/core/builtin/FreeDictEntry.h"
#include "dictionary/core/builtin/SubjectTagMap.h"

namespace tarv::builtin {

// Column widths of the dictionary database.
constexpr int kWordWidth = 255;
constexpr int kCommentWidth = 50;

// "<n>" → "podstatné jméno", "<n, pl>" → "podstatné jméno (množné číslo)"; an unknown mark stays as written.
QString partOfSpeechInCzech(const QString& mark);

// The comment of one translation from its parts (labels, glosses, notes) joined by "; ". When they do
// not fit the width, short parts go first so that a long definition, not a valency note like "čeho",
// is what gets cut.
QString composeComment(const QStringList& parts, bool* shortened = nullptr);

class FreeDictRowBuilder {
 public:
  explicit FreeDictRowBuilder(const SubjectTagMap& tags) : tags_(tags) {}

  // An English–Czech entry: the headword is Word1, each synonym a Word2.
  void addEngCes(const FreeDictEntry& entry);
  // A Czech–English entry: the headword is Word2, each synonym a Word1. Call after every English–Czech
  // entry: pairs those already hold (in any letter case) are skipped, and English words that lost
  // their spaces in the data ("inorderto") get them back from the English headwords.
  void addCesEng(FreeDictEntry entry, const QString& indexKey);

  const std::vector<FlatSourceRow>& rows() const { return rows_; }
  // English headword → its grammar note, in headword order.
  QMap<QString, QString> grammarNotes() const;

  qint64 duplicateRows() const { return duplicateRows_; }
  qint64 shortenedTexts() const { return shortenedTexts_; }
  qint64 cesEngRows() const { return cesEngRows_; }
  const QMap<QString, qint64>& unknownTags() const { return unknownTags_; }

 private:
  struct GrammarNote {
    QStringList partsOfSpeech;
    QString pronunciation;
  };
  struct LineSubject {
    int dictionary = kGeneralDictionary;
    QStringList labels;
  };

  LineSubject subjectOf(const FreeDictTranslation& translation);
  QString fit(const QString& text, int width);
  QString repairEnglish(QString word) const;
  bool addRow(FlatSourceRow row);

  const SubjectTagMap& tags_;
  std::vector<FlatSourceRow> rows_;
  QHash<QString, qsizetype> rowByKey_;  // Word1, Word2, Profession → index in rows_
  QSet<QString> foldedPairs_;           // Word1, Word2 case-folded, for the Czech–English pairs
  QMap<QString, GrammarNote> grammar_;
  QSet<QString> englishHeadwords_;          // case-folded
  QHash<QString, QString> englishBySquashed_;  // case-folded without spaces → headword with spaces
  QMap<QString, qint64> unknownTags_;
  qint64 duplicateRows_ = 0;
  qint64 shortenedTexts_ = 0;
  qint64 cesEngRows_ = 0;
};

}  // namespace tarv::builtin
