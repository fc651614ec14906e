// The result trees follow a stored or deleted entry: nodes change in place, move to their new headword,
// appear under open headwords and disappear, through row signals (no reset), so views keep their place.
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include "dictionary/core/lookup/NodeText.h"
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

// Fixture whose every test starts from the same tree: three entries searched for "hous", with
// house expanded and housing loaded, checked in SetUp before any test body runs.
class TreeEditsTest : public LookupTest {
 protected:
  void SetUp() override {
    createDatabase({
        {"house", "dům", 1, "budova"},
        {"house", "domov", 2},
        {"housing", "bydlení", 1},
    });
    open();
    search("hous");
    // domov comes before dům although dům was stored first, so translations under a headword are
    // kept in sorted order; a comment follows the word after " |".
    ASSERT_EQ(lines(terms()), (QStringList{"house", "  domov", "  dům |budova", "housing", "  bydlení"}));
  }

  // Walks only the headwords and their direct children, matching the headword by its full text and
  // the translation by nodeWord, which drops the " |comment" part; returns 0 when nothing matches,
  // so callers check for 0 before editing.
  qint64 translationOf(const QString& headword, const QString& translation) {
    for (int row = 0; row < terms().rowCount(); ++row) {
      const QModelIndex head = terms().index(row, 0);
      if (terms().nodeText(head) != headword) continue;
      for (int r = 0; r < terms().rowCount(head); ++r) {
        const QModelIndex node = terms().index(r, 0, head);
        if (nodeWord(terms().nodeText(node)) == translation) return terms().nodeData(node)->TranslationId;
      }
    }
    return 0;
  }

  // Stores the entry (id 0 makes a new one, as the new-entry cases use it) and then tells both
  // trees, which get only the stored IDs and reference, not the texts.
  StoreResult store(qint64 id, const QString& word1, const QString& word2, int dict = 1, const QString& comment = {}) {
    EntryValues values;
    values.Word1 = word1;
    values.Word2 = word2;
    values.Profession = dict;
    values.Comment = comment;
    const StoreResult result = engine->storeEntry(values, id);
    // EXPECT rather than ASSERT, so a refused store reports the engine's message and the trees are
    // still told.
    EXPECT_TRUE(result.stored()) << result.message.toStdString();
    for (ResultTreeModel* tree : {&terms(), &phrases()}) {
      tree->translationStored(result.translationId, result.reference, result.term1Id, result.term2Id);
    }
    return result;
  }
};

// One table: what the user changed and how the tree looks right after.
TEST_F(TreeEditsTest, TreeFollowsAStoredEntryWithoutAReset) {
  // The cases run in order on one tree, each starting from the previous case's expected tree: the
  // second edits the "chalupa" the first made, and the third moves it under housing.
  const struct {
    const char* what;
    const char* headword;  // of the edited translation ("" for a new entry)
    const char* translation;
    const char* word1;
    const char* word2;
    int dict;
    const char* comment;
    QStringList expected;
  } cases[] = {
      {"translation changed in place", "house", "dům", "house", "chalupa", 1, "budova",
       {"house", "  domov", "  chalupa |budova", "housing", "  bydlení"}},
      {"comment and dictionary changed", "house", "chalupa", "house", "chalupa", 3, "venkov",
       {"house", "  domov", "  chalupa |venkov", "housing", "  bydlení"}},
      {"moved to another headword on screen", "house", "chalupa", "housing", "chalupa", 3, "venkov",
       {"house", "  domov", "housing", "  bydlení", "  chalupa |venkov"}},
      {"new entry under its open headword, in order", "", "", "house", "barák", 0, "",
       {"house", "  barák", "  domov", "housing", "  bydlení", "  chalupa |venkov"}},
      {"new entry whose headword is not on screen", "", "", "hound", "pes", 0, "",
       {"house", "  barák", "  domov", "housing", "  bydlení", "  chalupa |venkov"}},
  };
  // Taken before any edit; barák is later inserted under house, above housing, so a still-valid
  // index reading "housing" shows that rows were inserted and moved rather than rebuilt.
  const QPersistentModelIndex housing = terms().index(1, 0);
  QSignalSpy resets(&terms(), &QAbstractItemModel::modelReset);
  QSignalSpy layouts(&terms(), &QAbstractItemModel::layoutChanged);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // For an edit the ID is looked up in the current tree, so it follows the changes of earlier
    // cases.
    const qint64 id = c.headword[0] ? translationOf(QString::fromUtf8(c.headword), QString::fromUtf8(c.translation)) : 0;
    if (c.headword[0]) {
      ASSERT_NE(id, 0);
    }
    store(id, QString::fromUtf8(c.word1), QString::fromUtf8(c.word2), c.dict, QString::fromUtf8(c.comment));
    EXPECT_EQ(lines(terms()), c.expected);
  }
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(layouts.count(), 0);
  EXPECT_TRUE(housing.isValid()) << "nodes of the user's place stay";
  EXPECT_EQ(terms().nodeText(housing), QStringLiteral("housing"));
}

// dům is expanded first so that it has children; after the edit it stands for the term budova, and
// those children no longer belong to it.
TEST_F(TreeEditsTest, ChangedNodeTakesItsNewTermAndForgetsTheOldChildren) {
  const QModelIndex house = terms().index(0, 0);
  const QModelIndex dum = terms().index(1, 0, house);
  ASSERT_TRUE(engine->ExpandNode(terms(), dum));  // dům's own translations: house
  ASSERT_EQ(terms().rowCount(dum), 1);
  const QPersistentModelIndex place(dum);
  store(terms().nodeData(dum)->TranslationId, "house", "budova", 1);
  const QModelIndex changed = place;  // changed where it is, not sorted anew under the user's eyes
  EXPECT_EQ(nodeWord(terms().nodeText(changed)), QStringLiteral("budova"));
  // -1 means the children are not loaded, so expanding the node again reads budova's own
  // translations.
  EXPECT_EQ(terms().childrenLoaded(changed), -1) << "the children of dům are not those of budova";
  EXPECT_EQ(terms().nodeData(changed)->TermId, engine->data().termsByText(2, "budova").front().ID);
}

TEST_F(TreeEditsTest, RemovedTranslationLeavesEveryTree) {
  const qint64 id = translationOf("house", "dům");
  // The phrase search fills the phrases tree too, and the wait keeps that search from running
  // while the translation is deleted.
  engine->StartPhraseSearch(terms().nodeTermId(terms().index(0, 0)));
  ASSERT_TRUE(waitFor([this] { return !engine->IsSearching(); }));
  QSignalSpy removed(&terms(), &QAbstractItemModel::rowsRemoved);
  ASSERT_TRUE(engine->DeleteTranslation(id));
  for (ResultTreeModel* tree : {&terms(), &phrases()}) tree->translationRemoved(id);
  EXPECT_EQ(lines(terms()), (QStringList{"house", "  domov", "housing", "  bydlení"}));
  // Only dům's row goes, in one removal; house and its other translation stay.
  EXPECT_EQ(removed.count(), 1);
  // Removing it again changes nothing.
  terms().translationRemoved(id);
  EXPECT_EQ(removed.count(), 1);
}

}  // namespace
}  // namespace tarv::test
