#pragma once
// Language indexes with their Czech names, locales and character sets; language combinations; the
// seventeen subject dictionaries and dictionary sets with their text form.
#include <QString>
#include <array>
#include <cstdint>

namespace tarv {

constexpr int kLanguageCount = 9;      // indexes 0..8; 7 and 8 are empty slots
constexpr int kSubjectCount = 17;      // subject dictionaries 0..16
constexpr int kDictButtonCount = 16;   // dictionary 16 has no button
constexpr int kCombinationCount = 6;

struct TTextParam {
  std::array<QString, kLanguageCount> LanguageNames;
  std::array<QString, kLanguageCount> CombiningForms;
  std::array<QString, kLanguageCount> Adjectives;
  std::array<QString, kLanguageCount> Adverbs;
  std::array<QString, kSubjectCount> SubjectNames;
  std::int32_t LocaleID = 0;
  std::uint8_t Charset = 0;
};

using TTextParams = std::array<TTextParam, kLanguageCount>;

// The filled table: names in record 0 (Czech, the language of the user interface), locale and
// character set in records 0..6.
const TTextParams& textParams();

// Name lookups that respect the 0..8 bound: an index outside it gives an empty text / locale 0.
QString languageName(int language);
QString combiningForm(int language);
QString adjective(int language);
QString adverb(int language);
QString subjectName(int subject);
std::int32_t localeId(int language);

// "Anglicko-český" for languages 1 and 0.
QString directionTitle(int fromLanguage, int toLanguage);

// Combination n pairs language n + 1 with Czech.
inline int combinationLang1(int combination) { return combination + 1; }

// A dictionary set: bit n stands for subject dictionary n (0..16).
using DictSet = std::uint32_t;
constexpr DictSet kAllDicts = (1u << kSubjectCount) - 1;
inline bool dictSetHas(DictSet set, int n) { return n >= 0 && n < kSubjectCount && (set >> n) & 1u; }
inline DictSet dictSetWith(DictSet set, int n) {
  return n >= 0 && n < kSubjectCount ? set | (1u << n) : set;
}

// "16,3,3" gives {3, 16}; a number with a space next to it or above 16 is not recognised.
DictSet DictSetFromText(const QString& text);
// Ascending decimal numbers joined by "," ("" for the empty set).
QString DictSetToText(DictSet set);

}  // namespace tarv
