/*
 * Plays one PcmAudio at a time through the default output. play() stops any earlier sound, copies
 * the samples into a member buffer that the sink reads from, and reports start and end through
 * signals; stop() and the destructor tear the sink down.
 */
#include "platform/speech/SpeechAudio.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace tarv::speech {

SpeechAudio::SpeechAudio(QObject* parent) : QObject(parent) {}

SpeechAudio::~SpeechAudio() { stop(); }

bool SpeechAudio::isAvailable() { return !QMediaDevices::defaultAudioOutput().isNull(); }

bool SpeechAudio::play(const PcmAudio& audio) {
  stop();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() || audio.samples.isEmpty()) return false;
  QAudioFormat format;
  format.setSampleRate(audio.sampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  // The samples are 16-bit mono at the audio's own rate; a device that cannot take that format
  // gets nothing, and play() returns false.
  if (!device.isFormatSupported(format)) return false;
  data_ = audio.samples;
  buffer_.setData(data_);
  buffer_.open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(device, format);
  connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
    if (state == QAudio::IdleState || state == QAudio::StoppedState) {
      // Idle means the buffer ran dry, so the sink is stopped to end playback.
      if (sink_ && state == QAudio::IdleState) sink_->stop();
      emit finished();
    }
  });
  sink_->start(&buffer_);
  if (sink_->error() != QAudio::NoError) {
    stop();
    return false;
  }
  emit started(data_.size());
  return true;
}

void SpeechAudio::stop() {
  if (sink_) {
    // Disconnected first, so a deliberate stop or a replacement emits no finished().
    sink_->disconnect(this);
    sink_->stop();
    sink_.reset();
  }
  buffer_.close();
}

bool SpeechAudio::isPlaying() const { return sink_ && sink_->state() == QAudio::ActiveState; }

}  // namespace tarv::speech
