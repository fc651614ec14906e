#include "dictionary/core/SearchKeys.h"

#include <algorithm>

#include <unicode/ucol.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/uversion.h>

#include <QList>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "common/Error.h"
#include "common/LocaleId.h"
#include "dictionary/core/collation/CollationCache.h"
#include "profiles/Languages.h"

namespace tarv {

namespace {

const UChar* icuText(const QString& text) { return reinterpret_cast<const UChar*>(text.utf16()); }

QString versionText(const UVersionInfo version) {
  char text[U_MAX_VERSION_STRING_LENGTH] = {};
  u_versionToString(version, text);
  return QString::fromLatin1(text);
}

[[noreturn]] void raiseIcu(const char* what, UErrorCode status) {
  throw Error(QStringLiteral("Chyba knihovny ICU (%1): %2")
                  .arg(QString::fromLatin1(what), QString::fromLatin1(u_errorName(status))));
}

// Building a tailored collator parses its rules, which costs far more than a clone, so each rule set
// is made once per process (from the binary cache when it holds it) and every thread clones it.
CollatorPtr cloneOfPrototype(const QString& rules) {
  static std::mutex mutex;
  static std::map<QString, CachedCollator> prototypes;  // the images live as long as the collators
  const std::lock_guard<std::mutex> lock(mutex);
  auto found = prototypes.find(rules);
  if (found == prototypes.end()) {
    const auto build = [&rules] {
      UErrorCode status = U_ZERO_ERROR;
      UParseError parseError{};
      CollatorPtr prototype(ucol_openRules(icuText(rules), static_cast<int32_t>(rules.size()), UCOL_ON,
                                           UCOL_PRIMARY, &parseError, &status));
      if (U_FAILURE(status)) raiseIcu("ucol_openRules", status);
      return prototype;
    };
    // Also without rules: ucol_openRules then still runs ICU's tailoring builder, whose canonical
    // closure data alone takes 6-20 ms, the largest part of a tarvelo start (English, German, ...).
    CachedCollator prototype = openCachedCollator(rules, build);
    found = prototypes.emplace(rules, std::move(prototype)).first;
  }
  UErrorCode status = U_ZERO_ERROR;
#if U_ICU_VERSION_MAJOR_NUM >= 71
  CollatorPtr clone(ucol_clone(found->second.collator.get(), &status));
#else
  CollatorPtr clone(ucol_safeClone(found->second.collator.get(), nullptr, nullptr, &status));
#endif
  if (U_FAILURE(status)) raiseIcu("ucol_clone", status);
  return clone;
}

const UCollator* threadCollator(const QString& rules) {
  thread_local std::map<QString, CollatorPtr> collators;
  auto found = collators.find(rules);
  if (found == collators.end()) found = collators.emplace(rules, cloneOfPrototype(rules)).first;
  return found->second.get();
}

// Runs an ICU function that fills a UChar buffer, growing the buffer once when it was too small.
template <typename Fill>
std::u16string filled(int32_t capacity, Fill fill) {
  std::u16string result(static_cast<size_t>(capacity), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = fill(result.data(), capacity, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    result.assign(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    length = fill(result.data(), length, &status);
  }
  if (U_FAILURE(status)) raiseIcu("fold", status);
  result.resize(static_cast<size_t>(length));
  return result;
}

std::u16string normalized(const UNormalizer2* normalizer, const std::u16string& text) {
  return filled(static_cast<int32_t>(text.size()) * 2 + 8, [&](UChar* out, int32_t capacity, UErrorCode* status) {
    return unorm2_normalize(normalizer, text.data(), static_cast<int32_t>(text.size()), out, capacity,
                            status);
  });
}

QByteArray withoutTerminator(const uint8_t* key, int32_t length) {
  // ICU counts the terminating zero byte in the length it reports.
  if (length > 0 && key[length - 1] == 0) --length;
  return QByteArray(reinterpret_cast<const char*>(key), length);
}

}  // namespace

SearchKeys::SearchKeys(int language)
    : SearchKeys(icuLocaleForLcid(localeId(language)), QString()) {
  rules_ = rulesForLocale(locale_);
}

SearchKeys::SearchKeys(QByteArray locale, QString rules) : locale_(std::move(locale)), rules_(std::move(rules)) {}

QString SearchKeys::rulesForLocale(const QByteArray& locale) {
  const QByteArray language = locale.left(locale.indexOf('_') < 0 ? locale.size() : locale.indexOf('_'));
  if (language == "cs") return QStringLiteral("&H<ch<<<cH<<<Ch<<<CH");
  if (language == "ru") return QStringLiteral("[reorder Cyrl]");
  return QString();
}

QByteArray SearchKeys::searchKey(const QString& text) const {
  const UCollator* collator = threadCollator(rules_);
  const auto length = static_cast<int32_t>(text.size());
  uint8_t buffer[256];
  int32_t needed = ucol_getSortKey(collator, icuText(text), length, buffer, sizeof buffer);
  if (needed <= static_cast<int32_t>(sizeof buffer)) return withoutTerminator(buffer, needed);
  std::string large(static_cast<size_t>(needed), '\0');
  auto* data = reinterpret_cast<uint8_t*>(large.data());
  needed = ucol_getSortKey(collator, icuText(text), length, data, needed);
  return withoutTerminator(data, needed);
}

std::pair<QByteArray, QByteArray> SearchKeys::prefixBounds(const QString& text) const {
  QByteArray key = searchKey(text);
  if (key.isEmpty()) {
    // Only ignorable characters: every key begins with this prefix. ICU's bounds of an empty key
    // would enclose nothing.
    return {QByteArray(), QByteArray(64, '\xff')};
  }
  // Bounds are computed from the terminated key (a QByteArray keeps a zero after its data), at the
  // primary level only: with more levels the bounds of a primary-strength key are wrong.
  auto bound = [&key](UColBoundMode mode) {
    uint8_t buffer[512];
    UErrorCode status = U_ZERO_ERROR;
    const auto* source = reinterpret_cast<const uint8_t*>(key.constData());
    int32_t length = ucol_getBound(source, -1, mode, 1, buffer, sizeof buffer, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR || length > static_cast<int32_t>(sizeof buffer)) {
      std::string large(static_cast<size_t>(length), '\0');
      status = U_ZERO_ERROR;
      auto* data = reinterpret_cast<uint8_t*>(large.data());
      length = ucol_getBound(source, -1, mode, 1, data, length, &status);
      if (U_FAILURE(status)) raiseIcu("ucol_getBound", status);
      return withoutTerminator(data, length);
    }
    if (U_FAILURE(status)) raiseIcu("ucol_getBound", status);
    return withoutTerminator(buffer, length);
  };
  return {bound(UCOL_BOUND_LOWER), bound(UCOL_BOUND_UPPER_LONG)};
}

QString SearchKeys::collatorVersion() const {
  UVersionInfo version;
  ucol_getVersion(threadCollator(rules_), version);
  return versionText(version);
}

namespace {

// Case folded, decomposed, stripped of non-spacing marks and composed again: the whole folding.
QString foldFully(const QString& text) {
  const auto length = static_cast<int32_t>(text.size());
  const std::u16string caseFolded =
      filled(length + 8, [&](UChar* out, int32_t capacity, UErrorCode* status) {
        return u_strFoldCase(out, capacity, icuText(text), length, U_FOLD_CASE_DEFAULT, status);
      });
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status)) raiseIcu("unorm2", status);
  const std::u16string decomposed = normalized(nfd, caseFolded);
  std::u16string bare;
  bare.reserve(decomposed.size());
  const auto size = static_cast<int32_t>(decomposed.size());
  for (int32_t i = 0; i < size;) {
    const int32_t start = i;
    UChar32 c;
    U16_NEXT(decomposed.data(), i, size, c);
    if (u_charType(c) != U_NON_SPACING_MARK) bare.append(decomposed, start, i - start);
  }
  const std::u16string composed = normalized(nfc, bare);
  return QString::fromUtf16(composed.data(), static_cast<qsizetype>(composed.size()));
}

// Below U+0250 (ASCII, Latin-1 and the Latin extensions) every character stands on its own and its
// folded form never combines with a neighbour's, so such a text folds character by character from a
// table that the whole folding filled once.
constexpr char16_t kFoldTableEnd = 0x250;

const std::array<QString, kFoldTableEnd>& foldTable() {
  static const std::array<QString, kFoldTableEnd> table = [] {
    std::array<QString, kFoldTableEnd> folded;
    for (char16_t c = 0; c < kFoldTableEnd; ++c) folded[c] = foldFully(QString(QChar(c)));
    return folded;
  }();
  return table;
}

}  // namespace

QString SearchKeys::fold(const QString& text) {
  if (text.isEmpty()) return text;
  char16_t highest = 0;
  for (QChar c : text) highest = std::max(highest, c.unicode());
  if (highest < 0x80) return text.toLower();  // plain ASCII: folding its case is all there is to do
  if (highest >= kFoldTableEnd) return foldFully(text);
  const std::array<QString, kFoldTableEnd>& table = foldTable();
  QString folded;
  folded.reserve(text.size());
  for (QChar c : text) folded += table[c.unicode()];
  return folded;
}

std::pair<QString, QString> SearchKeys::foldedPrefixBounds(const QString& foldedPrefix) {
  // The successor of the prefix: its last code point raised by one (a last U+10FFFF is dropped
  // and the one before it raised instead). An empty result means no upper bound.
  QList<uint> codePoints = foldedPrefix.toUcs4();
  while (!codePoints.isEmpty() && codePoints.last() >= 0x10FFFF) codePoints.removeLast();
  if (codePoints.isEmpty()) return {foldedPrefix, QString()};
  uint next = codePoints.last() + 1;
  if (next >= 0xD800 && next <= 0xDFFF) next = 0xE000;  // surrogates are no characters
  codePoints.last() = next;
  return {foldedPrefix, QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()),
                                          codePoints.size())};
}

QString SearchKeys::unicodeVersion() {
  UVersionInfo version;
  u_getUnicodeVersion(version);
  return versionText(version);
}

QString SearchKeys::icuVersion() {
  UVersionInfo version;
  u_getVersion(version);
  return versionText(version);
}

}  // namespace tarv
