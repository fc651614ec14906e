// The page "Slovníky": the registered databases as rows (caption the display name, picture the language
// combination, the path as the row's data), with add, remove, rename in place, refresh over the database
// folder, properties, start and desktop shortcut.
#include "platform/BusyCursor.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Error.h"
#include "common/Files.h"
#include "control/core/DictionaryLauncher.h"
#include "control/forms/FormControl.h"
#include "dictionary/core/registry/DatabaseRegistration.h"
#include "dictionary/forms/Icons.h"
#include "profiles/Languages.h"
#include "profiles/ProfileStore.h"

namespace tarv {
namespace {

// Each row stores the database path and the profile key, which remove and rename use to find the
// stored entry.
constexpr int kPathRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;
const QString kInitCaption = QStringLiteral("Inicializace slovníkových databází");


// Enter in the list starts the dictionary as a double-click does.
class EnterStarts : public QObject {
 public:
  // The filter is a child of the list, so it is deleted together with it.
  EnterStarts(QListWidget* list, QAction* run) : QObject(list), run_(run) { list->installEventFilter(this); }
  // Only Return and Enter key presses are consumed. Every other event continues to the list
  // unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // While a caption is edited the keys go to the editor, not here.
    run_->trigger();
    return true;
  }

 private:
  QAction* run_;
};

}  // namespace

QWidget* TFormControl::buildProfilePage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabDictionaries"));
  auto* note = new QLabel(
      QStringLiteral("Při problémech s nastavením slovníků a po nainstalování nových slovníkových databází použijte "
                     "vždy tlačítko Obnovit. Tím se znovu načtou aktuální databáze a nastavení slovníků se obnoví do "
                     "výchozích hodnot."),
      page);
  note->setWordWrap(true);

  DictListView = new QListWidget(page);
  DictListView->setObjectName(QStringLiteral("DictListView"));
  DictListView->setViewMode(QListView::IconMode);
  DictListView->setIconSize(QSize(32, 32));
  // Top-to-bottom flow with wrapping fills columns on a 150×64 grid and adds further columns as
  // rows are added.
  DictListView->setFlow(QListView::TopToBottom);
  DictListView->setWrapping(true);
  DictListView->setResizeMode(QListView::Adjust);
  DictListView->setMovement(QListView::Static);
  DictListView->setWordWrap(true);
  DictListView->setGridSize(QSize(150, 64));
  // With sorting on, rows stay ordered by caption, and the methods below re-sort after each add or
  // rename.
  DictListView->setSortingEnabled(true);
  // A rename starts with the platform's edit key or with a click on a row that is already
  // selected.
  DictListView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  DictListView->setContextMenuPolicy(Qt::CustomContextMenu);

  // The action is written through the reference, so each named member points to its own new
  // action.
  auto makeAction = [this](QAction*& action, const char* name, const QString& caption, void (TFormControl::*slot)()) {
    action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
  };
  makeAction(Default, "Default", QStringLiteral("Obnovit"), nullptr);
  Default->setToolTip(QStringLiteral("Obnovit výchozí seznam slovníkových databází"));
  // The lambda calls RefreshProfiles with its default argument, so the user is asked before
  // anything is erased.
  connect(Default, &QAction::triggered, this, [this] { RefreshProfiles(); });
  makeAction(AddProfile, "AddProfile", QStringLiteral("Přidat"), &TFormControl::AddProfileExecute);
  makeAction(DeleteProfile, "DeleteProfile", QStringLiteral("Odebrat"), &TFormControl::DeleteProfileExecute);
  makeAction(Properties, "Properties", QStringLiteral("Vlastnosti..."), &TFormControl::PropertiesExecute);
  makeAction(CreateShortCut, "CreateShortCut", QStringLiteral("Zástupce"), &TFormControl::CreateShortCutExecute);
  makeAction(RunTarvelo, "RunTarvelo", QStringLiteral("Spustit!"), &TFormControl::RunTarveloExecute);
  DeleteProfile->setShortcut(QKeySequence::Delete);
  // With WidgetShortcut and the action added to the list, Delete removes a row only while the list
  // has focus.
  DeleteProfile->setShortcutContext(Qt::WidgetShortcut);
  DictListView->addAction(DeleteProfile);

  DictPopupMenu = new QMenu(DictListView);
  DictPopupMenu->addAction(RunTarvelo);
  DictPopupMenu->addSeparator();
  DictPopupMenu->addAction(AddProfile);
  DictPopupMenu->addAction(DeleteProfile);
  DictPopupMenu->addSeparator();
  DictPopupMenu->addAction(Properties);
  DictPopupMenu->addAction(CreateShortCut);
  connect(DictListView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { DictPopupMenu->popup(DictListView->viewport()->mapToGlobal(at)); });
  connect(DictListView, &QListWidget::itemSelectionChanged, this, &TFormControl::updateRowActions);
  connect(DictListView, &QListWidget::itemDoubleClicked, RunTarvelo, &QAction::trigger);
  // Every itemChanged counts as a rename, so code that adds rows must block the list's signals
  // (see AddProfileItem).
  connect(DictListView, &QListWidget::itemChanged, this, &TFormControl::DictListViewEdited);
  new EnterStarts(DictListView, RunTarvelo);

  auto* buttons = new QVBoxLayout;
  // Buttons are created in this order. The stretch added before Default pushes the "Obnovit"
  // button to the bottom of the column.
  for (QAction* action : {RunTarvelo, AddProfile, DeleteProfile, Properties, CreateShortCut, Default}) {
    auto* button = new QPushButton(action->text(), page);
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    button->setToolTip(action->toolTip());
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // Each button mirrors its action's enabled state, which updateRowActions sets.
    connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    if (action == RunTarvelo) {
      QFont bold = button->font();
      bold.setBold(true);
      button->setFont(bold);
    }
    if (action == Default) buttons->addStretch(1);
    buttons->addWidget(button);
  }
  auto* row = new QHBoxLayout;
  row->addWidget(DictListView, 1);
  row->addLayout(buttons);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(note);
  layout->addLayout(row, 1);
  // The list is still empty here, so the row actions start disabled.
  updateRowActions();
  return page;
}

QListWidgetItem* TFormControl::selectedRow() const {
  const QList<QListWidgetItem*> rows = DictListView->selectedItems();
  // Returns the first selected row, or null when nothing is selected.
  return rows.isEmpty() ? nullptr : rows.first();
}

void TFormControl::updateRowActions() {
  // A list with rows always has one chosen, so Enter or "Spustit!" starts it at once.
  if (DictListView->count() > 0 && DictListView->selectedItems().isEmpty()) {
    // setCurrentRow emits itemSelectionChanged, which is connected to this method. The blocker
    // prevents that re-entry.
    const QSignalBlocker quiet(DictListView);
    DictListView->setCurrentRow(0);
  }
  const bool selected = selectedRow() != nullptr;
  // The row actions need a selected row. Add and refresh are never disabled.
  for (QAction* action : {DeleteProfile, Properties, CreateShortCut, RunTarvelo}) action->setEnabled(selected);
}

void TFormControl::LoadProfiles() {
  DictListView->clear();
  // Each entry goes through AddProfileItem, which re-sorts the list and rebuilds the tray menu
  // once per row.
  for (const ProfileEntry& entry : LoadProfileEntries()) {
    AddProfileItem(entry.path, entry.displayName, entry.combination);
  }
  updateRowActions();
}

void TFormControl::AddProfileItem(const QString& path, const QString& displayName, int combination) {
  // Blocking keeps this insertion and the sort from emitting itemChanged, which DictListViewEdited
  // would treat as a rename.
  const QSignalBlocker quiet(DictListView);
  // The combination is clamped to 0..kCombinationCount-1 and then doubled to pick the icon.
  // Combination 3 gives icon 6, and -1 gives icon 0.
  auto* item = new QListWidgetItem(icons::langCombIcon(qBound(0, combination, kCombinationCount - 1) * 2),
                                   displayName);
  item->setData(kPathRole, path);
  item->setData(kKeyRole, ProfileStore(path).profileKey());
  item->setToolTip(QDir::toNativeSeparators(path));
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  DictListView->addItem(item);
  DictListView->sortItems();
  updateRowActions();
  RebuildTrayMenu();
}

// Returns false without a message when registration returns no entry. An Error produces a message
// box instead.
bool TFormControl::AddDatabase(const QString& path) {
  BusyCursor wait;
  try {
    const std::optional<ProfileEntry> entry = tarv::AddDatabase(path);
    if (!entry) return false;
    AddProfileItem(entry->path, entry->displayName, entry->combination);
    return true;
  } catch (const Error& error) {
    // Errors whose text starts with "Nastaly" or "Databáze neobsahuje" get the caption "Otevřít";
    // all other errors get "Přidat".
    const bool opening = error.message().startsWith(QStringLiteral("Nastaly")) ||
                         error.message().startsWith(QStringLiteral("Databáze neobsahuje"));
    QMessageBox::critical(this, opening ? QStringLiteral("Otevřít") : QStringLiteral("Přidat"), error.message());
    return false;
  }
}

void TFormControl::AddProfileExecute() {
  const QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("Přidat"), ctDatabaseFolder->text(),
                                                          QStringLiteral("Soubory slovníků (*.di7)"));
  for (const QString& file : files) {
    // Events are processed between files so the window keeps repainting during a long list.
    QCoreApplication::processEvents();
    // The suffix comparison is case-sensitive, so only files ending exactly in ".di7" are
    // registered.
    if (QFileInfo(file).suffix() == QLatin1String("di7")) AddDatabase(file);
  }
}

void TFormControl::DeleteProfileExecute() {
  QListWidgetItem* row = selectedRow();
  if (!row) return;
  if (QMessageBox::question(this, QStringLiteral("Odebrat"),
                            QStringLiteral("Opravdu chcete odebrat vybraného zástupce?")) != QMessageBox::Yes) {
    return;
  }
  try {
    // The stored profile is removed first. If that fails the row stays, so the list and the store
    // keep matching.
    RemoveProfile(row->data(kKeyRole).toString());
  } catch (const Error& error) {
    QMessageBox::critical(this, QStringLiteral("Odebrat"), error.message());
    return;
  }
  delete row;
  updateRowActions();
  RebuildTrayMenu();
}

void TFormControl::DictListViewEdited(QListWidgetItem* item) {
  // renaming_ blocks re-entry: the setText below emits itemChanged again while this call is still
  // running.
  if (renaming_ || !item) return;
  renaming_ = true;
  try {
    // The name RenameProfile returns replaces the typed caption before the list is re-sorted.
    const QString name = RenameProfile(item->data(kKeyRole).toString(), item->text());
    item->setText(name);
    DictListView->sortItems();
  } catch (const Error& error) {
    QMessageBox::critical(this, QStringLiteral("Přejmenovat"), error.message());
  }
  renaming_ = false;
  RebuildTrayMenu();
}

void TFormControl::RefreshProfiles(bool ask) {
  const QString folder = ctDatabaseFolder->text();
  if (ask) {
    const QString question =
        QStringLiteral("Původní seznam slovníků bude vymazán a nastaveny základní hodnoty všech parametrů!\n"
                       "Budou automaticky prohledány následující složky (včetně podsložek): \n\n%1\n\nPokračovat?")
            .arg(QDir::toNativeSeparators(folder));
    if (QMessageBox::question(this, QStringLiteral("Obnovení seznamu nainstalovaných slovníkových databází"),
                              question) != QMessageBox::Yes) {
      return;
    }
  }
  try {
    // The store is erased before anything else. If erasing fails, the rows and the tray menu are
    // left untouched.
    EraseAllProfiles();
  } catch (const Error& error) {
    QMessageBox::critical(this, kInitCaption, error.message());
    return;
  }
  DictListView->clear();
  RebuildTrayMenu();
  bool foundAny = false;
  {
    BusyCursor wait;
    // An empty folder setting counts as a missing folder.
    const bool exists = !folder.isEmpty() && QFileInfo(folder).isDir();
    if (!exists) {
      QMessageBox::critical(this, kInitCaption,
                            QStringLiteral("Složka %1 neexistuje!").arg(QDir::toNativeSeparators(folder)));
    } else {
      QCoreApplication::processEvents();
      QStringList files;
      try {
        // The search includes subfolders. If it throws, files stays empty, so the "none found"
        // message follows this error as well.
        files = FindFiles(folder, QStringLiteral("*.di7"), true);
      } catch (const Error& error) {
        QMessageBox::critical(this, kInitCaption, error.message());
      }
      // foundAny counts files found, not files registered. This separates "nothing found" from
      // "found but none opened", which is shown when the list stays empty.
      foundAny = !files.isEmpty();
      for (const QString& file : files) AddDatabase(file);
    }
  }
  updateRowActions();
  if (!foundAny) {
    QMessageBox::critical(this, kInitCaption,
                          QStringLiteral("Nebyla nalezena žádná slovníková databáze!\nJe potřeba znovu spustit "
                                         "instalaci nebo v Nastavení zvolit správnou složku, kde jsou tyto "
                                         "databáze umístěny.\n"));
  } else if (DictListView->count() == 0) {
    QMessageBox::critical(this, kInitCaption,
                          QStringLiteral("Nebylo možné otevřít slovníkové databáze! Žádný z nalezených souborů "
                                         "není slovníková databáze verze 7.0.\nKontaktujte technickou podporu."));
  }
}

void TFormControl::PropertiesExecute() {
  QListWidgetItem* row = selectedRow();
  if (!row) return;
  const QString path = row->data(kPathRole).toString();
  TDatabaseProperties properties;
  try {
    properties = ReadDatabaseProperties(path);
  } catch (const Error& error) {
    QMessageBox::critical(this, QStringLiteral("Otevřít"), error.message());
    return;
  }
  // A database that reports an empty name gets no properties box.
  if (properties.Name.isEmpty()) return;
  QMessageBox::information(this, QStringLiteral("Vlastnosti databáze"),
                           DatabasePropertiesText(path, properties).join(QLatin1Char('\n')));
}

void TFormControl::RunProfile(const QString& path, const QString& displayName) {
  // The dictionary program is the file "tarv7" in the program folder, which tests can change with
  // setProgramFolder.
  StartDictionary(path, displayName, QDir(programFolder_).filePath(QStringLiteral("tarv7")));
}

void TFormControl::RunTarveloExecute() {
  if (QListWidgetItem* row = selectedRow()) RunProfile(row->data(kPathRole).toString(), row->text());
}

void TFormControl::CreateShortCutExecute() {
  QListWidgetItem* row = selectedRow();
  if (!row) return;
  try {
    // The shortcut points to the same "tarv7" path that RunProfile starts.
    CreateProfileShortcut(row->data(kPathRole).toString(), row->text(),
                          QDir(programFolder_).filePath(QStringLiteral("tarv7")));
  } catch (const Error& error) {
    QMessageBox::critical(this, QStringLiteral("Zástupce"), error.message());
  }
}

}  // namespace tarv
