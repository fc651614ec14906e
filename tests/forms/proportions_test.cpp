// The panels keep their proportions across restarts in any window state: a window closed maximised and
// restored after the next start shows the trees and the history lists as they were shared, however
// often that is repeated; a history panel that was never shown stores nothing of its own.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QSplitterHandle>

#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/CaptionedPanel.h"
#include "dictionary/forms/PanelSplitter.h"
#include "tests/forms/FormsTestSupport.h"

namespace tarv::test {
namespace {

double shareOf(const PanelSplitter* splitter) { return double(splitter->panelSize()) / splitter->height(); }

// Moves the splitter handle as a user drags it, so that the panel gets `share` of the splitter.
void drag(PanelSplitter* splitter, double share) {
  const int panel = int(share * splitter->height());
  splitter->setPanelSize(panel);
  emit splitter->splitterMoved(splitter->height() - panel, 1);
}

class ProportionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSettings();
    path_ = makeDatabase(scratch_, QStringLiteral("en-cs.di7"), QStringLiteral("1"));
    registerProfile(path_, path_);
  }

  std::unique_ptr<TFormDictionary> start() { return startWindow({path_}); }

  ScratchDir scratch_;
  QString path_;
};

TEST_F(ProportionsTest, SharesSurviveMaximisedClosesAndRestores) {
  {
    auto window = start();
    window->showNormal();
    window->setGeometry(QRect(20, 40, 480, 380));
    window->engine().SetShowHistory(true);
    ASSERT_TRUE(waitUntil([&] { return window->height() == 380 && window->Panel12->isVisible(); }));
    drag(window->Panel34, 0.5);
    drag(window->Panel12, 0.5);
    QCoreApplication::processEvents();
    ASSERT_NEAR(shareOf(window->Panel34), 0.5, 0.02);
    window->close();
  }
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    {
      auto window = start();
      ASSERT_FALSE(window->isMaximized());
      window->showMaximized();
      ASSERT_TRUE(waitUntil([&] { return window->isMaximized() && window->height() > 380; }));
      QCoreApplication::processEvents();
      EXPECT_NEAR(shareOf(window->Panel34), 0.5, 0.03);
      window->close();
    }
    auto window = start();
    ASSERT_TRUE(window->isMaximized());
    QCoreApplication::processEvents();
    EXPECT_NEAR(shareOf(window->Panel34), 0.5, 0.03);
    EXPECT_NEAR(shareOf(window->Panel12), 0.5, 0.03);
    window->showNormal();
    ASSERT_TRUE(waitUntil([&] { return !window->isMaximized() && window->height() == 380; }));
    QCoreApplication::processEvents();
    EXPECT_NEAR(shareOf(window->Panel34), 0.5, 0.03) << "term tree squeezed after restoring";
    EXPECT_NEAR(shareOf(window->Panel12), 0.5, 0.03);
    window->close();
  }
}

TEST_F(ProportionsTest, HistoryListsShareTheirPanelWhenFirstShown) {
  {
    // Started and closed with the history hidden: its panel never had a height of its own.
    auto window = start();
    ASSERT_FALSE(window->Panel12->isVisible());
    window->close();
  }
  auto window = start();
  window->engine().SetShowHistory(true);
  ASSERT_TRUE(waitUntil([&] { return window->Panel12->isVisible() && window->Panel12->height() > 0; }));
  QCoreApplication::processEvents();
  const int rowHeight = window->Lang1HistoryListBox->fontMetrics().height();
  EXPECT_NEAR(shareOf(window->Panel12), 0.5, 0.05);
  EXPECT_GT(window->Lang1HistoryListBox->height(), 5 * rowHeight);
}

TEST_F(ProportionsTest, ACollapsedPhrasePanelComesBackToItsShare) {
  {
    auto window = start();
    window->setGeometry(QRect(20, 40, 480, 420));
    ASSERT_TRUE(waitUntil([&] { return window->height() == 420; }));
    drag(window->Panel34, 0.4);
    window->AdvPanel4->setCollapsed(true);
    QCoreApplication::processEvents();
    window->close();
  }
  auto window = start();
  EXPECT_TRUE(window->AdvPanel4->isCollapsed());
  window->AdvPanel4->setCollapsed(false);
  QCoreApplication::processEvents();
  EXPECT_NEAR(shareOf(window->Panel34), 0.4, 0.03);
}

}  // namespace
}  // namespace tarv::test
