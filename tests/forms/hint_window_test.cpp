// The hint window over real tree views offscreen: it shows the whole text of a node that the tree cuts
// off, over the node and inside the tree, and goes when the mouse leaves the node.
#include <gtest/gtest.h>

#include <QCursor>
#include <QHelpEvent>
#include <QStandardItemModel>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include "dictionary/forms/HintWindow.h"
#include "tests/forms/FormsTestSupport.h"

using namespace tarv;
using tarv::test::waitUntil;

namespace {

const QString kShort = QStringLiteral("dům");
const QString kLong = QStringLiteral(
    "Haus |n |Gebäude zum Wohnen, mit Dach und Mauern, auch als Heim der Familie und ihrer Gäste verstanden");

class HintWindowTest : public ::testing::Test {
 protected:
  HintWindowTest() {
    for (const QString& text : {kShort, kLong, kShort}) model.appendRow(new QStandardItem(text));
    tree.setHeaderHidden(true);
    tree.setModel(&model);
    tree.setGeometry(100, 100, 240, 300);
    hint.attach(&tree);
    // Away from the tree: the first move onto a node is a real move even where a former test ended.
    QCursor::setPos(0, 0);
  }

  void showTree() {
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  }

  // Moves the mouse onto the middle of a row, as the user's hand would.
  void pointAt(int row) {
    QTest::mouseMove(tree.viewport(), rowRect(row).intersected(tree.viewport()->rect()).center());
  }
  QRect rowRect(int row) const { return tree.visualRect(model.index(row, 0)); }
  QRect viewportOnScreen() const {
    return QRect(tree.viewport()->mapToGlobal(QPoint(0, 0)), tree.viewport()->size());
  }

  QStandardItemModel model;
  QTreeView tree;
  TVTHintWindow hint;
};

}  // namespace

TEST_F(HintWindowTest, TextThatFitsShowsNoHint) {
  showTree();
  pointAt(0);
  pointAt(2);
  EXPECT_FALSE(hint.isShown());
  EXPECT_FALSE(hint.isVisible());
}

TEST_F(HintWindowTest, CutOffNodeShowsItsWholeTextWrappedOverTheNodeInsideTheTree) {
  showTree();
  pointAt(1);
  ASSERT_TRUE(hint.isShown());
  EXPECT_TRUE(hint.isVisible());
  const QStringList lines = hint.text().split(u'\n');
  EXPECT_GT(lines.size(), 1);
  EXPECT_EQ(lines.join(u' '), kLong);  // broken at spaces, nothing lost

  const QRect node(tree.viewport()->mapToGlobal(rowRect(1).topLeft()), rowRect(1).size());
  EXPECT_TRUE(viewportOnScreen().contains(hint.geometry())) << "the hint stays inside the tree";
  EXPECT_TRUE(hint.geometry().intersects(node));
  EXPECT_LE(qAbs(hint.geometry().top() - node.top()), node.height()) << "over the node, not somewhere else";
  EXPECT_TRUE(hint.hotRect().contains(QCursor::pos()));

  // Resting on the node, or moving within it, keeps the hint.
  QTest::mouseMove(tree.viewport(), rowRect(1).center() + QPoint(10, 0));
  EXPECT_TRUE(hint.isShown());
}

TEST_F(HintWindowTest, MovingOntoAnotherNodeHidesTheHint) {
  showTree();
  pointAt(1);
  ASSERT_TRUE(hint.isShown());
  pointAt(0);
  EXPECT_TRUE(waitUntil([&] { return !hint.isShown(); }));
  EXPECT_FALSE(hint.isVisible());
}

TEST_F(HintWindowTest, TimerHidesTheHintWhenTheCursorLeavesWithoutAMoveOverTheTree) {
  showTree();
  pointAt(1);
  ASSERT_TRUE(hint.isShown());
  // The cursor jumps away from every window: no mouse move reaches the tree, only the timer notices.
  QCursor::setPos(viewportOnScreen().bottomRight() + QPoint(150, 150));
  EXPECT_TRUE(waitUntil([&] { return !hint.isShown(); }));
  EXPECT_FALSE(hint.isVisible());

  // Back on the node, it shows again.
  pointAt(1);
  EXPECT_TRUE(hint.isShown());
}

TEST_F(HintWindowTest, HintOfANodeThatIsGoneOrMovedGoesWhileTheMouseRests) {
  showTree();
  pointAt(1);
  ASSERT_TRUE(hint.isShown());
  model.item(1)->setText(QStringLiteral("jiný text"));  // the texts were read again
  EXPECT_TRUE(waitUntil([&] { return !hint.isShown(); }));

  model.item(1)->setText(kLong);
  QCursor::setPos(0, 0);
  pointAt(1);
  ASSERT_TRUE(hint.isShown());
  model.insertRow(0, new QStandardItem(kShort));  // the node moved down under the resting mouse
  EXPECT_TRUE(waitUntil([&] { return !hint.isShown(); }));

  QCursor::setPos(0, 0);
  pointAt(2);
  ASSERT_TRUE(hint.isShown());
  model.clear();  // a new search emptied the tree
  EXPECT_TRUE(waitUntil([&] { return !hint.isShown(); }));
}

TEST_F(HintWindowTest, ClickHidesTheHint) {
  showTree();
  pointAt(1);
  ASSERT_TRUE(hint.isShown());
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rowRect(1).center());
  EXPECT_FALSE(hint.isShown());
}

TEST_F(HintWindowTest, NodeAtTheBottomGetsItsHintMovedUpInsideTheTree) {
  // Short rows above, and the long one is the last row the tree shows.
  for (int i = 0; i < 6; ++i) model.insertRow(0, new QStandardItem(kShort));
  const int last = 7;
  ASSERT_EQ(model.item(last)->text(), kLong);
  showTree();
  const int viewportHeight = rowRect(last).bottom() + 2;
  tree.resize(tree.width(), tree.height() - tree.viewport()->height() + viewportHeight);
  QCoreApplication::processEvents();
  ASSERT_EQ(tree.viewport()->height(), viewportHeight);

  pointAt(last);
  ASSERT_TRUE(hint.isShown());
  const QRect hintRect = hint.geometry();
  const QRect viewport = viewportOnScreen();
  ASSERT_LT(hintRect.height(), viewport.height() - 2) << "room enough above the node";
  EXPECT_LE(hintRect.bottom(), viewport.bottom() - 2);
  EXPECT_GE(hintRect.top(), viewport.top());
  const QRect node(tree.viewport()->mapToGlobal(rowRect(last).topLeft()), rowRect(last).size());
  EXPECT_LT(hintRect.top(), node.top()) << "moved up";
}

TEST_F(HintWindowTest, NarrowTreeCutsOffEvenAShortWord) {
  tree.setGeometry(100, 100, 40, 300);
  showTree();
  pointAt(0);
  ASSERT_TRUE(hint.isShown());
  EXPECT_EQ(hint.text(), kShort);  // the room of at least 30 pixels keeps a short word on one line
}

TEST_F(HintWindowTest, TheTreesOwnTooltipIsSwitchedOff) {
  model.item(1)->setToolTip(kLong);
  QTreeView plain;  // the same model in a tree without the hint window: it would show its tooltip
  plain.setModel(&model);
  plain.setGeometry(400, 100, 240, 300);
  plain.show();
  showTree();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));

  const QPoint inPlain = plain.visualRect(model.index(1, 0)).center();
  QHelpEvent plainHelp(QEvent::ToolTip, inPlain, plain.viewport()->mapToGlobal(inPlain));
  QCoreApplication::sendEvent(plain.viewport(), &plainHelp);
  ASSERT_TRUE(waitUntil([] { return QToolTip::isVisible(); }));
  QToolTip::hideText();
  ASSERT_TRUE(waitUntil([] { return !QToolTip::isVisible(); }));

  const QPoint inTree = rowRect(1).center();
  QHelpEvent help(QEvent::ToolTip, inTree, tree.viewport()->mapToGlobal(inTree));
  QCoreApplication::sendEvent(tree.viewport(), &help);
  QCoreApplication::processEvents();
  EXPECT_FALSE(QToolTip::isVisible());
}
