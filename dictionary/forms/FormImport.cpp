/*
 * Opens a tab-separated text file, checks and previews it, then imports it into the engine's
 * database while a separate progress window shows the counts. Button1Click asks for the file and
 * its encoding and passes them to openFile. openFile scans the whole file, loads up to
 * kPreviewRows rows into the preview model and keeps the scan result in file_, and Button2Click
 * imports from that stored result. Both long steps run on the calling thread and pump events every
 * kEventsEveryMs milliseconds, so busy_ blocks a second open, a second import and closing the
 * window while one of them runs.
 */
#include "dictionary/forms/FormImport.h"

#include "platform/BusyCursor.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/ImportForm.h"
#include "dictionary/forms/ImportPreviewModel.h"

namespace tarv {

namespace {

const QString kUtf8Filter = QStringLiteral("Unicode UTF-8 (*.txt)");
const QString kWindows1250Filter = QStringLiteral("Windows 1250 (středoevropský) (*.txt)");
// Width of the row-number header, in pixels.
constexpr int kRowNumberWidth = 50;
// One width for each preview column, in the preview model's column order.
constexpr int kColumnWidths[kKeptCells] = {155, 155, 70, 42, 42, 80, 80, 50};
constexpr qint64 kEventsEveryMs = 50;

// Formats counts with Czech digit grouping for the info line and the messages.
QString number(qint64 value) { return QLocale(QLocale::Czech).toString(value); }


}  // namespace

TFormImport::TFormImport(TDictionary& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
  setObjectName(QStringLiteral("FormImport"));
  setWindowTitle(QStringLiteral("Import"));
  setSizeGripEnabled(true);

  preview_ = new ImportPreviewModel(this);
  Grid = new QTableView(this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setModel(preview_);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setWordWrap(false);
  Grid->verticalHeader()->setFixedWidth(kRowNumberWidth);
  Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
  for (int column = 0; column < kKeptCells; ++column) Grid->setColumnWidth(column, kColumnWidths[column]);

  InfoLabel = new QLabel(this);
  InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
  Button1 = new QPushButton(QStringLiteral("Otevřít"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("Import"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setEnabled(false);
  connect(Button1, &QPushButton::clicked, this, &TFormImport::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFormImport::Button2Click);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(InfoLabel, 1);
  bottom->addWidget(Button1);
  bottom->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grid, 1);
  layout->addLayout(bottom);
  resize(780, 420);
}

void TFormImport::Button1Click() {
  if (busy_) return;
  // Because it is static, the last folder used is remembered for the rest of the process, across
  // every import window.
  static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QFileDialog dialog(this, QStringLiteral("Otevřít"));
  dialog.setObjectName(QStringLiteral("Importdialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({kUtf8Filter, kWindows1250Filter});
  dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();
  folder = QFileInfo(path).absolutePath();
  // The chosen filter decides the encoding; any filter other than the Windows 1250 one reads the
  // file as UTF-8.
  openFile(path, dialog.selectedNameFilter() == kWindows1250Filter ? TextEncoding::Windows1250 : TextEncoding::Utf8);
}

void TFormImport::reject() {
  if (!busy_) QDialog::reject();
}

bool TFormImport::openFile(const QString& path, TextEncoding encoding) {
  if (busy_) return false;
  busy_ = true;
  setWindowTitle(QStringLiteral("Import - ") + QFileInfo(path).fileName());
  // The old file and preview are dropped first, so a refused file leaves an empty grid and nothing
  // to import.
  file_.reset();
  preview_->setRows({});
  Button2->setEnabled(false);
  Button1->setEnabled(false);
  try {
    BusyCursor busy;
    QElapsedTimer tick;
    tick.start();
    ImportFileInfo info = scanImportFile(path, encoding, [&](qint64 done, qint64 total) {
      if (tick.elapsed() >= kEventsEveryMs) {
        // Percent of the file checked; for example done 250 of total 1000 gives 25, and a total of
        // 0 shows 100 rather than dividing by zero.
        InfoLabel->setText(QStringLiteral("Kontrola souboru: %1 %").arg(total > 0 ? done * 100 / total : 100));
        // User input is excluded, so clicks and keys wait until the check ends while the label
        // still repaints.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        tick.restart();
      }
      // Returning true lets the scan always run to the end.
      return true;
    });
    preview_->setRows(readImportRows(path, encoding, kPreviewRows));
    // file_ is set only after both the scan and the preview read have succeeded.
    file_ = info;
  } catch (const Error& e) {
    busy_ = false;
    Button1->setEnabled(true);
    InfoLabel->clear();
    setWindowTitle(QStringLiteral("Import"));
    QMessageBox::critical(this, QStringLiteral("Import"), e.message());
    return false;
  }
  busy_ = false;
  Button1->setEnabled(true);
  // Above 1000 rows the label says that the preview holds the first 1000 of the total; otherwise
  // it gives the row count.
  InfoLabel->setText(file_->rows > kPreviewRows
                         ? QStringLiteral("Náhled ukazuje prvních %1 z %2 řádků; importují se všechny.")
                               .arg(number(kPreviewRows), number(file_->rows))
                         : QStringLiteral("Řádků: %1").arg(number(file_->rows)));
  // An empty file can be opened but not imported.
  Button2->setEnabled(file_->rows > 0);
  return true;
}

TImportForm* TFormImport::progressWindow() const { return progress_; }

void TFormImport::Button2Click() {
  if (!file_ || busy_) return;
  busy_ = true;
  const ImportFileInfo file = *file_;
  // A finished run's window goes when the next one starts.
  if (progress_ && !progress_->running()) progress_->deleteLater();
  auto* progress = new TImportForm(this);
  progress_ = progress;
  // The window deletes itself when closed, and progress_ is a QPointer, so a closed window reads
  // as null afterwards.
  progress->setAttribute(Qt::WA_DeleteOnClose);
  // rowsAdded is re-emitted when the user closes the window of a run that added rows.
  connect(progress, &TImportForm::closedAfterAdding, this, &TFormImport::rowsAdded);
  progress->start(QFileInfo(file.path).fileName(), file.rows);
  progress->show();
  Button1->setEnabled(false);
  Button2->setEnabled(false);

  // The counts stay default-constructed if the import throws before returning.
  ImportCounts counts;
  QString refused;
  QElapsedTimer tick;
  tick.start();
  try {
    counts = importTextFile(engine_, file, [&](const ImportCounts& now) {
      if (tick.elapsed() >= kEventsEveryMs) {
        progress->showCounts(now);
        // Unlike during the file check, user input is processed here, so the progress window's
        // stop button can be pressed.
        QApplication::processEvents();
        tick.restart();
      }
      // Returning false asks the import to stop once the user has requested it.
      return !progress->stopRequested();
    });
  } catch (const Error& e) {
    refused = e.message();
  }
  // The progress window gets the final counts whether the run finished, was stopped or failed.
  progress->finish(counts);
  busy_ = false;
  Button1->setEnabled(true);
  Button2->setEnabled(true);
  // Only one message is shown: a refused file first, then an error that stopped the import at a
  // line, then the list of invalid rows.
  if (!refused.isEmpty()) {
    QMessageBox::critical(progress, QStringLiteral("Import"), refused);
  } else if (!counts.error.isEmpty()) {
    QMessageBox::critical(progress, QStringLiteral("Import"),
                          QStringLiteral("Import skončil chybou na řádku %1:\n%2\n\nŘádky uložené před ní v databázi "
                                         "zůstaly. %3")
                              .arg(counts.errorLine)
                              .arg(counts.error, importSummary(counts)));
  } else if (!counts.invalidRows.isEmpty()) {
    QMessageBox::warning(progress, QStringLiteral("Import"),
                         QStringLiteral("Některé řádky nebyly uloženy:\n") + counts.invalidRows.join(QLatin1Char('\n')));
  }
}

}  // namespace tarv
