// The phrase search of a headword follows its whole case group: "commons" lists "House of Commons"
// although the phrase is linked to "Commons" only, and a phrase linked to two members comes once.
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

class PhraseCaseGroupTest : public LookupTest {};

TEST_F(PhraseCaseGroupTest, PhrasesOfEveryCaseVariantOfTheFirstHeadword) {
  createDatabase({{QStringLiteral("Commons"), QStringLiteral("Dolní sněmovna")},
                  {QStringLiteral("commons"), QStringLiteral("obecní pastvina")},
                  {QStringLiteral("common"), QStringLiteral("společný")},
                  {QStringLiteral("House of Commons"), QStringLiteral("Dolní sněmovna")},
                  {QStringLiteral("the commons of Europe"), QStringLiteral("obecní statky Evropy")},
                  {QStringLiteral("commonsense"), QStringLiteral("zdravý rozum")}});
  open();
  struct Case {
    const char* typed;
    QStringList phrases;
  };
  const Case cases[] = {
      // Either case finds the group; its phrases are those of both members, in the language's order.
      {"commons", {QStringLiteral("House of Commons"), QStringLiteral("the commons of Europe")}},
      {"Commons", {QStringLiteral("House of Commons"), QStringLiteral("the commons of Europe")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    search(QString::fromUtf8(c.typed));
    ASSERT_FALSE(headwords(terms()).isEmpty());
    EXPECT_EQ(headwords(phrases()), c.phrases) << headwords(terms()).join(QLatin1Char('|')).toStdString();
  }
}

}  // namespace
}  // namespace tarv::test
