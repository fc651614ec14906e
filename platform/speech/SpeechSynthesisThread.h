#pragma once
// Synthesis off the user-interface thread: requests go in order to one worker thread of their own,
// which hands back the PCM of each through a signal on the thread that owns this object. cancel() makes
// every request made before it end silently, so a word clicked earlier never sounds after a later one.
// The destructor waits for the word being synthesised (a few milliseconds) and drops the rest.
#include <QObject>
#include <QThread>
#include <atomic>

#include "platform/speech/SpeechVoice.h"

namespace tarv::speech {

class SpeechSynthesisThread : public QObject {
  Q_OBJECT

 public:
  explicit SpeechSynthesisThread(QObject* parent = nullptr);
  ~SpeechSynthesisThread() override;

  // Returns the request number that the result signal carries.
  int synthesize(const Utterance& utterance);
  void cancel();

 signals:
  void synthesized(int request, const tarv::speech::PcmAudio& audio);
  void failed(int request, const QString& message);

 private:
  void deliver(int request, const PcmAudio& audio, const QString& failure);

  QThread thread_;
  QObject* worker_;
  int nextRequest_ = 1;
  std::atomic<int> firstValid_{1};
};

}  // namespace tarv::speech
