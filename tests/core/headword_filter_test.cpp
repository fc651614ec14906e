// The filter that lets a large import skip looking up headwords that cannot exist: it must never
// leave out a text that is there, and must leave out most texts that are not.
#include <gtest/gtest.h>

#include "dictionary/core/EntryStore.h"
#include "dictionary/core/HeadwordFilter.h"
#include "tests/core/store_fixture.h"

namespace tarv {
namespace {

using test::OpenEngine;

int maybeCount(const HeadwordFilter& filter, const QString& pattern, int count) {
  int maybe = 0;
  for (int i = 0; i < count; ++i) maybe += filter.mayHold(pattern.arg(i).toUtf8()) ? 1 : 0;
  return maybe;
}

TEST(HeadwordFilter, HoldsEveryTextOfTheTableAndFewOthers) {
  OpenEngine db;
  const char* texts[] = {"dům", "Dům", "DŮM", "žluťoučký kůň", "Ёлка", "straße", "a", "🙂 smajlík", "x\ty"};
  EntryStore store(db.data(), 1);
  for (const char* text : texts) ASSERT_NE(store.findOrInsertTerm(2, QString::fromUtf8(text)), 0);
  HeadwordFilter filter;
  filter.build(db.data().FConnection, 2, 20000);
  ASSERT_TRUE(filter.isBuilt());
  for (const char* text : texts) EXPECT_TRUE(filter.mayHold(QByteArray(text))) << text;

  for (int i = 0; i < 20000; ++i) filter.add(QStringLiteral("nové %1").arg(i).toUtf8());
  EXPECT_EQ(maybeCount(filter, QStringLiteral("nové %1"), 20000), 20000);
  // Loaded as far as it was sized for, about one absent text in a hundred is still looked up.
  EXPECT_LT(maybeCount(filter, QStringLiteral("chybí %1"), 20000), 600);
}

TEST(HeadwordFilter, AFilterNotBuiltOrClearedLeavesEveryTextToTheDatabase) {
  OpenEngine db;
  HeadwordFilter filter;
  EXPECT_TRUE(filter.mayHold(QByteArray("cokoli")));
  filter.build(db.data().FConnection, 1, 10);
  EXPECT_FALSE(filter.mayHold(QByteArray("cokoli")));
  filter.clear();
  EXPECT_FALSE(filter.isBuilt());
  EXPECT_TRUE(filter.mayHold(QByteArray("cokoli")));
}

}  // namespace
}  // namespace tarv
