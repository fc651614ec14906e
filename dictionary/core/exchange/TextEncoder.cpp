// Encoding of exported files. Windows-1250 goes through an ICU converter whose substitution is "?"
// (ICU's own is the control character 0x1A, which no editor shows) and whose callback counts every
// character the code page lacks, so the user learns how many were replaced.
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include "common/Error.h"
#include "dictionary/core/exchange/TextEncoding.h"

namespace tarv {

struct TextEncoder::Converter {
  UConverter* handle = nullptr;
  qint64* replaced = nullptr;
  ~Converter() {
    if (handle) ucnv_close(handle);
  }
};

namespace {

void U_CALLCONV countingSubstitute(const void* context, UConverterFromUnicodeArgs* args, const UChar* codeUnits,
                                   int32_t length, UChar32 codePoint, UConverterCallbackReason reason,
                                   UErrorCode* status) {
  if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
    ++*static_cast<qint64*>(const_cast<void*>(context));
  }
  UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, codeUnits, length, codePoint, reason, status);
}

}  // namespace

TextEncoder::TextEncoder(TextEncoding encoding) : encoding_(encoding) {
  if (encoding_ != TextEncoding::Windows1250) return;
  converter_ = std::make_unique<Converter>();
  UErrorCode status = U_ZERO_ERROR;
  converter_->handle = ucnv_open("windows-1250", &status);
  if (U_SUCCESS(status)) ucnv_setSubstChars(converter_->handle, "?", 1, &status);
  // No best-fit guesses ("ā" as "a"): a missing character is a "?" the user can find and count.
  if (U_SUCCESS(status)) ucnv_setFallback(converter_->handle, false);
  if (U_SUCCESS(status)) {
    ucnv_setFromUCallBack(converter_->handle, countingSubstitute, &replaced_, nullptr, nullptr, &status);
  }
  if (U_FAILURE(status)) {
    throw Error(QStringLiteral("Převodník kódování Windows-1250 není k dispozici (%1).")
                    .arg(QString::fromLatin1(u_errorName(status))));
  }
}

TextEncoder::~TextEncoder() = default;

void TextEncoder::append(const QString& text, QByteArray& out) {
  if (encoding_ == TextEncoding::Utf8) {
    out.append(text.toUtf8());
    return;
  }
  if (text.isEmpty()) return;
  const qsizetype start = out.size();
  // One byte per UTF-16 unit is enough: a pair that the code page lacks becomes one "?".
  out.resize(start + text.size());
  char* target = out.data() + start;
  char* const targetBegin = target;
  const UChar* source = reinterpret_cast<const UChar*>(text.utf16());
  UErrorCode status = U_ZERO_ERROR;
  ucnv_fromUnicode(converter_->handle, &target, target + text.size(), &source, source + text.size(), nullptr, true,
                   &status);
  out.resize(start + (target - targetBegin));
  if (U_FAILURE(status)) {
    throw Error(QStringLiteral("Text nelze převést do kódování Windows-1250 (%1).")
                    .arg(QString::fromLatin1(u_errorName(status))));
  }
}

}  // namespace tarv
