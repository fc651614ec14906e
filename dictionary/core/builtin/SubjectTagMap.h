#pragma once
// The table that sorts the subject tags of the FreeDict data ("[eko]", "[chem]", "[zool.]" ...) into
// the subject dictionaries. It is kept as a text file (data/subject-tags.tsv) so that a tag can be moved
// to another dictionary without touching code. Lines: tag <TAB> dictionary number [<TAB> label
// [<TAB> remark]]; "#" starts a comment line. The label, when given, is added to the comment of every
// translation with the tag (usage marks such as "hovorově" say something the dictionary number cannot).
#include <QHash>
#include <QString>
#include <QStringView>

namespace tarv::builtin {

// Untagged translations and unknown tags land here ("Všeobecný - základní").
constexpr int kGeneralDictionary = 1;
// 2 and 3 are general too (extended, conversation); from 4 on the dictionaries are fields.
constexpr int kFirstFieldDictionary = 4;

struct SubjectTag {
  int dictionary = kGeneralDictionary;
  QString label;
};

class SubjectTagMap {
 public:
  // tarv::Error with a Czech text naming the file and line for a missing file, a line without a
  // number, a number outside 1..16 or a tag listed twice.
  static SubjectTagMap load(const QString& path);
  static SubjectTagMap fromText(const QString& text, const QString& shownName);

  // The spellings in the data differ only in case and a trailing dot ("zool" and "zool.").
  static QString normalise(QStringView tag);

  const SubjectTag* find(QStringView tag) const;
  qsizetype size() const { return tags_.size(); }

 private:
  QHash<QString, SubjectTag> tags_;
};

// Where the table is found: next to the installed program first, then in the source tree.
QString defaultSubjectTagMapPath();

}  // namespace tarv::builtin
