// The engine's speech: which text is spoken for a row, with which voice adjustments, and switching the
// character on, off and over, through a recording character.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/speech/SpokenText.h"
#include "tests/support/RecordingAgent.h"
#include "tests/support/RecordingWindow.h"

namespace tarv::test {
namespace {

// Each pair is a dictionary row and the text expected to be spoken for it. The rules shown: cut at
// the first bar, drop every "» " mark together with its following space, and remove trailing
// blanks only. For example, "» back » door | zadní dveře" is cut to "» back » door ", loses both
// marks and the trailing space, and gives "back door".
TEST(SpokenText, CutsAtTheBarAndDropsTheMarks) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"ship | loď", u"ship"},
      {u"ship |", u"ship"},
      {u"» dům", u"dům"},
      {u"to give up  ", u"to give up"},
      {u"» back » door | zadní dveře", u"back door"},
      {u"  leading", u"  leading"},  // only trailing blanks go, as the row shows them
      {u"| nothing before", u""},
      {u"»dům", u"»dům"},  // the mark goes only with its space
  };
  for (const auto& [row, spoken] : cases) {
    // The row is streamed as a std::string so that a failing case names its own row in the test
    // output.
    EXPECT_EQ(spokenText(QString::fromUtf16(row)), QString::fromUtf16(spoken)) << QString::fromUtf16(row).toStdString();
  }
}

// speechLine is given a base pitch of 100 and a base speed of 150. Going by the table's comments,
// German raises the pitch to 120 and Russian and Spanish lower the speed to 110. Robby alone adds
// monotone, and keeps each language's pitch and speed change.
TEST(SpokenText, LanguagesAndCharactersAdjustTheVoice) {
  struct Case {
    int language;
    const char* character;
    int pitch, speed;
    bool monotone;
  };
  // Voice pitch 100 and speed 150, as the recording character has them.
  const Case cases[] = {
      {1, "Genie", 100, 150, false},  // English as it is
      {0, "Genie", 100, 150, false},  // Czech as it is
      {2, "Genie", 120, 150, false},  // German higher
      {4, "Genie", 100, 110, false},  // Russian slower
      {5, "Peedy", 100, 110, false},  // Spanish slower
      {3, "Merlin", 100, 150, false},
      {6, "Claude", 100, 150, false},
      {2, "Robby", 120, 150, true},  // German by Robby: monotone and higher
      {4, "Robby", 100, 110, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The spoken text is only a placeholder here; just the voice settings are compared.
    const SpeechLine line = speechLine(QStringLiteral("x"), c.language, QLatin1String(c.character), 100, 150);
    EXPECT_EQ(line.pitch, c.pitch);
    EXPECT_EQ(line.speed, c.speed);
    EXPECT_EQ(line.monotone, c.monotone);
    // The locale comes from the language alone, so it is the same whichever character is chosen.
    EXPECT_EQ(line.localeId, localeId(c.language));
  }
}

// A window whose processEvents lets timers run, as the main window's does.
class EventWindow : public RecordingWindow {
 public:
  // Pumping the Qt event queue here lets a QTimer::singleShot fire while the engine waits inside
  // processEvents. The hide-waiting test depends on that.
  void processEvents() override { QCoreApplication::processEvents(); }
};

// Each test gets an engine drawing into an EventWindow, with a RecordingAgent whose ownership
// moves into the engine. Language 1 is id 1 and language 2 is id 0.
class SpeechTest : public ::testing::Test {
 protected:
  SpeechTest() : engine_(&window_) {
    auto agent = std::make_unique<RecordingAgent>();
    // The raw pointer is taken before the move, because afterwards the unique_ptr is empty. It
    // stays valid only while engine_ owns the agent.
    agent_ = agent.get();
    engine_.Lang1ID = 1;
    engine_.Lang2ID = 0;
    engine_.InitSpeech(std::move(agent));
  }
  // window_ is declared before engine_, so it is built before the engine takes its address and
  // destroyed after the engine.
  EventWindow window_;
  TDictionary engine_;
  RecordingAgent* agent_ = nullptr;
};

// Turning speech on activates the default character, Genie, and shows it. The balloon follows
// ShowBalloon, and sound effects are switched on.
TEST_F(SpeechTest, SwitchingOnShowsTheCharacterBesideTheWindow) {
  EXPECT_TRUE(engine_.AgentAvailable);
  EXPECT_TRUE(window_.enabled["ActivateAgent"]);
  EXPECT_FALSE(engine_.AgentActive);
  engine_.ShowBalloon = false;
  engine_.SetSpeechActive(true);
  EXPECT_TRUE(engine_.AgentActive);
  EXPECT_TRUE(window_.checked["ActivateAgent"]);
  EXPECT_EQ(agent_->calls, (QStringList{"activate Genie", "show"}));
  EXPECT_FALSE(agent_->balloon);
  EXPECT_TRUE(agent_->soundEffects);
  // Left of the main window at its default place.
  ASSERT_FALSE(agent_->moves.isEmpty());
  // With a character width w, the first move is to (-w, 0). That puts the character's right edge
  // at the window's x of 0.
  EXPECT_EQ(agent_->moves.first(), QPoint(0 - agent_->width(), 0));
}

TEST_F(SpeechTest, SwitchingOffHidesWithTheCharactersFarewell) {
  // Each character's switch-off sequence. Claude plays DoMagic2 and hides fast; Genie and Robby
  // just stop, hide and deactivate.
  const std::pair<const char*, QStringList> cases[] = {
      {"Genie", {"stop", "hide", "deactivate"}},
      {"Claude", {"stop", "play DoMagic2", "hide fast", "deactivate"}},
      {"Robby", {"stop", "hide", "deactivate"}},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    // All cases share one engine. The call record is cleared after switching on, so only the
    // switch-off calls are compared.
    engine_.SetCharacterName(QLatin1String(name));
    engine_.SetSpeechActive(true);
    agent_->calls.clear();
    engine_.SetSpeechActive(false);
    EXPECT_EQ(agent_->calls, expected);
    EXPECT_FALSE(engine_.AgentActive);
    EXPECT_FALSE(window_.checked["ActivateAgent"]);
    // No hide request may stay pending once speech is off.
    EXPECT_EQ(engine_.PendingRequest, 0);
  }
}

// holdHides keeps the hide from completing at once. The timer completes it 50 ms later, so
// completedLater is true only if SetSpeechActive(false) ran the event loop while waiting.
TEST_F(SpeechTest, SwitchingOffWaitsForTheHideWhileEventsRun) {
  engine_.SetSpeechActive(true);
  agent_->holdHides = true;
  bool completedLater = false;
  // The hide reports back later, from the event loop, as the character's window does.
  QTimer::singleShot(50, [&] {
    completedLater = true;
    // The timer completes the exact request id the engine is waiting on.
    agent_->complete(engine_.PendingRequest);
  });
  engine_.SetSpeechActive(false);
  EXPECT_TRUE(completedLater);
  EXPECT_EQ(engine_.PendingRequest, 0);
  EXPECT_FALSE(engine_.AgentActive);
}

// Nothing ever completes the hide here, so the test finishes only if SetSpeechActive returns
// anyway. It still ends by deactivating and clearing the pending request.
TEST_F(SpeechTest, AHideThatNeverCompletesIsNotWaitedForForever) {
  engine_.SetSpeechActive(true);
  agent_->holdHides = true;
  engine_.SetSpeechActive(false);
  EXPECT_FALSE(engine_.AgentActive);
  EXPECT_EQ(agent_->calls.last(), QStringLiteral("deactivate"));
  EXPECT_EQ(engine_.PendingRequest, 0);
}

// When activation fails, speech stays off and the check mark stays clear. No message is shown to
// the user.
TEST_F(SpeechTest, ACharacterThatCannotStartLeavesSpeechOffWithoutAMessage) {
  agent_->failActivate = true;
  engine_.SetSpeechActive(true);
  EXPECT_FALSE(engine_.AgentActive);
  EXPECT_FALSE(window_.checked["ActivateAgent"]);
  EXPECT_TRUE(window_.messages.isEmpty());
}

// An agent that reports itself unavailable disables the menu switch. Switching on is then ignored
// and makes no agent calls at all.
TEST(Speech, WithoutASoundOutputTheSwitchStaysDisabled) {
  RecordingWindow window;
  TDictionary engine(&window);
  auto agent = std::make_unique<RecordingAgent>();
  agent->available = false;
  RecordingAgent* recording = agent.get();
  engine.InitSpeech(std::move(agent));
  EXPECT_FALSE(engine.AgentAvailable);
  EXPECT_FALSE(window.enabled["ActivateAgent"]);
  engine.SetSpeechActive(true);
  EXPECT_FALSE(engine.AgentActive);
  EXPECT_TRUE(recording->calls.isEmpty());

  // A second engine with no agent at all. Switching on and speaking must neither crash nor turn
  // speech on.
  TDictionary none(&window);
  none.InitSpeech(nullptr);
  none.SetSpeechActive(true);
  EXPECT_FALSE(none.AgentActive);
  // There is no expectation here: the call passes if it returns.
  none.SpeakNode(QStringLiteral("house"), 0, {});
}

// While speech is on, a new name replaces the character at once: the old one is taken down and the
// new one is activated and shown. While speech is off, the name is only stored and is used at the
// next switch-on.
TEST_F(SpeechTest, ChangingTheCharacterWhileOnReplacesItAtOnce) {
  engine_.SetSpeechActive(true);
  agent_->calls.clear();
  engine_.SetCharacterName(QStringLiteral("Merlin"));
  EXPECT_EQ(agent_->calls, (QStringList{"stop", "hide", "deactivate", "activate Merlin", "show"}));
  EXPECT_TRUE(engine_.AgentActive);
  engine_.SetSpeechActive(false);
  agent_->calls.clear();
  engine_.SetCharacterName(QStringLiteral("Claude"));
  EXPECT_TRUE(agent_->calls.isEmpty());
  engine_.SetSpeechActive(true);
  EXPECT_EQ(agent_->calls, (QStringList{"activate Claude", "show"}));
}

// The row at language index 0 is cut to "ship" and spoken in language id 1. The character moves to
// (300 - width, 200), and the gesture is made at (302, 200). The calls run in the order stop,
// gesture, language, speak.
TEST_F(SpeechTest, ARowIsSpokenBesideItsPoint) {
  engine_.SetSpeechActive(true);
  agent_->calls.clear();
  agent_->moves.clear();
  engine_.SpeakNode(QStringLiteral("ship | loď"), 0, QPoint(300, 200));
  ASSERT_EQ(agent_->spoken.size(), 1);
  EXPECT_EQ(agent_->spoken[0].text, QStringLiteral("ship"));
  EXPECT_EQ(agent_->spoken[0].language, 1);
  EXPECT_EQ(agent_->moves, QList<QPoint>{QPoint(300 - agent_->width(), 200)});
  EXPECT_EQ(agent_->gestures, QList<QPoint>{QPoint(302, 200)});
  EXPECT_EQ(agent_->calls, (QStringList{"stop", "gesture", "language 1", "speak ship"}));
}

// Index 0 maps to Lang1ID 1 and index 1 maps to Lang2ID 0. Lang1Say and Lang2Say decide whether a
// row of that language is spoken at all. A muted language neither speaks nor moves the character.
TEST_F(SpeechTest, TheSaySettingsChooseWhichLanguagesAreSpoken) {
  struct Case {
    bool lang1Say, lang2Say;
    int lang;
    const char16_t* row;
    const char16_t* spoken;  // null: nothing moves, nothing is spoken
  };
  const Case cases[] = {
      {true, false, 0, u"house", u"house"},
      {true, false, 1, u"» dům", nullptr},  // language 2 is off by default
      {true, true, 1, u"» dům", u"dům"},
      {false, true, 0, u"house", nullptr},
      {false, true, 1, u"kůň | horse", u"kůň"},
  };
  engine_.SetSpeechActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.row).toStdString());
    agent_->spoken.clear();
    agent_->moves.clear();
    engine_.Lang1Say = c.lang1Say;
    engine_.Lang2Say = c.lang2Say;
    engine_.SpeakNode(QString::fromUtf16(c.row), c.lang, QPoint(10, 10));
    if (!c.spoken) {
      EXPECT_TRUE(agent_->spoken.isEmpty());
      EXPECT_TRUE(agent_->moves.isEmpty());
    } else {
      ASSERT_EQ(agent_->spoken.size(), 1);
      EXPECT_EQ(agent_->spoken[0].text, QString::fromUtf16(c.spoken));
      // Index 0 is spoken with id 1 and index 1 with id 0, matching the fixture's Lang1ID and
      // Lang2ID.
      EXPECT_EQ(agent_->spoken[0].language, c.lang == 0 ? 1 : 0);
    }
  }
}

// While speech is off, SpeakNode does nothing. With ShowGesture off the word is still spoken, but
// no gesture is recorded.
TEST_F(SpeechTest, GestureAndSpeechOffDoNothingOrNoGesture) {
  engine_.ShowGesture = false;
  engine_.SpeakNode(QStringLiteral("house"), 0, QPoint(10, 10));
  EXPECT_TRUE(agent_->spoken.isEmpty());  // speech is off
  engine_.SetSpeechActive(true);
  engine_.SpeakNode(QStringLiteral("house"), 0, QPoint(10, 10));
  EXPECT_EQ(agent_->spoken.size(), 1);
  EXPECT_TRUE(agent_->gestures.isEmpty());
  // An empty word moves the character but says nothing.
  engine_.SpeakNode(QStringLiteral(" | empty"), 0, QPoint(10, 10));
  EXPECT_EQ(agent_->spoken.size(), 1);
}

// The voice for language id 0 is missing. Three Czech rows and one English row give one message,
// which names espeak-ng, and all four words are still spoken.
TEST_F(SpeechTest, AMissingVoiceIsToldOncePerLanguageAndTheWordIsStillSpoken) {
  agent_->missingLanguages = {0};
  engine_.Lang2Say = true;
  engine_.SetSpeechActive(true);
  for (int i = 0; i < 3; ++i) engine_.SpeakNode(QStringLiteral("dům"), 1, QPoint(10, 10));
  engine_.SpeakNode(QStringLiteral("house"), 0, QPoint(10, 10));
  ASSERT_EQ(window_.messages.size(), 1);
  EXPECT_TRUE(window_.messages[0].text.contains(QStringLiteral("espeak-ng")));
  EXPECT_EQ(agent_->spoken.size(), 4);
}

}  // namespace
}  // namespace tarv::test
