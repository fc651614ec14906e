// The settings dialog's pages and buttons. Check boxes and number fields come from the control table;
// the rest is built here around them.
#include "dictionary/forms/SetupForm.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/CharacterArt.h"
#include "dictionary/forms/SetupControls.h"
#include "platform/help/HelpContexts.h"
#include "platform/help/HelpWindow.h"
#include "profiles/FontStore.h"

namespace tarv {

namespace {

// Rows leave caption or suffix null. Such a value becomes an empty QString, so the caller can
// compare it or put it in a label without testing for null.
QString text(const char16_t* value) { return value ? QString::fromUtf16(value) : QString(); }

// Linear search of the table by object name, returning a pointer into the static array or nullptr.
// A comma list such as "stLang1Title,stLang2Title,…" never equals one row's name, so it yields
// nullptr.
const SetupControl* findRow(const QString& name) {
  for (const SetupControl& row : setupControls()) {
    if (name == QLatin1String(row.name)) return &row;
  }
  return nullptr;
}

// Each non-empty column becomes a vertical stack with a stretch at its end, so the group boxes sit
// at the top. An empty column is skipped. For example, the page "Aplikace" passes {} on the right
// and gets a single column that takes the whole width.
QWidget* page(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
  auto* widget = new QWidget;
  auto* columns = new QHBoxLayout(widget);
  for (const auto& column : {left, right}) {
    if (column.size() == 0) continue;
    auto* layout = new QVBoxLayout;
    for (QWidget* box : column) layout->addWidget(box);
    layout->addStretch(1);
    columns->addLayout(layout, 1);
  }
  return widget;
}

}  // namespace

// Nothing is loaded from the engine here, because showEvent does that. layoutSource_ starts as
// installedKeyboardLayouts until setLayoutSource replaces it.
TSetupForm::TSetupForm(TDictionary& engine, QAction* propertiesAction, QWidget* parent)
    : QDialog(parent), engine_(engine), propertiesAction_(propertiesAction), layoutSource_(installedKeyboardLayouts) {
  setObjectName(QStringLiteral("SetupForm"));
  setWindowTitle(QStringLiteral("Nastavení"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // Set on the dialog so that every page and control inherits the engine's caption font.
  setFont(fontFromText(engine_.CaptionFont));
  // F1 on a control without a topic of its own opens the dialog's page.
  help::setHelpContext(this, help::SettingsDialog);
  resize(621, 449);

  // The tabs are added in the same order as the SetupPage enumerators (Search, Window,
  // Dictionaries, Application, Speech).
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->addTab(createSearchPage(), QStringLiteral("Vyhledávání"));
  PageControl->addTab(createWindowPage(), QStringLiteral("Vzhled okna"));
  PageControl->addTab(createDictionariesPage(), QStringLiteral("Slovníky"));
  PageControl->addTab(createApplicationPage(), QStringLiteral("Aplikace"));
  PageControl->addTab(createSpeechPage(), QStringLiteral("Výslovnost"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  // createButtons appends its box through layout(), so it must run after the vertical layout above
  // is installed. The buttons then sit below the tabs.
  createButtons();
}

// findChild searches all descendants by object name. Any named widget of the dialog is found, not
// only table rows, and an unknown name gives nullptr.
QWidget* TSetupForm::control(const char* name) const { return findChild<QWidget*>(QLatin1String(name)); }

// The group box gets the table's grid layout. createSearchPage, createApplicationPage and
// createSpeechPage fetch that grid again to add their hand-built rows below the table rows.
QGroupBox* TSetupForm::tableGroup(const char16_t* group) {
  auto* box = new QGroupBox(text(group));
  addTableRows(box, group);
  return box;
}

// The rows of one group: a check box on a line of its own, or together with the number it enables; a
// number with its caption in front and its unit behind.
void TSetupForm::addTableRows(QGroupBox* box, const char16_t* group) {
  // If the box already has a grid, it is reused, so a second call appends rows below the existing
  // ones instead of replacing the layout.
  auto* layout = qobject_cast<QGridLayout*>(box->layout());
  if (!layout) layout = new QGridLayout(box);
  const QString groupName = text(group);
  QHash<QString, int> rowOf;  // a check box's dependent number joins its row
  for (const SetupControl& row : setupControls()) {
    if (text(row.group) != groupName) continue;
    const QString name = QLatin1String(row.name);
    int line = rowOf.value(name, -1);
    const bool joined = line >= 0;
    if (!joined) line = layout->rowCount();
    QWidget* widget = nullptr;
    if (row.kind == SetupControl::Check) {
      auto* check = new QCheckBox(text(row.caption));
      // &row refers into the static table, so the reference is still valid when the box is toggled
      // long after this loop ends.
      connect(check, &QCheckBox::toggled, this, [this, &row] { updateDependents(row); });
      // The check box spans one column when its dependent number shares the line, and all three
      // columns (caption, number, unit) otherwise.
      layout->addWidget(check, line, 0, 1, row.enables && findRow(QLatin1String(row.enables)) ? 1 : 3);
      // A comma list of hand-built controls becomes one key that no row name equals, so for those
      // check boxes this insert never joins a line.
      if (row.enables) rowOf.insert(QLatin1String(row.enables), line);
      widget = check;
    } else {
      auto* number = new QSpinBox;
      number->setRange(row.minimum, row.maximum);
      number->setSingleStep(row.step);
      number->setAlignment(Qt::AlignRight);
      // A joined number has no caption label of its own: its check box's text already fills column
      // 0.
      if (!joined) layout->addWidget(new QLabel(text(row.caption)), line, 0);
      layout->addWidget(number, line, 1);
      if (row.suffix) layout->addWidget(new QLabel(text(row.suffix)), line, 2);
      widget = number;
    }
    widget->setObjectName(name);
    if (row.helpContext) help::setHelpContext(widget, row.helpContext);
  }
  // Column 0 takes the spare width, which keeps the spin boxes and units lined up on the right.
  layout->setColumnStretch(0, 1);
}

// The dependents follow the check box's current state and are looked up in the whole dialog, so
// hand-built controls named in the list are covered too. Names not found are skipped. Setting a
// check box to its current value emits no toggled signal, which is why loading the dialog also
// calls this for every row.
void TSetupForm::updateDependents(const SetupControl& row) {
  if (!row.enables) return;
  auto* check = qobject_cast<QCheckBox*>(control(row.name));
  if (!check) return;
  for (const QString& name : QString::fromLatin1(row.enables).split(QLatin1Char(','))) {
    if (QWidget* widget = findChild<QWidget*>(name)) widget->setEnabled(check->isChecked());
  }
}

QWidget* TSetupForm::createSearchPage() {
  auto* direction = new QGroupBox(QStringLiteral("Slovník"));
  help::setHelpContext(direction, help::SettingsDirection);
  auto* directionLayout = new QVBoxLayout(direction);
  // Button ids 0 and 1 are the direction values. The buttons get no text here, because loading
  // writes the two language directions into them.
  stDirection = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* item = new QRadioButton;
    item->setObjectName(QStringLiteral("stDirection%1").arg(i));
    stDirection->addButton(item, i);
    directionLayout->addWidget(item);
  }

  auto* root = new QGroupBox(QStringLiteral("Hledej základ"));
  help::setHelpContext(root, help::SettingsWordRoot);
  auto* rootLayout = new QHBoxLayout(root);
  // Ids 0 and 1 stand for WordRoot values 1 and 2: loading subtracts 1 and applying adds 1.
  stWordRoot = new QButtonGroup(this);
  const QString roots[] = {QStringLiteral("Vlevo (LT)"), QStringLiteral("Vpravo (RT)")};
  for (int i = 0; i < 2; ++i) {
    auto* item = new QRadioButton(roots[i]);
    item->setObjectName(QStringLiteral("stWordRoot%1").arg(i));
    stWordRoot->addButton(item, i);
    rootLayout->addWidget(item);
  }

  QGroupBox* keyboard = tableGroup(u"Klávesnice");
  auto* keyboardLayout = qobject_cast<QGridLayout*>(keyboard->layout());
  stLang1KBLabel = new QLabel;
  stLang2KBLabel = new QLabel;
  stLang1KBComboBox = new QComboBox;
  stLang2KBComboBox = new QComboBox;
  stLang1KBLabel->setObjectName(QStringLiteral("stLang1KBLabel"));
  stLang2KBLabel->setObjectName(QStringLiteral("stLang2KBLabel"));
  stLang1KBComboBox->setObjectName(QStringLiteral("stLang1KBComboBox"));
  stLang2KBComboBox->setObjectName(QStringLiteral("stLang2KBComboBox"));
  // A fixed minimum of 18 characters keeps the two combos the same width whatever layout names
  // fill them.
  for (QComboBox* box : {stLang1KBComboBox, stLang2KBComboBox}) {
    box->setMinimumContentsLength(18);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  stLang1KBLabel->setBuddy(stLang1KBComboBox);
  stLang2KBLabel->setBuddy(stLang2KBComboBox);
  // The keyboard rows go below the table's stAutoChangeKB check box. That check box's enables list
  // names these four widgets, so unticking it disables them.
  const int line = keyboardLayout->rowCount();
  keyboardLayout->addWidget(stLang1KBLabel, line, 0);
  keyboardLayout->addWidget(stLang1KBComboBox, line, 1, 1, 2);
  keyboardLayout->addWidget(stLang2KBLabel, line + 1, 0);
  keyboardLayout->addWidget(stLang2KBComboBox, line + 1, 1, 1, 2);

  return page({direction, root, tableGroup(u"Schránka Windows"), keyboard},
              {tableGroup(u"Hledání"), tableGroup(u"Historie")});
}

QWidget* TSetupForm::createWindowPage() {
  auto* communication = new QGroupBox(QStringLiteral("Komunikace"));
  help::setHelpContext(communication, help::SettingsCommunicationLang);
  stCommunicationLang = new QComboBox;
  stCommunicationLang->setObjectName(QStringLiteral("stCommunicationLang"));
  stCommunicationLang->addItem(QStringLiteral("Česky"));
  (new QVBoxLayout(communication))->addWidget(stCommunicationLang);

  auto* bars = new QGroupBox(QStringLiteral("Nástrojové lišty"));
  stToolbarStyleCombo = new QComboBox;
  stToolbarStyleCombo->setObjectName(QStringLiteral("stToolbarStyleCombo"));
  // The item indexes 0 to 2 are the ToolbarStyle values. Loading maps any other stored value to no
  // selection, and applying then leaves the style unchanged.
  stToolbarStyleCombo->addItems({QStringLiteral("Standardní"), QStringLiteral("Office 2003"), QStringLiteral("Windows XP")});
  (new QVBoxLayout(bars))->addWidget(stToolbarStyleCombo);

  return page({communication, tableGroup(u"Okno slovníku")}, {tableGroup(u"Treeview"), bars});
}

QWidget* TSetupForm::createDictionariesPage() {
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  layout->addWidget(new QLabel(QStringLiteral("Slovníky, ve kterých se hledá:")));
  DictionariesListView = new QListWidget;
  DictionariesListView->setObjectName(QStringLiteral("DictionariesListView"));
  help::setHelpContext(DictionariesListView, help::SettingsDictionaries);
  DictionariesListView->setIconSize(QSize(16, 16));
  DictionariesListView->setUniformItemSizes(true);
  layout->addWidget(DictionariesListView, 1);
  auto* buttons = new QHBoxLayout;
  SelectAllButton = new QPushButton(QStringLiteral("Všechny"));
  SelectNoneButton = new QPushButton(QStringLiteral("Žádný"));
  SelectAllButton->setObjectName(QStringLiteral("SelectAllButton"));
  SelectNoneButton->setObjectName(QStringLiteral("SelectNoneButton"));
  buttons->addWidget(SelectAllButton);
  buttons->addWidget(SelectNoneButton);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  // Shared by both buttons, and it changes only the check states. Applying later reads those
  // states, so nothing reaches the engine before "OK" or "Použít". With an empty list it does
  // nothing.
  auto checkAll = [this](Qt::CheckState state) {
    for (int i = 0; i < DictionariesListView->count(); ++i) DictionariesListView->item(i)->setCheckState(state);
  };
  connect(SelectAllButton, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
  connect(SelectNoneButton, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });
  return widget;
}

QWidget* TSetupForm::createApplicationPage() {
  QGroupBox* title = tableGroup(u"Titulek");
  auto* titleLayout = qobject_cast<QGridLayout*>(title->layout());
  stLang1Label = new QLabel;
  stLang2Label = new QLabel;
  stLang1Title = new QLineEdit;
  stLang2Title = new QLineEdit;
  stLang1Label->setObjectName(QStringLiteral("stLang1Label"));
  stLang2Label->setObjectName(QStringLiteral("stLang2Label"));
  stLang1Title->setObjectName(QStringLiteral("stLang1Title"));
  stLang2Title->setObjectName(QStringLiteral("stLang2Title"));
  help::setHelpContext(stLang1Title, help::SettingsLang1Title);
  help::setHelpContext(stLang2Title, help::SettingsLang2Title);
  stLang1Label->setBuddy(stLang1Title);
  stLang2Label->setBuddy(stLang2Title);
  // The labels and title fields go below the table's stChangeTitle check box, each on its own line
  // across all three columns. That check box's enables list turns them on and off.
  int line = titleLayout->rowCount();
  titleLayout->addWidget(stLang1Label, line, 0, 1, 3);
  titleLayout->addWidget(stLang1Title, line + 1, 0, 1, 3);
  titleLayout->addWidget(stLang2Label, line + 2, 0, 1, 3);
  titleLayout->addWidget(stLang2Title, line + 3, 0, 1, 3);

  auto* database = new QGroupBox(QStringLiteral("Databáze"));
  auto* databaseLayout = new QGridLayout(database);
  stLangIconImage = new QLabel;
  stLangIconImage->setObjectName(QStringLiteral("stLangIconImage"));
  stOriginalDatabaseName = new QLabel;
  stOriginalDatabaseName->setObjectName(QStringLiteral("stOriginalDatabaseName"));
  QFont bold = stOriginalDatabaseName->font();
  bold.setBold(true);
  stOriginalDatabaseName->setFont(bold);
  stDataSource = new QLineEdit;
  stDataSource->setObjectName(QStringLiteral("stDataSource"));
  stDataSource->setReadOnly(true);
  help::setHelpContext(stDataSource, help::SettingsDataSource);
  stDatabaseFileReadOnly = new QCheckBox(QStringLiteral("Jen pro čtení"));
  stDatabaseFileReadOnly->setObjectName(QStringLiteral("stDatabaseFileReadOnly"));
  // The box only shows the protection state and takes no keyboard focus. Loading may also disable
  // it.
  stDatabaseFileReadOnly->setFocusPolicy(Qt::NoFocus);
  stPropertiesButton = new QPushButton(QStringLiteral("Vlastnosti databáze..."));
  stPropertiesButton->setObjectName(QStringLiteral("stPropertiesButton"));
  // With a null action the button is left unconnected. Loading then disables it, because it
  // enables the button only for a non-null, enabled action.
  if (propertiesAction_) {
    connect(stPropertiesButton, &QPushButton::clicked, propertiesAction_, &QAction::trigger);
  }
  databaseLayout->addWidget(stLangIconImage, 0, 0);
  databaseLayout->addWidget(stOriginalDatabaseName, 0, 1, 1, 2);
  databaseLayout->addWidget(new QLabel(QStringLiteral("Soubor:")), 1, 0);
  databaseLayout->addWidget(stDataSource, 1, 1, 1, 2);
  databaseLayout->addWidget(stDatabaseFileReadOnly, 2, 1);
  databaseLayout->addWidget(stPropertiesButton, 2, 2, Qt::AlignRight);
  databaseLayout->setColumnStretch(1, 1);

  return page({title, database}, {});
}

QWidget* TSetupForm::createSpeechPage() {
  QGroupBox* speech = tableGroup(u"Animace/výslovnost");
  auto* layout = qobject_cast<QGridLayout*>(speech->layout());
  stCharacterName = new QComboBox;
  stCharacterName->setObjectName(QStringLiteral("stCharacterName"));
  help::setHelpContext(stCharacterName, help::SpeechCharacterName);
  stCharacterName->addItems({QStringLiteral("Peedy"), QStringLiteral("Genie"), QStringLiteral("Claude"),
                             QStringLiteral("Merlin"), QStringLiteral("Robby")});
  auto* label = new QLabel(QStringLiteral("Postavička:"));
  label->setBuddy(stCharacterName);
  // The character goes between the two languages and the behaviour switches.
  auto* characterRow = new QHBoxLayout;
  characterRow->addWidget(label);
  characterRow->addWidget(stCharacterName);
  characterRow->addStretch(1);
  const int count = layout->count();
  QList<QLayoutItem*> items;
  for (int i = 0; i < count; ++i) items.append(layout->takeAt(0));
  int line = 0;
  for (int i = 0; i < items.size(); ++i) {
    if (i == 2) layout->addLayout(characterRow, line++, 0, 1, 3);
    layout->addItem(items.at(i), line++, 0, 1, 3);
  }
  // The chosen character as it will stand beside the words.
  auto* preview = new QGroupBox(QStringLiteral("Náhled"));
  auto* previewLayout = new QVBoxLayout(preview);
  auto* picture = new QLabel;
  picture->setObjectName(QStringLiteral("stCharacterPreview"));
  picture->setAlignment(Qt::AlignCenter);
  picture->setMinimumSize(144, 144);
  previewLayout->addWidget(picture);
  // Each change of the chosen name loads the art again. A name that fails to load clears the
  // picture instead of keeping the previous character. Loading the settings sets the combo's
  // index, which also refreshes the preview when the name changes.
  connect(stCharacterName, &QComboBox::currentTextChanged, picture, [picture](const QString& name) {
    CharacterArt art;
    picture->setPixmap(art.load(name) ? QPixmap::fromImage(art.frame({}, QSize(128, 128))) : QPixmap());
  });
  return page({speech}, {preview});
}

void TSetupForm::createButtons() {
  auto* box = new QDialogButtonBox(this);
  stHelp = box->addButton(QStringLiteral("Nápověda"), QDialogButtonBox::HelpRole);
  stOK = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  stCancel = box->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
  stApplyButton = box->addButton(QStringLiteral("Použít"), QDialogButtonBox::ApplyRole);
  stHelp->setObjectName(QStringLiteral("stHelp"));
  stOK->setObjectName(QStringLiteral("stOK"));
  stCancel->setObjectName(QStringLiteral("stCancel"));
  stApplyButton->setObjectName(QStringLiteral("stApplyButton"));
  // As the default button, "OK" also takes Enter pressed in the dialog's fields, so Enter applies
  // and closes.
  stOK->setDefault(true);
  connect(stHelp, &QPushButton::clicked, this, [] { help::showHelp(help::SettingsDialog); });
  connect(stOK, &QPushButton::clicked, this, &TSetupForm::stOKClick);
  connect(stApplyButton, &QPushButton::clicked, this, &TSetupForm::stApplyButtonClick);
  // "Storno" only rejects the dialog and applies nothing. The next show reloads every control from
  // the engine, so the edits it discarded are not seen again.
  connect(stCancel, &QPushButton::clicked, this, &QDialog::reject);
  layout()->addWidget(box);
}

}  // namespace tarv
