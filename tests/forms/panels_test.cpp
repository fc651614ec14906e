// The captioned panels and their splitters: collapsing the phrase and grammar panels, the phrase search
// switch that goes with it, and the proportions kept when the window is resized.
#include <gtest/gtest.h>

#include <QSplitterHandle>

#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/CaptionedPanel.h"
#include "dictionary/forms/PanelSplitter.h"
#include "tests/forms/FormsTestSupport.h"

namespace tarv::test {
namespace {

class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSettings();
    const QString path = makeDatabase(scratch_, QStringLiteral("en-cs.di7"), QStringLiteral("1"));
    registerProfile(path, path);
    window_ = startWindow({path});
    window_->resize(700, 600);
    // Resizing takes effect through the window system, so SetUp waits until the height really is
    // 600 before any test measures splitter sizes; a failed wait stops the test there.
    ASSERT_TRUE(waitUntil([&] { return window_->height() == 600; }));
  }

  // Declared before window_, so it is destroyed after the window (members are destroyed in reverse
  // order) and the database folder outlives the window that uses it.
  ScratchDir scratch_;
  std::unique_ptr<TFormDictionary> window_;
};

TEST_F(PanelsTest, CollapsingThePhrasePanelStopsPhraseSearchesAndExpandingResumesThem) {
  window_->Panel34->setPanelSize(150);
  // Guards the starting point: the phrase panel is exactly the 150 pixels the splitter was given,
  // which the checks after expanding compare against.
  ASSERT_EQ(window_->AdvPanel4->height(), 150);
  ASSERT_TRUE(window_->engine().ShowPhrases);

  window_->AdvPanel4->setCollapsed(true);
  // Events are processed so the collapse's effect on the splitter and the engine is applied before
  // the checks read it.
  QCoreApplication::processEvents();
  EXPECT_FALSE(window_->engine().ShowPhrases);
  EXPECT_EQ(window_->AdvPanel4->height(), window_->AdvPanel4->captionHeight());
  // With the panel collapsed the handle next to it is disabled, so it cannot be dragged open
  // again.
  EXPECT_FALSE(window_->Panel34->handle(1)->isEnabled());
  // The splitter still remembers the 150 pixels of the expanded panel; expanding back relies on
  // it, as checked at the end of this test.
  EXPECT_EQ(window_->Panel34->panelFullSize(), 150);

  window_->AdvPanel4->setCollapsed(false);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window_->engine().ShowPhrases);
  EXPECT_EQ(window_->AdvPanel4->height(), 150);
  EXPECT_TRUE(window_->Panel34->handle(1)->isEnabled());
}

TEST_F(PanelsTest, TheGrammarPanelCollapsesToItsCaptionAndComesBack) {
  // Taken before collapsing because expanding must give back exactly this height, not a recomputed
  // one.
  const int full = window_->AdvPanel5->height();
  window_->AdvPanel5->setCollapsed(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(window_->AdvPanel5->height(), window_->AdvPanel5->captionHeight());
  EXPECT_TRUE(window_->engine().ShowPhrases);  // only the phrase panel switches the phrase search
  window_->AdvPanel5->setCollapsed(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(window_->AdvPanel5->height(), full);
}

TEST_F(PanelsTest, ThePhrasePanelKeepsItsShareWhenTheWindowGrows) {
  window_->Panel34->setPanelSize(window_->Panel34->height() / 3);
  emit window_->Panel34->splitterMoved(0, 1);  // as a drag of the splitter would
  // With the panel at a third of the splitter the share is about 0.333; the window then grows by
  // half and the ratio must stay within 0.01, which allows for whole-pixel rounding.
  const double share = double(window_->AdvPanel4->height()) / window_->Panel34->height();

  window_->resize(700, 900);
  ASSERT_TRUE(waitUntil([&] { return window_->height() == 900; }));
  QCoreApplication::processEvents();
  EXPECT_NEAR(double(window_->AdvPanel4->height()) / window_->Panel34->height(), share, 0.01);

  // Collapsed, the panel keeps its caption height and its full height follows the share.
  window_->AdvPanel4->setCollapsed(true);
  window_->resize(700, 600);
  ASSERT_TRUE(waitUntil([&] { return window_->height() == 600; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(window_->AdvPanel4->height(), window_->AdvPanel4->captionHeight());
  // The remembered full size, not the caption-high height, is what keeps following the share while
  // the panel is collapsed.
  EXPECT_NEAR(double(window_->Panel34->panelFullSize()) / window_->Panel34->height(), share, 0.01);
}

// Unlike the phrase panel, which keeps a share, the grammar panel keeps its absolute height when
// the window grows.
TEST_F(PanelsTest, TheGrammarPanelKeepsItsHeightWhenTheWindowGrows) {
  const int info = window_->AdvPanel5->height();
  window_->resize(700, 800);
  ASSERT_TRUE(waitUntil([&] { return window_->height() == 800; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(window_->AdvPanel5->height(), info);
}

}  // namespace
}  // namespace tarv::test
