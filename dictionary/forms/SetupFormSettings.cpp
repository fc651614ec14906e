// Loading the settings dialog from the engine when it is shown, and applying it through the engine's
// setters.
#include <QAbstractButton>
#include <QHash>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QAction>
#include <QSpinBox>
#include <QShowEvent>

#include "common/LocaleCompare.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/Icons.h"
#include "dictionary/forms/SetupControls.h"
#include "dictionary/forms/SetupForm.h"

namespace tarv {

namespace {

// Czech names of the languages of the keyboard layouts the platform knows, by language identifier.
QString keyboardLanguageName(int languageId) {
  static const QHash<int, QString> names = {
      {1029, QStringLiteral("Čeština")},           {1051, QStringLiteral("Slovenština")},
      {1033, QStringLiteral("Angličtina (USA)")},  {2057, QStringLiteral("Angličtina (Velká Británie)")},
      {6153, QStringLiteral("Angličtina (Irsko)")}, {3081, QStringLiteral("Angličtina (Austrálie)")},
      {1031, QStringLiteral("Němčina")},           {3079, QStringLiteral("Němčina (Rakousko)")},
      {2055, QStringLiteral("Němčina (Švýcarsko)")}, {1036, QStringLiteral("Francouzština")},
      {2060, QStringLiteral("Francouzština (Belgie)")}, {3084, QStringLiteral("Francouzština (Kanada)")},
      {1049, QStringLiteral("Ruština")},           {1058, QStringLiteral("Ukrajinština")},
      {1059, QStringLiteral("Běloruština")},       {3082, QStringLiteral("Španělština")},
      {11274, QStringLiteral("Španělština (Latinská Amerika)")}, {1045, QStringLiteral("Polština")},
      {1040, QStringLiteral("Italština")},         {2070, QStringLiteral("Portugalština")},
      {1046, QStringLiteral("Portugalština (Brazílie)")}, {1038, QStringLiteral("Maďarština")},
      {1043, QStringLiteral("Nizozemština")},      {1053, QStringLiteral("Švédština")},
      {1044, QStringLiteral("Norština")},          {1030, QStringLiteral("Dánština")},
      {1035, QStringLiteral("Finština")},
  };
  return names.value(languageId, QStringLiteral("Jazyk %1").arg(languageId));
}

void setControlValue(QWidget* widget, int value) {
  if (auto* check = qobject_cast<QCheckBox*>(widget)) check->setChecked(value != 0);
  if (auto* number = qobject_cast<QSpinBox*>(widget)) number->setValue(value);
}

int controlValue(const QWidget* widget) {
  if (auto* check = qobject_cast<const QCheckBox*>(widget)) return check->isChecked() ? 1 : 0;
  if (auto* number = qobject_cast<const QSpinBox*>(widget)) return number->value();
  return 0;
}

// A button group that may have no button checked (a WordRoot of 0).
void checkButton(QButtonGroup* group, int id) {
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(group->id(button) == id);
  group->setExclusive(true);
}

}  // namespace

void TSetupForm::showEvent(QShowEvent* event) {
  // Only a real show loads: a dialog that the desktop hands back after minimising keeps its edits.
  if (!event->spontaneous()) loadSettings();
  QDialog::showEvent(event);
}

void TSetupForm::loadSettings() {
  const TDictionary& e = engine_;
  // The real path: a profile key turned back would garble a path that holds "#".
  setWindowTitle(QStringLiteral("Nastavení: ") + e.DataSource);
  loadDictionaries();

  for (const SetupControl& row : setupControls()) setControlValue(control(row.name), row.read(e));
  for (const SetupControl& row : setupControls()) updateDependents(row);

  stDirection->button(0)->setText(directionTitle(e.Lang1ID, e.Lang2ID));
  stDirection->button(1)->setText(directionTitle(e.Lang2ID, e.Lang1ID));
  checkButton(stDirection, e.Direction);
  checkButton(stWordRoot, e.WordRoot - 1);
  stLang1KBLabel->setText(languageName(e.Lang1ID) + QLatin1Char(':'));
  stLang2KBLabel->setText(languageName(e.Lang2ID) + QLatin1Char(':'));
  loadKeyboards();

  stToolbarStyleCombo->setCurrentIndex(e.ToolbarStyle >= 0 && e.ToolbarStyle <= 2 ? e.ToolbarStyle : -1);
  stLang1Title->setText(e.Lang1Title);
  stLang2Title->setText(e.Lang2Title);
  stLang1Label->setText(directionTitle(e.Lang1ID, e.Lang2ID) + QLatin1Char(':'));
  stLang2Label->setText(directionTitle(e.Lang2ID, e.Lang1ID) + QLatin1Char(':'));

  stDataSource->setText(e.DataSource);
  stOriginalDatabaseName->setText(e.OriginalDatabaseName);
  stLangIconImage->setPixmap(icons::langCombIcon(e.GetLangCombIcon()).pixmap(32, 32));
  // A file that cannot be written is read-only whatever the user chose; the box then shows that and
  // keeps the user's own choice for a file that becomes writable again.
  stDatabaseFileReadOnly->setChecked(e.IsWriteProtected());
  stDatabaseFileReadOnly->setEnabled(!e.DatabaseFileUnwritable);
  stDatabaseFileReadOnly->setToolTip(e.DatabaseFileUnwritable
                                         ? QStringLiteral("Soubor databáze nelze zapisovat.")
                                         : QStringLiteral("Chránit databázi před změnami."));
  stPropertiesButton->setEnabled(propertiesAction_ && propertiesAction_->isEnabled());

  stCharacterName->setCurrentIndex(stCharacterName->findText(e.CharacterName));
  control("stLang1Say")->setProperty("text", languageName(e.Lang1ID));
  control("stLang2Say")->setProperty("text", languageName(e.Lang2ID));
}

// One row per subject dictionary the database holds, in number order.
void TSetupForm::loadDictionaries() {
  DictionariesListView->clear();
  for (int n = 0; n < kSubjectCount; ++n) {
    if (!dictSetHas(engine_.AvailableDicts, n)) continue;
    auto* item = new QListWidgetItem(icons::subjectIcon(n), subjectName(n), DictionariesListView);
    item->setData(Qt::UserRole, n);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(dictSetHas(engine_.SelectedDicts, n) ? Qt::Checked : Qt::Unchecked);
  }
}

// The layouts of the desktop sorted by name; each entry keeps its language identifier. A stored layout
// that is no longer there leaves the first entry selected.
void TSetupForm::loadKeyboards() {
  QList<QPair<QString, int>> entries;
  for (const KeyboardLayout& layout : layoutSource_()) {
    if (layout.languageId == 0) continue;
    const QPair<QString, int> entry{keyboardLanguageName(layout.languageId), layout.languageId};
    if (!entries.contains(entry)) entries.append(entry);
  }
  // In Czech order, as the user reads the names ("Čeština" after "Angličtina", before "Němčina").
  constexpr int kCzech = 1029;
  std::sort(entries.begin(), entries.end(), [](const QPair<QString, int>& a, const QPair<QString, int>& b) {
    return CompareLocale(kCzech, a.first, b.first) < 0;
  });
  for (auto [box, stored] : {std::pair{stLang1KBComboBox, engine_.Lang1KB}, std::pair{stLang2KBComboBox, engine_.Lang2KB}}) {
    box->clear();
    for (const auto& [name, id] : entries) box->addItem(name, id);
    const int index = box->findData(stored);
    box->setCurrentIndex(index >= 0 ? index : (entries.isEmpty() ? -1 : 0));
  }
}

void TSetupForm::applyKeyboard(QComboBox* box, int& setting) {
  // With no layouts listed the stored one stays: storing 0 would forget it on a desktop that has them.
  if (box->currentIndex() >= 0) setting = box->currentData().toInt();
}

void TSetupForm::ApplySettings() {
  TDictionary& e = engine_;
  DictSet selected = 0;
  for (int i = 0; i < DictionariesListView->count(); ++i) {
    const QListWidgetItem* item = DictionariesListView->item(i);
    if (item->checkState() == Qt::Checked) selected = dictSetWith(selected, item->data(Qt::UserRole).toInt());
  }
  e.SetSelectedDicts(selected);

  for (const SetupControl& row : setupControls()) row.apply(e, controlValue(control(row.name)));

  if (stDirection->checkedId() >= 0 && stDirection->checkedId() != e.Direction) e.SetDirection(stDirection->checkedId());
  e.SetWordRoot(stWordRoot->checkedId() + 1);
  applyKeyboard(stLang1KBComboBox, e.Lang1KB);
  applyKeyboard(stLang2KBComboBox, e.Lang2KB);

  e.SetLang1Title(stLang1Title->text());
  e.SetLang2Title(stLang2Title->text());
  e.SetChangeTitle(e.ChangeTitle);

  // Only the user's own protection is the box's to change.
  if (!e.DatabaseFileUnwritable) e.DatabaseFileReadOnly = stDatabaseFileReadOnly->isChecked();

  // A name the list does not know (a hand-edited profile) stays as it is rather than becoming empty.
  if (stCharacterName->currentIndex() >= 0) e.SetCharacterName(stCharacterName->currentText());
  if (stToolbarStyleCombo->currentIndex() >= 0) e.SetToolbarStyle(stToolbarStyleCombo->currentIndex());
  e.window().editTermEnter();
}

void TSetupForm::stOKClick() {
  ApplySettings();
  accept();
}

void TSetupForm::stApplyButtonClick() {
  ApplySettings();
  activateWindow();
}

}  // namespace tarv
