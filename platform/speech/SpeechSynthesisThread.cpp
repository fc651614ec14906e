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
      deliver(request, speech::synthesize(utterance), QString());
    } catch (const Error& error) {
      deliver(request, PcmAudio(), error.message());
    }
  });
  return request;
}

// Runs on the worker. The result is checked again on this object's own thread, where cancel() is called:
// a word that was synthesised just before a cancel would otherwise still arrive after it.
void SpeechSynthesisThread::deliver(int request, const PcmAudio& audio, const QString& failure) {
  QMetaObject::invokeMethod(
      this,
      [this, request, audio, failure] {
        if (request < firstValid_.load()) return;
        if (failure.isEmpty()) {
          emit synthesized(request, audio);
        } else {
          emit failed(request, failure);
        }
      },
      Qt::QueuedConnection);
}

void SpeechSynthesisThread::cancel() { firstValid_.store(nextRequest_); }

}  // namespace tarv::speech
