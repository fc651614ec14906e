// Pronunciation on the real main window (a recording character in place of the sound: the click and
// double-click timing, the row that is spoken) and the character window itself (our drawings, the
// animated show and hide, the balloon, a window that goes away while it is waited for).
#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QStyleHints>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/ResultTreeModel.h"
#include "dictionary/forms/CharacterAgent.h"
#include "dictionary/forms/CharacterWindow.h"
#include "platform/speech/EspeakSynthesizer.h"
#include "platform/speech/SpeechAudio.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/support/RecordingAgent.h"

namespace tarv::test {
namespace {

class SpeechWindowTest : public ::testing::Test {
 protected:
  // Stores house/dům and selects every dictionary, so a search for "house" yields a row to click.
  void SetUp() override {
    clearSettings();
    path_ = makeDatabase(scratch_, QStringLiteral("en-cs.di7"), QStringLiteral("0,1"));
    registerProfile(path_, path_);
    window_ = startWindow({path_, QStringLiteral("Zkouška")});
    EntryValues values;
    values.Word1 = QStringLiteral("house");
    values.Word2 = QStringLiteral("dům");
    values.Profession = 1;
    window_->engine().storeEntry(values);
    window_->engine().SetSelectedDicts(kAllDicts);
  }

  RecordingAgent* useRecordingAgent() {
    auto agent = std::make_unique<RecordingAgent>();
    RecordingAgent* recording = agent.get();
    // The engine takes ownership of the agent; the returned raw pointer is usable only while the
    // engine still holds it.
    window_->engine().InitSpeech(std::move(agent));
    return recording;
  }

  // Searches and returns the first row of the term tree.
  QModelIndex findFirstRow(const QString& word) {
    window_->startSearch(word);
    ResultTreeModel& tree = window_->engine().TermTree();
    // Waits for both the end of the search and a first row. The processEvents call lets the view
    // lay the rows out before visualRect is used.
    EXPECT_TRUE(waitUntil([&] { return !window_->engine().IsSearching() && tree.rowCount() > 0; }));
    QCoreApplication::processEvents();
    return tree.index(0, 0);
  }

  void click(const QModelIndex& index, bool twice) {
    ResultTreeView* view = window_->VirtualStringTreeTerm;
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // A real double click arrives as a click followed by a double-click event, so the first click
    // is sent in both cases.
    if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  }

  // Lets more than the double-click time pass.
  static void waitPastDoubleClick() { QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 150); }

  ScratchDir scratch_;
  QString path_;
  std::unique_ptr<TFormDictionary> window_;
};

TEST_F(SpeechWindowTest, TheSwitchIsEnabledOnlyWhereSpeechCanSound) {
  // Speech counts as able to sound only with audio output and an English voice; the switch and the
  // engine flag must both match this.
  const bool canSound = speech::SpeechAudio::isAvailable() && speech::hasVoice(QStringLiteral("en"));
  EXPECT_EQ(window_->action(QStringLiteral("ActivateAgent"))->isEnabled(), canSound);
  EXPECT_EQ(window_->engine().AgentAvailable, canSound);
  if (!canSound) {
    // Switching on where there is no sound output leaves speech off, quietly.
    window_->engine().SetSpeechActive(true);
    EXPECT_FALSE(window_->engine().AgentActive);
    EXPECT_FALSE(window_->action(QStringLiteral("ActivateAgent"))->isChecked());
  }
}

TEST_F(SpeechWindowTest, AClickSpeaksTheRowAfterTheDoubleClickTimeAndADoubleClickSpeaksNothing) {
  RecordingAgent* agent = useRecordingAgent();
  QAction* activate = window_->action(QStringLiteral("ActivateAgent"));
  ASSERT_TRUE(activate->isEnabled());
  activate->trigger();
  ASSERT_TRUE(window_->engine().AgentActive);
  EXPECT_TRUE(activate->isChecked());

  const QModelIndex row = findFirstRow(QStringLiteral("house"));
  ASSERT_TRUE(row.isValid());
  click(row, false);
  // Speaking waits until the double-click interval has passed, so a second click can still cancel
  // it.
  EXPECT_TRUE(agent->spoken.isEmpty());  // not before the double-click time has passed
  waitPastDoubleClick();
  ASSERT_EQ(agent->spoken.size(), 1);
  EXPECT_EQ(agent->spoken[0].text, QStringLiteral("house"));
  EXPECT_EQ(agent->spoken[0].language, 1);
  // The character stands left of the row's text, at its height.
  ResultTreeView* view = window_->VirtualStringTreeTerm;
  const QPoint rowTop = view->viewport()->mapToGlobal(view->visualRect(row).topLeft());
  ASSERT_FALSE(agent->moves.isEmpty());
  EXPECT_EQ(agent->moves.last().y(), rowTop.y());
  // The character is placed at the row's top and to the left of where its text starts, past the
  // icon and 4 pixels.
  EXPECT_LT(agent->moves.last().x(), rowTop.x() + view->iconSize().width() + 4);

  // A double click within the interval cancels the pending speech, so the count stays at 1.
  click(row, true);
  waitPastDoubleClick();
  EXPECT_EQ(agent->spoken.size(), 1);

  // Switching speech off again means a later single click speaks nothing.
  activate->trigger();
  EXPECT_FALSE(window_->engine().AgentActive);
  click(row, false);
  waitPastDoubleClick();
  EXPECT_EQ(agent->spoken.size(), 1);
}

TEST(CharacterWindow, EveryCharacterIsDrawn) {
  for (const QString& name : CharacterArt::characterNames()) {
    SCOPED_TRACE(name.toStdString());
    CharacterArt art;
    ASSERT_TRUE(art.load(name));
    const QSize size(96, 96);
    const QImage idle = art.frame({}, size);
    CharacterPose speaking;
    speaking.mouthOpen = true;
    CharacterPose pointing;
    pointing.arms = CharacterPose::Right;
    int covered = 0;
    for (int y = 0; y < size.height(); ++y) {
      // Counts pixels more than half opaque. For 96×96 = 9216 pixels, the figure must cover more
      // than 1536 and fewer than 6912.
      for (int x = 0; x < size.width(); ++x) covered += qAlpha(idle.pixel(x, y)) > 128;
    }
    // A figure, not an empty or a filled square.
    EXPECT_GT(covered, size.width() * size.height() / 6);
    EXPECT_LT(covered, size.width() * size.height() * 3 / 4);
    // An open mouth and a raised arm must each change the drawn pixels.
    EXPECT_NE(art.frame(speaking, size), idle);
    EXPECT_NE(art.frame(pointing, size), idle);
  }
  CharacterArt unknown;
  // A name outside characterNames() fails to load.
  EXPECT_FALSE(unknown.load(QStringLiteral("Sponka")));
}

TEST(CharacterWindow, ShowsSpeaksAndHidesEachRequestInTurn) {
  QWidget host;
  host.setGeometry(300, 200, 400, 300);
  CharacterWindow character(&host, false);
  ASSERT_TRUE(character.loadCharacter(QStringLiteral("Claude")));
  character.setBalloon(true, QFont());
  character.moveCharacterTo(QPoint(200, 250));
  QSignalSpy completed(&character, &CharacterWindow::completed);

  // Requests run in turn. Show and Gesture end by themselves, while Speak waits for its duration,
  // so only two complete before setSpeechDuration.
  character.enqueue(1, CharacterWindow::Step::Show);
  character.enqueue(2, CharacterWindow::Step::Gesture, QPoint(400, 260));
  character.enqueue(3, CharacterWindow::Step::Speak, {}, QStringLiteral("house"));
  EXPECT_TRUE(character.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return completed.size() == 2; }, 5000));
  EXPECT_EQ(character.pose().arms, CharacterPose::Right);  // pointing at the row on its right
  EXPECT_EQ(character.balloonText(), QStringLiteral("house"));
  const QSize withBalloon = character.size();
  // The balloon is added above the figure, so the window grows past the character's own size.
  EXPECT_GT(withBalloon.height(), CharacterWindow::kCharacterSize);
  // Giving request 3 a 300 ms duration lets it end; afterwards the character must be back where it
  // stood before the gesture.
  character.setSpeechDuration(3, 300);
  ASSERT_TRUE(QTest::qWaitFor([&] { return completed.size() == 3; }, 5000));
  EXPECT_EQ(character.characterPosition(), QPoint(200, 250));

  character.enqueue(4, CharacterWindow::Step::Magic);
  character.enqueue(5, CharacterWindow::Step::HideFast);
  ASSERT_TRUE(QTest::qWaitFor([&] { return completed.size() == 5; }, 5000));
  EXPECT_FALSE(character.isVisible());
  QList<int> order;
  for (const QList<QVariant>& signal : completed) order << signal.at(0).toInt();
  // completed reports each request id in the order it was enqueued.
  EXPECT_EQ(order, (QList<int>{1, 2, 3, 4, 5}));
}

TEST(CharacterWindow, StoppedOrClosedRequestsStillReportTheirEnd) {
  QWidget host;
  auto* character = new CharacterWindow(&host, true);
  ASSERT_TRUE(character->loadCharacter(QStringLiteral("Robby")));
  QSignalSpy completed(character, &CharacterWindow::completed);
  character->enqueue(1, CharacterWindow::Step::Show);
  character->enqueue(2, CharacterWindow::Step::Speak, {}, QStringLiteral("never ready"));
  // stopAll reports every pending request as ended at once and clears the balloon, even though
  // speech never started.
  character->stopAll();
  EXPECT_EQ(completed.size(), 2);
  EXPECT_TRUE(character->balloonText().isEmpty());

  character->enqueue(3, CharacterWindow::Step::Hide);
  QList<int> ended;
  QObject::connect(character, &CharacterWindow::completed, [&](int request) { ended << request; });
  // Deleting the window while a hide is pending must still emit completed for that request during
  // destruction.
  delete character;  // the window goes while its hide is waited for
  EXPECT_EQ(ended, QList<int>{3});
}

}  // namespace
}  // namespace tarv::test
