#include "dictionary/core/ClipboardCapture.h"

#include "dictionary/core/CapturedText.h"

namespace tarv {

QString ClipboardCapture::take(const QString& clipboardText, int maxLength) {
  const QString text = CleanCapturedText(clipboardText).trimmed();
  if (text.isEmpty() || text.size() > maxLength) return {};
  if (text == ownText_) {
    ownText_.clear();
    return {};
  }
  ownText_ = text;
  return text;
}

void ClipboardCapture::rememberOwnText(const QString& text) {
  // Kept as a change would deliver it, so the comparison in take() meets it whatever the caller passed.
  ownText_ = CleanCapturedText(text).trimmed();
}

CaptureRoute captureRoute(bool patternMode, bool incrementalSearch) {
  if (patternMode) return CaptureRoute::PatternSearch;
  return incrementalSearch ? CaptureRoute::TermInputChange : CaptureRoute::TermSearch;
}

}  // namespace tarv
