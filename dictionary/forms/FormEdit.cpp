/*
 * Builds and runs the entry editor dialog. The constructor creates the controls, lays them out in
 * two group boxes and fixes the tab order. The calling flow then fills the fields with setValues,
 * may hide the error group or lock one language side, shows the dialog and reads the results back
 * through values, reportedValues, errorDescription and autoSaveAsError. Every text and list signal
 * goes to EntryChange, which ignores it until showEvent sets shown_, so filling the dialog before
 * showing it leaves OK disabled. One event filter on the fields switches the keyboard layout on
 * focus, and done writes the auto-save checkbox back into the engine whichever way the dialog
 * closes.
 */
#include "dictionary/forms/FormEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionary/core/Dictionary.h"
#include "profiles/FontStore.h"
#include "profiles/Languages.h"
#include "platform/KeyboardLayout.h"
#include "platform/help/HelpContexts.h"
#include "platform/help/HelpWindow.h"

namespace tarv {

namespace {

// setValues and values use the same bound, so a higher stored subject number is kept unchanged.
constexpr int kListedSubjects = 15;  // subject dictionaries 0..14 are offered
// EntryChange writes this into the error description when automatic saving is checked.
const QString kAutomaticDescription = QStringLiteral("<Automaticky původní i změněný výraz>");

// Creates a named line edit that accepts at most maxLength characters.
QLineEdit* lineEdit(const char* name, int maxLength) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  return edit;
}

// Item 0 of every article list is kNoArticle, so index 0 always means that no article is set.
QComboBox* articleList(const char* name) {
  auto* list = new QComboBox;
  list->setObjectName(QLatin1String(name));
  list->addItems({kNoArticle, QStringLiteral("m"), QStringLiteral("f"), QStringLiteral("n"), QStringLiteral("mn"),
                  QStringLiteral("fn")});
  list->setCurrentIndex(0);
  return list;
}

// Item 0 and no selection (index -1) both give an empty article; any other item gives its own
// text, for example index 4 gives "mn".
QString articleOf(const QComboBox* list) { return list->currentIndex() <= 0 ? QString() : list->currentText(); }

// Empty or unknown articles fall back to item 0; for example "fn" selects index 5, while an
// article missing from the list selects the no-article item instead of leaving the list blank.
void selectArticle(QComboBox* list, const QString& article) {
  const int found = article.isEmpty() ? 0 : list->findText(article);
  list->setCurrentIndex(found < 0 ? 0 : found);
}

}  // namespace

TFormEdit::TFormEdit(TDictionary& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
  setObjectName(QStringLiteral("FormEdit"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFont(fontFromText(engine_.CaptionFont));
  // The order matters: createLayout and setTabOrderOfControls use the widgets that are created
  // here.
  createControls();
  createLayout();
  setTabOrderOfControls();
  help::setHelpContext(this, help::EntryEditor);
}

void TFormEdit::createControls() {
  GroupBox1 = new QGroupBox(QStringLiteral("Výraz"));
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  Lang1Label = new QLabel(languageName(engine_.Lang1ID));
  Lang1Label->setObjectName(QStringLiteral("Lang1Label"));
  EditLang1 = lineEdit("EditLang1", kTermWidth);
  Label6 = new QLabel(QStringLiteral("K heslu:"));
  EditKey1 = lineEdit("EditKey1", kKeyWidth);
  EditArticle1 = articleList("EditArticle1");
  Lang2Label = new QLabel(languageName(engine_.Lang2ID));
  Lang2Label->setObjectName(QStringLiteral("Lang2Label"));
  EditLang2 = lineEdit("EditLang2", kTermWidth);
  Label7 = new QLabel(QStringLiteral("K heslu:"));
  EditKey2 = lineEdit("EditKey2", kKeyWidth);
  EditArticle2 = articleList("EditArticle2");
  Label3 = new QLabel(QStringLiteral("Poznámka:"));
  EditComment = lineEdit("EditComment", kCommentWidth);
  Label8 = new QLabel(QStringLiteral("Obor:"));
  EditProfession = new QComboBox;
  EditProfession->setObjectName(QStringLiteral("EditProfession"));
  // Items are added in subject order, so a combo index equals the subject number that setValues
  // and values exchange.
  for (int n = 0; n < kListedSubjects; ++n) EditProfession->addItem(subjectName(n));
  EditProfession->setCurrentIndex(0);
  Button1 = new QPushButton(QStringLiteral("OK"));
  Button1->setObjectName(QStringLiteral("Button1"));
  // OK is the default button but starts disabled; EntryChange enables it after the first change
  // made once the dialog is shown.
  Button1->setDefault(true);
  Button1->setEnabled(false);
  Button2 = new QPushButton(QStringLiteral("Storno"));
  Button2->setObjectName(QStringLiteral("Button2"));
  Button4 = new QPushButton(QStringLiteral("Nápověda"));
  Button4->setObjectName(QStringLiteral("Button4"));
  // With auto-default off on the other buttons, Enter still presses OK even while one of them has
  // focus.
  Button4->setAutoDefault(false);
  Button2->setAutoDefault(false);

  GroupBox2 = new QGroupBox(QStringLiteral("Uložit do chybovníku"));
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  Label1 = new QLabel(QStringLiteral("Popis chyby:"));
  EditErrorDescription = lineEdit("EditErrorDescription", 1000);
  AutoSaveAsError = new QCheckBox(QStringLiteral("Uložit automaticky při změně záznamu"));
  AutoSaveAsError->setObjectName(QStringLiteral("AutoSaveAsError"));
  AutoSaveAsError->setChecked(engine_.AutoSaveAsError);
  Button3 = new QPushButton(QStringLiteral("Uložit"));
  Button3->setObjectName(QStringLiteral("Button3"));
  Button3->setAutoDefault(false);

  Label6->setBuddy(EditKey1);
  Label7->setBuddy(EditKey2);
  Label3->setBuddy(EditComment);
  Label8->setBuddy(EditProfession);
  Label1->setBuddy(EditErrorDescription);
  // Only the text fields use the data font; the combo boxes and labels keep the caption font that
  // was set on the dialog.
  const QFont dataFont = fontFromText(engine_.DataFont);
  for (QLineEdit* edit : {EditLang1, EditKey1, EditLang2, EditKey2, EditComment, EditErrorDescription}) {
    edit->setFont(dataFont);
    // The dialog filters each field's events so eventFilter can switch the keyboard layout when
    // the field gets focus.
    edit->installEventFilter(this);
  }
  EditProfession->installEventFilter(this);

  // The error description is left out, so typing it does not count as a change to the entry and
  // does not enable OK.
  for (QLineEdit* edit : {EditLang1, EditKey1, EditLang2, EditKey2, EditComment}) {
    connect(edit, &QLineEdit::textChanged, this, &TFormEdit::EntryChange);
  }
  for (QComboBox* list : {EditArticle1, EditArticle2, EditProfession}) {
    connect(list, &QComboBox::currentIndexChanged, this, &TFormEdit::EntryChange);
  }
  // All three buttons close the dialog through done, which also stores the auto-save checkbox;
  // Button3 ends with ResultSaveAsError.
  connect(Button1, &QPushButton::clicked, this, [this] { done(ResultOk); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(ResultCancel); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(ResultSaveAsError); });
  connect(Button4, &QPushButton::clicked, this, [] { help::showHelp(help::EntryEditor); });
}

void TFormEdit::createLayout() {
  // Columns 0 to 2 hold the entry fields, with column 1 stretching; column 3 holds the button
  // column.
  auto* grid = new QGridLayout(GroupBox1);
  grid->setColumnStretch(1, 1);
  grid->setColumnMinimumWidth(1, 220);
  grid->setVerticalSpacing(4);
  int row = 0;
  grid->addWidget(Lang1Label, row++, 0, 1, 3);
  grid->addWidget(EditLang1, row, 0, 1, 2);
  grid->addWidget(EditArticle1, row++, 2);
  grid->addWidget(Label6, row, 0);
  grid->addWidget(EditKey1, row++, 1, 1, 2);
  // An empty 8-pixel row separates the language-1 block from the language-2 block; another follows
  // at row 7.
  grid->setRowMinimumHeight(row++, 8);
  grid->addWidget(Lang2Label, row++, 0, 1, 3);
  grid->addWidget(EditLang2, row, 0, 1, 2);
  grid->addWidget(EditArticle2, row++, 2);
  grid->addWidget(Label7, row, 0);
  grid->addWidget(EditKey2, row++, 1, 1, 2);
  grid->setRowMinimumHeight(row++, 8);
  grid->addWidget(Label3, row, 0);
  grid->addWidget(EditComment, row++, 1, 1, 2);
  grid->addWidget(Label8, row, 0);
  grid->addWidget(EditProfession, row++, 1, 1, 2);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button4);
  buttons->addStretch();
  // After the field rows, row is 10, so the buttons span rows 0 to 9 in column 3, and the trailing
  // stretch keeps them at the top.
  grid->addLayout(buttons, 0, 3, row, 1);
  grid->setColumnMinimumWidth(3, 90);

  auto* errors = new QGridLayout(GroupBox2);
  errors->addWidget(Label1, 0, 0);
  errors->addWidget(EditErrorDescription, 0, 1, 1, 2);
  errors->addWidget(AutoSaveAsError, 1, 0, 1, 2);
  errors->addWidget(Button3, 1, 2, Qt::AlignRight);
  errors->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 10);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  layout->addStretch();
  resize(482, 428);
}

// The order in which the entry is usually typed: both texts and the comment, then the buttons, then the
// less common fields.
void TFormEdit::setTabOrderOfControls() {
  const QList<QWidget*> order = {EditLang1, EditLang2, EditComment, Button1, Button2, Button4, EditArticle1,
                                 EditArticle2, EditKey1, EditKey2, EditProfession, EditErrorDescription,
                                 AutoSaveAsError, Button3};
  // Chains each pair of neighbours, so Tab moves through the list in order from EditLang1 to
  // Button3.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TFormEdit::hideErrorGroup() {
  GroupBox2->setEnabled(false);
  GroupBox2->hide();
  // Activating the layout first makes totalMinimumSize leave out the hidden group, so the dialog
  // shrinks to the height of the entry group alone.
  layout()->activate();
  resize(width(), layout()->totalMinimumSize().height());
}

void TFormEdit::lockSearchedSide(int direction) {
  // Direction 0 disables the language-1 fields and enables the language-2 fields; any other value
  // does the opposite.
  const bool side1 = direction != 0;
  for (QWidget* w : {static_cast<QWidget*>(EditLang1), static_cast<QWidget*>(EditArticle1), static_cast<QWidget*>(EditKey1)}) {
    w->setEnabled(side1);
  }
  for (QWidget* w : {static_cast<QWidget*>(EditLang2), static_cast<QWidget*>(EditArticle2), static_cast<QWidget*>(EditKey2)}) {
    w->setEnabled(!side1);
  }
}

void TFormEdit::setValues(const EntryValues& values) {
  EditLang1->setText(values.Word1);
  EditLang2->setText(values.Word2);
  EditKey1->setText(values.Key1);
  EditKey2->setText(values.Key2);
  EditComment->setText(values.Comment);
  selectArticle(EditArticle1, values.Article1);
  selectArticle(EditArticle2, values.Article2);
  // The number is kept so values can return it when the list cannot show it.
  storedProfession_ = values.Profession;
  // An out-of-range subject clears the selection (index -1) instead of showing a wrong one; for
  // example 20 shows nothing, and values still returns 20. The index change reaches EntryChange
  // before shown_ is set, so it does not enable OK.
  EditProfession->setCurrentIndex(values.Profession >= 0 && values.Profession < kListedSubjects ? values.Profession : -1);
}

EntryValues TFormEdit::values() const {
  EntryValues values;
  values.Word1 = EditLang1->text();
  values.Word2 = EditLang2->text();
  values.Key1 = EditKey1->text();
  values.Key2 = EditKey2->text();
  values.Comment = EditComment->text();
  values.Article1 = articleOf(EditArticle1);
  values.Article2 = articleOf(EditArticle2);
  // Index -1 only comes from setValues with a subject the list lacks, so the stored number is
  // returned; otherwise the selected index is the subject number.
  values.Profession = EditProfession->currentIndex() < 0 ? storedProfession_ : EditProfession->currentIndex();
  return values;
}

ReportedValues TFormEdit::reportedValues() const {
  const EntryValues v = values();
  // The keys and the subject are not part of the reported values.
  return {v.Word1, v.Article1, v.Word2, v.Article2, v.Comment};
}

QString TFormEdit::errorDescription() const { return EditErrorDescription->text(); }

bool TFormEdit::autoSaveAsError() const { return AutoSaveAsError->isChecked(); }

void TFormEdit::EntryChange() {
  // Signals caused by setValues arrive before showEvent and are ignored here.
  if (!shown_) return;
  Button1->setEnabled(true);
  // Each change made while the box is checked writes the automatic text again, replacing whatever
  // the description held.
  if (AutoSaveAsError->isChecked()) EditErrorDescription->setText(kAutomaticDescription);
}

void TFormEdit::done(int result) {
  // This runs for every result, including Esc and the close button, so the engine keeps the
  // checkbox state for the next dialog.
  engine_.AutoSaveAsError = AutoSaveAsError->isChecked();
  // QDialog::Rejected is 0; mapping it to ResultCancel makes Esc and the window's close button
  // give the same result as Storno.
  QDialog::done(result == QDialog::Rejected ? ResultCancel : result);
}

void TFormEdit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set after the base handler, so changes count as the user's from this point on.
  shown_ = true;
}

bool TFormEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && engine_.AutoChangeKB) {
    // EditLang1, EditKey1 and EditProfession choose the language-1 layout; every other filtered
    // field, including the comment and the error description, chooses the language-2 layout.
    const bool language1 = watched == EditLang1 || watched == EditKey1 || watched == EditProfession;
    activateKeyboardLayout(language1 ? engine_.Lang1KB : engine_.Lang2KB);
  }
  // The base handler's result is returned, so the focus event still reaches the field.
  return QDialog::eventFilter(watched, event);
}

}  // namespace tarv
