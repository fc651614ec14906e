/*
 * Builds the progress window and drives it through one run. start resets the flags and shows the
 * file and total, showCounts refreshes the labels and the bar on each report, and finish shows the
 * last counts and renames the button "OK". The button, Escape (through reject) and the close box
 * all depend on running_. While it is true, the button only asks and sets stopRequested_ for the
 * importing code to read, and closing is ignored. Afterwards the button accepts the dialog and
 * emits closedAfterAdding when rows were added.
 */
#include "dictionary/forms/ImportForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

namespace tarv {

namespace {

// Counter labels start at "0" and are right-aligned with a minimum width, so growing numbers line
// up in the second column.
QLabel* numberLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(QStringLiteral("0"), parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(80);
  return label;
}

}  // namespace

TImportForm::TImportForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
  setObjectName(QStringLiteral("ImportForm"));
  setWindowTitle(QStringLiteral("Import"));
  if (parent) setFont(parent->window()->font());

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Soubor: "), this), 0, 0, 1, 2);
  FileNameLabel = new QLabel(QStringLiteral("<žádný soubor>"), this);
  FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
  FileNameLabel->setWordWrap(true);
  FileNameLabel->setTextFormat(Qt::PlainText);
  layout->addWidget(FileNameLabel, 1, 0, 1, 2);
  TotalLabel = numberLabel(this, "TotalLabel");
  DuplicatesLabel = numberLabel(this, "DuplicatesLabel");
  AddedLabel = numberLabel(this, "AddedLabel");
  InvalidLabel = numberLabel(this, "InvalidLabel");
  const std::pair<const char16_t*, QLabel*> rows[] = {{u"Celkem: ", TotalLabel},
                                                      {u"Duplicity: ", DuplicatesLabel},
                                                      {u"Přidáno:", AddedLabel},
                                                      {u"Neplatné a prázdné: ", InvalidLabel}};
  // Counter rows start at 2 because rows 0 and 1 hold the "Soubor" caption and the file name.
  int row = 2;
  for (const auto& [caption, label] : rows) {
    layout->addWidget(new QLabel(QString::fromUtf16(caption), this), row, 0);
    layout->addWidget(label, row++, 1);
  }
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  layout->addWidget(ProgressBar, row++, 0, 1, 2);
  imStopButton = new QPushButton(QStringLiteral("Přerušit"), this);
  imStopButton->setObjectName(QStringLiteral("imStopButton"));
  layout->addWidget(imStopButton, row, 0, 1, 2, Qt::AlignHCenter);
  connect(imStopButton, &QPushButton::clicked, this, &TImportForm::imStopButtonClick);
  setMinimumWidth(320);
}

void TImportForm::start(const QString& fileName, qint64 total) {
  running_ = true;
  stopRequested_ = false;
  FileNameLabel->setText(fileName);
  TotalLabel->setText(QString::number(total));
  // The range 0..1000 matches the thousandths computed in showCounts.
  ProgressBar->setRange(0, 1000);
  ProgressBar->setValue(0);
  imStopButton->setText(QStringLiteral("Přerušit"));
  // Only total is set, so the labels and the bar are reset through the same path that later
  // reports take.
  ImportCounts none;
  none.total = total;
  showCounts(none);
}

void TImportForm::showCounts(const ImportCounts& counts) {
  DuplicatesLabel->setText(QString::number(counts.duplicates));
  AddedLabel->setText(QString::number(counts.added));
  // Invalid and empty rows share one label.
  InvalidLabel->setText(QString::number(counts.invalid + counts.empty));
  // The bar counts in thousandths, so a file of billions of rows still fits its range.
  ProgressBar->setValue(counts.total > 0 ? int(counts.processed * 1000 / counts.total) : 0);
  // Remembered so that the click after the run knows whether to emit closedAfterAdding.
  added_ = counts.added;
}

void TImportForm::finish(const ImportCounts& counts) {
  showCounts(counts);
  // running_ is cleared only after the last counts are shown, so from now on the button, Escape
  // and the close box close the window.
  running_ = false;
  imStopButton->setText(QStringLiteral("OK"));
}

void TImportForm::imStopButtonClick() {
  if (running_) {
    // A question handed in through setStopQuestion replaces the message box; answering No leaves
    // everything as it was.
    const bool stop = ask_ ? ask_()
                           : QMessageBox::question(this, QStringLiteral("Import"), QStringLiteral("Přerušit import?"),
                                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    // Nothing stops here: the window stays open and running until finish, and the importing code
    // must poll stopRequested().
    if (stop) stopRequested_ = true;
    return;
  }
  accept();
  if (added_ > 0) emit closedAfterAdding(added_);
}

void TImportForm::closeEvent(QCloseEvent* event) {
  // While the run goes on, the close request is dropped and the window stays.
  if (running_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TImportForm::reject() {
  // Escape asks like the button while the run goes on, and closes like "OK" after it.
  imStopButtonClick();
}

}  // namespace tarv
