#include "platform/speech/SpeechSynthesisThread.h"

#include "common/Error.h"
#include "platform/speech/EspeakSynthesizer.h"

namespace tarv::speech {

SpeechSynthesisThread::SpeechSynthesisThread(QObject* parent) : QObject(parent), worker_(new QObject) {
  qRegisterMetaType<tarv::speech::PcmAudio>("tarv::speech::PcmAudio");
  thread_.setObjectName(QStringLiteral("speech synthesis"));
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start(QThread::LowPriority);
}

SpeechSynthesisThread::~SpeechSynthesisThread() {
  cancel();
  thread_.quit();
  thread_.wait();
}

int SpeechSynthesisThread::synthesize(const Utterance& utterance) {
  const int request = nextRequest_++;
  QMetaObject::invokeMethod(worker_, [this, request, utterance] {
    if (request < firstValid_.load()) return;
    try {
      PcmAudio audio = speech::synthesize(utterance);
      if (request >= firstValid_.load()) emit synthesized(request, audio);
    } catch (const Error& error) {
      if (request >= firstValid_.load()) emit failed(request, error.message());
    }
  });
  return request;
}

void SpeechSynthesisThread::cancel() { firstValid_.store(nextRequest_); }

}  // namespace tarv::speech
