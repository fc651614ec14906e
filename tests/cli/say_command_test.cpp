// tarvelo say: a word of each language to a WAV file through the real espeak-ng, and the command line's
// errors.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "tests/cli/command_run.h"
#include "tests/speech/WavCheck.h"
#include "tests/support/TestEnvironment.h"

namespace tarv::test {
namespace {

using cli::tarvelo;

// For each of seven language codes, speaks one word to a WAV file. The file must be a RIFF PCM
// file (format 1), mono and 16-bit, at the rate the JSON reports. It must hold more than a tenth
// of a second of samples, over 2205 at 22050 Hz, and have an RMS above 300, so silence fails.
TEST(SayCommand, WritesAudibleSpeechForEachLanguage) {
  ScratchDir dir;
  // The words are char16_t literals, so the Czech and Cyrillic letters reach QString::fromUtf16
  // without depending on the source file's encoding.
  const std::pair<const char*, const char16_t*> words[] = {
      {"cs", u"dům"}, {"en", u"house"}, {"de", u"Haus"}, {"fr", u"maison"},
      {"ru", u"дом"}, {"es", u"casa"},  {"pl", u"dom"},
  };
  for (const auto& [code, word] : words) {
    SCOPED_TRACE(code);
    const QString file = dir.file(QLatin1String(code) + QStringLiteral(".wav"));
    const cli::CommandRun run =
        tarvelo({"say", "--lang", QLatin1String(code), "--wav", file, "--json", QString::fromUtf16(word)});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const WavInfo wav = readWavFile(file);
    EXPECT_TRUE(wav.riff);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.sampleRate, run.json().value("sampleRate").toInt());
    EXPECT_GT(wav.samples, wav.sampleRate / 10);
    EXPECT_GT(wav.rms, 300);
  }
}

TEST(SayCommand, BadCommandLinesGiveACzechMessageAndWriteNothing) {
  ScratchDir dir;
  const QString file = dir.file(QStringLiteral("x.wav"));
  struct Case {
    QStringList arguments;
    int code;
    const char* message;
  };
  // Code 2 for command-line errors (an unknown language, blank text, no text at all) and code 1
  // when the WAV cannot be written. An empty message matches any output, so the third case checks
  // only its code.
  const Case cases[] = {
      {{"say", "--lang", "it", "--wav", file, "casa"}, 2, "Neznámý jazyk"},
      {{"say", "--wav", file, "   "}, 2, "Chybí text"},
      {{"say", "--wav", file}, 2, ""},
      {{"say", "--wav", dir.file("missing/folder/x.wav"), "house"}, 1, "nelze zapsat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const cli::CommandRun run = tarvelo(c.arguments);
    EXPECT_EQ(run.code, c.code);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    // No case may create x.wav; the fourth case targets a path under a missing folder.
    EXPECT_FALSE(QFileInfo::exists(file));
  }
}

}  // namespace
}  // namespace tarv::test
