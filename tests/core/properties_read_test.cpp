// What opening a database reads of its Properties row: a NULL in a number column is reported and what
// came before it is kept; a table without a row leaves the properties unread and the file opens.
#include <gtest/gtest.h>

#include "dictionary/core/Data.h"
#include "dictionary/core/Dictionary.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TestEnvironment.h"

namespace tarv {
namespace {

using test::RecordingWindow;
using test::ScratchDir;

// A German–Czech database whose Properties row is then changed by `change` (SQL, no values).
QString makeDatabase(const ScratchDir& dir, const char* change) {
  DatabaseProperties properties;
  properties.Lang1ID = 2;
  properties.Lang2ID = 0;
  properties.LangCombination = 1;
  properties.AvailableDicts = QStringLiteral("0,3");
  properties.Name = QStringLiteral("Německo-český slovník");
  const QString path = dir.file(QStringLiteral("de-cs.di7"));
  createDictionaryDatabase(path, properties);
  if (change[0] != '\0') {
    db::Connection connection;
    connection.open(path, db::OpenMode::ReadWrite);
    connection.exec(change);
  }
  return path;
}

TEST(PropertiesRead, NullNumberStopsWithAMessageAndKeepsWhatCameBefore) {
  // The columns are applied in the order Version, Lang1ID, Lang2ID, Name, LangCombination,
  // AvailableDicts, Date.
  struct Case {
    const char* change;
    const char* column;
    bool lang1Read;
    bool nameRead;
  };
  const Case cases[] = {
      {"UPDATE Properties SET Lang1ID = NULL", "Lang1ID", false, false},
      {"UPDATE Properties SET Lang2ID = NULL", "Lang2ID", true, false},
      {"UPDATE Properties SET LangCombination = NULL", "LangCombination", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    ScratchDir dir;
    const QString path = makeDatabase(dir, c.change);
    RecordingWindow window;
    TDictionary engine(&window, {path});
    engine.ReadCommandLine();
    engine.SetDataSource(path);
    const int lang1Before = engine.Lang1ID;
    engine.OpenProfileDatabase(false);

    EXPECT_TRUE(engine.IsConnected());  // the open goes on
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_EQ(window.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(window.messages[0].text.contains(QLatin1String(c.column))) << window.messages[0].text.toStdString();
    EXPECT_EQ(engine.DatabaseVersion, QStringLiteral("7.0"));
    EXPECT_EQ(engine.Lang1ID, c.lang1Read ? 2 : lang1Before);
    EXPECT_EQ(engine.OriginalDatabaseName == QStringLiteral("Německo-český slovník"), c.nameRead);
    // The subject dictionaries come after the failing column: the database's set is not applied.
    EXPECT_NE(engine.AvailableDicts, DictSetFromText(QStringLiteral("0,3")));
  }
}

TEST(PropertiesRead, TableWithoutARowOpensTheFileUnread) {
  ScratchDir dir;
  const QString path = makeDatabase(dir, "DELETE FROM Properties");
  RecordingWindow window;
  TDictionary engine(&window, {path});
  engine.ReadCommandLine();
  engine.SetDataSource(path);
  const QString nameBefore = engine.OriginalDatabaseName;
  engine.OpenProfileDatabase(false);

  EXPECT_TRUE(engine.IsConnected());
  EXPECT_TRUE(window.messages.isEmpty());
  EXPECT_EQ(engine.OriginalDatabaseName, nameBefore);
  EXPECT_TRUE(window.enabled["Start"]);
  EXPECT_EQ(window.status[0], QString());
}

TEST(PropertiesRead, ACompleteRowIsReadWhole) {
  ScratchDir dir;
  const QString path = makeDatabase(dir, "");
  RecordingWindow window;
  TDictionary engine(&window, {path});
  engine.ReadCommandLine();
  engine.SetDataSource(path);
  engine.OpenProfileDatabase(false);
  EXPECT_TRUE(engine.IsConnected());
  EXPECT_TRUE(window.messages.isEmpty());
  EXPECT_EQ(engine.Lang1ID, 2);
  EXPECT_EQ(engine.LangCombination, 1);
  EXPECT_EQ(engine.AvailableDicts, DictSetFromText(QStringLiteral("0,3")));
}

}  // namespace
}  // namespace tarv
