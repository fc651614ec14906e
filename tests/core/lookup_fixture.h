#pragma once
// Shared by the lookup tests: a small dictionary database built in the test, an engine over it with a
// window that records what the search showed, and helpers that wait for a search on the event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <functional>
#include <memory>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/EntryStore.h"
#include "dictionary/core/lookup/Lookup.h"
#include "dictionary/core/lookup/ResultTreeModel.h"
#include "dictionary/core/lookup/SearchParams.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::test {

// Records the search events of the window interface as lines, in the order they came.
class SearchWindow : public RecordingWindow {
 public:
  QStringList events;
  QStringList diagnostics;
  QString grammar;
  int visibleRows = 8;
  QMap<int, int> scale, value;
  QMap<int, QString> barText;
  QMap<int, ProgressColour> colour;
  QMap<int, bool> frozen;
  QMap<QString, QString> caption;

  void setActionCaption(const QString& action, const QString& text, const QString& hint) override {
    caption[action] = text;
    events << QStringLiteral("caption %1 %2").arg(action, text);
  }
  void setProgressScale(int bar, int s) override { scale[bar] = s; }
  void setProgressValue(int bar, int v) override { value[bar] = v; }
  void setProgressText(int bar, const QString& t) override { barText[bar] = t; }
  void setProgressColour(int bar, ProgressColour c) override { colour[bar] = c; }
  void setTreeFrozen(int tree, bool f) override {
    frozen[tree] = f;
    events << QStringLiteral("frozen %1 %2").arg(tree).arg(f);
  }
  void repaintFrozenTree(int tree) override { events << QStringLiteral("repaint %1").arg(tree); }
  int treeVisibleRows(int) const override { return visibleRows; }
  void showGrammarText(const QString& text) override { grammar = text; }
  void appendDiagnostics(const QString& line) override { diagnostics << line; }
  void setStatusText(int panel, const QString& text) override {
    RecordingWindow::setStatusText(panel, text);
    if (panel == 0) events << QStringLiteral("status %1").arg(text);
  }
};

struct Entry {
  Entry(QString w1, QString w2, int d = 1, QString c = {}, QString a1 = {}, QString a2 = {})
      : word1(std::move(w1)), word2(std::move(w2)), dict(d), comment(std::move(c)), article1(std::move(a1)),
        article2(std::move(a2)) {}
  QString word1;
  QString word2;
  int dict = 1;
  QString comment;
  QString article1;
  QString article2;
};

// Runs events until done() or the (generous) time is up.
inline bool waitFor(const std::function<bool()>& done, int ms = 30000) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
  return true;
}

// Processes the events that are due now and for a short while, so late arrivals would show.
inline void settle(int rounds = 50) {
  for (int i = 0; i < rounds; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(500);
  }
}

// The file and its journal as bytes: a search must leave both as they were.
inline QByteArray fileDigest(const QString& path) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (const QString& name : {path, path + QStringLiteral("-wal")}) {
    QFile file(name);
    if (file.open(QIODevice::ReadOnly)) hash.addData(file.readAll());
  }
  return hash.result();
}

class LookupTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  QString path = dir.file(QStringLiteral("test.di7"));
  SearchWindow window;
  std::unique_ptr<TDictionary> engine;

  // Language 1 English, language 2 Czech unless told otherwise.
  void createDatabase(const std::vector<Entry>& entries, int lang1 = 1, int lang2 = 0) {
    DatabaseProperties properties;
    properties.Lang1ID = lang1;
    properties.Lang2ID = lang2;
    properties.AvailableDicts = QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    createDictionaryDatabase(path, properties);
    addEntries(entries, lang1);
  }

  void addEntries(const std::vector<Entry>& entries, int lang1 = 1) {
    TFData data;
    data.openConnection(path, db::OpenMode::ReadWrite);
    data.openDatasets();
    EntryStore store(data, lang1);
    db::Transaction transaction(data.FConnection);
    for (const Entry& e : entries) {
      EntryValues values;
      values.Word1 = e.word1;
      values.Word2 = e.word2;
      values.Profession = e.dict;
      values.Comment = e.comment;
      values.Article1 = e.article1;
      values.Article2 = e.article2;
      const StoreResult result = store.storeEntry(values);
      ASSERT_TRUE(result.stored()) << result.message.toStdString();
    }
    transaction.commit();
  }

  void addGrammar(const QString& keyword, const QString& description) {
    TFData data;
    data.openConnection(path, db::OpenMode::ReadWrite);
    db::Statement insert = data.FConnection.prepare("INSERT INTO Grammar1(Keyword, Description) VALUES (?1, ?2)");
    insert.bind(1, keyword).bind(2, description);
    insert.execute();
  }

  void open() {
    engine = std::make_unique<TDictionary>(&window);
    engine->SetDataSource(path);
    engine->SetConnected(true);
    ASSERT_TRUE(engine->IsConnected());
    engine->UpdateTree = false;
    engine->SetSelectedDicts(0);
  }

  // Starts a search and waits until its last thread has ended.
  void search(const QString& text, int kind = 1) {
    engine->SetSearchKind(kind);
    engine->StartSearch(text);
    ASSERT_TRUE(waitFor([this] { return !engine->IsSearching(); })) << "the search did not end";
  }

  ResultTreeModel& terms() { return engine->TermTree(); }
  ResultTreeModel& phrases() { return engine->PhraseTree(); }

  // The node texts of a tree, one per line, two spaces of indent per level.
  static QStringList lines(const ResultTreeModel& tree, const QModelIndex& parent = {}, int level = 0) {
    QStringList result;
    for (int row = 0; row < tree.rowCount(parent); ++row) {
      const QModelIndex index = tree.index(row, 0, parent);
      result << QString(level * 2, QLatin1Char(' ')) + tree.nodeText(index);
      result << lines(tree, index, level + 1);
    }
    return result;
  }

  // The headword texts (level 0) of a tree.
  static QStringList headwords(const ResultTreeModel& tree) {
    QStringList result;
    for (int row = 0; row < tree.rowCount(); ++row) result << tree.nodeText(tree.index(row, 0));
    return result;
  }
};

}  // namespace tarv::test
