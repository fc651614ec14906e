#pragma once
// TFormImport, the import window "Import": the user opens a tab-separated file, its whole content is
// checked in a first pass (a bad file is refused before anything is stored), the first rows appear in
// the preview grid, and "Import" stores every row of the file through the engine, with the progress
// window TImportForm counting added rows, duplicates and invalid rows.
//
// The import runs on the user-interface thread and lets the window handle events about every 50 ms,
// which keeps the counters moving and the stop button working.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

#include "dictionary/core/exchange/ImportFile.h"

class QLabel;
class QPushButton;
class QTableView;

namespace tarv {

class ImportPreviewModel;
class TDictionary;
class TImportForm;

// Rows shown in the preview; the import takes all rows.
constexpr qint64 kPreviewRows = 1000;

class TFormImport : public QDialog {
  Q_OBJECT

 public:
  explicit TFormImport(TDictionary& engine, QWidget* parent = nullptr);

  QTableView* Grid = nullptr;
  QLabel* InfoLabel = nullptr;
  QPushButton* Button1 = nullptr;  // "Otevřít"
  QPushButton* Button2 = nullptr;  // "Import"
  ImportPreviewModel* preview() const { return preview_; }

  // "Otevřít": the open dialog, then openFile.
  void Button1Click();
  // Checks the file and fills the preview; a bad file gives its message and an empty grid. True when
  // the file can be imported.
  bool openFile(const QString& path, TextEncoding encoding);
  // "Import": stores every row of the opened file; the progress window stays open until its "OK".
  void Button2Click();
  // The progress window of the last run (null before the first).
  TImportForm* progressWindow() const;
  const std::optional<ImportFileInfo>& openedFile() const { return file_; }

 protected:
  // While a file is checked or stored the window stays: the run ends first.
  void reject() override;

 signals:
  // The user closed the progress window of a run that added rows.
  void rowsAdded();

 private:
  TDictionary& engine_;
  ImportPreviewModel* preview_ = nullptr;
  std::optional<ImportFileInfo> file_;
  // Cleared by Qt when the window goes (closed by the user, or deleted with this window's children, when
  // this object is no longer a TFormImport and a slot of it must not run).
  QPointer<TImportForm> progress_;
  bool busy_ = false;
};

}  // namespace tarv
