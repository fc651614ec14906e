// The diagnostics window: search errors arrive as lines only while it is on screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "dictionary/forms/ErrorLogForm.h"

using namespace tarv;

TEST(ErrorLogForm, LinesArriveOnlyWhileTheWindowIsVisible) {
  TErrorLogForm form;
  form.appendDiagnostics(QStringLiteral("před otevřením"));
  EXPECT_TRUE(form.ErrorLogMemo->toPlainText().isEmpty());

  form.showLog();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.appendDiagnostics(QStringLiteral("Databáze je poškozena."));
  form.appendDiagnostics(QStringLiteral("Hledání selhalo: disk I/O error"));
  EXPECT_EQ(form.ErrorLogMemo->toPlainText(),
            QStringLiteral("Databáze je poškozena.\nHledání selhalo: disk I/O error"));

  form.hide();
  form.appendDiagnostics(QStringLiteral("po zavření"));
  form.showLog();
  // What it held stays for the run; what came while it was closed is not there.
  EXPECT_EQ(form.ErrorLogMemo->toPlainText(),
            QStringLiteral("Databáze je poškozena.\nHledání selhalo: disk I/O error"));
}

TEST(ErrorLogForm, CaptionSizeAndPlaceOfTheWindow) {
  TErrorLogForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Diagnostika"));
  EXPECT_TRUE(form.ErrorLogMemo->isReadOnly());
  EXPECT_EQ(form.ErrorLogMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  form.showLog();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.size(), QSize(273, 166));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 2) << "centred on the screen";
  // The memo fills the window.
  EXPECT_EQ(form.ErrorLogMemo->geometry(), form.rect());

  // Moved by the user, it keeps its place when shown again.
  form.move(10, 20);
  form.hide();
  form.showLog();
  EXPECT_EQ(form.pos(), QPoint(10, 20));
}

TEST(ErrorLogForm, LongLogFollowsTheNewestLine) {
  TErrorLogForm form;
  form.showLog();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (int i = 1; i <= 200; ++i) form.appendDiagnostics(QStringLiteral("chyba %1").arg(i));
  EXPECT_EQ(form.ErrorLogMemo->document()->blockCount(), 200);
  EXPECT_EQ(form.ErrorLogMemo->verticalScrollBar()->value(), form.ErrorLogMemo->verticalScrollBar()->maximum());
  EXPECT_GT(form.ErrorLogMemo->verticalScrollBar()->maximum(), 0);
}
