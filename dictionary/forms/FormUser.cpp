/*
 * Shows the user dictionary in its own top-level window: a table of the user's entries backed by
 * UserTableModel, with a toolbar for adding, editing, deleting, refreshing, sorting and help. The
 * actions are built from the kUserActions table and found later by object name through action().
 * updateActions enables them from the connection state, the row count and whether an entry editor
 * and a help callback have been set. Adding and editing go through the EntryEditor callback, and
 * every step that changes data ends with RefreshDataset, which reloads the model and reselects the
 * same entry by id where it can. Showing the window reloads the data when the database source has
 * changed since the last load.
 */
#include "dictionary/forms/FormUser.h"

#include "platform/BusyCursor.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/EntryEditor.h"
#include "dictionary/forms/Icons.h"
#include "dictionary/forms/UserTableModel.h"
#include "dictionary/forms/WindowPlacement.h"
#include "profiles/FontStore.h"

namespace tarv {

namespace {

// Context number that the ShowHelp action passes to the help callback.
constexpr int kHelpContext = 105;


// One row of the action table: the object name that action() looks up, the caption, a shortcut in
// portable text (empty for none), the tooltip, and the slot run on trigger.
struct UserAction {
  const char* name;
  const char16_t* caption;
  const char* shortcut;
  const char16_t* hint;  // null: the caption
  // Null for the actions connected separately in createActions: ShowHelp and the three sort
  // actions.
  void (TFormUser::*handler)();
};

const UserAction kUserActions[] = {
    {"ShowHelp", u"Nápověda", "F1", nullptr, nullptr},
    {"AddNewRecord", u"Nový", "Ctrl+R", u"Přidat nový záznam", &TFormUser::AddNewRecordExecute},
    {"EditRecord", u"Upravit", "Ctrl+E", u"Upravit vybraný záznam", &TFormUser::EditRecordExecute},
    {"DeleteRecord", u"Odstranit", "Del", u"Odstranit vybraný záznam", &TFormUser::DeleteRecordExecute},
    {"DeleteAll", u"Odstranit vše", "", u"Odstranit všechny záznamy z uživatelského slovníku",
     &TFormUser::DeleteAllExecute},
    {"RefreshDataset", u"Obnovit", "F5", nullptr, &TFormUser::RefreshDataset},
    {"NoSort", u"v pořadí uložení", "", nullptr, nullptr},
    {"SortByW1", u"jazyk 1", "", nullptr, nullptr},
    {"SortByW2", u"jazyk 2", "", nullptr, nullptr},
};

// Icons are chosen by object name. Names with no case here, such as the sort actions, get an empty
// icon; applyLanguages later gives the two language sort actions their language icons.
QIcon userActionIcon(const QString& name) {
  if (name == QLatin1String("ShowHelp")) return icons::actionIcon(QStringLiteral("help"));
  if (name == QLatin1String("AddNewRecord")) return icons::actionIcon(QStringLiteral("newTerm"));
  if (name == QLatin1String("EditRecord")) return icons::actionIcon(QStringLiteral("edit"));
  if (name == QLatin1String("DeleteRecord")) return icons::actionIcon(QStringLiteral("delete"));
  if (name == QLatin1String("DeleteAll")) {
    return icons::paintedIcon([](QPainter& p) {
      // Two crossed-out sheets: everything goes.
      p.setPen(QPen(QColor(0x6b7686), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 1.5, 9, 11));
      p.drawRect(QRectF(4.5, 3.5, 9, 11));
      p.setPen(QPen(QColor(0xc62828), 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(6, 6), QPointF(14, 14));
      p.drawLine(QPointF(14, 6), QPointF(6, 14));
    });
  }
  if (name == QLatin1String("RefreshDataset")) {
    return icons::paintedIcon([](QPainter& p) {
      p.setPen(QPen(QColor(0x2e7d32), 2, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      // Qt angles are in sixteenths of a degree, so this draws a 280-degree arc starting at 60
      // degrees, leaving a gap where the arrowhead is drawn next.
      p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 280 * 16);
      p.setBrush(QColor(0x2e7d32));
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygonF({QPointF(9.5, 0.5), QPointF(14.5, 3.5), QPointF(9.5, 6.5)}));
    });
  }
  return {};
}

}  // namespace

TFormUser::TFormUser(TDictionary& engine, QAction* importAction, QAction* exportAction, QWidget* parent)
    : QMainWindow(parent, Qt::Window), engine_(engine), import_(importAction), export_(exportAction) {
  setObjectName(QStringLiteral("FormUser"));
  setWindowTitle(QStringLiteral("Uživatelský slovník"));
  setFont(fontFromText(engine_.CaptionFont));

  model_ = new UserTableModel(this);
  UserTable = new QTableView(this);
  UserTable->setObjectName(QStringLiteral("UserTable"));
  UserTable->setModel(model_);
  UserTable->setFont(fontFromText(engine_.DataFont));
  UserTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  UserTable->setSelectionMode(QAbstractItemView::SingleSelection);
  UserTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  UserTable->setShowGrid(true);
  UserTable->setWordWrap(false);
  UserTable->setAlternatingRowColors(true);
  UserTable->verticalHeader()->hide();
  UserTable->verticalHeader()->setDefaultSectionSize(UserTable->fontMetrics().height() + 6);
  UserTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  UserTable->horizontalHeader()->setHighlightSections(false);
  // Filtering the viewport lets eventFilter refit the columns whenever the visible area changes
  // size.
  UserTable->viewport()->installEventFilter(this);
  setCentralWidget(UserTable);
  connect(UserTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { updateRowPosition(); });
  // A reset can change both the row count and the current row, so the position label is refreshed
  // with it.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { updateRowPosition(); });
  connect(UserTable, &QTableView::doubleClicked, this, [this] {
    // A double click edits only when the Edit action is enabled, so it follows the same rules as
    // the toolbar button.
    if (action(QStringLiteral("EditRecord"))->isEnabled()) EditRecordExecute();
  });

  RowPositionPanel = new QLabel(this);
  RowPositionPanel->setObjectName(QStringLiteral("RowPositionPanel"));
  RowPositionPanel->setMinimumWidth(140);
  statusBar()->addWidget(RowPositionPanel);
  // An empty label with stretch 1 keeps the position panel at its minimum width on the left.
  statusBar()->addWidget(new QLabel(this), 1);

  createActions();
  createToolbar();
  resize(420, 300);
  // Runs once here so the actions match the empty model before any data is loaded.
  updateActions();
  updateRowPosition();
}

// Finds only actions created with this window as their parent; the import and export actions
// passed in are not found this way.
QAction* TFormUser::action(const QString& name) const { return findChild<QAction*>(name, Qt::FindDirectChildrenOnly); }

void TFormUser::createActions() {
  auto* sortGroup = new QActionGroup(this);
  for (const UserAction& entry : kUserActions) {
    auto* a = new QAction(QString::fromUtf16(entry.caption), this);
    a->setObjectName(QLatin1String(entry.name));
    a->setToolTip(entry.hint ? QString::fromUtf16(entry.hint) : a->text());
    a->setIcon(userActionIcon(a->objectName()));
    // An empty shortcut string leaves the action without a shortcut.
    if (*entry.shortcut) a->setShortcut(QKeySequence(QLatin1String(entry.shortcut), QKeySequence::PortableText));
    // In window context the shortcuts work anywhere in this window but not in other windows.
    a->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window is what makes its shortcut work even when no toolbar or menu
    // shows the action.
    addAction(a);
    if (entry.handler) connect(a, &QAction::triggered, this, [this, handler = entry.handler] { (this->*handler)(); });
  }
  const std::pair<const char*, UserSort> sorts[] = {
      {"NoSort", UserSort::None}, {"SortByW1", UserSort::ByLanguage1}, {"SortByW2", UserSort::ByLanguage2}};
  for (const auto& [name, order] : sorts) {
    QAction* a = action(QLatin1String(name));
    a->setCheckable(true);
    // The group is exclusive, so checking one sort action unchecks the others; the first check
    // follows sortOrder_.
    a->setChecked(order == sortOrder_);
    sortGroup->addAction(a);
    // The order is copied into the lambda's own variable because a structured binding cannot be
    // captured directly before C++20.
    connect(a, &QAction::triggered, this, [this, order = order] { setSortOrder(order); });
  }
  connect(action(QStringLiteral("ShowHelp")), &QAction::triggered, this, [this] {
    if (help_) help_(kHelpContext);
  });
}

void TFormUser::createToolbar() {
  UserToolBar = addToolBar(QStringLiteral("Uživatelský slovník"));
  UserToolBar->setObjectName(QStringLiteral("UserToolBar"));
  UserToolBar->setMovable(false);
  // Pictures with hints, as on the main window's bars: the captions would not fit a narrow window.
  UserToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  UserToolBar->addAction(action(QStringLiteral("ShowHelp")));
  UserToolBar->addSeparator();
  // The import and export actions belong to the caller; a null one is left out of the toolbar.
  if (import_) UserToolBar->addAction(import_);
  if (export_) UserToolBar->addAction(export_);
  UserToolBar->addSeparator();
  for (const char* name : {"AddNewRecord", "EditRecord", "DeleteRecord", "DeleteAll"}) {
    UserToolBar->addAction(action(QLatin1String(name)));
  }
  UserToolBar->addSeparator();
  UserToolBar->addAction(action(QStringLiteral("RefreshDataset")));
  auto* menu = new QMenu(QStringLiteral("Řadit"), this);
  for (const char* name : {"NoSort", "SortByW1", "SortByW2"}) menu->addAction(action(QLatin1String(name)));
  auto* sortButton = new QToolButton(this);
  sortButton->setObjectName(QStringLiteral("SortButton"));
  sortButton->setIcon(icons::actionIcon(QStringLiteral("sort")));
  sortButton->setToolTip(QStringLiteral("Řadit"));
  sortButton->setMenu(menu);
  sortButton->setPopupMode(QToolButton::InstantPopup);
  sortButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  UserToolBar->addWidget(sortButton);
}

void TFormUser::setEntryEditor(EntryEditor editor) {
  editor_ = std::move(editor);
  // The Add and Edit actions depend on whether an editor is set.
  updateActions();
}

void TFormUser::setHelp(std::function<void(int)> help) {
  help_ = std::move(help);
  // Without a help callback the Help action stays disabled.
  action(QStringLiteral("ShowHelp"))->setEnabled(bool(help_));
}

// Takes the engine's current language pair for the column titles and for the sort actions' texts
// and icons; showEvent calls this on every show, so a changed pair is picked up.
void TFormUser::applyLanguages() {
  const QString adverb1 = adverb(engine_.Lang1ID);
  const QString adverb2 = adverb(engine_.Lang2ID);
  model_->setTitles(adverb1, adverb2);
  action(QStringLiteral("SortByW1"))->setText(adverb1);
  action(QStringLiteral("SortByW1"))->setIcon(icons::languageIcon(engine_.Lang1ID));
  action(QStringLiteral("SortByW2"))->setText(adverb2);
  action(QStringLiteral("SortByW2"))->setIcon(icons::languageIcon(engine_.Lang2ID));
}

void TFormUser::setSortOrder(UserSort order) {
  sortOrder_ = order;
  // Checking the action in code keeps the group's check in step when the order is set from outside
  // the menu.
  const char* name = order == UserSort::ByLanguage1 ? "SortByW1" : order == UserSort::ByLanguage2 ? "SortByW2" : "NoSort";
  action(QLatin1String(name))->setChecked(true);
  // Before the first load nothing is reloaded; the next show loads the data in this order.
  if (!loadedSource_.isEmpty()) RefreshDataset();
}

void TFormUser::showUserDictionary() {
  show();
  // A minimized window is restored before it is raised and activated.
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TFormUser::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  applyLanguages();
  // Reloads when the data source differs from the loaded one, and also when disconnected, so that
  // the list is cleared.
  if (loadedSource_ != engine_.DataSource || !engine_.IsConnected()) RefreshDataset();
  resizeColumns();
}

qint64 TFormUser::currentId() const {
  const UserEntry* entry = model_->entryAt(UserTable->currentIndex().row());
  // No current row gives id 0, which DeleteRecordExecute treats as nothing selected.
  return entry ? entry->id : 0;
}

void TFormUser::selectRow(int row) {
  if (row < 0 || model_->rowCount() == 0) return;
  // A row past the end is clamped to the last row; for example row 7 with 5 rows selects row 4.
  row = std::min(row, model_->rowCount() - 1);
  UserTable->setCurrentIndex(model_->index(row, 0));
  UserTable->scrollTo(model_->index(row, 0));
}

void TFormUser::RefreshDataset() {
  BusyCursor busy;
  // The id and row are read before the reload replaces the rows, so the same entry can be found
  // again afterwards.
  const qint64 id = currentId();
  const int row = UserTable->currentIndex().row();
  if (!engine_.IsConnected()) {
    model_->clear();
    loadedSource_.clear();
  } else {
    try {
      model_->reload(engine_.data(), sortOrder_, engine_.Lang1ID, engine_.Lang2ID);
      loadedSource_ = engine_.DataSource;
      const int again = model_->rowOf(id);
      // If the entry is gone, the old row position is used (clamped by selectRow); with no current
      // row (-1), the first row is used.
      selectRow(again >= 0 ? again : std::max(row, 0));
    } catch (const Error& e) {
      // The list keeps what it showed; the reason stays readable in the status bar.
      statusBar()->showMessage(e.message(), 10000);
    }
  }
  updateActions();
  updateRowPosition();
}

void TFormUser::updateActions() {
  // The delete actions need rows but not an editor; Refresh and Add need a connection.
  const bool rows = model_->rowCount() > 0;
  const bool connected = engine_.IsConnected();
  action(QStringLiteral("AddNewRecord"))->setEnabled(bool(editor_) && connected);
  action(QStringLiteral("EditRecord"))->setEnabled(bool(editor_) && rows);
  action(QStringLiteral("DeleteRecord"))->setEnabled(rows);
  action(QStringLiteral("DeleteAll"))->setEnabled(rows);
  action(QStringLiteral("RefreshDataset"))->setEnabled(connected);
  action(QStringLiteral("ShowHelp"))->setEnabled(bool(help_));
}

void TFormUser::updateRowPosition() {
  const int count = model_->rowCount();
  // Rows are counted from 1, and no current row shows as the first; for example 3 rows with no
  // selection give "Výraz 1 z 3", and an empty table gives "Výraz 0 z 0".
  const int current = count > 0 ? std::max(UserTable->currentIndex().row(), 0) + 1 : 0;
  RowPositionPanel->setText(QStringLiteral("Výraz %1 z %2").arg(current).arg(count));
}

void TFormUser::resizeColumns() {
  const int width = UserTable->viewport()->width();
  // Each language column gets 40 percent of the viewport; with 500 pixels each gets 200 and the
  // third column gets 500 - 400 - 4 = 96, never less than 0.
  const int language = width * 40 / 100;
  UserTable->setColumnWidth(0, language);
  UserTable->setColumnWidth(1, language);
  UserTable->setColumnWidth(2, std::max(0, width - 2 * language - 4));
}

bool TFormUser::eventFilter(QObject* watched, QEvent* event) {
  // The viewport's own size is what the columns share (a scroll bar may take some of the grid's).
  if (watched == UserTable->viewport() && event->type() == QEvent::Resize) resizeColumns();
  return QMainWindow::eventFilter(watched, event);
}

bool TFormUser::ensureWritable(const QString& caption) {
  QString reason;
  // Without a connection the message says that no database is open; otherwise the engine's
  // write-protection reason is used, and an empty reason means writable.
  if (!engine_.IsConnected()) reason = QStringLiteral("Není otevřena žádná databáze.");
  else reason = engine_.WriteProtectionReason();
  if (reason.isEmpty()) return true;
  QMessageBox::warning(this, caption, reason);
  return false;
}

void TFormUser::AddNewRecordExecute() {
  if (!editor_ || !ensureWritable(QStringLiteral("Přidat"))) return;
  // The editor returns true when something was stored, and only then is the list reloaded.
  if (editor_(this, nullptr)) RefreshDataset();
}

void TFormUser::EditRecordExecute() {
  const UserEntry* entry = model_->entryAt(UserTable->currentIndex().row());
  if (!editor_ || !entry || !ensureWritable(QStringLiteral("Upravit záznam"))) return;
  const UserEntry copy = *entry;  // the refresh replaces the rows
  if (editor_(this, &copy)) RefreshDataset();
}

void TFormUser::DeleteRecordExecute() {
  const qint64 id = currentId();
  if (id == 0 || !ensureWritable(QStringLiteral("Odstranit"))) return;
  // The default button is No, so pressing Enter does not delete.
  if (QMessageBox::question(this, QStringLiteral("Odstranit"), QStringLiteral("Opravdu chcete odstranit vybraný záznam?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
    return;
  }
  // On success the engine's result trees drop the entry too; on failure a message is shown. The
  // list is reloaded in both cases.
  if (engine_.DeleteTranslation(id)) {
    treesFollowRemoved(engine_, id);  // the main window must not keep showing it
  } else {
    QMessageBox::critical(this, QStringLiteral("Odstranit"), QStringLiteral("Záznam se nepodařilo odstranit."));
  }
  RefreshDataset();
}

void TFormUser::DeleteAllExecute() {
  if (!ensureWritable(QStringLiteral("Odstranit vše"))) return;
  if (QMessageBox::question(this, QStringLiteral("Odstranit vše"), QStringLiteral("Opravdu chcete odstranit všechny záznamy? "),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
    return;
  }
  try {
    BusyCursor busy;
    // A failure is reported, and the list is still reloaded to show what remains.
    deleteUserEntries(engine_.data());
  } catch (const Error& e) {
    QMessageBox::critical(this, QStringLiteral("Odstranit vše"), e.message());
  }
  RefreshDataset();
  // Searching again is cheaper than looking for each removed row in the result trees.
  if (!engine_.LastSearchText.isEmpty()) engine_.StartSearch(engine_.LastSearchText);
}

// While the window is hidden, normalGeometry gives the last placement to store.
QRect TFormUser::placement() const { return isVisible() ? geometry() : normalGeometry(); }

void TFormUser::setPlacement(const QRect& bounds) {
  QRect wanted = bounds;
  // A stored size under 200 by 120 is replaced by the default 420 by 300.
  if (wanted.width() < 200 || wanted.height() < 120) wanted.setSize(QSize(420, 300));
  // Never placed by the user (the stored defaults): over the middle of the main window, not in the
  // screen's corner over its menu.
  if (wanted.topLeft() == QPoint(0, 0) && parentWidget()) {
    // Centring keeps the size and moves only the position, onto the middle of the parent's
    // top-level window.
    wanted.moveCenter(parentWidget()->window()->geometry().center());
  }
  // A placement from another screen layout, or a frame that sticks out, is brought onto a screen there.
  restoreWindowBounds(this, wanted);
}

}  // namespace tarv
