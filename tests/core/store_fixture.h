#pragma once
// A real dictionary database in a scratch folder, opened by the engine, for the store tests.
#include <QSet>
#include <QStringList>

#include "dictionary/core/Dictionary.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::test {

inline QString makeStoreDatabase(const ScratchDir& dir, int lang1 = 1, const QString& name = "store.di7") {
  DatabaseProperties properties;
  properties.Lang1ID = lang1;
  properties.Lang2ID = 0;
  properties.LangCombination = lang1 - 1;
  properties.AvailableDicts = QStringLiteral("0,1");
  properties.Name = QStringLiteral("Testovací slovník");
  properties.Date = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
  const QString path = dir.file(name);
  createDictionaryDatabase(path, properties);
  return path;
}

// An engine connected to a fresh database.
struct OpenEngine {
  explicit OpenEngine(int lang1 = 1) : path(makeStoreDatabase(dir, lang1)), engine(&window) {
    engine.SetDataSource(path);
    engine.Connect();
  }
  TFData& data() { return engine.data(); }

  // The texts of the words a phrase is linked to (language 1 or 2).
  QSet<QString> keywordsOf(int language, qint64 phraseId) {
    QSet<QString> words;
    for (qint64 id : data().keywordsOfPhrase(language, phraseId)) words.insert(data().termText(language, id));
    return words;
  }
  qint64 termId(int language, const QString& text) {
    for (const TermRow& row : data().termsByText(language, text)) {
      if (row.Term == text) return row.ID;
    }
    return 0;
  }
  qint64 count(const char* sql) {
    db::Statement statement = data().FConnection.prepare(sql);
    return statement.step() ? statement.integer(0) : -1;
  }

  ScratchDir dir;
  QString path;
  RecordingWindow window;
  TDictionary engine;
};

inline EntryValues entry(const QString& word1, const QString& word2, int profession = 0) {
  EntryValues values;
  values.Word1 = word1;
  values.Word2 = word2;
  values.Profession = profession;
  return values;
}

}  // namespace tarv::test
