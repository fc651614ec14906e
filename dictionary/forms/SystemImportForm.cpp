/*
 * Builds and drives the rebuild dialog. The open action checks that the chosen source has the
 * table derived from the name passed to setDatabase, and only then enables the start action.
 * Starting hands copies of the database path, source path and checked steps to a BackgroundRun
 * worker. The worker posts log lines as queued calls and writes counts into progress_, which
 * ProgressTimerTimer reads each second. When the worker ends, workerEnded logs the outcome,
 * forgets the source and calls databaseReleased.
 */
#include "dictionary/forms/SystemImportForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "dictionary/core/builtin/FlatSourceWriter.h"
#include "dictionary/core/rebuild/RebuildSource.h"
#include "dictionary/forms/BackgroundRun.h"

namespace tarv {

namespace {

// The step captions are in the order chosenSteps reads them: clear, terms1, terms2, translations,
// compact.
const char16_t* const kStepCaptions[] = {u"Vymazat tabulky", u"Tabulka jazyk1", u"Tabulka jazyk2",
                                         u"Tabulka významových dvojic", u"Závěrečná komprimace"};

}  // namespace

TSystemImportForm::TSystemImportForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SystemImportForm"));
  setWindowTitle(QStringLiteral("Import originální databáze"));
  setModal(false);

  auto* toolbar = new QToolBar(this);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  OpenAction = toolbar->addAction(QStringLiteral("Otevřít databázi k importu"));
  StartAction = new QAction(QStringLiteral("Opravit a komprimovat databázi"), this);
  StartAction->setToolTip(QStringLiteral("Importovat originální data"));
  auto* steps = new QMenu(this);
  // Every step starts checked, so a first run does all five.
  for (int i = 0; i < 5; ++i) {
    StepActions[i] = steps->addAction(QString::fromUtf16(kStepCaptions[i]));
    StepActions[i]->setCheckable(true);
    StepActions[i]->setChecked(true);
  }
  StartAction->setMenu(steps);
  toolbar->addAction(StartAction);
  // With MenuButtonPopup, a click on the button runs StartAction and its arrow opens the steps
  // menu.
  if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(StartAction))) {
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  StopAction = toolbar->addAction(QStringLiteral("Zastavit"));
  StopAction->setToolTip(QStringLiteral("Zastavit import; dokončené části zůstanou"));

  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  auto* first = new QLabel(this);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setFixedWidth(160);
  ProgressBar->setTextVisible(false);
  TimeLabel = new QLabel(this);
  status->addWidget(first, 1);
  status->addWidget(ProgressBar);
  status->addWidget(TimeLabel, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolbar);
  layout->addWidget(Memo1, 1);
  layout->addWidget(status);

  // The three commands keep their whole captions; the window is as wide as they need.
  resize(std::max(370, toolbar->sizeHint().width() + 8), 308);

  ProgressTimer = new QTimer(this);
  ProgressTimer->setInterval(1000);
  connect(ProgressTimer, &QTimer::timeout, this, &TSystemImportForm::ProgressTimerTimer);
  connect(OpenAction, &QAction::triggered, this, &TSystemImportForm::OpenExecute);
  connect(StartAction, &QAction::triggered, this, &TSystemImportForm::StartExecute);
  connect(StopAction, &QAction::triggered, this, &TSystemImportForm::StopExecute);
  updateActions();
}

TSystemImportForm::~TSystemImportForm() {
  // The worker reports into progress_, so it is joined here, before the members go; asking it to
  // stop first keeps that short.
  progress_.requestStop();
  delete worker_;
}

void TSystemImportForm::setDatabase(const QString& path, const QString& dictionaryName) {
  databasePath_ = path;
  dictionaryName_ = dictionaryName;
}

void TSystemImportForm::OpenExecute() {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("Otevřít databázi k importu"), QString(),
      QStringLiteral("Databáze MS Access (*.mdb);;Databáze SQLite (*.sqlite *.db *.sqlite3);;Všechny soubory (*)"));
  if (!path.isEmpty()) openSource(path);
}

bool TSystemImportForm::openSource(const QString& path) {
  if (isRunning()) return false;
  const QString table = builtin::flatSourceTableName(dictionaryName_);
  try {
    const QStringList tables = rebuild::rebuildSourceTables(path);
    bool found = false;
    // The table name is compared case-insensitively. An empty table name or no match raises the
    // error, which lists the tables found, or "žádné" when there are none.
    for (const QString& name : tables) found = found || name.compare(table, Qt::CaseInsensitive) == 0;
    if (table.isEmpty() || !found) {
      throw Error(QStringLiteral("Zdrojová databáze nemá tabulku „%1“ (podle názvu slovníku „%2“). Tabulky: %3")
                      .arg(table, dictionaryName_, tables.isEmpty() ? QStringLiteral("žádné") : tables.join(QStringLiteral(", "))));
    }
  } catch (const Error& error) {
    QMessageBox::critical(this, QStringLiteral("Otevřít databázi k importu"), error.message());
    return false;
  }
  // Only a source that passed the check is kept. A failed check or a running worker leaves any
  // earlier sourcePath_ unchanged.
  sourcePath_ = path;
  Memo1->clear();
  log(QStringLiteral("Soubor: ") + QDir::toNativeSeparators(path));
  log(QStringLiteral("Modul: ") + table);
  log(QString());
  updateActions();
  return true;
}

rebuild::RebuildSteps TSystemImportForm::chosenSteps() const {
  rebuild::RebuildSteps steps;
  steps.clear = StepActions[0]->isChecked();
  steps.terms1 = StepActions[1]->isChecked();
  steps.terms2 = StepActions[2]->isChecked();
  steps.translations = StepActions[3]->isChecked();
  steps.compact = StepActions[4]->isChecked();
  return steps;
}

void TSystemImportForm::StartExecute() {
  // Start does nothing while a run is going or before a source has been opened.
  if (isRunning() || sourcePath_.isEmpty()) return;
  // An unset writeRefusal counts as no refusal.
  const QString refusal = writeRefusal ? writeRefusal() : QString();
  if (!refusal.isEmpty()) {
    log(QStringLiteral("Chyba: ") + refusal);
    QMessageBox::critical(this, QStringLiteral("Import databáze"), refusal);
    return;
  }
  // The owner is asked to close the database only after the refusal check has passed, so a refused
  // start leaves it open.
  if (databaseClosing) databaseClosing();
  progress_.reset();
  ProgressBar->setValue(0);
  TimeLabel->clear();
  // The run's log opens with the source lines the opening has shown; they stand once, at the head.
  Memo1->clear();
  // The worker gets its own copies of the paths and steps, so later changes to the members cannot
  // reach it.
  const QString database = databasePath_;
  const QString source = sourcePath_;
  const rebuild::RebuildSteps steps = chosenSteps();
  runSteps_ = steps;
  // Both the worker body and the end callback hold these shared values; the body writes them and
  // the callback reads them once the run has ended.
  auto failure = std::make_shared<QString>();
  auto stopped = std::make_shared<bool>(false);
  rebuild::LoadCallbacks callbacks;
  // The log goes to the window as queued calls; the window joins the worker before it goes.
  callbacks.log = [this](const QString& line) {
    QMetaObject::invokeMethod(this, [this, line] { log(line); }, Qt::QueuedConnection);
  };
  // Whatever progress_.report returns is handed back to rebuildDatabase unchanged.
  callbacks.progress = [this](rebuild::LoadStep step, qint64 done, qint64 total) {
    return progress_.report(step, done, total);
  };
  worker_ = new BackgroundRun(
      this,
      [=] {
        // A stop sets only the stopped flag. Error and std::exception leave their message in
        // failure, which workerEnded shows.
        try {
          rebuild::rebuildDatabase(database, source, steps, callbacks);
        } catch (const rebuild::LoadStopped&) {
          *stopped = true;
        } catch (const Error& error) {
          *failure = error.message();
        } catch (const std::exception& error) {
          *failure = QString::fromLocal8Bit(error.what());
        }
      },
      [this, failure, stopped] { workerEnded(*failure, *stopped); });
  // The timer starts after worker_ is set, so isRunning is already true when updateActions
  // disables Open and Start.
  ProgressTimer->start();
  updateActions();
}

void TSystemImportForm::StopExecute() {
  if (!isRunning()) return;
  progress_.requestStop();
  log(QStringLiteral("Zastavuje se..."));
}

void TSystemImportForm::workerEnded(const QString& failure, bool stopped) {
  ProgressTimer->stop();
  // One last read makes the bar and the estimate show the final counts.
  ProgressTimerTimer();
  worker_->deleteLater();
  // Clearing worker_ makes isRunning false before updateActions and databaseReleased run.
  worker_ = nullptr;
  if (stopped) {
    // With emptying the tables the new dictionary was built beside the live one, which stays as it was.
    log(runSteps_.clear ? QStringLiteral("Import byl zastaven. Databáze zůstala beze změny.")
                        : QStringLiteral("Import byl zastaven. Databáze obsahuje, co bylo dokončeno před zastavením."));
  } else if (!failure.isEmpty()) {
    log(QStringLiteral("Chyba: ") + failure);
    QMessageBox::critical(this, QStringLiteral("Import databáze"), failure);
  }
  // A new run needs the source chosen again, as after the source connection was closed.
  sourcePath_.clear();
  updateActions();
  // The owner is told after every end, whether the run was stopped, failed or finished.
  if (databaseReleased) databaseReleased();
}

void TSystemImportForm::ProgressTimerTimer() {
  const qint64 maximum = progress_.maximum();
  const qint64 rows = progress_.rows();
  constexpr qint64 kLargest = std::numeric_limits<int>::max();
  // A maximum of 0 becomes 1, so the bar shows empty rather than busy. Counts above int range are
  // clamped; for example, 3,000,000,000 rows show as 2,147,483,647.
  ProgressBar->setMaximum(static_cast<int>(std::clamp<qint64>(maximum, 1, kLargest)));
  ProgressBar->setValue(static_cast<int>(std::clamp<qint64>(rows, 0, kLargest)));
  const QString estimate = rebuild::remainingTimeText(rows, maximum, progress_.elapsedSeconds());
  // An empty estimate keeps the text shown last.
  if (!estimate.isEmpty()) TimeLabel->setText(estimate);
}

void TSystemImportForm::log(const QString& line) { Memo1->appendPlainText(line); }

// Open works only while idle, Start needs idle and a checked source, and Stop works only while a
// run is going.
void TSystemImportForm::updateActions() {
  OpenAction->setEnabled(!isRunning());
  StartAction->setEnabled(!isRunning() && !sourcePath_.isEmpty());
  StopAction->setEnabled(isRunning());
}

void TSystemImportForm::closeEvent(QCloseEvent* event) {
  // The window only hides; the worker goes on and its end still reopens the database.
  QDialog::closeEvent(event);
}

}  // namespace tarv
