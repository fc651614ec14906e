// The main window's properties box (Ctrl+H), the rebuild of the phrase links and its help: the box
// lists what the database holds and the cursor comes back also when counting fails; the rebuild asks,
// works and says "Hotovo!"; F1 and "Obsah nápovědy" open the right pages.
#include <QTextBrowser>

#include "platform/help/HelpWindow.h"
#include "tests/forms/ModalScript.h"
#include "tests/forms/SearchWindowFixture.h"

namespace tarv::test {
namespace {

class EntryCommandsTest : public SearchWindowTest {
 protected:
  void SetUp() override {
    SearchWindowTest::SetUp();
    // Every test in this suite begins with the window already started on the house database.
    start();
  }
  void TearDown() override {
    // The help window is closed so that a later test does not find it open.
    if (help::helpWindow()) help::helpWindow()->close();
    SearchWindowTest::TearDown();
  }
  qint64 count(const char* sql) {
    db::Statement statement = engine().data().FConnection.prepare(sql);
    // -1 stands for a query that returned no row.
    return statement.step() ? statement.integer(0) : -1;
  }
  static QString pageOf(QTextBrowser* browser) { return QFileInfo(browser->source().toLocalFile()).fileName(); }
};

TEST_F(EntryCommandsTest, PropertiesBoxListsTheDatabaseAndAlwaysRestoresTheCursor) {
  QString text, caption;
  {
    // The script lives in its own block: once it is destroyed, the script created below is the one
    // that acts.
    ModalScript script{[&](QWidget* modal) {
      caption = modal->windowTitle();
      // The cast assumes the properties box is a QMessageBox.
      text = static_cast<QMessageBox*>(modal)->text();
      static_cast<QMessageBox*>(modal)->accept();
    }};
    window().action(QStringLiteral("ShowDatabaseProperties"))->trigger();
  }
  EXPECT_EQ(caption, QStringLiteral("Vlastnosti databáze"));
  // The path is compared in its HTML-escaped form because that is how it appears in the box's
  // text.
  for (const QString& part : {QStringLiteral("Soubor:"), path_.toHtmlEscaped(), QStringLiteral("Kombinace:"),
                              QStringLiteral("Anglicko-český"), subjectName(0), subjectName(3)}) {
    EXPECT_TRUE(text.contains(part)) << part.toStdString();
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A subject dictionary number the program does not know: the command fails with its message.
  {
    // Turning off check constraints lets subject 40 be stored at all, so the properties command
    // meets a number it cannot name.
    db::Statement ignore = engine().data().FConnection.prepare("PRAGMA ignore_check_constraints = 1");
    ignore.execute();
    db::Statement bad = engine().data().FConnection.prepare(
        "INSERT INTO Translation (Term1, Term2, Comment, Profession, Modified, Reference) "
        "SELECT Term1, Term2, 'x', 40, 1, 0 FROM Translation LIMIT 1");
    bad.execute();
  }
  // A single step presses Ok on the error box.
  ModalScript failing{ModalScript::answer()};
  window().action(QStringLiteral("ShowDatabaseProperties"))->trigger();
  ASSERT_EQ(failing.messages.size(), 1);
  EXPECT_TRUE(failing.messages[0].contains(QStringLiteral("40"))) << failing.messages[0].toStdString();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass goes also after a failure";
}

TEST_F(EntryCommandsTest, BuildKeywordsAsksThenRebuildsThePhraseLinks) {
  // The link count is taken first; after the wipe and rebuild it must come back to the same
  // number.
  const qint64 links = count("SELECT COUNT(*) FROM Keyword1");
  ASSERT_GT(links, 0);
  {
    // Answering No only shows the question; the script's destructor at the end of the block hands
    // control back.
    ModalScript no{ModalScript::answer(QMessageBox::No)};
    window().action(QStringLiteral("BuildKeywords1"))->trigger();
    EXPECT_EQ(no.messages, QStringList{QStringLiteral("Opravdu chcete aktualizovat interní propojení frází?")});
  }

  db::Statement wipe = engine().data().FConnection.prepare("DELETE FROM Keyword1");
  wipe.execute();
  // The first step answers the question with Yes, the second closes the "Hotovo!" box.
  ModalScript yes{ModalScript::answer(QMessageBox::Yes), ModalScript::answer()};
  window().action(QStringLiteral("BuildKeywords1"))->trigger();
  // value(1) gives an empty string when the second box never opened, so the check fails instead of
  // crashing.
  EXPECT_EQ(yes.messages.value(1), QStringLiteral("Hotovo!"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM Keyword1"), links);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EntryCommandsTest, HelpOpensThePageOfTheFocusedPartOrTheContents) {
  // The action runs with the window's default focus and opens the contents page.
  window().action(QStringLiteral("Help"))->trigger();
  ASSERT_NE(help::helpWindow(), nullptr);
  EXPECT_EQ(pageOf(help::helpWindow()->browser()), QStringLiteral("index.html"));
  const struct {
    QWidget* focus;
    const char* page;
  } cases[] = {
      {window().VirtualStringTreeTerm, "vysledky.html"},
      {window().VirtualStringTreeKeyword, "fraze.html"},
      {window().EditTerm->lineEdit(), "hledani.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    // The window is made active again for each case, because the help window opened earlier can
    // take activation away and then setFocus would have no effect.
    QApplication::setActiveWindow(&window());
    c.focus->setFocus();
    QTest::keyClick(c.focus, Qt::Key_F1);
    EXPECT_EQ(pageOf(help::helpWindow()->browser()), QLatin1String(c.page));
  }
}

}  // namespace
}  // namespace tarv::test
