#pragma once
// The command "Export" of the main window and of the user dictionary window: the save dialog, then the
// engine's export of the user dictionary in the order of the user dictionary window.
#include <QString>
#include <optional>

#include "dictionary/core/exchange/TextEncoding.h"
#include "dictionary/core/exchange/UserEntries.h"

class QWidget;

namespace tarv {

class TDictionary;

struct ExportTarget {
  QString path;
  TextEncoding encoding = TextEncoding::Utf8;
};

// The save dialog: "export.txt" in the folder of the last export (at first the documents folder),
// the encoding chosen by its filter, overwriting only after a question. Nothing when cancelled.
std::optional<ExportTarget> askExportTarget(QWidget* parent);

// Writes the file and tells the user how it went (also how many characters Windows-1250 lacked).
// True when the file was written.
bool exportUserDictionaryTo(QWidget* parent, TDictionary& engine, const ExportTarget& target, UserSort order);

// Both steps.
void ExportUserDictionary(QWidget* parent, TDictionary& engine, UserSort order);

}  // namespace tarv
