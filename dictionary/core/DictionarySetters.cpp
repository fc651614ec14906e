// The settings' setters: each stores its value and brings the main window up to date at once.
#include "dictionary/core/Dictionary.h"

namespace tarv {

// ToolbarStyle keeps any value it is given, but the window hears of it only for 0 to 2. For
// example, style 5 is stored and later saved by SaveSettings, while the window keeps its previous
// style.
void TDictionary::SetToolbarStyle(int style) {
  ToolbarStyle = style;
  if (style >= 0 && style <= 2) window_->setToolbarStyle(style);
}

void TDictionary::SetCaptionFont(const QString& font) {
  CaptionFont = font;
  window_->setCaptionFont(font);
}

void TDictionary::SetDataFont(const QString& font) {
  DataFont = font;
  // The window gets the current CaptionFont along with the data font. A caption font set
  // afterwards reaches the window only through SetCaptionFont.
  window_->setDataFont(font, CaptionFont);
}

// Only the field changes; unlike the other setters, nothing is passed to the window here.
void TDictionary::SetShowToolbars(DictSet bars) { ShowToolbars = bars; }

void TDictionary::SetEditTermWidth(int width) {
  EditTermWidth = width;
  window_->setEditTermWidth(width);
}

void TDictionary::SetHistoryShown(int lines) {
  HistoryShown = lines;
  window_->setHistoryShown(lines);
}

// The action's check mark and the panel's visibility both follow the value, so the menu and the
// window agree.
void TDictionary::SetShowHistory(bool show) {
  ShowHistory = show;
  window_->setActionChecked(QStringLiteral("ShowHistory"), show);
  window_->setHistoryPanelVisible(show);
}

void TDictionary::SetIncrementalSearchDelay(int ms) {
  // A negative delay throws before anything is stored, so the field and the window's interval keep
  // their old values.
  if (ms < 0) {
    throw Error(QStringLiteral("Zpoždění hledání při psaní nesmí být záporné (zadáno %1 ms).").arg(ms));
  }
  IncrementalSearchDelay = ms;
  window_->setIncrementalSearchInterval(ms);
}

void TDictionary::SetAfterSearchSelectDelay(int ms) {
  if (ms < 0) {
    throw Error(QStringLiteral("Zpoždění výběru textu po hledání nesmí být záporné (zadáno %1 ms).").arg(ms));
  }
  AfterSearchSelectDelay = ms;
  window_->setAfterSearchSelectInterval(ms);
}

void TDictionary::SetAlwaysOnTop(bool onTop) {
  AlwaysOnTop = onTop;
  window_->setActionChecked(QStringLiteral("AlwaysOnTop"), onTop);
  window_->setAlwaysOnTop(onTop);
}

// Starts or stops the window's clipboard monitor and updates the matching action's check mark.
void TDictionary::SetAutoFromClipboard(bool on) {
  AutoFromClipboard = on;
  window_->setClipboardMonitorEnabled(on);
  window_->setActionChecked(QStringLiteral("AutoFromClipboard"), on);
}

// Only the check mark changes; no window effect follows from this setting here.
void TDictionary::SetAutoIntoClipboard(bool on) {
  AutoIntoClipboard = on;
  window_->setActionChecked(QStringLiteral("AutoIntoClipboard"), on);
}

void TDictionary::SetSort(bool sort) {
  Sort = sort;
  window_->setActionChecked(QStringLiteral("Sort"), sort);
}

}  // namespace tarv
