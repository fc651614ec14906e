// The rebuild window: choosing a source, running the steps on its worker while the window stays
// responsive, stopping, the time estimate; and the main window offering it for the "default" profile.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>

#include "dictionary/core/Dictionary.h"
#include "profiles/ProfileStore.h"
#include "dictionary/core/rebuild/Rebuild.h"
#include "dictionary/forms/SystemImportForm.h"
#include "tests/core/database_content.h"
#include "tests/core/flat_source_fixture.h"
#include "tests/core/jet_fixture.h"
#include "tests/forms/FormsTestSupport.h"

namespace tarv {
namespace {

using test::row;
using test::ScratchDir;

// Builds a two-row dictionary at live.di7 from a flat source, so every test starts with 2
// translations; the stop test subtracts these 2 before checking batch sizes.
QString liveDatabase(const ScratchDir& dir) {
  const QString source = test::makeSource(dir, "Zkouška", {row("cat", "kočka", 1), row("dog", "pes", 1)}, test::kAllColumns,
                                          "old.sqlite");
  DatabaseProperties properties;
  properties.Name = QStringLiteral("Zkouška slovník");
  const QString path = dir.file("live.di7");
  rebuild::buildDatabase(source, path, properties, false);
  return path;
}

// Every generated row has subject 2 and a Czech letter, so the import handles non-ASCII text. With
// 40000 rows the run lasts long enough to be stopped part-way.
QString bigSource(const ScratchDir& dir, int rows) {
  std::vector<test::SourceRow> many;
  for (int i = 0; i < rows; ++i) many.push_back(row(QString("word %1").arg(i), QString("slovo %1 ž").arg(i), 2));
  return test::makeSource(dir, "Zkouška", many, test::kAllColumns, "big.sqlite");
}

// Opens the file read-only, so it can be polled while the worker writes. Returns -1 when the count
// query gives no row.
qint64 translations(const QString& path) {
  db::Connection connection;
  connection.open(path, db::OpenMode::ReadOnly);
  db::Statement count = connection.prepare("SELECT count(*) FROM Translation");
  return count.step() ? count.integer(0) : -1;
}

// Attaches the form to one database and counts its two callbacks. The tests expect the closing
// count to rise once when a run starts, before the worker writes, and the release count to rise
// once after it finishes.
struct FormOn {
  explicit FormOn(const QString& database) {
    form.setDatabase(database, QStringLiteral("Zkouška slovník"));
    form.databaseClosing = [this] { ++closings; };
    form.databaseReleased = [this] { ++releases; };
    form.show();
  }
  // Splits the memo into lines; an empty line separates the source header from the run's own
  // output.
  QStringList log() const { return form.Memo1->toPlainText().split('\n'); }
  TSystemImportForm form;
  int closings = 0;
  int releases = 0;
};

TEST(SystemImportForm, RunsTheChosenStepsOnItsWorker) {
  ScratchDir dir;
  const QString database = liveDatabase(dir);
  FormOn on(database);
  EXPECT_EQ(on.form.windowTitle(), "Import originální databáze");
  // Start stays off until a source has been opened; every step is checked by default.
  EXPECT_FALSE(on.form.StartAction->isEnabled());
  for (QAction* step : on.form.StepActions) EXPECT_TRUE(step->isChecked());

  const QString source = test::makeSource(dir, "Zkouška", {row("house", "dům", 0), row("Straße", "ulice", 5),
                                                          row("борщ", "boršč", 5)});
  // Opening the source writes the file and module lines at the head of the log.
  ASSERT_TRUE(on.form.openSource(source));
  EXPECT_EQ(on.log().mid(0, 2), (QStringList{"Soubor: " + source, "Modul: Zkouška"}));
  EXPECT_TRUE(on.form.StartAction->isEnabled());

  // StartExecute returns while the worker still runs, so the running state and the action states
  // can be checked at once.
  on.form.StartExecute();
  EXPECT_TRUE(on.form.isRunning());
  EXPECT_FALSE(on.form.StartAction->isEnabled());
  EXPECT_FALSE(on.form.OpenAction->isEnabled());
  EXPECT_TRUE(on.form.StopAction->isEnabled());
  EXPECT_EQ(on.closings, 1);
  // Waits up to 60000 ms for the worker to finish.
  ASSERT_TRUE(test::waitUntil([&] { return !on.form.isRunning(); }, 60000));
  EXPECT_EQ(on.releases, 1);
  EXPECT_EQ(on.log().filter("Import databáze je ukončen.").size(), 1) << on.form.Memo1->toPlainText().toStdString();
  // Opening the source and running the steps both name the source; the log shows it once, at its head.
  EXPECT_EQ(on.log().mid(0, 3), (QStringList{"Soubor: " + source, "Modul: Zkouška", ""}));
  EXPECT_EQ(on.log().filter(QRegularExpression("^(Soubor|Modul): ")).size(), 2) << on.form.Memo1->toPlainText().toStdString();
  // The rows carry subjects 0, 5 and 5, and the log lists each subject once, so it shows "0,5".
  EXPECT_TRUE(on.log().contains("Zastoupené obory: 0,5"));
  // Three, not five: the rebuild replaced the two old translations instead of adding to them.
  EXPECT_EQ(translations(database), 3);
  // A new run needs the source again; opening is possible at once.
  EXPECT_FALSE(on.form.StartAction->isEnabled());
  EXPECT_TRUE(on.form.OpenAction->isEnabled());
  EXPECT_FALSE(on.form.StopAction->isEnabled());
}

TEST(SystemImportForm, AJetSourceRunsTheSameWay) {
  ScratchDir dir;
  const QString database = liveDatabase(dir);
  FormOn on(database);
  // Both rows carry subject 4, yet the log below still lists 0 as well, giving "0,4".
  const QString source = test::makeJetSource(dir, "Zkouška", {row("Größe", "velikost", 4), row("борщ", "boršč", 4)});
  ASSERT_TRUE(on.form.openSource(source));
  on.form.StartExecute();
  ASSERT_TRUE(test::waitUntil([&] { return !on.form.isRunning(); }, 60000));
  EXPECT_EQ(on.log().value(0), "Soubor: " + source);
  EXPECT_TRUE(on.log().contains("Zastoupené obory: 0,4")) << on.form.Memo1->toPlainText().toStdString();
  db::Connection connection;
  connection.open(database, db::OpenMode::ReadOnly);
  // Joining each pair with '=' and sorting makes the comparison independent of insert order; it
  // also checks that German and Cyrillic text survive the Jet path.
  db::Statement pairs = connection.prepare("SELECT Term1Text || '=' || Term2Text FROM TranslationRecord ORDER BY 1");
  QStringList stored;
  while (pairs.step()) stored << pairs.text(0);
  EXPECT_EQ(stored, (QStringList{"Größe=velikost", "борщ=boršč"}));
}

TEST(SystemImportForm, AWrongSourceIsRefusedWithItsReason) {
  ScratchDir dir;
  FormOn on(liveDatabase(dir));
  // The source's module is "Jiná" while the form expects "Zkouška", so openSource must refuse it
  // with exactly one message box.
  const QString other = test::makeSource(dir, "Jiná", {row("a", "b", 1)}, test::kAllColumns, "other.sqlite");
  test::MessageBoxAnswerer answerer;
  EXPECT_FALSE(on.form.openSource(other));
  ASSERT_EQ(answerer.texts.size(), 1);
  EXPECT_TRUE(answerer.texts[0].contains("nemá tabulku „Zkouška“")) << answerer.texts[0].toStdString();
  EXPECT_TRUE(answerer.texts[0].contains("Jiná"));
  EXPECT_FALSE(on.form.StartAction->isEnabled());
}

TEST(SystemImportForm, StopKeepsTheCommittedBatchesAndTheWholeRebuildKeepsTheOldDictionary) {
  ScratchDir dir;
  const QString database = liveDatabase(dir);
  const QString source = bigSource(dir, 40000);
  FormOn on(database);

  // Single step: what was committed before the stop stays, in whole batches.
  ASSERT_TRUE(on.form.openSource(source));
  // Unchecks steps 0, 1, 2 and 4, leaving only step 3, which writes translations in committed
  // batches.
  for (int i : {0, 1, 2, 4}) on.form.StepActions[i]->setChecked(false);
  on.form.StartExecute();
  // More than the 2 starting translations means at least one batch was committed; the run ending
  // first also ends the wait, so the test cannot hang.
  ASSERT_TRUE(test::waitUntil([&] { return translations(database) > 2 || !on.form.isRunning(); }, 60000));
  on.form.StopExecute();
  ASSERT_TRUE(test::waitUntil([&] { return !on.form.isRunning(); }, 60000));
  EXPECT_TRUE(on.log().contains("Import byl zastaven. Databáze obsahuje, co bylo dokončeno před zastavením."));
  const qint64 kept = translations(database);
  EXPECT_GT(kept, 2);
  // Fewer than 40002 proves the stop came before all 40000 new rows were written.
  EXPECT_LT(kept, 40002);
  // After the 2 starting rows, the kept rows are a whole multiple of kRowsPerTransaction, so no
  // partial batch survives the stop.
  EXPECT_EQ((kept - 2) % rebuild::kRowsPerTransaction, 0);

  // All steps: a stop leaves the dictionary as it was.
  const QByteArray before = test::contentDigest(database);
  ASSERT_TRUE(on.form.openSource(source));
  for (QAction* step : on.form.StepActions) step->setChecked(true);
  on.form.StartExecute();
  // A progress value above 0 means the full run is under way, so the stop lands in the middle of
  // it.
  ASSERT_TRUE(test::waitUntil([&] { return on.form.ProgressBar->value() > 0 || !on.form.isRunning(); }, 60000));
  on.form.StopExecute();
  ASSERT_TRUE(test::waitUntil([&] { return !on.form.isRunning(); }, 60000));
  EXPECT_EQ(test::contentDigest(database), before);
  EXPECT_TRUE(on.log().contains("Import byl zastaven. Databáze zůstala beze změny."));
}

// Every case fits seconds × (maximum − rows) / rows, rounded to whole seconds. For example, 1 row
// done of 3601 in 1 s leaves 3600 s, shown as 1:00:00. With 0 rows done there is no rate, so the
// text is empty.
TEST(SystemImportForm, TheEstimateOfTheTimeLeft) {
  const struct Case {
    qint64 rows, maximum, seconds;
    const char* text;
  } cases[] = {
      {0, 100, 5, ""},  // nothing done yet: no estimate
      {50, 100, 10, "Zbývající čas: 0:00:10"},
      {1, 3601, 1, "Zbývající čas: 1:00:00"},
      {3, 4, 10, "Zbývající čas: 0:00:03"},  // 3.33 s rounds down
      {2, 3, 3, "Zbývající čas: 0:00:02"},   // 1.5 s rounds up
      {100, 100, 7, "Zbývající čas: 0:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rebuild::remainingTimeText(c.rows, c.maximum, c.seconds), QString(c.text)) << c.rows << "/" << c.maximum;
  }
}

TEST(SystemImportForm, TheMainWindowOffersItForTheDefaultProfileOnly) {
  test::clearSettings();
  ScratchDir dir;
  const QString database = liveDatabase(dir);
  // Runs the same check twice: once with "default" as the first argument, once with the database
  // path.
  for (const QString& first : {QStringLiteral("default"), database}) {
    SCOPED_TRACE(first.toStdString());
    test::registerProfile(profileKeyForSettings(first), database);
    auto window = test::startWindow({first, QStringLiteral("Zkouška")});
    ASSERT_TRUE(window->engine().IsConnected());
    QAction* action = window->action(QStringLiteral("SystemImport"));
    // Only the "default" profile shows the SystemImport action; for the path profile it must stay
    // hidden.
    const bool offered = first == QLatin1String("default");
    EXPECT_EQ(action->isVisible(), offered);
    if (offered) {
      EXPECT_TRUE(action->isEnabled());
      action->trigger();
      auto* form = window->findChild<TSystemImportForm*>();
      ASSERT_NE(form, nullptr);
      EXPECT_TRUE(form->isVisible());
      ASSERT_TRUE(form->openSource(test::makeSource(dir, "Zkouška", {row("house", "dům", 0)}, test::kAllColumns, "s.sqlite")));
      form->StartExecute();
      // The window's connection is closed while the worker writes, and opened again after it.
      EXPECT_FALSE(window->engine().IsConnected());
      // The run counts as done only when the worker has stopped and the main window has
      // reconnected.
      ASSERT_TRUE(test::waitUntil([&] { return !form->isRunning() && window->engine().IsConnected(); }, 60000));
      EXPECT_EQ(translations(database), 1);
    }
    window->close();
  }
}

// The rebuild writes the file, so a database the user protected, or a file that cannot be written,
// is refused before the window lets go of its connection.
TEST(SystemImportForm, AWriteProtectedDatabaseIsNotRebuilt) {
  test::clearSettings();
  ScratchDir dir;
  const QString database = liveDatabase(dir);
  const QString source = test::makeSource(dir, "Zkouška", {row("house", "dům", 0)}, test::kAllColumns, "s.sqlite");
  test::registerProfile(profileKeyForSettings(QStringLiteral("default")), database);
  auto window = test::startWindow({QStringLiteral("default"), QStringLiteral("Zkouška")});
  ASSERT_TRUE(window->engine().IsConnected());
  const QByteArray before = test::contentDigest(database);
  // Covers both refusal reasons in turn: a read-only setting chosen by the user, and a file that
  // cannot be written. Exactly one of the two flags is set in each pass.
  for (const bool userProtects : {true, false}) {
    SCOPED_TRACE(userProtects);
    window->engine().DatabaseFileReadOnly = userProtects;
    window->engine().DatabaseFileUnwritable = !userProtects;
    window->action(QStringLiteral("SystemImport"))->trigger();
    auto* form = window->findChild<TSystemImportForm*>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->openSource(source));
    test::MessageBoxAnswerer answerer;
    form->StartExecute();
    // The refusal happens synchronously inside StartExecute, so no worker is running right after
    // the call.
    EXPECT_FALSE(form->isRunning());
    ASSERT_EQ(answerer.texts.size(), 1);
    // The box text is exactly the engine's own reason, so the wording differs between the two
    // cases.
    EXPECT_EQ(answerer.texts[0], window->engine().WriteProtectionReason());
    // The connection is still open, showing the check ran before the window let go of it.
    EXPECT_TRUE(window->engine().IsConnected());
  }
  window->close();
  // After both refused attempts the database content is unchanged.
  EXPECT_EQ(test::contentDigest(database), before);
}

}  // namespace
}  // namespace tarv
