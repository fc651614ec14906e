// The engine's side of speech: switching the character on and off, changing it, and speaking a result
// row. Everything runs on the user-interface thread; the agent synthesises and plays on its own.
#include <QDeadlineTimer>
#include <QThread>

#include "common/Error.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/speech/SpeechAgent.h"
#include "dictionary/core/speech/SpokenText.h"

namespace tarv {

namespace {

// The hide animation takes well under a second; a character that does not report back within this
// time (its window gone, a stuck desktop) is not waited for any longer.
constexpr int kHideWaitMs = 3000;
const QString kClaude = QStringLiteral("Claude");

}  // namespace

void TDictionary::InitSpeech(std::unique_ptr<SpeechAgent> agent) {
  agent_ = std::move(agent);
  AgentAvailable = agent_ && agent_->isAvailable();
  AgentActive = false;
  if (agent_) agent_->setCompletionHandler([this](int request) { OnRequestComplete(request); });
  window_->setActionEnabled(QStringLiteral("ActivateAgent"), AgentAvailable);
  window_->setActionChecked(QStringLiteral("ActivateAgent"), false);
}

void TDictionary::PrepareCharacter() {
  if (!AgentAvailable || !agent_) return;
  // Just left of the main window until the first word places it beside its row.
  const QRect bounds = window_->windowPlacement().bounds;
  agent_->moveTo(QPoint(bounds.left() - agent_->width(), bounds.top()));
  agent_->setBalloon(ShowBalloon, DataFont);
  agent_->setSoundEffects(SoundEffects);
}

void TDictionary::OnRequestComplete(int request) {
  completedRequests_.insert(request);
  if (request == PendingRequest) PendingRequest = 0;
}

void TDictionary::waitForRequest(int request) {
  if (request == 0 || completedRequests_.contains(request)) return;
  PendingRequest = request;
  QDeadlineTimer deadline(kHideWaitMs);
  // The agent may go away meanwhile (the program closing); then there is nothing left to wait for.
  while (PendingRequest == request && agent_ && !deadline.hasExpired()) {
    window_->processEvents();
    QThread::msleep(5);
  }
  PendingRequest = 0;
}

void TDictionary::SetSpeechActive(bool active) {
  // A second switch while the hide is being waited for would start a second wait inside the first.
  if (switchingSpeech_) return;
  if (!agent_ || (active && !AgentAvailable)) {
    AgentActive = false;
    window_->setActionChecked(QStringLiteral("ActivateAgent"), false);
    return;
  }
  switchingSpeech_ = true;
  try {
    if (active) {
      PrepareCharacter();
      agent_->activate(CharacterName);
      agent_->show();
    } else if (agent_->isActive()) {
      agent_->stopAll();
      int hide = 0;
      if (CharacterName == kClaude) {
        agent_->play(QStringLiteral("DoMagic2"));
        hide = agent_->hide(true);
      } else {
        hide = agent_->hide(false);
      }
      waitForRequest(hide);
      if (agent_) agent_->deactivate();
    }
  } catch (const Error&) {
    // A character that cannot start or stop leaves speech off, as a missing one would.
    if (agent_ && active) agent_->deactivate();
  }
  completedRequests_.clear();
  switchingSpeech_ = false;
  AgentActive = agent_ && agent_->isActive();
  window_->setActionChecked(QStringLiteral("ActivateAgent"), AgentActive);
}

void TDictionary::SetCharacterName(const QString& name) {
  if (name != CharacterName && AgentActive) {
    SetSpeechActive(false);  // the old character's farewell
    CharacterName = name;
    SetSpeechActive(true);
    return;
  }
  CharacterName = name;
}

void TDictionary::SpeakNode(const QString& nodeText, int lang, const QPoint& point) {
  if (!agent_ || !AgentActive || !agent_->isActive()) return;
  const int language = lang == 0 ? Lang1ID : Lang2ID;
  const bool say = lang == 0 ? Lang1Say : Lang2Say;
  if (!say) return;
  const SpeechLine line =
      speechLine(spokenText(nodeText), language, agent_->characterName(), agent_->voicePitch(), agent_->voiceSpeed());

  agent_->stopAll();
  agent_->moveTo(QPoint(point.x() - agent_->width(), point.y()));
  if (ShowGesture) agent_->gestureAt(QPoint(point.x() + 2, point.y()));
  try {
    agent_->setLanguage(language);
  } catch (const Error& error) {
    // Told once per language; the word is still spoken with the voice the character had.
    if (!warnedLanguages_.contains(language)) {
      warnedLanguages_.insert(language);
      window_->showMessage(QStringLiteral("Výslovnost"), error.message(), MessageIcon::Warning);
    }
  }
  if (!line.text.isEmpty()) agent_->speak(line);
}

}  // namespace tarv
