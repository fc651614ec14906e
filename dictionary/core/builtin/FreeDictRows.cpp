/*
 * Builds flat-source rows from parsed entries in two passes. addEngCes stores headword → synonym
 * pairs and records the English headwords, also keyed without spaces. addCesEng reverses each
 * pair, mends English words through those records, and skips pairs already stored in any letter
 * case. Both directions feed addRow, which keeps one row per exact Word1, Word2 and Profession and
 * fills foldedPairs_. Counters track duplicates, shortened texts, Czech–English rows and unknown
 * tags. Grammar notes collect per English headword and are rendered only when grammarNotes is
 * called.
 */
#include "dictionary/core/builtin/FreeDictRows.h"

#include <algorithm>

#include "dictionary/core/builtin/TextFit.h"

namespace tarv::builtin {

namespace {

// In composeComment, parts of at most 20 characters are moved ahead of longer ones before the cut.
constexpr int kShortPart = 20;  // a part this short survives when a comment has to be cut

// The U+001F separator keeps "ab"+"c" and "a"+"bc" as different keys, as long as no word contains
// that character.
QString pairKey(const QString& word1, const QString& word2) { return word1 + QChar(0x1f) + word2; }

// True when an uppercase letter follows a lowercase one: "avŠak" and "McDonald" qualify, but
// "NATO" and "Praha" do not.
bool hasOddCapital(const QString& word) {
  for (qsizetype i = 1; i < word.size(); ++i)
    if (word[i].isUpper() && word[i - 1].isLower()) return true;
  return false;
}

}  // namespace

// Each comma piece is trimmed, lowercased and stripped of trailing dots before lookup, so "Adj."
// finds "adj". An unknown piece is kept trimmed but in its own case, and an empty mark gives an
// empty string.
QString partOfSpeechInCzech(const QString& mark) {
  static const QHash<QString, QString> names = {
      {QStringLiteral("n"), QStringLiteral("podstatné jméno")},
      {QStringLiteral("adj"), QStringLiteral("přídavné jméno")},
      {QStringLiteral("v"), QStringLiteral("sloveso")},
      {QStringLiteral("vt"), QStringLiteral("sloveso přechodné")},
      {QStringLiteral("vi"), QStringLiteral("sloveso nepřechodné")},
      {QStringLiteral("adv"), QStringLiteral("příslovce")},
      {QStringLiteral("pron"), QStringLiteral("zájmeno")},
      {QStringLiteral("num"), QStringLiteral("číslovka")},
      {QStringLiteral("prep"), QStringLiteral("předložka")},
      {QStringLiteral("conj"), QStringLiteral("spojka")},
      {QStringLiteral("interj"), QStringLiteral("citoslovce")},
      {QStringLiteral("art"), QStringLiteral("člen")},
      {QStringLiteral("abbr"), QStringLiteral("zkratka")},
      {QStringLiteral("part"), QStringLiteral("částice")},
      {QStringLiteral("pl"), QStringLiteral("množné číslo")},
      {QStringLiteral("sg"), QStringLiteral("jednotné číslo")},
      {QStringLiteral("lat"), QStringLiteral("latinsky")},
  };
  QStringList keys;
  QStringList parts;
  for (const QString& piece : mark.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    QString key = piece.trimmed().toLower();
    while (key.endsWith(QLatin1Char('.'))) key.chop(1);
    keys << key;
    parts << names.value(key, piece.trimmed());
  }
  // "<n, pl>" is one word class in one number, not two facts side by side.
  if (parts.size() == 2 && keys[1] == QLatin1String("pl")) return parts[0] + QStringLiteral(" (množné číslo)");
  return parts.join(QStringLiteral(", "));
}

// An empty part (such as an empty label list) and an exact repeat are dropped. When everything
// fits, *shortened is left untouched, so callers must set it to false first. Example: "čeho" and a
// 60-character definition become "čeho; " plus the cut definition, not the definition cut before
// "čeho".
QString composeComment(const QStringList& parts, bool* shortened) {
  QStringList kept;
  for (const QString& part : parts) {
    const QString text = part.simplified();
    if (!text.isEmpty() && !kept.contains(text)) kept << text;
  }
  const QString separator = QStringLiteral("; ");
  QString joined = kept.join(separator);
  if (joined.size() <= kCommentWidth) return joined;
  std::stable_sort(kept.begin(), kept.end(), [](const QString& a, const QString& b) {
    // The sort is stable, so parts keep their order within each group; true sorts before false.
    return (a.size() <= kShortPart) > (b.size() <= kShortPart);
  });
  if (shortened) *shortened = true;
  return fitText(kept.join(separator), kCommentWidth);
}

// fitText returns a cut text shorter than the original, so a length change means a cut happened.
QString FreeDictRowBuilder::fit(const QString& text, int width) {
  const QString fitted = fitText(text, width);
  if (fitted.size() != text.size()) ++shortenedTexts_;
  return fitted;
}

// Rank is 0 for dictionary 1, 1 for dictionaries 2–3, and 2 from 4 on. Only a strictly higher rank
// replaces the current choice. So a tag in dictionary 3 followed by one in 9 gives 9, while of two
// field tags the first one wins. Labels are collected without repeats.
FreeDictRowBuilder::LineSubject FreeDictRowBuilder::subjectOf(const FreeDictTranslation& translation) {
  // A field (technical, medical, ...) says more than a general dictionary: "[hovor] [med]" is medical.
  const auto rank = [](int dictionary) {
    return dictionary >= kFirstFieldDictionary ? 2 : dictionary > kGeneralDictionary ? 1 : 0;
  };
  LineSubject subject;
  for (const QString& tag : translation.tags) {
    const SubjectTag* known = tags_.find(tag);
    if (!known) continue;
    if (rank(known->dictionary) > rank(subject.dictionary)) subject.dictionary = known->dictionary;
    if (!known->label.isEmpty() && !subject.labels.contains(known->label)) subject.labels << known->label;
  }
  // Unknown tags are counted under their normalised spelling, so "Xy." and "xy" add to one count.
  for (const QString& tag : translation.unknownTags) ++unknownTags_[SubjectTagMap::normalise(tag)];
  return subject;
}

// Profession is part of the key, so one pair can appear in two dictionaries as two rows. On a
// repeat the first row stays; its comment is taken from the repeat only when it was empty.
bool FreeDictRowBuilder::addRow(FlatSourceRow row) {
  const QString key = pairKey(row.Word1, row.Word2) + QChar(0x1f) + QString::number(row.Profession);
  const auto found = rowByKey_.constFind(key);
  if (found != rowByKey_.constEnd()) {
    ++duplicateRows_;
    FlatSourceRow& kept = rows_[found.value()];
    if (kept.Comment.isEmpty()) kept.Comment = row.Comment;
    return false;
  }
  // The index is taken before push_back, so it equals the new row's position.
  rowByKey_.insert(key, static_cast<qsizetype>(rows_.size()));
  foldedPairs_.insert(pairKey(row.Word1.toCaseFolded(), row.Word2.toCaseFolded()));
  rows_.push_back(std::move(row));
  return true;
}

// The entry's notes go into the comment of every sense's row.
void FreeDictRowBuilder::addEngCes(const FreeDictEntry& entry) {
  const QString headword = fit(entry.headword, kWordWidth);
  if (headword.isEmpty()) return;
  const QString folded = headword.toCaseFolded();
  englishHeadwords_.insert(folded);
  if (folded.contains(QLatin1Char(' '))) {
    QString squashed = folded;
    squashed.remove(QLatin1Char(' '));
    // When two headwords squash to the same spelling, the first one is kept.
    if (!englishBySquashed_.contains(squashed)) englishBySquashed_.insert(squashed, headword);
  }

  bool stored = false;
  for (const FreeDictTranslation& translation : entry.translations) {
    const LineSubject subject = subjectOf(translation);
    for (const FreeDictSense& sense : translation.senses) {
      QStringList parts{subject.labels.join(QStringLiteral(", "))};
      // "~" stands for the headword in examples: "(an ~ attempt = nezdařený pokus)".
      for (QString gloss : sense.glosses) parts << gloss.replace(QLatin1Char('~'), headword);
      for (QString note : entry.notes) parts << note.replace(QLatin1Char('~'), headword);
      bool shortened = false;
      FlatSourceRow row;
      row.Word1 = headword;
      row.Word2 = fit(sense.word, kWordWidth);
      row.Comment = composeComment(parts, &shortened);
      row.Profession = subject.dictionary;
      if (shortened) ++shortenedTexts_;
      addRow(std::move(row));
      stored = true;
    }
  }
  // A grammar note is made only after at least one sense reached addRow. Notes of entries with the
  // same headword are merged: parts of speech without repeats, and the first pronunciation seen.
  if (!stored || (entry.partsOfSpeech.isEmpty() && entry.pronunciation.isEmpty())) return;
  GrammarNote& note = grammar_[headword];
  for (const QString& mark : entry.partsOfSpeech) {
    const QString name = partOfSpeechInCzech(mark);
    if (!name.isEmpty() && !note.partsOfSpeech.contains(name)) note.partsOfSpeech << name;
  }
  if (note.pronunciation.isEmpty()) note.pronunciation = entry.pronunciation;
}

// A word with a space is returned as it stands. An unknown one-word form is looked up among the
// squashed headwords. Example: "inorderto" becomes "in order to" when that headword was stored;
// otherwise the word is returned with only its hyphens changed.
QString FreeDictRowBuilder::repairEnglish(QString word) const {
  word.replace(QChar(0x2010), QLatin1Char('-'));  // the Czech–English data writes hyphens as U+2010
  word.replace(QChar(0x2011), QLatin1Char('-'));
  if (word.contains(QLatin1Char(' '))) return word;
  const QString folded = word.toCaseFolded();
  if (englishHeadwords_.contains(folded)) return word;
  return englishBySquashed_.value(folded, word);
}

// The entry is taken by value so that its headword can be replaced by the index key.
void FreeDictRowBuilder::addCesEng(FreeDictEntry entry, const QString& indexKey) {
  // "avŠak" in the body, "avšak" in the index: a capital inside a word is a slip of the data.
  if (hasOddCapital(entry.headword) && entry.headword.toLower() == indexKey.toLower()) entry.headword = indexKey;
  const QString headword = fit(entry.headword, kWordWidth);
  if (headword.isEmpty()) return;
  for (const FreeDictTranslation& translation : entry.translations) {
    const LineSubject subject = subjectOf(translation);
    for (const FreeDictSense& sense : translation.senses) {
      const QString english = fit(repairEnglish(sense.word), kWordWidth);
      // foldedPairs_ holds pairs from both directions, so a repeat inside the Czech–English data
      // is skipped and counted here too.
      if (foldedPairs_.contains(pairKey(english.toCaseFolded(), headword.toCaseFolded()))) {
        ++duplicateRows_;
        continue;
      }
      bool shortened = false;
      FlatSourceRow row;
      row.Word1 = english;
      row.Word2 = headword;
      row.Comment = composeComment(QStringList{subject.labels.join(QStringLiteral(", "))} + sense.glosses + entry.notes,
                                   &shortened);
      row.Profession = subject.dictionary;
      if (shortened) ++shortenedTexts_;
      // Only rows that addRow actually keeps count as Czech–English rows.
      if (addRow(std::move(row))) ++cesEngRows_;
    }
  }
}

// QMap iterates in key order, which gives the headword order. Each note reads like "podstatné
// jméno, sloveso; výslovnost /…/", with either half left out when it is empty.
QMap<QString, QString> FreeDictRowBuilder::grammarNotes() const {
  QMap<QString, QString> notes;
  for (auto it = grammar_.cbegin(); it != grammar_.cend(); ++it) {
    QStringList partsOfSpeech = it->partsOfSpeech;
    // "<pl>" next to "<n, pl>" repeats what "podstatné jméno (množné číslo)" says already.
    const QString plural = partOfSpeechInCzech(QStringLiteral("pl"));
    // Example: ["podstatné jméno (množné číslo)", "množné číslo"] keeps only the first entry.
    if (!partsOfSpeech.filter(QStringLiteral(" (") + plural + QLatin1Char(')')).isEmpty())
      partsOfSpeech.removeAll(plural);
    QStringList parts;
    if (!partsOfSpeech.isEmpty()) parts << partsOfSpeech.join(QStringLiteral(", "));
    if (!it->pronunciation.isEmpty()) parts << QStringLiteral("výslovnost ") + it->pronunciation;
    notes.insert(it.key(), parts.join(QStringLiteral("; ")));
  }
  return notes;
}

}  // namespace tarv::builtin
