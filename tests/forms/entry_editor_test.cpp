// The entry editor in the main window: a new entry, a duplicate and an empty text refused with the typed
// values kept, a read-only database, the edit of a translation with the tree following at once and the
// phrase linked, the delete, the error reports of the editor, its tab order and the subject list.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "dictionary/core/report/ErrorReport.h"
#include "dictionary/forms/EntryEditor.h"
#include "dictionary/forms/FormEdit.h"
#include "tests/forms/ModalScript.h"
#include "tests/forms/SearchWindowFixture.h"

namespace tarv::test {
namespace {

using Step = ModalScript::Step;

// Builds the values of an entry from two UTF-8 words and the subject number stored in Profession;
// every other field keeps its default.
EntryValues entry(const char* word1, const char* word2, int dict = 0) {
  EntryValues values;
  values.Word1 = QString::fromUtf8(word1);
  values.Word2 = QString::fromUtf8(word2);
  values.Profession = dict;
  return values;
}

class EntryEditorTest : public SearchWindowTest {
 protected:
  void SetUp() override {
    SearchWindowTest::SetUp();
    // The extra row sits in subject 1, so the first test's count of Profession = 0 rows leaves it
    // out; the phrase test looks for the edited entry under its headword "bar".
    addRows({{u"bar", u"tyč", 1}});
    start();
    engine().ProgramDir = scratch_.path() + QLatin1Char('/');  // error reports land in the scratch folder
  }

  // Fills the editor as the user types and presses a button.
  static Step fill(const QString& word1, const QString& word2, QPushButton* TFormEdit::*button = &TFormEdit::Button1) {
    // The button is a pointer to a member, so one step can save with Button1 or press another
    // button. A modal that is not the editor fails the assertion and ends the step without typing.
    return [=](QWidget* modal) {
      auto* form = qobject_cast<TFormEdit*>(modal);
      ASSERT_NE(form, nullptr);
      retype(form->EditLang1, word1);
      retype(form->EditLang2, word2);
      (form->*button)->click();
    };
  }
  // Runs any action on the open editor, so a test can read its fields before or after pressing a
  // button.
  static Step inForm(std::function<void(TFormEdit&)> act) {
    return [act](QWidget* modal) {
      auto* form = qobject_cast<TFormEdit*>(modal);
      ASSERT_NE(form, nullptr);
      act(*form);
    };
  }
  // Clears a field the way a user does (focus, select all, Delete) and then types, so the editor
  // sees real key input.
  static void retype(QLineEdit* edit, const QString& text) {
    // A disabled field, such as a locked side, gets no keys. A field that already holds the text
    // gets none either, so retyping "zzfoo" into "zzfoo" adds no change.
    if (!edit->isEnabled() || edit->text() == text) return;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    type(edit, text);
  }

  // The script answers each modal that the action opens; when the action returns, every step
  // should have been used.
  void run(const char* action, ModalScript& script) {
    window().action(QLatin1String(action))->trigger();
    EXPECT_EQ(script.pending(), 0) << "a window the flow should have shown did not open";
  }

  // Gives the first column of the first row, or -1 when the query yields no row.
  qint64 count(const char* sql) {
    db::Statement statement = engine().data().FConnection.prepare(sql);
    return statement.step() ? statement.integer(0) : -1;
  }
  // Finds the translation by the exact texts of both sides through the two term tables; with
  // several matches the first row is used, and with none the result is empty.
  std::optional<StoredEntry> entryOf(const QString& word1, const QString& word2) {
    db::Statement find = engine().data().FConnection.prepare(
        "SELECT Translation.ID FROM Translation JOIN Term1 ON Term1.ID = Translation.Term1 JOIN Term2 ON "
        "Term2.ID = Translation.Term2 WHERE Term1.Term = ?1 AND Term2.Term = ?2");
    find.bind(1, word1).bind(2, word2);
    if (!find.step()) return std::nullopt;
    return engine().readEntry(find.integer(0));
  }
  // Reads the report from the scratch folder as UTF-16 with the low byte first; a missing file
  // gives an empty list.
  QStringList reportLines() {
    QFile file(scratch_.file(QStringLiteral("chyby.txt")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    // Two bytes make one character, so a trailing odd byte is dropped.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
      // For example, the bytes 0x7F then 0x01 become the character 0x017F.
      text[i] = QChar(static_cast<char16_t>(static_cast<uchar>(bytes[2 * i]) | static_cast<uchar>(bytes[2 * i + 1]) << 8));
    }
    // Lines end in CR LF; dropping empty strings removes the piece left after the last line end.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
  }
  // Searches in the direction and puts the focus on the translation node under the first headword.
  QModelIndex focusTranslation(int direction, const QString& headword, const QString& translation) {
    // The direction is set before typing, so the search and the tree it fills run from that side.
    engine().SetDirection(direction);
    typeTerm(headword);
    EXPECT_TRUE(searched(headword));
    const QModelIndex head = node(headword);
    // Only the first node with the headword's text is searched for the translation.
    const QModelIndex target = node(translation, head);
    EXPECT_TRUE(target.isValid()) << translation.toStdString();
    click(termTree(), target);  // as the user picks it: the click focuses the tree and selects the node
    EXPECT_TRUE(termTree().hasFocus());
    return target;
  }
};

// The first script checks how a new entry opens and stores one. The second tries the same pair
// again and checks that the editor comes back with the typed values.
TEST_F(EntryEditorTest, NewEntryIsStoredAndADuplicateIsRefusedWithTheTypedValuesKept) {
  bool disabledUntilTyped = false;
  ModalScript first{inForm([&](TFormEdit& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Nový záznam"));
    EXPECT_FALSE(form.GroupBox2->isVisible()) << "no error group for a new entry";
    EXPECT_EQ(form.EditProfession->currentIndex(), 0);
    // Read before the fields are filled, so this shows whether saving starts disabled.
    disabledUntilTyped = !form.Button1->isEnabled();
    fill(QStringLiteral("zzfoo"), QStringLiteral("zzfů"))(&form);
  })};
  run("NewTerm", first);
  EXPECT_TRUE(disabledUntilTyped);
  const auto stored = entryOf(QStringLiteral("zzfoo"), QStringLiteral("zzfů"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->values.Profession, 0);
  EXPECT_TRUE(EntryConfirmed);

  QString shownAgain1, shownAgain2;
  // Steps in order: fill and save, answer the duplicate message, then read the editor shown again
  // and close it with Button2.
  ModalScript duplicate{fill(QStringLiteral("zzfoo"), QStringLiteral("zzfů")), ModalScript::answer(),
                        inForm([&](TFormEdit& form) {
                          shownAgain1 = form.EditLang1->text();
                          shownAgain2 = form.EditLang2->text();
                          form.Button2->click();
                        })};
  run("NewTerm", duplicate);
  EXPECT_EQ(duplicate.messages, QStringList{QStringLiteral("Duplicitní výraz!")});
  EXPECT_EQ(shownAgain1, QStringLiteral("zzfoo"));
  EXPECT_EQ(shownAgain2, QStringLiteral("zzfů"));
  EXPECT_TRUE(EntryConfirmed) << "confirmed, although the store was refused";
  EXPECT_EQ(count("SELECT COUNT(*) FROM Translation WHERE Profession = 0"), 2);  // hut and zzfoo
}

// Both failures keep what the user typed and say why; nothing is written, no keyword upkeep runs.
TEST_F(EntryEditorTest, EmptyTextAndReadOnlyDatabaseAreRefusedWithAMessage) {
  // Each message is a fragment; the test checks that the one message shown contains it.
  const struct {
    const char* what;
    bool readOnly;
    const char* word1;
    const char* word2;
    const char* message;
  } cases[] = {
      {"empty language-2 text", false, "zzempty", "", "obou jazycích"},
      {"empty language-1 text", false, "", "zzprázdný", "obou jazycích"},
      {"read-only database", true, "zzfoo", "zzfů", "jen pro čtení"},
  };
  // Counts taken before the cases, to show at the end that no row or keyword link was written.
  const qint64 links = count("SELECT COUNT(*) FROM Keyword1") + count("SELECT COUNT(*) FROM Keyword2");
  const qint64 rows = count("SELECT COUNT(*) FROM Translation");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each case; the last case leaves it on, so it is switched off after the loop.
    engine().DatabaseFileReadOnly = c.readOnly;
    QString kept1, kept2;
    ModalScript script{fill(QString::fromUtf8(c.word1), QString::fromUtf8(c.word2)), ModalScript::answer(),
                       inForm([&](TFormEdit& form) {
                         kept1 = form.EditLang1->text();
                         kept2 = form.EditLang2->text();
                         form.Button2->click();
                       })};
    run("NewTerm", script);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].contains(QString::fromUtf8(c.message))) << script.messages[0].toStdString();
    EXPECT_EQ(kept1, QString::fromUtf8(c.word1));
    EXPECT_EQ(kept2, QString::fromUtf8(c.word2));
  }
  engine().DatabaseFileReadOnly = false;
  EXPECT_EQ(count("SELECT COUNT(*) FROM Translation"), rows);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Keyword1") + count("SELECT COUNT(*) FROM Keyword2"), links);
}

// The flow a translator follows: add, find, correct, see the phrase linked, delete.
TEST_F(EntryEditorTest, EditedEntryChangesInTheTreeAtOnceAndItsPhraseIsLinked) {
  // Stored through the engine, without the dialog, so the test starts from a known entry.
  ASSERT_TRUE(engine().storeEntry(entry("zzfoo", "zzfů")).stored());
  // Direction 1 searches from the Czech word, so zzfoo is the translation node under the headword
  // zzfů.
  const QModelIndex target = focusTranslation(1, QStringLiteral("zzfů"), QStringLiteral("zzfoo"));
  // A persistent index follows the node through model changes and becomes invalid only if the node
  // is removed.
  const QPersistentModelIndex place(target);
  ASSERT_TRUE(window().action(QStringLiteral("Edit"))->isEnabled());
  bool sideLocked = false;
  ModalScript edit{inForm([&](TFormEdit& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Upravit záznam"));
    EXPECT_TRUE(form.GroupBox2->isEnabled());
    // Searched from Czech: the Czech side stays as it is.
    sideLocked = !form.EditLang2->isEnabled() && !form.EditKey2->isEnabled() && form.EditLang1->isEnabled();
    retype(form.EditLang1, QStringLiteral("zzfoo bar"));
    form.Button1->click();
  })};
  run("Edit", edit);
  EXPECT_TRUE(sideLocked);
  ASSERT_TRUE(place.isValid()) << "the edited node stays where it was";
  EXPECT_EQ(nodeWord(terms().nodeText(place)), QStringLiteral("zzfoo bar"));
  EXPECT_EQ(termTree().currentIndex(), QModelIndex(place));
  // The old pair is gone and the new one is present, so the edit replaced the text and added no
  // second entry.
  EXPECT_FALSE(entryOf(QStringLiteral("zzfoo"), QStringLiteral("zzfů")));
  ASSERT_TRUE(entryOf(QStringLiteral("zzfoo bar"), QStringLiteral("zzfů")));

  // The phrase is found under "bar".
  engine().SetDirection(0);
  typeTerm(QStringLiteral("bar"));
  ASSERT_TRUE(searched(QStringLiteral("bar")));
  ResultTreeModel& phrases = engine().PhraseTree();
  // searched() covers the term tree; the phrase tree is awaited separately, until the engine is
  // idle and the tree has rows.
  ASSERT_TRUE(waitUntil([&] { return !engine().IsSearching() && phrases.rowCount() > 0; }));
  QStringList phraseWords;
  for (int row = 0; row < phrases.rowCount(); ++row) phraseWords << nodeWord(phrases.nodeText(phrases.index(row, 0)));
  EXPECT_TRUE(phraseWords.contains(QStringLiteral("zzfoo bar"))) << phraseWords.join(", ").toStdString();
}

TEST_F(EntryEditorTest, DeletedEntryLeavesTreeAndDatabaseAfterTheQuestion) {
  ASSERT_TRUE(engine().storeEntry(entry("zzfoo", "zzfů")).stored());
  const QModelIndex target = focusTranslation(0, QStringLiteral("zzfoo"), QStringLiteral("zzfů"));
  ASSERT_TRUE(window().action(QStringLiteral("DeleteTerm"))->isEnabled());
  // Kept as a persistent index so that, after the translation is removed, the headword can be
  // checked for no children.
  const QPersistentModelIndex headword = target.parent();

  // No is answered first, so the entry must still exist before Yes is tried.
  ModalScript no{ModalScript::answer(QMessageBox::No)};
  run("DeleteTerm", no);
  EXPECT_EQ(no.messages, QStringList{QStringLiteral("Opravdu chcete odstranit vybraný záznam?")});
  EXPECT_TRUE(entryOf(QStringLiteral("zzfoo"), QStringLiteral("zzfů")));

  ModalScript yes{ModalScript::answer(QMessageBox::Yes)};
  run("DeleteTerm", yes);
  EXPECT_FALSE(entryOf(QStringLiteral("zzfoo"), QStringLiteral("zzfů")));
  ASSERT_TRUE(headword.isValid());
  EXPECT_EQ(terms().rowCount(headword), 0);
  // Headwords and translations of other dictionaries cannot be deleted from the window.
  typeTerm(QStringLiteral("house"));
  ASSERT_TRUE(searched(QStringLiteral("house")));
  termTree().setFocus();
  // The current index is set directly, without a click, to check only whether the action is
  // enabled.
  termTree().setCurrentIndex(node(QStringLiteral("dům"), node(QStringLiteral("house"))));
  EXPECT_FALSE(window().action(QStringLiteral("DeleteTerm"))->isEnabled());
}

TEST_F(EntryEditorTest, ErrorGroupWritesReportsOnDemandAndWithEveryStoredChange) {
  focusTranslation(0, QStringLiteral("house"), QStringLiteral("dům"));
  // Button3 writes the report on demand; the next step answers the message that says where the
  // file went.
  ModalScript save{inForm([](TFormEdit& form) {
                     retype(form.EditErrorDescription, QStringLiteral("chybí rod"));
                     form.Button3->click();
                   }),
                   ModalScript::answer()};
  run("Edit", save);
  ASSERT_EQ(save.messages.size(), 1);
  EXPECT_TRUE(save.messages[0].contains(QStringLiteral("ve složce programu"))) << save.messages[0].toStdString();
  QStringList lines = reportLines();
  ASSERT_EQ(lines.size(), 1);
  QStringList fields = lines[0].split(QLatin1Char('\t'));
  ASSERT_EQ(fields.size(), 14);
  // Fields 2 to 7 hold the entry as it stands. Fields 8 to 12 stay empty because nothing was
  // changed, and field 13 is the typed description.
  EXPECT_EQ(fields.mid(2, 6), (QStringList{"1", "house", "", "dům", "m", "budova"}));
  EXPECT_EQ(fields.mid(8, 5), (QStringList{"", "", "", "", ""}));
  EXPECT_EQ(fields[13], QStringLiteral("chybí rod"));
  ASSERT_TRUE(entryOf(QStringLiteral("house"), QStringLiteral("dům"))) << "the entry itself is unchanged";

  // Automatic: the first change fills the description; the stored change is reported.
  QString description;
  // With automatic reports on, the comment change fills the description by itself and saving
  // appends a second report line.
  ModalScript automatic{inForm([&](TFormEdit& form) {
    form.AutoSaveAsError->setChecked(true);
    retype(form.EditComment, QStringLiteral("stavba"));
    description = form.EditErrorDescription->text();
    form.Button1->click();
  })};
  run("Edit", automatic);
  EXPECT_EQ(description, QStringLiteral("<Automaticky původní i změněný výraz>"));
  EXPECT_TRUE(engine().AutoSaveAsError) << "the box's state goes back to the setting";
  lines = reportLines();
  ASSERT_EQ(lines.size(), 2);
  fields = lines[1].split(QLatin1Char('\t'));
  ASSERT_EQ(fields.size(), 14);
  // Only the changed comment appears among fields 8 to 12.
  EXPECT_EQ(fields.mid(8, 5), (QStringList{"", "", "", "", "stavba"}));
  EXPECT_EQ(entryOf(QStringLiteral("house"), QStringLiteral("dům"))->values.Comment, QStringLiteral("stavba"));
}

// A subject dictionary the list does not offer (15, 16) opens with nothing selected and is kept.
TEST_F(EntryEditorTest, SubjectOutsideTheListKeepsTheStoredNumber) {
  // Subject 16 is stored through the engine because the dialog's list cannot offer it.
  ASSERT_TRUE(engine().storeEntry(entry("zzsixteen", "zzšestnáct", 16)).stored());
  engine().SelectedDicts = 0;  // no selection shows every dictionary, 16 included
  focusTranslation(0, QStringLiteral("zzsixteen"), QStringLiteral("zzšestnáct"));
  int shownIndex = 0;
  ModalScript edit{inForm([&](TFormEdit& form) {
    shownIndex = form.EditProfession->currentIndex();
    retype(form.EditComment, QStringLiteral("poznámka"));
    form.Button1->click();
  })};
  run("Edit", edit);
  // -1 means the list has nothing selected.
  EXPECT_EQ(shownIndex, -1);
  const auto stored = entryOf(QStringLiteral("zzsixteen"), QStringLiteral("zzšestnáct"));
  ASSERT_TRUE(stored);
  // Saving with nothing selected keeps the stored 16 and does not overwrite it with a list index.
  EXPECT_EQ(stored->values.Profession, 16);
  EXPECT_EQ(stored->values.Comment, QStringLiteral("poznámka"));
}

TEST_F(EntryEditorTest, DialogFieldsTabOrderAndArticles) {
  // Built directly, without an action, to inspect its lists and labels before it is shown.
  TFormEdit form(engine(), &window());
  // The list holds 15 subjects, so numbers such as 16 have no item.
  EXPECT_EQ(form.EditProfession->count(), 15);
  EXPECT_EQ(form.EditProfession->itemText(0), subjectName(0));
  EXPECT_EQ(form.EditArticle1->itemText(0), QStringLiteral("<bez členu>"));
  EXPECT_EQ(form.Lang1Label->text(), languageName(engine().Lang1ID));
  EXPECT_EQ(form.Lang2Label->text(), languageName(engine().Lang2ID));
  EntryValues values = entry("a", "b", 2);
  values.Article2 = QStringLiteral("mn");
  form.setValues(values);
  EXPECT_EQ(form.values().Article1, QString()) << "the no-article item stores an empty article";
  EXPECT_EQ(form.values().Article2, QStringLiteral("mn"));
  EXPECT_FALSE(form.Button1->isEnabled()) << "filling before the dialog is shown is no change";

  const QList<QWidget*> expected = {form.EditLang1, form.EditLang2, form.EditComment, form.Button1, form.Button2,
                                    form.Button4, form.EditArticle1, form.EditArticle2, form.EditKey1, form.EditKey2,
                                    form.EditProfession};
  form.Button1->setEnabled(true);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QList<QWidget*> order;
  QWidget* w = form.EditLang1;
  // Walks the focus chain from EditLang1 for at most 40 steps and records each expected widget the
  // first time it appears. Other widgets are skipped, so only their relative order is compared.
  for (int i = 0; i < 40 && order.size() < expected.size(); ++i) {
    if (expected.contains(w) && !order.contains(w)) order << w;
    w = w->nextInFocusChain();
  }
  EXPECT_EQ(order, expected);
  // Key 2 alone is a change worth saving too.
  form.Button1->setEnabled(false);
  retype(form.EditKey2, QStringLiteral("k"));
  EXPECT_TRUE(form.Button1->isEnabled());
  // Closes the dialog that was shown without saving.
  form.reject();
}

}  // namespace
}  // namespace tarv::test
