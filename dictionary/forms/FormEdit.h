#pragma once
// TFormEdit, the entry editor: the two headword texts with their articles and keys, a comment and the
// subject dictionary, plus the group that records an error report about the entry. The flows that run
// it (new, edit, delete) are in EntryEditor.h; this class only holds the controls and their values.
//
// The OK button stays disabled until the user changes something; changes made while the flow fills the
// dialog before showing it do not count. With "Uložit automaticky při změně záznamu" checked, the first
// change also fills the error description. Entering a field of one language switches the keyboard
// layout to that language when the profile asks for it.
#include <QDialog>

#include "dictionary/core/EntryValues.h"
#include "dictionary/core/report/ErrorReport.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarv {

class TDictionary;

class TFormEdit : public QDialog {
  Q_OBJECT
 public:
  // Dialog results: OK, Cancel (also the window's close button and Esc) and the error group's "Uložit".
  enum Result { ResultOk = 1, ResultCancel = 2, ResultSaveAsError = 6 };

  explicit TFormEdit(TDictionary& engine, QWidget* parent = nullptr);

  // The new-entry form: the error group is cut off.
  void hideErrorGroup();
  // The searched side of an edited translation cannot change: direction 0 locks the language-1 fields,
  // 1 the language-2 fields.
  void lockSearchedSide(int direction);
  void setValues(const EntryValues& values);
  // What the user typed. A subject dictionary the list does not hold (above 14) stays the stored one.
  EntryValues values() const;
  ReportedValues reportedValues() const;
  QString errorDescription() const;
  bool autoSaveAsError() const;

  QGroupBox* GroupBox1;
  QLabel* Lang1Label;
  QLineEdit* EditLang1;
  QLabel* Label6;
  QLineEdit* EditKey1;
  QComboBox* EditArticle1;
  QLabel* Lang2Label;
  QLineEdit* EditLang2;
  QLabel* Label7;
  QLineEdit* EditKey2;
  QComboBox* EditArticle2;
  QLabel* Label3;
  QLineEdit* EditComment;
  QLabel* Label8;
  QComboBox* EditProfession;
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Storno
  QPushButton* Button4;  // Nápověda
  QGroupBox* GroupBox2;
  QLabel* Label1;
  QLineEdit* EditErrorDescription;
  QCheckBox* AutoSaveAsError;
  QPushButton* Button3;  // Uložit

 public slots:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void setTabOrderOfControls();
  void EntryChange();

  TDictionary& engine_;
  int storedProfession_ = 0;
  bool shown_ = false;  // changes count only once the user sees the dialog
};

// The text of the article lists' first item: no article.
inline const QString kNoArticle = QStringLiteral("<bez členu>");

}  // namespace tarv
