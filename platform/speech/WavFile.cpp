/*
 * Builds a 44-byte RIFF header for 16-bit mono PCM in front of the samples. writeWav stores the
 * result through QSaveFile, so the file appears only when it is fully written.
 */
#include "platform/speech/WavFile.h"

#include <QSaveFile>
#include <QtEndian>

#include "common/Error.h"

namespace tarv::speech {

namespace {

void put32(QByteArray& out, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

void put16(QByteArray& out, quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

}  // namespace

QByteArray wavBytes(const PcmAudio& audio) {
  constexpr quint16 kChannels = 1;
  constexpr quint16 kBits = 16;
  const auto dataSize = quint32(audio.samples.size());
  QByteArray out;
  out.reserve(44 + audio.samples.size());
  out.append("RIFF");
  // The RIFF size counts everything after this field: the 36 remaining header bytes plus the data.
  put32(out, 36 + dataSize);
  out.append("WAVE");
  out.append("fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, kChannels);
  put32(out, quint32(audio.sampleRate));
  // Byte rate. Example: 22050 Hz × 1 channel × 16 bits / 8 = 44100 bytes per second; block align
  // below is then 2.
  put32(out, quint32(audio.sampleRate) * kChannels * kBits / 8);
  put16(out, kChannels * kBits / 8);
  put16(out, kBits);
  out.append("data");
  put32(out, dataSize);
  out.append(audio.samples);
  return out;
}

void writeWav(const QString& path, const PcmAudio& audio) {
  QSaveFile file(path);
  // A failure at open, write or commit discards the staged file and leaves any older file at the
  // path untouched.
  if (!file.open(QIODevice::WriteOnly) || file.write(wavBytes(audio)) < 0 || !file.commit()) {
    throw Error(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, file.errorString()));
  }
}

}  // namespace tarv::speech
