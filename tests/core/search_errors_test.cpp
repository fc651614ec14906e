// A search that fails says so: the error of either worker reaches the window's diagnostics and its
// status bar, and stays readable for the caller, instead of looking like a search that found nothing.
#include "dictionary/core/SqliteErrors.h"
#include "tests/core/damaged_file_fixture.h"
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

struct DamageCase {
  const char* name;
  const char* object;  // the table or index that is damaged
  const char* text;    // what is searched
  const char* reported;
};

class SearchErrors : public LookupTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SearchErrors, ReachDiagnosticsAndStatus) {
  const DamageCase& c = GetParam();
  createDatabase({{"house", "dům"}, {"big house", "velký dům"}, {"tree", "strom"}});
  const QString intact = dir.file(QStringLiteral("intact.di7"));
  ASSERT_TRUE(QFile::copy(path, intact));
  ASSERT_TRUE(damageObject(path, c.object));
  open();
  search(QString::fromUtf8(c.text));
  const QStringList& errors = engine->lookup().searchErrors();
  ASSERT_FALSE(errors.isEmpty()) << c.name;
  const QString expected = QString::fromUtf8(c.reported);
  EXPECT_TRUE(errors.join('\n').contains(expected)) << errors.join('\n').toStdString();
  EXPECT_TRUE(errors.join('\n').contains(db::failureReason(db::Failure::Damaged))) << errors.join('\n').toStdString();
  EXPECT_TRUE(window.diagnostics.join('\n').contains(expected)) << window.diagnostics.join('\n').toStdString();
  EXPECT_TRUE(window.status.value(0).contains(QStringLiteral("selhalo"))) << window.status.value(0).toStdString();

  // The next search that goes through clears the report.
  engine->SetConnected(false);
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::copy(intact, path));
  engine->SetConnected(true);
  ASSERT_TRUE(engine->IsConnected());
  search(QString::fromUtf8(c.text));
  EXPECT_FALSE(terms().rowCount() == 0);
  EXPECT_TRUE(engine->lookup().searchErrors().isEmpty());
  EXPECT_EQ(window.status.value(0), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Workers, SearchErrors,
    // Translation_Unique: the index through which the term search counts the translations of language 1.
    ::testing::Values(DamageCase{"translation index", "Translation_Unique", "hou", "Hledání hesel selhalo"},
                      DamageCase{"phrase links", "Keyword1", "house", "Hledání slovních spojení selhalo"}),
    [](const auto& info) { return std::string(info.param.object); });

}  // namespace
}  // namespace tarv::test
