#pragma once
// Comparison of texts in the order of a language, as the result trees and headword groups sort them.
#include <QString>

namespace tarv {

// -1, 0 or 1 as `a` sorts before, equal to or after `b` in the language of the Windows locale ID
// (case-sensitive, accents count). Safe to call from any thread. Should ICU fail, the texts are compared
// by code points, so the answer is still stable.
int CompareLocale(int lcid, const QString& a, const QString& b);

}  // namespace tarv
