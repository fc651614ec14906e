/*
 * Reads only the fixed 44-byte header layout, with the format fields at fixed offsets and the data
 * chunk expected at byte 36, then measures loudness from the samples. readWavFile hands a file's
 * bytes to readWav, or returns an all-zero WavInfo when the file cannot be opened.
 */
#pragma once
// Reading back a WAV file of synthesised speech: its format and how loud it is.
#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <cmath>

namespace tarv::test {

struct WavInfo {
  bool riff = false;
  int format = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  qint64 samples = 0;
  double rms = 0;  // of the 16-bit samples, 0..32767
};

inline WavInfo readWav(const QByteArray& bytes) {
  WavInfo info;
  if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return info;
  // riff holds only when the RIFF size field equals the file length minus the 8 bytes of the RIFF
  // tag and that field.
  info.riff = qFromLittleEndian<quint32>(bytes.constData() + 4) == quint32(bytes.size() - 8);
  info.format = qFromLittleEndian<quint16>(bytes.constData() + 20);
  info.channels = qFromLittleEndian<quint16>(bytes.constData() + 22);
  info.sampleRate = int(qFromLittleEndian<quint32>(bytes.constData() + 24));
  info.bits = qFromLittleEndian<quint16>(bytes.constData() + 34);
  if (bytes.mid(36, 4) != "data") return info;
  const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + 40);
  // A data size that does not end the file exactly leaves samples and rms at zero, so any test on
  // them fails.
  if (qint64(size) + 44 != bytes.size()) return info;
  info.samples = size / 2;
  double sum = 0;
  for (qint64 i = 0; i < info.samples; ++i) {
    const double v = qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * i);
    sum += v * v;
  }
  // Root mean square: for samples 3 and -4, sqrt((9 + 16) / 2) is about 3.54.
  info.rms = info.samples ? std::sqrt(sum / double(info.samples)) : 0;
  return info;
}

inline WavInfo readWavFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return readWav(file.readAll());
}

}  // namespace tarv::test
