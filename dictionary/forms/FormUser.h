#pragma once
// TFormUser, the user dictionary window "Uživatelský slovník": the translations of the user's own
// dictionary (subject dictionary 0, ordinary pairs only) in a three-column table, with a toolbar to
// import, export, add, edit, delete one or all of them, read them again and choose their order.
//
// The rows are read on the engine's connection when the window is first shown (and when it is shown
// again over another database), after every write of its own and when the import window added rows.
// Writes are followed by one refresh, never by a wait for the row count to change: an entry stored
// under another subject dictionary, or not stored at all, simply does not appear. The order chosen
// here is also the order of the export.
#include <QMainWindow>
#include <functional>

#include "dictionary/core/exchange/UserEntries.h"

class QAction;
class QLabel;
class QTableView;
class QToolBar;

namespace tarv {

class TDictionary;
class UserTableModel;

class TFormUser : public QMainWindow {
  Q_OBJECT

 public:
  // importAction and exportAction are the main window's; they sit on this window's toolbar too.
  TFormUser(TDictionary& engine, QAction* importAction, QAction* exportAction, QWidget* parent = nullptr);

  QTableView* UserTable = nullptr;
  QToolBar* UserToolBar = nullptr;
  QLabel* RowPositionPanel = nullptr;  // panel 0 of the status bar
  UserTableModel* model() const { return model_; }

  // The named actions: ShowHelp, AddNewRecord, EditRecord, DeleteRecord, DeleteAll, RefreshDataset,
  // NoSort, SortByW1, SortByW2.
  QAction* action(const QString& name) const;

  // Adds or edits an entry in the entry editor; false when the user cancelled. Without an editor the
  // two commands stay disabled.
  using EntryEditor = std::function<bool(QWidget* parent, const UserEntry* entry)>;
  void setEntryEditor(EntryEditor editor);
  void setHelp(std::function<void(int context)> help);

  UserSort sortOrder() const { return sortOrder_; }
  void setSortOrder(UserSort order);

  // Shows the window (reading the rows when needed) and brings it to the front.
  void showUserDictionary();
  // Reads the rows again and keeps the current row; errors leave the rows as they were.
  void RefreshDataset();
  // The placement to store with the profile.
  QRect placement() const;
  void setPlacement(const QRect& bounds);

  // The handlers of the toolbar.
  void AddNewRecordExecute();
  void EditRecordExecute();
  void DeleteRecordExecute();
  void DeleteAllExecute();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createActions();
  void createToolbar();
  void updateActions();
  void updateRowPosition();
  void applyLanguages();
  void resizeColumns();
  void selectRow(int row);
  qint64 currentId() const;
  bool ensureWritable(const QString& caption);

  TDictionary& engine_;
  UserTableModel* model_ = nullptr;
  QAction* import_ = nullptr;
  QAction* export_ = nullptr;
  EntryEditor editor_;
  std::function<void(int)> help_;
  UserSort sortOrder_ = UserSort::None;
  QString loadedSource_;  // the database the rows were read from
};

}  // namespace tarv
