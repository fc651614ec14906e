// The lookup over the built-in English–Czech database, when the build has made it (tarvelo build).
#include <QFileInfo>

#include "dictionary/core/lookup/NodeText.h"
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

// tarvelo build puts it in the folder above the programs' folder: build/en-cs.di7 in the default build,
// or next to the bin folder of this test's build.
QString builtinDatabase() {
  for (const QString& path : {QCoreApplication::applicationDirPath() + QStringLiteral("/../en-cs.di7"),
                              QStringLiteral(TARVELO_SOURCE_DIR "/build/en-cs.di7")}) {
    if (QFileInfo::exists(path)) return path;
  }
  return QString();
}

TEST(BuiltinLookupTest, HouseFindsDum) {
  const QString path = builtinDatabase();
  if (path.isEmpty()) GTEST_SKIP() << "the built-in database has not been built (tarvelo build)";
  SearchWindow window;
  TDictionary engine(&window);
  engine.SetDataSource(path);
  engine.data().openConnection(path, db::OpenMode::ReadOnly);
  engine.data().openDatasets();
  engine.LoadDatabaseProperties();
  engine.SetSearchKind(1);
  engine.StartSearch(QStringLiteral("house"));
  ASSERT_TRUE(waitFor([&] { return !engine.IsSearching(); }));
  ResultTreeModel& terms = engine.TermTree();
  ASSERT_GT(terms.rowCount(), 0);
  const QModelIndex first = terms.index(0, 0);
  EXPECT_EQ(nodeWord(terms.nodeText(first)), QStringLiteral("house"));
  QStringList words;
  for (int row = 0; row < terms.rowCount(first); ++row) words << nodeWord(terms.nodeText(terms.index(row, 0, first)));
  EXPECT_TRUE(words.contains(QStringLiteral("dům"))) << words.join(", ").toStdString();
  EXPECT_GT(engine.PhraseTree().rowCount(), 0) << "phrases with house";
  EXPECT_TRUE(window.diagnostics.isEmpty());
}

}  // namespace
}  // namespace tarv::test
