#include "common/LocaleCompare.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <memory>
#include <unordered_map>

#include "common/LocaleId.h"

namespace tarv {
namespace {

struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorHandle = std::unique_ptr<UCollator, CollatorCloser>;

// An ICU collator must not be used by two threads at once, so every thread keeps its own, one per
// locale. A null entry remembers that ICU could not give one, so the fallback stays the same.
UCollator* collatorFor(int lcid) {
  thread_local std::unordered_map<int, CollatorHandle> collators;
  const auto found = collators.find(lcid);
  if (found != collators.end()) return found->second.get();

  UErrorCode status = U_ZERO_ERROR;
  CollatorHandle collator(ucol_open(icuLocaleForLcid(lcid).constData(), &status));
  if (U_FAILURE(status)) {
    collator.reset();
  } else {
    // Canonically equivalent spellings (precomposed or combining accents) must compare equal.
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    if (U_FAILURE(status)) collator.reset();
  }
  return collators.emplace(lcid, std::move(collator)).first->second.get();
}

const UChar* icuText(const QString& text) { return reinterpret_cast<const UChar*>(text.utf16()); }

int sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

}  // namespace

int CompareLocale(int lcid, const QString& a, const QString& b) {
  const auto lengthA = static_cast<int32_t>(a.size());
  const auto lengthB = static_cast<int32_t>(b.size());
  if (UCollator* collator = collatorFor(lcid)) {
    switch (ucol_strcoll(collator, icuText(a), lengthA, icuText(b), lengthB)) {
      case UCOL_LESS: return -1;
      case UCOL_EQUAL: return 0;
      case UCOL_GREATER: return 1;
    }
  }
  return sign(u_strCompare(icuText(a), lengthA, icuText(b), lengthB, true));
}

}  // namespace tarv
