#pragma once
// What one utterance asks of the synthesiser, and the voices of the program's seven languages.
// Text is always plain text: nothing in it is read as markup or as a command to the synthesiser.
#include <QByteArray>
#include <QString>

namespace tarv::speech {

struct Utterance {
  QString text;
  QString voice = QStringLiteral("en");  // an espeak-ng voice name
  int rate = 165;                        // words per minute, 80..450
  int pitch = 50;                        // 0..100
  int range = 50;                        // pitch range 0..100; 0 is a monotone voice
};

// Synthesised speech: signed 16-bit little-endian mono samples.
struct PcmAudio {
  QByteArray samples;
  int sampleRate = 22050;
  qint64 sampleCount() const { return samples.size() / 2; }
  qint64 durationMs() const { return sampleRate > 0 ? sampleCount() * 1000 / sampleRate : 0; }
};

// The espeak-ng voice of a language index (0 Czech, 1 English, 2 German, 3 French, 4 Russian,
// 5 Spanish, 6 Polish); empty for any other index.
QString voiceOfLanguage(int language);
// The same for a language code as the command line takes it ("cs", "en", ...); empty when unknown.
QString voiceOfCode(const QString& code);
// The seven codes, in language index order.
QStringList languageCodes();

}  // namespace tarv::speech
