// The import window and its progress window over a real database: the preview of a good file, the
// refusal of a bad one, a whole run with its counts, a run stopped by the user, and the refresh of
// the user dictionary window after rows were added.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/FormImport.h"
#include "dictionary/forms/ImportForm.h"
#include "dictionary/forms/ImportPreviewModel.h"
#include "tests/core/exchange_fixtures.h"
#include "tests/core/store_fixture.h"
#include "tests/forms/FormsTestSupport.h"

namespace tarv {
namespace {

using test::exchangeFixture;
using test::OpenEngine;

QString cell(const TFormImport& form, int row, int column) {
  return form.preview()->index(row, column).data().toString();
}

TEST(ImportWindow, PreviewOfAGoodFileAndRefusalOfABadOne) {
  OpenEngine db;
  TFormImport form(db.engine);
  EXPECT_EQ(form.windowTitle(), "Import");
  EXPECT_FALSE(form.Button2->isEnabled());

  ASSERT_TRUE(form.openFile(exchangeFixture("windows-1250.txt"), TextEncoding::Windows1250));
  EXPECT_EQ(form.windowTitle(), "Import - windows-1250.txt");
  EXPECT_TRUE(form.Button2->isEnabled());
  ASSERT_EQ(form.preview()->rowCount(), 2);
  EXPECT_EQ(cell(form, 0, 0), "žluťoučký kůň");
  EXPECT_EQ(cell(form, 0, 2), "pěl ďábelské ódy");
  EXPECT_EQ(cell(form, 1, 7), "0");  // no subject cell: the user's own dictionary
  EXPECT_EQ(form.preview()->headerData(7, Qt::Horizontal).toString(), "Obor");
  EXPECT_EQ(form.preview()->headerData(1, Qt::Vertical).toInt(), 2);
  EXPECT_EQ(form.InfoLabel->text(), "Řádků: 2");

  {
    test::MessageBoxAnswerer answerer;
    EXPECT_FALSE(form.openFile(exchangeFixture("three-fields.txt"), TextEncoding::Utf8));
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts[0].contains("řádek 2")) << answerer.texts[0].toStdString();
  }
  EXPECT_EQ(form.preview()->rowCount(), 0);
  EXPECT_FALSE(form.Button2->isEnabled());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation"), 0);
}

TEST(ImportWindow, RunCountsAndRefreshesAfterOk) {
  OpenEngine db;
  TFormImport form(db.engine);
  int refreshes = 0;
  QObject::connect(&form, &TFormImport::rowsAdded, [&] { ++refreshes; });
  ASSERT_TRUE(form.openFile(exchangeFixture("subjects.txt"), TextEncoding::Utf8));
  form.Button2Click();
  TImportForm* progress = form.progressWindow();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->imStopButton->text(), "OK");
  EXPECT_EQ(progress->TotalLabel->text(), "7");
  EXPECT_EQ(progress->AddedLabel->text(), "7");
  EXPECT_EQ(progress->DuplicatesLabel->text(), "0");
  EXPECT_EQ(progress->ProgressBar->value(), progress->ProgressBar->maximum());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM Translation"), 7);
  EXPECT_EQ(refreshes, 0);
  progress->imStopButton->click();
  EXPECT_EQ(refreshes, 1);

  // The same rows again: all duplicates, so the user dictionary needs no refresh.
  form.Button2Click();
  progress = form.progressWindow();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->DuplicatesLabel->text(), "7");
  EXPECT_EQ(progress->AddedLabel->text(), "0");
  progress->imStopButton->click();
  EXPECT_EQ(refreshes, 1);
}

TEST(ImportWindow, StopKeepsTheRowsStoredBefore) {
  OpenEngine db;
  const QString path = db.dir.file("many.txt");
  QByteArray bytes;
  for (int i = 0; i < 20000; ++i) bytes += "long phrase number " + QByteArray::number(i) + "\tdlouhá fráze\r\n";
  test::writeBytes(path, bytes);
  TFormImport form(db.engine);
  ASSERT_TRUE(form.openFile(path, TextEncoding::Utf8));
  EXPECT_EQ(form.preview()->rowCount(), kPreviewRows);
  const QLocale czech(QLocale::Czech);
  EXPECT_TRUE(form.InfoLabel->text().contains(QStringLiteral("prvních %1 z %2").arg(czech.toString(1000), czech.toString(20000))))
      << form.InfoLabel->text().toStdString();

  // The user clicks "Přerušit" while the rows are being stored and answers Yes.
  QTimer click;
  click.setInterval(10);
  QObject::connect(&click, &QTimer::timeout, [&] {
    if (TImportForm* progress = form.progressWindow(); progress && progress->running()) {
      progress->setStopQuestion([] { return true; });
      progress->imStopButton->click();
      click.stop();
    }
  });
  click.start();
  form.Button2Click();
  TImportForm* progress = form.progressWindow();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->imStopButton->text(), "OK");
  const qint64 stored = db.count("SELECT COUNT(*) FROM Translation");
  EXPECT_GT(stored, 0);
  EXPECT_LT(stored, 20000);
  EXPECT_EQ(progress->AddedLabel->text().toLongLong(), stored);
}

}  // namespace
}  // namespace tarv
