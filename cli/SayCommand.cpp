/*
 * Synthesizes speech for one text in a chosen language. It either writes the audio to the WAV file
 * named by --wav or writes it to a temporary WAV file and plays that through the first external
 * player found. The language code is checked against the synthesizer's voices before anything is
 * synthesized. The JSON result carries the language, voice, output file, duration and sample rate.
 */
#include "cli/SayCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "cli/Commands.h"
#include "platform/speech/EspeakSynthesizer.h"
#include "platform/speech/WavFile.h"

namespace tarv::cli {

namespace {

// Without --wav the sound goes to the desktop's own player, so tarvelo itself needs no sound library.
const char* const kPlayers[] = {"pw-play", "paplay", "aplay"};
// Each player run gets thirty seconds; a player still running after that is killed and reported as
// not responding.
constexpr int kPlayerTimeoutMs = 30000;

void playWav(const QString& path) {
  // Players are tried in list order, but only the first one found on the search path is run: its
  // failure is an error, not a reason to try the next one.
  for (const char* name : kPlayers) {
    const QString player = QStandardPaths::findExecutable(QLatin1String(name));
    if (player.isEmpty()) continue;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(player, {path});
    if (!process.waitForFinished(kPlayerTimeoutMs)) {
      process.kill();
      // Waiting after the kill lets the process end before the error leaves this scope and the
      // QProcess is destroyed.
      process.waitForFinished();
      throw Error(QStringLiteral("Přehrávač zvuku %1 neodpověděl.").arg(QLatin1String(name)));
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return;
    throw Error(QStringLiteral("Zvuk nelze přehrát (%1 skončil chybou %2); zvukové zařízení asi není k dispozici.")
                    .arg(QLatin1String(name))
                    .arg(process.exitCode()));
  }
  throw Error(QStringLiteral("Není k dispozici žádný přehrávač zvuku (pw-play, paplay, aplay); "
                             "výslovnost lze uložit do souboru volbou --wav SOUBOR."));
}

}  // namespace

CommandSyntax saySyntax() { return {{QStringLiteral("--lang"), QStringLiteral("--wav")}, {}, 1, 1}; }

int commandSay(const Arguments& arguments, Console& console) {
  // The language defaults to en; an unknown code is a usage error that lists every code the
  // synthesizer accepts.
  const QString code = arguments.value(QStringLiteral("--lang"), QStringLiteral("en"));
  const QString voice = speech::voiceOfCode(code);
  if (voice.isEmpty()) {
    throw UsageError(QStringLiteral("Neznámý jazyk „%1“; lze použít %2.")
                         .arg(code, speech::languageCodes().join(QStringLiteral(", "))));
  }
  const QString text = arguments.positional[0];
  if (text.trimmed().isEmpty()) throw UsageError(QStringLiteral("Chybí text k vyslovení."));

  speech::Utterance utterance;
  utterance.text = text;
  utterance.voice = voice;
  const speech::PcmAudio audio = speech::synthesize(utterance);

  QString file = arguments.value(QStringLiteral("--wav"));
  if (!file.isEmpty()) {
    speech::writeWav(file, audio);
    console.line(QStringLiteral("Zapsáno: %1 (%2 ms)").arg(file).arg(audio.durationMs()));
  } else {
    // The temporary file is opened and closed only to get a unique name that writeWav then fills;
    // QTemporaryFile removes it when it goes out of scope, after playback has finished.
    QTemporaryFile temporary(QDir::tempPath() + QStringLiteral("/tarvelo-say-XXXXXX.wav"));
    if (!temporary.open()) throw Error(QStringLiteral("Dočasný soubor pro zvuk nelze vytvořit."));
    temporary.close();
    speech::writeWav(temporary.fileName(), audio);
    playWav(temporary.fileName());
  }
  // When the sound was played, file is empty, so the JSON "file" field is an empty string.
  console.result({{QStringLiteral("language"), code.toLower()},
                  {QStringLiteral("voice"), voice},
                  {QStringLiteral("file"), file},
                  {QStringLiteral("durationMs"), audio.durationMs()},
                  {QStringLiteral("sampleRate"), audio.sampleRate}});
  return kSuccess;
}

}  // namespace tarv::cli
