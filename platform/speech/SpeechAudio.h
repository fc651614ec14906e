#pragma once
// Playing synthesised speech through the desktop's default sound output (Qt Multimedia's QAudioSink).
// Without a sound device (a server, CI) isAvailable() is false and play() does nothing: nothing waits
// for a device that is not there.
#include <QAudioFormat>
#include <QBuffer>
#include <QObject>
#include <memory>

#include "platform/speech/SpeechVoice.h"

class QAudioSink;

namespace tarv::speech {

class SpeechAudio : public QObject {
  Q_OBJECT

 public:
  explicit SpeechAudio(QObject* parent = nullptr);
  ~SpeechAudio() override;

  static bool isAvailable();
  // Stops what is playing and plays this; false when there is no sound output.
  bool play(const PcmAudio& audio);
  void stop();
  bool isPlaying() const;

 signals:
  // The sink took the audio (bytes handed to the device) and, later, finished with it.
  void started(qint64 bytes);
  void finished();

 private:
  std::unique_ptr<QAudioSink> sink_;
  QBuffer buffer_;
  QByteArray data_;
};

}  // namespace tarv::speech
