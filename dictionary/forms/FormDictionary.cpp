// Creation of the main window and its engine, the first start that opens the database, the application
// events, and the orderly close.
#include "dictionary/forms/FormDictionary.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <cerrno>
#include <sys/resource.h>

#include "common/Error.h"
#include "dictionary/core/Dictionary.h"
#include "profiles/FontStore.h"
#include "dictionary/core/lookup/Lookup.h"
#include "dictionary/forms/ActionKeys.h"
#include "dictionary/forms/ClipboardMonitor.h"
#include "dictionary/forms/ErrorLogForm.h"
#include "dictionary/forms/HintWindow.h"
#include "dictionary/forms/ResultTreeView.h"
#include "dictionary/forms/SearchInput.h"
#include "dictionary/forms/StatusBar.h"

namespace tarv {

namespace {

// The window and the database open faster while nothing else gets in the way; an unprivileged user
// may not raise the priority, which is fine.
constexpr int kHighPriority = -10;

}  // namespace

TFormDictionary::TFormDictionary(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormDictionary"));
  setWindowTitle(QStringLiteral("Tarvelo - překladové slovníky"));
  resize(669, 516);
  dxStatusBar = new DictionaryStatusBar(this);
  setStatusBar(dxStatusBar);
  createActions();
  createLayout();
  createMenus();
  createToolbars();
  new ActionKeys(this);

  FirstStartTimer = new QTimer(this);
  FirstStartTimer->setObjectName(QStringLiteral("FirstStartTimer"));
  FirstStartTimer->setSingleShot(true);
  FirstStartTimer->setInterval(10);
  connect(FirstStartTimer, &QTimer::timeout, this, &TFormDictionary::FirstStartTimerTimer);
  IncrementalSearchTimer = new QTimer(this);
  IncrementalSearchTimer->setObjectName(QStringLiteral("IncrementalSearchTimer"));
  IncrementalSearchTimer->setSingleShot(true);
  AfterSearchSelectTimer = new QTimer(this);
  AfterSearchSelectTimer->setObjectName(QStringLiteral("AfterSearchSelectTimer"));
  AfterSearchSelectTimer->setSingleShot(true);
  connectSearchInputs();

  FormCreate(arguments);
  connectTrees();
  connectHelp();
  connectEntryCommands();
  connectSpeech();
  HintWindow = new TVTHintWindow(this);
  HintWindow->attach(VirtualStringTreeTerm);
  HintWindow->attach(VirtualStringTreeKeyword);
  FirstStartTimer->start();
}

TFormDictionary::~TFormDictionary() {
  // The engine may still talk to the window while it closes, so it goes while the widgets exist.
  // The monitor holds the engine, so it goes first.
  delete ElClipboardMonitor;
  ElClipboardMonitor = nullptr;
  engine_.reset();
}

void TFormDictionary::FormCreate(const QStringList& arguments) {
  errno = 0;
  originalNice_ = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) originalNice_ = 0;
  setpriority(PRIO_PROCESS, 0, kHighPriority);

  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) AppActivate();
    if (state == Qt::ApplicationInactive) AppDeactivate();
  });

  engine_ = std::make_unique<TDictionary>(this, arguments);
  // Before LoadSettings, which switches the monitor on or off.
  ElClipboardMonitor = new ClipboardMonitor(
      *engine_, [this](const QString& text) { ElClipboardMonitorChange(text); }, this);
  ErrorLog = new TErrorLogForm(this);
  // A failure of a later step leaves the window as far as it got; the program runs on.
  try {
    if (!QDir::setCurrent(engine_->ProgramDir)) {
      throw Error(QStringLiteral("Nelze přejít do složky programu %1.").arg(QDir::toNativeSeparators(engine_->ProgramDir)));
    }
    engine_->LoadSettings();
    engine_->SetDatabaseActionsEnabled(false);
    const FontStore fonts = readFontStore();
    engine_->SetCaptionFont(fontText(fonts.captionFont));
    engine_->SetDataFont(fontText(fonts.dataFont));
    engine_->SetSubjectHints();
  } catch (const Error& error) {
    showMessage(QStringLiteral("Tarvelo 7"), error.message(), MessageIcon::Error);
  } catch (const std::exception& error) {
    showMessage(QStringLiteral("Tarvelo 7"), QString::fromLocal8Bit(error.what()), MessageIcon::Error);
  }
}

void TFormDictionary::FirstStartTimerTimer() {
  QCoreApplication::processEvents();
  FirstStartTimer->stop();
  try {
    engine_->OpenProfileDatabase(engine_->DataSource.isEmpty());
  } catch (const Error& error) {
    showMessage(QStringLiteral("Otevřít"), error.message(), MessageIcon::Error);
  }
  if (!EditTerm->hasFocus()) EditTermEnter();
  setpriority(PRIO_PROCESS, 0, originalNice_);
}

void TFormDictionary::focusActiveInput() {
  SearchInput* input = activeInput();
  if (input->isEnabled() && !input->hasFocus()) input->setFocus(Qt::ActiveWindowFocusReason);
}

void TFormDictionary::AppActivate() {
  if (isVisible()) focusActiveInput();
}

void TFormDictionary::AppDeactivate() {
  if (engine_ && engine_->MinimizeOnDeactivate && isVisible()) showMinimized();
}

void TFormDictionary::AppRestore() {
  if (!EditTerm->hasFocus()) EditTermEnter();
}

void TFormDictionary::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) AppRestore();
}

// The search threads read the database, so they end before anything is saved or closed; no timer may
// start another search after that.
void TFormDictionary::closeEvent(QCloseEvent* event) {
  IncrementalSearchTimer->stop();
  AfterSearchSelectTimer->stop();
  if (engine_->IsSearching()) engine_->StopSearch();
  clearResultTrees();
  try {
    engine_->SaveSettings();
  } catch (const Error& error) {
    showMessage(QStringLiteral("Uložit nastavení"), error.message(), MessageIcon::Warning);
  }
  clearResultTrees();
  engine_->Disconnect();
  event->accept();
}

// A window uncovered while frozen trees wait shows their first screenful at the next progress tick.
bool TFormDictionary::event(QEvent* event) {
  if (event->type() == QEvent::Paint && engine_ && engine_->IsSearching() && !engine_->UpdateTree) {
    engine_->lookup().RequestTreeRefresh();
  }
  return QMainWindow::event(event);
}

void TFormDictionary::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (engine_ && engine_->IsSearching()) engine_->lookup().UpdateTreeThresholds();
}

void TFormDictionary::clearResultTrees() {
  engine_->ClearResultTree(engine_->TermTree());
  engine_->ClearResultTree(engine_->PhraseTree());
  clearResults();
}

}  // namespace tarv
