// The user dictionary window over a real database: what it lists, its order, row position and column
// widths, the enabling of its commands, deleting one entry and all of them, and the main window's
// commands that show it, keep its placement and export in its order.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QToolBar>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/ResultTreeModel.h"
#include "dictionary/forms/FormEdit.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/FormUser.h"
#include "dictionary/forms/UserExport.h"
#include "dictionary/forms/UserTableModel.h"
#include "tests/core/store_fixture.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/ModalScript.h"

namespace tarv {
namespace {

using test::entry;
using test::OpenEngine;

// Answers the next question box with Yes (or No), as the user would.
class Answer {
 public:
  explicit Answer(QMessageBox::StandardButton button) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this, button] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.append(box->text());
        if (QAbstractButton* b = box->button(button)) b->click();
        else box->done(QMessageBox::Ok);
      }
    });
    timer_.start();
  }
  QStringList texts;

 private:
  QTimer timer_;
};

QStringList column(const TFormUser& form, int c) {
  QStringList texts;
  for (int row = 0; row < form.model()->rowCount(); ++row) texts << form.model()->index(row, c).data().toString();
  return texts;
}

struct UserWindowTest : ::testing::Test {
  void SetUp() override {
    for (const auto& [w1, w2] : {std::pair{"hat", "čepice"}, {"chair", "židle"}, {"zebra", "zebra"}, {"cherry", "třešeň"}}) {
      ASSERT_TRUE(db.engine.storeEntry(entry(w1, w2)).stored());
    }
    ASSERT_TRUE(db.engine.storeEntry(entry("law", "zákon", 3)).stored());   // another subject dictionary
    ASSERT_TRUE(db.engine.storeEntry(entry("colour", ">> color")).stored());  // a cross-reference
    form = std::make_unique<TFormUser>(db.engine, nullptr, nullptr);
    form->resize(600, 400);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  OpenEngine db;
  std::unique_ptr<TFormUser> form;
};

TEST_F(UserWindowTest, ListsOrdinaryPairsOfTheUserDictionaryInEachOrder) {
  EXPECT_EQ(form->windowTitle(), "Uživatelský slovník");
  EXPECT_EQ(form->model()->headerData(0, Qt::Horizontal).toString(), "anglicky");
  EXPECT_EQ(form->model()->headerData(1, Qt::Horizontal).toString(), "česky");
  EXPECT_EQ(form->model()->headerData(2, Qt::Horizontal).toString(), "poznámka");
  EXPECT_EQ(form->action("SortByW1")->text(), "anglicky");
  EXPECT_EQ(column(*form, 0), (QStringList{"hat", "chair", "zebra", "cherry"}));  // as stored

  form->action("SortByW2")->trigger();
  EXPECT_EQ(form->sortOrder(), UserSort::ByLanguage2);
  // Czech order: "č" after "c", "ch" after "h", "ř" after "r", "ž" after "z".
  EXPECT_EQ(column(*form, 1), (QStringList{"čepice", "třešeň", "zebra", "židle"}));
  form->action("SortByW1")->trigger();
  EXPECT_EQ(column(*form, 0), (QStringList{"chair", "cherry", "hat", "zebra"}));
  form->action("NoSort")->trigger();
  EXPECT_EQ(column(*form, 0), (QStringList{"hat", "chair", "zebra", "cherry"}));
}

TEST_F(UserWindowTest, RowPositionAndColumnWidths) {
  EXPECT_EQ(form->RowPositionPanel->text(), "Výraz 1 z 4");
  form->UserTable->setCurrentIndex(form->model()->index(2, 0));
  EXPECT_EQ(form->RowPositionPanel->text(), "Výraz 3 z 4");

  // The grid is made as wide as a viewport of 500 pixels.
  const int frame = form->UserTable->width() - form->UserTable->viewport()->width();
  form->resize(form->width() - form->UserTable->width() + 500 + frame, form->height());
  QApplication::processEvents();
  ASSERT_EQ(form->UserTable->viewport()->width(), 500);
  EXPECT_EQ(form->UserTable->columnWidth(0), 200);
  EXPECT_EQ(form->UserTable->columnWidth(1), 200);
  EXPECT_EQ(form->UserTable->columnWidth(2), 96);
}

TEST_F(UserWindowTest, DeleteOneKeepsTheOthersAndTheHeadwords) {
  form->UserTable->setCurrentIndex(form->model()->index(1, 0));  // chair – židle
  {
    Answer no(QMessageBox::No);
    form->DeleteRecordExecute();
    EXPECT_EQ(no.texts, QStringList{"Opravdu chcete odstranit vybraný záznam?"});
  }
  EXPECT_EQ(form->model()->rowCount(), 4);
  {
    Answer yes(QMessageBox::Yes);
    form->DeleteRecordExecute();
  }
  EXPECT_EQ(column(*form, 0), (QStringList{"hat", "zebra", "cherry"}));
  EXPECT_NE(db.termId(1, "chair"), 0);
  EXPECT_EQ(form->RowPositionPanel->text(), "Výraz 2 z 3");  // the row that took its place
}

TEST_F(UserWindowTest, DeleteAllTakesCrossReferencesAndDisablesTheCommands) {
  EXPECT_TRUE(form->action("DeleteAll")->isEnabled());
  EXPECT_TRUE(form->action("DeleteRecord")->isEnabled());
  // Without the entry editor, adding and editing stay off.
  EXPECT_FALSE(form->action("AddNewRecord")->isEnabled());
  EXPECT_FALSE(form->action("EditRecord")->isEnabled());
  {
    Answer yes(QMessageBox::Yes);
    form->DeleteAllExecute();
    EXPECT_EQ(yes.texts, QStringList{"Opravdu chcete odstranit všechny záznamy? "});
  }
  EXPECT_EQ(form->model()->rowCount(), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation WHERE Profession = 0"), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation WHERE Profession = 3"), 1);
  EXPECT_FALSE(form->action("DeleteAll")->isEnabled());
  EXPECT_FALSE(form->action("DeleteRecord")->isEnabled());
  EXPECT_EQ(form->RowPositionPanel->text(), "Výraz 0 z 0");
}

TEST_F(UserWindowTest, AReadOnlyDatabaseRefusesTheDelete) {
  db.engine.DatabaseFileReadOnly = true;
  {
    test::MessageBoxAnswerer answerer;
    form->DeleteAllExecute();
    EXPECT_EQ(answerer.texts, QStringList{"Databáze je v nastavení chráněna jen pro čtení, změny do ní nelze uložit."});
  }
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation WHERE Profession = 0"), 5);
}

TEST_F(UserWindowTest, ExportFollowsTheWindowsOrder) {
  form->action("SortByW2")->trigger();
  const QString path = db.dir.file("export.txt");
  {
    test::MessageBoxAnswerer answerer;
    ASSERT_TRUE(exportUserDictionaryTo(form.get(), db.engine, {path, TextEncoding::Utf8}, form->sortOrder()));
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts[0].startsWith("Ukončen export uživatelského slovníku"));
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList seconds;
  for (const QByteArray& line : file.readAll().split('\n')) seconds << QString::fromUtf8(line.split('\t').value(1));
  // The cross-reference goes out too, with the text it points to, and sorts by that text.
  EXPECT_EQ(seconds, (QStringList{">> color", "čepice", "třešeň", "zebra", "židle"}));
}

// The main window shows the window, and its placement goes into the profile with the settings.
TEST(UserWindowInMainWindow, ShownByTheActionAndPlacementStored) {
  test::clearSettings();
  test::ScratchDir scratch;
  const QString path = test::makeDatabase(scratch, "user.di7", "0,1");
  test::registerProfile(profileKeyForSettings(path), path);
  auto window = test::startWindow({path, "Zkouška"});
  ASSERT_TRUE(window->engine().IsConnected());
  ASSERT_TRUE(window->action("OpenUserDict")->isEnabled());
  window->action("OpenUserDict")->trigger();
  TFormUser* form = window->userDictionaryWindow();
  ASSERT_TRUE(test::waitUntil([&] { return form->isVisible(); }));
  EXPECT_EQ(form->RowPositionPanel->text(), "Výraz 0 z 0");
  // Its toolbar carries the main window's import and export.
  EXPECT_NE(form->UserToolBar->widgetForAction(window->action("UserImport")), nullptr);
  EXPECT_NE(form->UserToolBar->widgetForAction(window->action("UserExport")), nullptr);

  form->setGeometry(QRect(120, 90, 480, 320));
  window->engine().SaveSettings();
  const QRect stored = ProfileStore(window->engine().ProfileKey).readUserWindowBounds();
  EXPECT_EQ(stored.size(), QSize(480, 320));
}

// "Nový" and "Upravit" of the window go through the main window's entry editor: a new entry lands in
// the user's own dictionary and in the table at once, an edit changes its row, and a delete from the
// window takes the translation out of the main window's result tree too.
TEST(UserWindowInMainWindow, AddsAndEditsThroughTheEntryEditorAndTheTreeFollowsADelete) {
  test::clearSettings();
  test::ScratchDir scratch;
  const QString path = test::makeDatabase(scratch, "user.di7", "0,1");
  test::registerProfile(profileKeyForSettings(path), path);
  auto window = test::startWindow({path, "Zkouška"});
  ASSERT_TRUE(window->engine().IsConnected());
  window->action("OpenUserDict")->trigger();
  TFormUser* form = window->userDictionaryWindow();
  ASSERT_TRUE(test::waitUntil([&] { return form->isVisible(); }));
  ASSERT_TRUE(form->action("AddNewRecord")->isEnabled());
  EXPECT_FALSE(form->action("EditRecord")->isEnabled());  // nothing to edit yet

  const auto fill = [](const char* word1, const char* word2) {
    return [=](QWidget* modal) {
      auto* editor = qobject_cast<TFormEdit*>(modal);
      ASSERT_NE(editor, nullptr) << "the entry editor did not open";
      if (editor->EditLang1->isEnabled()) editor->EditLang1->setText(QString::fromUtf8(word1));
      editor->EditLang2->setText(QString::fromUtf8(word2));
      editor->Button1->click();
    };
  };
  {
    test::ModalScript add{fill("lantern", "lucerna")};
    form->action("AddNewRecord")->trigger();
    EXPECT_EQ(add.pending(), 0);
  }
  ASSERT_EQ(column(*form, 0), QStringList{"lantern"});
  EXPECT_EQ(column(*form, 1), QStringList{"lucerna"});
  EXPECT_EQ(form->RowPositionPanel->text(), "Výraz 1 z 1");
  ASSERT_TRUE(form->action("EditRecord")->isEnabled());

  form->UserTable->setCurrentIndex(form->model()->index(0, 0));
  {
    test::ModalScript edit{fill("lantern", "lampa")};
    form->action("EditRecord")->trigger();
    EXPECT_EQ(edit.pending(), 0);
  }
  EXPECT_EQ(column(*form, 1), QStringList{"lampa"});
  {  // Storno stores nothing and keeps the row
    test::ModalScript cancel{[](QWidget* modal) {
      if (auto* editor = qobject_cast<TFormEdit*>(modal)) editor->Button2->click();
    }};
    form->action("EditRecord")->trigger();
  }
  EXPECT_EQ(column(*form, 1), QStringList{"lampa"});

  // The main window shows the entry; deleting it in the user dictionary takes it from the tree.
  window->engine().StartSearch(QStringLiteral("lantern"));
  ResultTreeModel& tree = window->engine().TermTree();
  ASSERT_TRUE(test::waitUntil([&] { return !window->engine().IsSearching() && tree.rowCount() == 1; }));
  const QModelIndex head = tree.index(0, 0);
  ASSERT_TRUE(test::waitUntil([&] { return tree.rowCount(head) == 1; }));
  form->UserTable->setCurrentIndex(form->model()->index(0, 0));
  {
    test::ModalScript yes{test::ModalScript::answer(QMessageBox::Yes)};
    form->action("DeleteRecord")->trigger();
  }
  EXPECT_EQ(form->model()->rowCount(), 0);
  EXPECT_EQ(tree.rowCount(tree.index(0, 0)), 0);
}

}  // namespace
}  // namespace tarv
