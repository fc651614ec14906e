/*
 * Builds the language and subject name tables once, on the first call to textParams(), from two
 * constant arrays. Lookups by index return empty text or 0 outside the valid range. It also
 * converts dictionary sets, which are bit masks over subject numbers, to and from comma-separated
 * decimal text.
 */
#include "profiles/Languages.h"

namespace tarv {

namespace {

// One row per filled language index 0..6: four Czech name forms, plus locale and character set
// numbers copied as they stand.
struct LanguageRow {
  const char16_t* name;
  const char16_t* combining;
  const char16_t* adjective;
  const char16_t* adverb;
  std::int32_t locale;
  std::uint8_t charset;
};

constexpr LanguageRow kLanguages[] = {
    {u"Čeština", u"Česko", u"český", u"česky", 0x0405, 238},
    {u"Angličtina", u"Anglicko", u"anglický", u"anglicky", 0x0409, 238},
    {u"Němčina", u"Německo", u"německý", u"německy", 0x0407, 238},
    {u"Francouzština", u"Francouzsko", u"francouzský", u"francouzsky", 0x040C, 0},
    {u"Ruština", u"Rusko", u"ruský", u"rusky", 0x0419, 204},
    {u"Španělština", u"Španělsko", u"španělský", u"španělsky", 0x0C0A, 0},
    {u"Polština", u"Polsko", u"polský", u"polsky", 0x0415, 0},
};

// Subject names by subject number; the array size ties the count to kSubjectCount.
constexpr const char16_t* kSubjects[kSubjectCount] = {
    u"Uživatelský",
    u"Všeobecný - základní",
    u"Všeobecný - rozšířený",
    u"Všeobecný - konverzace",
    u"Technický - obecně",
    u"Technický - strojírenské obory",
    u"Technický - stavební obory, architektura, atd...",
    u"Technický - elektrotechnika, počítače, internet, atd...",
    u"Obchodně-právnický",
    u"Chemicko-lékařský",
    u"Přírodovědný",
    u"Humanitní podobory",
    u"Speciální podobory",
    u"Vojenský",
    u"Americká angličtina",
    u"Obchodní korespondence",
    u"<rezerva>",
};

TTextParams buildTextParams() {
  TTextParams params;
  int index = 0;
  for (const LanguageRow& row : kLanguages) {
    // Names are stored in record 0, at the language's position; locale and charset go into the
    // language's own record.
    params[0].LanguageNames[index] = QString::fromUtf16(row.name);
    params[0].CombiningForms[index] = QString::fromUtf16(row.combining);
    params[0].Adjectives[index] = QString::fromUtf16(row.adjective);
    params[0].Adverbs[index] = QString::fromUtf16(row.adverb);
    params[index].LocaleID = row.locale;
    params[index].Charset = row.charset;
    ++index;
  }
  for (int n = 0; n < kSubjectCount; ++n) params[0].SubjectNames[n] = QString::fromUtf16(kSubjects[n]);
  // Indexes 7 and 8 keep empty strings and locale 0, since the loop only covers the seven rows.
  return params;
}

bool inRange(int language) { return language >= 0 && language < kLanguageCount; }

}  // namespace

const TTextParams& textParams() {
  // Built on the first call, then returned by reference for the rest of the process.
  static const TTextParams params = buildTextParams();
  return params;
}

QString languageName(int language) {
  return inRange(language) ? textParams()[0].LanguageNames[language] : QString();
}
QString combiningForm(int language) {
  return inRange(language) ? textParams()[0].CombiningForms[language] : QString();
}
QString adjective(int language) {
  return inRange(language) ? textParams()[0].Adjectives[language] : QString();
}
QString adverb(int language) { return inRange(language) ? textParams()[0].Adverbs[language] : QString(); }
QString subjectName(int subject) {
  return subject >= 0 && subject < kSubjectCount ? textParams()[0].SubjectNames[subject] : QString();
}
std::int32_t localeId(int language) { return inRange(language) ? textParams()[language].LocaleID : 0; }

QString directionTitle(int fromLanguage, int toLanguage) {
  // Example: 1 and 0 give English's combining form, a hyphen, and the Czech adjective; an
  // out-of-range index contributes empty text beside the hyphen.
  return combiningForm(fromLanguage) + QLatin1Char('-') + adjective(toLanguage);
}

DictSet DictSetFromText(const QString& text) {
  // Commas around the text let every number be matched as ",n,". Example: "16,3,3" becomes
  // ",16,3,3,", which contains ",3," and ",16," but not ",1," or ",6,", so the set is bits 3 and
  // 16.
  const QString padded = QLatin1Char(',') + text + QLatin1Char(',');
  DictSet set = 0;
  for (int n = 0; n < kSubjectCount; ++n) {
    if (padded.contains(QLatin1Char(',') + QString::number(n) + QLatin1Char(','))) set = dictSetWith(set, n);
  }
  return set;
}

QString DictSetToText(DictSet set) {
  QString text;
  for (int n = 0; n < kSubjectCount; ++n) {
    if (dictSetHas(set, n)) text += QLatin1Char(',') + QString::number(n);
  }
  // Each number is written with a leading comma, and mid(1) drops the first. Example: bits 3 and
  // 16 give ",3,16" and then "3,16"; the empty set stays "".
  return text.mid(1);
}

}  // namespace tarv
