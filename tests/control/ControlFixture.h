#pragma once
// Small dictionary files and a hand that answers the panel's message boxes, for the control panel tests.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <ostream>

#include "dictionary/core/Data.h"
#include "tests/support/TestEnvironment.h"

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tarv::test {

// A real dictionary database file in `dir` with the given Properties row.
inline QString dictionaryFile(const ScratchDir& dir, const QString& name, const QString& title,
                              int combination = 0, const QString& version = QStringLiteral("7.0")) {
  DatabaseProperties properties;
  properties.Version = version;
  properties.LangCombination = combination;
  properties.Lang1ID = combination + 1;
  properties.Lang2ID = 0;
  properties.AvailableDicts = QStringLiteral("0,1,5");
  properties.Name = title;
  const QString path = dir.file(name);
  createDictionaryDatabase(path, properties);
  return path;
}

// Answers every message box that opens while it lives: questions with `answer`, the others with OK;
// keeps the texts and captions in order.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Yes) : answer_(answer) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      texts.append(box->text());
      captions.append(box->windowTitle());
      // A click, not done(): the static question functions read which button was clicked.
      QAbstractButton* button = box->button(answer_) ? box->button(answer_) : box->button(QMessageBox::Ok);
      if (button) button->click();
    });
    timer_.start();
  }
  QStringList texts;
  QStringList captions;

 private:
  QMessageBox::StandardButton answer_;
  QTimer timer_;
};

}  // namespace tarv::test
