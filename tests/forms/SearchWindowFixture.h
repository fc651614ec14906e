#pragma once
// The main window on a small English–Czech database built in the test, for the tests of the search
// inputs, the history and the result trees: typing as a person types, waiting for searches on the event
// loop, and finding nodes in the trees by their words.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/EntryStore.h"
#include "dictionary/core/lookup/Lookup.h"
#include "dictionary/core/lookup/NodeText.h"
#include "dictionary/core/lookup/ResultTreeModel.h"
#include "dictionary/forms/ResultTreeView.h"
#include "dictionary/forms/SearchInput.h"
#include "tests/forms/FormsTestSupport.h"

namespace tarv::test {

struct DictionaryRow {
  const char16_t* word1;
  const char16_t* word2;
  int dict = 1;
  const char16_t* comment = u"";
  const char16_t* article2 = u"";
};

// house and its family, a user-dictionary entry, a reference, a phrase and a grammar note.
inline const std::vector<DictionaryRow>& houseRows() {
  static const std::vector<DictionaryRow> rows = {
      {u"house", u"dům", 1, u"budova", u"m"},
      {u"house", u"domov", 2},
      {u"house", u">> home", 1},
      {u"home", u"domov", 1},
      {u"household", u"domácnost", 1},
      {u"hut", u"chatrč", 0},
      {u"open house", u"den otevřených dveří", 1},
      {u"building", u"dům", 3},
  };
  return rows;
}

class SearchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSettings();
    path_ = makeDatabase(scratch_, QStringLiteral("en-cs.di7"), QStringLiteral("0,1,2,3"));
    addRows(houseRows());
    registerProfile(path_, path_);
    // Short delays keep the tests quick; nothing below depends on how long they are.
    setProfileValue("IncrementalSearchDelay", "50");
    setProfileValue("AfterSearchSelectDelay", "150");
  }

  void TearDown() override {
    if (window_ && window_->isVisible()) window_->close();
    window_.reset();
  }

  void addRows(const std::vector<DictionaryRow>& rows) {
    TFData data;
    data.openConnection(path_, db::OpenMode::ReadWrite);
    data.openDatasets();
    EntryStore store(data, 1);
    db::Transaction transaction(data.FConnection);
    for (const DictionaryRow& row : rows) {
      EntryValues values;
      values.Word1 = QString::fromUtf16(row.word1);
      values.Word2 = QString::fromUtf16(row.word2);
      values.Profession = row.dict;
      values.Comment = QString::fromUtf16(row.comment);
      values.Article2 = QString::fromUtf16(row.article2);
      ASSERT_TRUE(store.storeEntry(values).stored()) << values.Word1.toStdString();
    }
    transaction.commit();
    db::Statement grammar = data.FConnection.prepare("INSERT INTO Grammar1(Keyword, Description) VALUES (?1, ?2)");
    grammar.bind(1, QStringLiteral("house")).bind(2, QStringLiteral("house [haʊs] n., pl. houses"));
    grammar.execute();
  }

  void setProfileValue(const char* name, const char* value) {
    ProfileStore store(path_);
    store.writeText(QLatin1String(name), QString::fromUtf8(value));
    store.sync();
  }

  TFormDictionary& start() {
    window_ = startWindow({path_, QStringLiteral("Zkouška")});
    QApplication::setActiveWindow(window_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    EXPECT_TRUE(engine().IsConnected());
    searches_ = std::make_unique<QSignalSpy>(&engine().lookup(), &TLookup::groupStarted);
    return *window_;
  }

  void restart() {
    window_->close();
    window_.reset();
    start();
  }

  TFormDictionary& window() { return *window_; }
  TDictionary& engine() { return window_->engine(); }
  ResultTreeView& termTree() { return *window_->VirtualStringTreeTerm; }
  ResultTreeView& phraseTree() { return *window_->VirtualStringTreeKeyword; }
  ResultTreeModel& terms() { return engine().TermTree(); }
  // How many searches started since the window opened.
  int searchCount() const { return static_cast<int>(searches_->count()); }

  // One key event per character, as a keyboard sends them (keyClicks refuses non-ASCII text).
  static void type(QWidget* target, const QString& text) {
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::KeyAction::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  void typeTerm(const QString& text) {
    window().EditTermEnter();
    type(window().EditTerm->lineEdit(), text);
  }
  // A double click as the mouse sends it: a click, then the double click and its release.
  static void doubleClick(QWidget* target, const QPoint& at) {
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
  }
  static void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, key, modifiers);
  }

  // Waits until the search with this text has run to its end.
  bool searched(const QString& text) {
    return waitUntil([&] { return engine().LastSearchText == text && !engine().IsSearching(); }, 20000);
  }
  bool idle() {
    return waitUntil([&] { return !engine().IsSearching() && !window().IncrementalSearchTimer->isActive(); },
                     20000);
  }

  static QPoint pointOf(ResultTreeView& view, const QModelIndex& index) {
    view.scrollTo(index);
    return view.visualRect(index).center();
  }
  static void click(ResultTreeView& view, const QModelIndex& index) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(view, index));
  }

  // The node under parent whose word is `word`; invalid when there is none.
  QModelIndex node(const QString& word, const QModelIndex& parent = {}) {
    for (int row = 0; row < terms().rowCount(parent); ++row) {
      const QModelIndex index = terms().index(row, 0, parent);
      if (nodeWord(terms().nodeText(index)) == word) return index;
    }
    return {};
  }
  QStringList headwords(ResultTreeModel& tree) {
    QStringList words;
    for (int row = 0; row < tree.rowCount(); ++row) words << nodeWord(tree.nodeText(tree.index(row, 0)));
    return words;
  }

  // Lets late events arrive, so that anything a stopped search still had queued would show.
  static void settle() {
    for (int i = 0; i < 40; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(2);
    }
  }

  static QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }

  ScratchDir scratch_;
  QString path_;
  std::unique_ptr<TFormDictionary> window_;
  std::unique_ptr<QSignalSpy> searches_;
};

}  // namespace tarv::test
