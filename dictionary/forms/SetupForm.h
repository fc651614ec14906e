#pragma once
// TSetupForm, the settings dialog of the dictionary program: five pages that edit the profile's settings
// the engine holds. The controls are loaded from the engine each time the dialog is shown (not at every
// activation, so edits that were not applied survive a visit to another window) and written back
// through the engine's setters on "OK" and "Použít"; "Storno" and the close box apply nothing. The
// profile itself is written later, when the engine saves its settings.
//
// The check boxes and number fields come from one table (SetupControls.h); the dialog builds its pages
// around them in SetupForm.cpp and loads and applies in SetupFormSettings.cpp.
#include <QDialog>
#include <QList>
#include <functional>

#include "platform/KeyboardLayout.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tarv {

class TDictionary;
struct SetupControl;

class TSetupForm : public QDialog {
  Q_OBJECT

 public:
  // propertiesAction: the main window's ShowDatabaseProperties; the page "Aplikace" runs it and follows
  // its enabled state. May be null.
  TSetupForm(TDictionary& engine, QAction* propertiesAction, QWidget* parent = nullptr);

  // Where the keyboard layouts come from (the desktop's by default). The list is read, never switched
  // through.
  using LayoutSource = std::function<QList<KeyboardLayout>()>;
  void setLayoutSource(LayoutSource source) { layoutSource_ = std::move(source); }

  // Writes every control into the engine ("OK", "Použít").
  void ApplySettings();

  // ---- Components, named as the program knows them
  QTabWidget* PageControl = nullptr;
  QButtonGroup* stDirection = nullptr;
  QButtonGroup* stWordRoot = nullptr;
  QComboBox* stLang1KBComboBox = nullptr;
  QComboBox* stLang2KBComboBox = nullptr;
  QLabel* stLang1KBLabel = nullptr;
  QLabel* stLang2KBLabel = nullptr;
  QComboBox* stCommunicationLang = nullptr;
  QComboBox* stToolbarStyleCombo = nullptr;
  QListWidget* DictionariesListView = nullptr;
  QPushButton* SelectAllButton = nullptr;
  QPushButton* SelectNoneButton = nullptr;
  QLabel* stLang1Label = nullptr;
  QLabel* stLang2Label = nullptr;
  QLineEdit* stLang1Title = nullptr;
  QLineEdit* stLang2Title = nullptr;
  QLabel* stLangIconImage = nullptr;
  QLabel* stOriginalDatabaseName = nullptr;
  QLineEdit* stDataSource = nullptr;
  QCheckBox* stDatabaseFileReadOnly = nullptr;
  QPushButton* stPropertiesButton = nullptr;
  QComboBox* stCharacterName = nullptr;
  QPushButton* stHelp = nullptr;
  QPushButton* stOK = nullptr;
  QPushButton* stCancel = nullptr;
  QPushButton* stApplyButton = nullptr;

  // A check box or number field of the table, by its name.
  QWidget* control(const char* name) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // SetupForm.cpp: the pages
  QWidget* createSearchPage();
  QWidget* createWindowPage();
  QWidget* createDictionariesPage();
  QWidget* createApplicationPage();
  QWidget* createSpeechPage();
  QGroupBox* tableGroup(const char16_t* group);
  void addTableRows(QGroupBox* box, const char16_t* group);
  void updateDependents(const SetupControl& row);
  void createButtons();

  // SetupFormSettings.cpp: loading and applying
  void loadSettings();
  void loadKeyboards();
  void loadDictionaries();
  void applyKeyboard(QComboBox* box, int& setting);
  void stOKClick();
  void stApplyButtonClick();

  TDictionary& engine_;
  QAction* propertiesAction_;
  LayoutSource layoutSource_;
};

}  // namespace tarv
