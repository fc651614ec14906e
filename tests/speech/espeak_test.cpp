// Speech synthesis with the real espeak-ng: every language's voice, the plain-text rule, WAV files and
// the synthesis thread.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "common/Error.h"
#include "platform/speech/EspeakSynthesizer.h"
#include "platform/speech/SpeechSynthesisThread.h"
#include "platform/speech/WavFile.h"
#include "tests/speech/WavCheck.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::test {
namespace {

using speech::PcmAudio;
using speech::Utterance;

// Only text and voice are set; rate, range and the rest keep Utterance's defaults.
Utterance utterance(const QString& text, const QString& voice) {
  Utterance u;
  u.text = text;
  u.voice = voice;
  return u;
}

// Quiet rooms are near 0; a spoken word is in the thousands.
constexpr double kSilence = 300;

struct LanguageCase {
  int language;
  const char* code;
  const char16_t* word;
};

// Each language number with its code and a short native word; the test requires the number and the
// code to lead to the same voice.
const LanguageCase kLanguages[] = {
    {0, "cs", u"dům"},  {1, "en", u"house"}, {2, "de", u"Haus"},   {3, "fr", u"maison"},
    {4, "ru", u"дом"}, {5, "es", u"casa"},  {6, "pl", u"dom"},
};

TEST(Espeak, EveryLanguageSpeaksItsWordIntoAWavFile) {
  ScratchDir dir;
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE(c.code);
    const QString voice = speech::voiceOfLanguage(c.language);
    ASSERT_EQ(speech::voiceOfCode(QLatin1String(c.code)), voice);
    ASSERT_TRUE(speech::hasVoice(voice)) << voice.toStdString();
    const PcmAudio audio = speech::synthesize(utterance(QString::fromUtf16(c.word), voice));
    const QString path = dir.file(QLatin1String(c.code) + QStringLiteral(".wav"));
    // The audio goes through a real file and is parsed back, so the written header and the sample
    // bytes are both checked.
    speech::writeWav(path, audio);
    const WavInfo wav = readWavFile(path);
    EXPECT_TRUE(wav.riff);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.sampleRate, audio.sampleRate);
    // A short word: more than a tenth of a second, less than three.
    EXPECT_GT(wav.samples, wav.sampleRate / 10);
    EXPECT_LT(wav.samples, wav.sampleRate * 3);
    EXPECT_GT(wav.rms, kSilence);
  }
}

TEST(Espeak, MarkupInAWordIsSpokenNotObeyed) {
  // Obeyed, the pause would make nine seconds of silence; spoken, it is a short burst of words.
  const PcmAudio audio = speech::synthesize(utterance(QStringLiteral("<break time=\"9s\"/>"), QStringLiteral("en")));
  // Six seconds is well below the nine a pause that was obeyed would take.
  EXPECT_LT(audio.durationMs(), 6000);
  EXPECT_GT(readWav(speech::wavBytes(audio)).rms, kSilence);
  // Control characters would start espeak-ng's own embedded commands.
  const PcmAudio embedded = speech::synthesize(utterance(QStringLiteral("\x01" "90S house"), QStringLiteral("en")));
  // Over 200 ms of sound shows the words after the control character were still spoken.
  EXPECT_GT(embedded.durationMs(), 200);
}

TEST(Espeak, PitchSpeedAndMonotoneChangeTheSound) {
  Utterance slow = utterance(QStringLiteral("translation dictionary"), QStringLiteral("en"));
  Utterance fast = slow;
  slow.rate = 120;
  fast.rate = 300;
  // The rates differ by 2.5 times, yet the check asks only for one and a half times the duration.
  EXPECT_GT(speech::synthesize(slow).durationMs(), speech::synthesize(fast).durationMs() * 3 / 2);
  Utterance flat = slow;
  flat.range = 0;
  // The flat utterance is a copy of the slow one with range 0; only a different sample count is
  // required.
  EXPECT_NE(speech::synthesize(flat).samples, speech::synthesize(slow).samples);
}

TEST(Espeak, AMissingVoiceIsNamedInTheMessage) {
  EXPECT_FALSE(speech::hasVoice(QStringLiteral("xx-nonexistent")));
  try {
    speech::synthesize(utterance(QStringLiteral("house"), QStringLiteral("xx-nonexistent")));
    // Reaching this line means synthesis returned normally for a voice that does not exist.
    FAIL() << "a missing voice spoke";
  } catch (const Error& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("xx-nonexistent"))) << error.what();
  }
}

TEST(Espeak, AnEmptyTextGivesNoSound) {
  // Text of spaces alone gives zero samples rather than an error.
  EXPECT_EQ(speech::synthesize(utterance(QStringLiteral("  "), QStringLiteral("cs"))).sampleCount(), 0);
}

TEST(SpeechSynthesisThread, ResultsComeBackInOrderAndCancelDropsEarlierRequests) {
  speech::SpeechSynthesisThread thread;
  QSignalSpy done(&thread, &speech::SpeechSynthesisThread::synthesized);
  // Each call returns its request number at once; the synthesized signal carries that number first
  // and the audio second.
  const int first = thread.synthesize(utterance(QStringLiteral("one"), QStringLiteral("en")));
  const int second = thread.synthesize(utterance(QStringLiteral("dva"), QStringLiteral("cs")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() == 2; }, 20000));
  EXPECT_EQ(done.at(0).at(0).toInt(), first);
  EXPECT_EQ(done.at(1).at(0).toInt(), second);
  EXPECT_GT(done.at(1).at(1).value<PcmAudio>().sampleCount(), 0);

  done.clear();
  // This request is still pending when cancel runs.
  thread.synthesize(utterance(QStringLiteral("dropped words, many of them"), QStringLiteral("en")));
  thread.cancel();
  const int kept = thread.synthesize(utterance(QStringLiteral("kept"), QStringLiteral("en")));
  // The wait ends at the kept request's result; a count of one then shows the cancelled request
  // never signalled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty() && done.last().at(0).toInt() == kept; }, 20000));
  EXPECT_EQ(done.size(), 1);
}

TEST(SpeechSynthesisThread, AFailureIsReportedWithItsRequest) {
  speech::SpeechSynthesisThread thread;
  QSignalSpy failed(&thread, &speech::SpeechSynthesisThread::failed);
  // An unknown voice does not throw on the caller's side; the error comes back through the failed
  // signal with this request number.
  const int request = thread.synthesize(utterance(QStringLiteral("house"), QStringLiteral("xx-nonexistent")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, 20000));
  EXPECT_EQ(failed.at(0).at(0).toInt(), request);
}

}  // namespace
}  // namespace tarv::test
