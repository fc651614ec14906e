#pragma once
// The headword search columns: an ICU sort key for the beginning search and a folded text for the
// any-part search. Both ignore letter case and accents, so "dum" finds "dům" and "cesky" "Český".
//
// ICU collators must not be shared between threads. A SearchKeys object holds only the description
// of its collation; each thread that uses it gets its own collator, cloned once from a prototype, so
// one SearchKeys may serve the user-interface thread and a search worker at the same time.
#include <QByteArray>
#include <QString>
#include <utility>

namespace tarv {

class SearchKeys {
 public:
  // The search collation of a language index (Languages.h): its ICU locale and our rules (below).
  explicit SearchKeys(int language);
  SearchKeys(QByteArray locale, QString rules);

  // The search collation of a language keeps the letters that its own collation joins (Czech "ch"
  // is one letter between "h" and "i") and the script order, but not the accented letters that
  // it makes letters of their own (Czech "č", Polish "ł", Spanish "ñ"): at the primary level they
  // equal their base letters, so a search typed without accents finds the accented word.
  static QString rulesForLocale(const QByteArray& locale);

  const QByteArray& locale() const { return locale_; }
  const QString& rules() const { return rules_; }

  // The sort key at primary strength without its terminating zero byte; compare keys bytewise.
  QByteArray searchKey(const QString& text) const;
  // Keys of all texts that begin with text at the primary level lie in [first, second], bytewise.
  std::pair<QByteArray, QByteArray> prefixBounds(const QString& text) const;
  // ucol_getVersion of the collator in dotted form: sort keys are only comparable between equal
  // versions.
  QString collatorVersion() const;

  // Full case folding, then canonical decomposition, nonspacing marks removed, canonical
  // composition. Joker characters (%, _, *, ?) pass unchanged, so a pattern folds like a headword.
  static QString fold(const QString& text);
  // Folded texts that begin with foldedPrefix lie in [first, second) under binary (code point)
  // comparison; the fallback of a beginning search while the sort keys are stale.
  static std::pair<QString, QString> foldedPrefixBounds(const QString& foldedPrefix);
  // The Unicode version of the folding data (u_getUnicodeVersion).
  static QString unicodeVersion();
  static QString icuVersion();

 private:
  QByteArray locale_;
  QString rules_;
};

}  // namespace tarv
