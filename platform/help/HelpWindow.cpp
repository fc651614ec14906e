/*
 * Shows help pages in one shared window and routes F1 to it. showHelp() creates the window on
 * first use and keeps it in a guarded pointer that becomes null when the window is destroyed. It
 * sets the window's modality to match whether a modal dialog is active, then loads the page for a
 * context number. An application-wide event filter turns a plain F1 into showHelp(), using the
 * context found by walking up from the focused widget through its parents. The contents list and
 * the browser stay in step: clicks on the list load pages, and every page change, including links
 * and history, reselects the matching row.
 */
#include "platform/help/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/help/HelpContexts.h"

namespace tarv::help {

namespace {

// Dynamic property name under which setHelpContext() stores a widget's number and helpContextOf()
// reads it back.
constexpr char kContextProperty[] = "tarvHelpContext";
// Item data role holding each contents entry's page file name, relative to the help folder.
constexpr int kPageRole = Qt::UserRole + 1;

// The one window per process; once the window is deleted the QPointer reads as null, so showHelp()
// builds a new one.
QPointer<HelpWindow>& sharedWindow() {
  static QPointer<HelpWindow> window;
  return window;
}

// F1 reaches the application before any control, so a control that eats keys cannot swallow it.
class ContextHelpFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only F1 without modifiers counts; Shift+F1 or Ctrl+F1 pass through to the control.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // The key goes to the focused control; its receiver is the control the user means.
    QWidget* focus = qobject_cast<QWidget*>(watched);
    // When the receiver is not a widget, fall back to the focus widget, then the active modal
    // widget, then the active window, in that order.
    if (!focus) focus = QApplication::focusWidget();
    if (!focus) focus = QApplication::activeModalWidget();
    if (!focus) focus = QApplication::activeWindow();
    // F1 inside the help window itself is consumed without reloading, so the page being read stays
    // put.
    if (focus && focus->window() == helpWindow()) return true;  // already reading the help
    // A null focus gives helpContextOf() nothing to walk, so the contents page opens.
    showHelp(helpContextOf(focus));
    // Returning true consumes the key, so no control ever receives F1.
    return true;
  }
};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Nápověda - Tarvelo 7"));
  // Closing only hides the window, so the shared pointer stays valid and the browser keeps its
  // history for the next F1.
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  back_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Zpět"));
  back_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  forward_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Vpřed"));
  forward_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  home_ = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Obsah"));
  // Both buttons start disabled; the backwardAvailable and forwardAvailable connections below
  // enable them as history grows.
  back_->setEnabled(false);
  forward_->setEnabled(false);

  contents_ = new QListWidget;
  contents_->setObjectName(QStringLiteral("HelpContents"));
  for (const HelpPage& page : helpPages()) {
    auto* item = new QListWidgetItem(QString::fromUtf16(page.title), contents_);
    item->setData(kPageRole, QLatin1String(page.page));
  }
  browser_ = new QTextBrowser;
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setOpenExternalLinks(true);

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(contents_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({190, 570});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(splitter);

  connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
  connect(home_, &QAction::triggered, this, [this] { showContext(Contents); });
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::followSource);
  connect(contents_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const QString folder = helpFolder();
    // Without a help folder a click does nothing; a loaded page reaches followSource() through
    // sourceChanged.
    if (!folder.isEmpty()) browser_->setSource(QUrl::fromLocalFile(folder + QLatin1Char('/') + item->data(kPageRole).toString()));
  });
  // A single click re-emits itemActivated, so clicking and keyboard activation open a page the
  // same way.
  connect(contents_, &QListWidget::itemClicked, contents_, &QListWidget::itemActivated);

  resize(760, 540);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centred on the primary screen's free area; without a screen the window keeps its default
    // position.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  }
}

bool HelpWindow::showContext(int context) {
  const QUrl url = helpUrl(context);
  // An empty URL means no page was found; the fixed page explains where help is looked for and
  // returns false.
  if (url.isEmpty()) {
    browser_->setHtml(QStringLiteral("<h2>Nápověda nebyla nalezena</h2><p>Stránky nápovědy chybí ve složce programu "
                                     "(share/tarvelo/help). Nainstalujte program znovu, nebo nastavte proměnnou "
                                     "prostředí TARVELO_HELP_DIR na složku se stránkami nápovědy.</p>"));
    return false;
  }
  browser_->setSource(url);
  return true;
}

// The contents list marks the page being read, however the user got there.
void HelpWindow::followSource(const QUrl& url) {
  // Only the file name is compared, so a page reached by a link matches its entry; a page not in
  // the list leaves the selection as it was.
  const QString page = QFileInfo(url.toLocalFile()).fileName();
  for (int row = 0; row < contents_->count(); ++row) {
    if (contents_->item(row)->data(kPageRole).toString() == page) {
      // Signals are blocked so moving the selection notifies no listeners about a page that is
      // already shown.
      const QSignalBlocker blocker(contents_);
      contents_->setCurrentRow(row);
      return;
    }
  }
}

void showHelp(int context) {
  QPointer<HelpWindow>& window = sharedWindow();
  if (!window) {
    // Created without a parent, so it is a top-level window; it is deleted when the application is
    // about to quit.
    window = new HelpWindow;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
  }
  // A modal dialog blocks every other window; a modal help window is the one that can be read over it.
  QWidget* modal = QApplication::activeModalWidget();
  const bool overDialog = modal && modal != window;
  // Qt ignores a modality change on a visible window, so it is hidden first and shown again below.
  // Example: help opened from the main window is non-modal; F1 in a modal dialog makes it
  // application-modal; F1 after the dialog closes makes it non-modal again.
  if (window->isModal() != overDialog) {
    window->hide();
    window->setWindowModality(overDialog ? Qt::ApplicationModal : Qt::NonModal);
  }
  window->showContext(context);
  window->show();
  window->raise();
  window->activateWindow();
}

HelpWindow* helpWindow() { return sharedWindow(); }

void setHelpContext(QWidget* widget, int context) {
  if (widget) widget->setProperty(kContextProperty, context);
}

int helpContextOf(const QWidget* widget) {
  // The first widget up the chain with the property wins. Example: an unnumbered line edit in a
  // dialog set to 5 gives 5.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant value = w->property(kContextProperty);
    if (value.isValid()) return value.toInt();
  }
  return Contents;
}

void installContextHelp() {
  static bool installed = false;
  // Without an application object nothing is installed and the flag stays false, so a later call
  // can still install the filter.
  if (installed || !qApp) return;
  // The filter is owned by qApp and lives as long as it does.
  qApp->installEventFilter(new ContextHelpFilter(qApp));
  installed = true;
}

}  // namespace tarv::help
