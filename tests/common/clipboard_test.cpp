// The clipboard as text, under the offscreen platform of the test programs.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <thread>

#include "common/Error.h"
#include "common/Utility.h"

using namespace tarv;

TEST(Clipboard, CzechTextMakesTheRoundTrip) {
  const QString texts[] = {"Příliš žluťoučký kůň úpěl ďábelské ódy", "řádek 1\nřádek 2\ttab", "ёлка — «ёж»", ""};
  for (const QString& text : texts) {
    WriteClipboardText(text);
    EXPECT_EQ(ReadClipboardText(), text) << text.toStdString();
    // Qt itself, which serves the text to other programs, holds the same.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text) << text.toStdString();
  }
}

TEST(Clipboard, ReadsTextOfferedByOthersAndNothingFromOtherData) {
  QGuiApplication::clipboard()->setText(QStringLiteral("zkopírováno jinde"));
  EXPECT_EQ(ReadClipboardText(), QStringLiteral("zkopírováno jinde"));

  auto* image = new QMimeData;
  image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
  QGuiApplication::clipboard()->setMimeData(image);
  EXPECT_EQ(ReadClipboardText(), QString());
}

// The clipboard belongs to the user-interface thread: elsewhere reading gives nothing and writing says why.
TEST(Clipboard, OtherThreadsGetNoTextAndAClearError) {
  WriteClipboardText(QStringLiteral("hlavní vlákno"));
  QString read = QStringLiteral("untouched");
  QString failure;
  std::thread worker([&] {
    read = ReadClipboardText();
    try {
      WriteClipboardText(QStringLiteral("z vedlejšího vlákna"));
    } catch (const Error& error) {
      failure = error.message();
    }
  });
  worker.join();
  EXPECT_EQ(read, QString());
  EXPECT_TRUE(failure.contains(QStringLiteral("schránk"))) << failure.toStdString();
  EXPECT_EQ(ReadClipboardText(), QStringLiteral("hlavní vlákno"));
}
