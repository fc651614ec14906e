#pragma once
// Helpers of the main window tests: a real dictionary database in a scratch folder, a profile that
// names it, a window started the way the program starts it, and a hand that answers message boxes.
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

#include "dictionary/core/Data.h"
#include "profiles/ProfileStore.h"
#include "dictionary/forms/FormDictionary.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::test {

// An English–Czech database holding the given subject dictionaries (set text, e.g. "1,2,5").
inline QString makeDatabase(const ScratchDir& dir, const QString& fileName, const QString& available) {
  DatabaseProperties properties;
  properties.Lang1ID = 1;
  properties.Lang2ID = 0;
  properties.LangCombination = 0;
  properties.AvailableDicts = available;
  properties.Name = QStringLiteral("Zkušební slovník");
  const QString path = dir.file(fileName);
  createDictionaryDatabase(path, properties);
  return path;
}

// What the control panel writes when it registers a database: the profile and its file.
inline void registerProfile(const QString& profileKey, const QString& dataSource) {
  ProfileStore store(profileKey);
  store.writeText(QStringLiteral("DataSource"), dataSource);
  store.sync();
}

// Lets the event loop run until the condition holds; false when it did not within the time limit.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000) {
  QDeadlineTimer deadline(milliseconds);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

// Creates the main window with these command-line arguments, shows it and lets its first start (the
// opening of the profile's database) run to its end.
inline std::unique_ptr<TFormDictionary> startWindow(const QStringList& arguments) {
  auto window = std::make_unique<TFormDictionary>(arguments);
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_TRUE(waitUntil([&] { return !window->FirstStartTimer->isActive(); }));
  QCoreApplication::processEvents();
  return window;
}

// Answers every message box that opens while it lives with its default button, and keeps their texts.
class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.append(box->text());
        box->done(QMessageBox::Ok);
      }
    });
    timer_.start();
  }
  QStringList texts;

 private:
  QTimer timer_;
};

}  // namespace tarv::test
