/*
 * Asks for an export file and its encoding in a save dialog, then writes the user dictionary with
 * exportUserDictionary and reports how many translations were saved. ExportUserDictionary chains
 * the two steps. The folder chosen last is kept in lastFolder for the life of the process and
 * opens the next dialog.
 */
#include "dictionary/forms/UserExport.h"

#include "platform/BusyCursor.h"
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/exchange/UserDictionaryExport.h"

namespace tarv {

namespace {

const QString kUtf8Filter = QStringLiteral("Text formátu Unicode UTF-8 (*.txt)");
const QString kWindows1250Filter = QStringLiteral("Text formátu Windows-1250 (Středoevropský) (*.txt)");

// The program's folder is not the user's to write on this system, so the dialog starts among the
// user's documents and then where the last export went.
QString& lastFolder() {
  static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return folder;
}

}  // namespace

std::optional<ExportTarget> askExportTarget(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Export uživatelského slovníku"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({kUtf8Filter, kWindows1250Filter});
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setDirectory(lastFolder());
  dialog.selectFile(QStringLiteral("export.txt"));
  dialog.setSizeGripEnabled(true);
  // A cancelled dialog, or one with no file chosen, gives no target.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  ExportTarget target;
  target.path = dialog.selectedFiles().constFirst();
  // Any filter other than the Windows-1250 one means UTF-8.
  target.encoding = dialog.selectedNameFilter() == kWindows1250Filter ? TextEncoding::Windows1250 : TextEncoding::Utf8;
  // The remembered folder changes only when a file was accepted.
  lastFolder() = QFileInfo(target.path).absolutePath();
  return target;
}

bool exportUserDictionaryTo(QWidget* parent, TDictionary& engine, const ExportTarget& target, UserSort order) {
  const QString caption = QStringLiteral("Export");
  // Without a connection nothing is written, and the call returns false after the warning.
  if (!engine.IsConnected()) {
    QMessageBox::warning(parent, caption, QStringLiteral("Není otevřena žádná databáze."));
    return false;
  }
  ExportOptions options;
  options.encoding = target.encoding;
  options.sort = order;
  options.lang1Id = engine.Lang1ID;
  options.lang2Id = engine.Lang2ID;
  ExportResult result;
  try {
    // The busy cursor lasts only for the export itself, so it is gone before any message box
    // appears.
    const BusyCursor busy;
    result = exportUserDictionary(engine.data(), target.path, options);
  } catch (const Error& e) {
    QMessageBox::critical(parent, caption, e.message());
    return false;
  }
  QString text = QStringLiteral("Ukončen export uživatelského slovníku");
  text += QStringLiteral("\n\nUloženo překladů: %1").arg(result.rows);
  // The line about replaced characters appears only when at least one character was replaced.
  if (result.replacedCharacters > 0) {
    text += QStringLiteral("\nZnaků, které kódování Windows-1250 nemá a které nahradil otazník: %1")
                .arg(result.replacedCharacters);
  }
  QMessageBox::information(parent, caption, text);
  return true;
}

void ExportUserDictionary(QWidget* parent, TDictionary& engine, UserSort order) {
  if (const std::optional<ExportTarget> target = askExportTarget(parent)) {
    exportUserDictionaryTo(parent, engine, *target, order);
  }
}

}  // namespace tarv
