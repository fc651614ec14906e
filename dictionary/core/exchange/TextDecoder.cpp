// Decoding of exchanged files. UTF-8 is decoded here rather than by ICU because older exports wrote
// characters beyond U+FFFF in CESU-8 (each UTF-16 half as its own three-byte sequence), which a strict
// UTF-8 decoder refuses; such a pair is read as the one character it stands for. Windows-1250 goes
// through an ICU converter that stops at a byte the code page does not define.
#include <unicode/ucnv.h>

#include "common/Error.h"
#include "dictionary/core/exchange/TextEncoding.h"

namespace tarv {

namespace {

// For example, byte 10 gives "0x0A".
QString byteName(unsigned char byte) {
  return QStringLiteral("0x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

class Utf8Decoder : public TextDecoder {
 public:
  bool decode(const char* block, qsizetype size, bool last, QString& out) override {
    if (fault_.found()) return false;
    QByteArray joined;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(block);
    // base is the stream offset of data[0]. With carried bytes it moves back by their count, so
    // fault offsets point into the carried part; for example, position_ 65536 with 2 carried bytes
    // gives a base of 65534.
    qint64 base = position_;
    if (!carry_.isEmpty()) {
      joined = carry_ + QByteArray::fromRawData(block, size);
      data = reinterpret_cast<const unsigned char*>(joined.constData());
      size = joined.size();
      base -= carry_.size();
      carry_.clear();
    }
    position_ = base + size;
    qsizetype i = 0;
    // A first block of one or two bytes that begin a byte-order mark is kept until more bytes
    // arrive, so a mark split across blocks is still recognised.
    if (atStart_) {
      if (size < 3 && !last && QByteArray::fromRawData(reinterpret_cast<const char*>(data), size) ==
                                   QByteArray("\xEF\xBB\xBF").left(size)) {
        carry_ = QByteArray(reinterpret_cast<const char*>(data), size);
        position_ = base + size;
        return true;
      }
      atStart_ = false;
      // The byte-order mark is skipped only at the very start of the stream.
      if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) i = 3;  // byte-order mark
    }
    // No sequence gives more UTF-16 units than it has bytes (4 bytes give 2 units, a CESU-8 pair
    // of 6 bytes gives 2), so one unit per byte is enough.
    out.reserve(out.size() + size);
    while (i < size) {
      const unsigned char lead = data[i];
      if (lead < 0x80) {
        // Runs of ASCII, most of any file, go over in one piece.
        qsizetype end = i + 1;
        while (end < size && data[end] < 0x80) ++end;
        // Bytes below 0x80 are the same in Latin-1 and UTF-8.
        out.append(QLatin1String(reinterpret_cast<const char*>(data + i), end - i));
        i = end;
        continue;
      }
      // A length of 0 covers continuation bytes 0x80–0xBF, C0 and C1 (which only start overlong
      // forms) and F5–FF.
      const int length = sequenceLength(lead);
      if (length == 0) return fail(base + i, QStringLiteral("bajt %1 nezačíná žádný znak UTF-8").arg(byteName(lead)));
      // A sequence cut by the end of the block is carried into the next call, or is a fault when
      // this is the last block.
      if (i + length > size) return waitOrFail(data, i, size, base, last);
      const char32_t first = decodeSequence(data + i, length);
      if (first == kBad) return fail(base + i, QStringLiteral("bajty od %1 nejsou platný znak UTF-8").arg(byteName(lead)));
      if (first >= 0xDC00 && first <= 0xDFFF) {
        return fail(base + i, QStringLiteral("druhá polovina znaku (CESU-8) bez první"));
      }
      if (first >= 0xD800 && first <= 0xDBFF) {
        // CESU-8: the low half must follow at once as a second three-byte sequence.
        if (i + 6 > size) return waitOrFail(data, i, size, base, last);
        // A low half, DC00–DFFF, is always encoded as ED B0..BF, so the second sequence must start
        // with ED.
        const char32_t second = data[i + 3] == 0xED ? decodeSequence(data + i + 3, 3) : kBad;
        if (second < 0xDC00 || second > 0xDFFF) {
          return fail(base + i, QStringLiteral("první polovina znaku (CESU-8) bez druhé"));
        }
        // The two halves are appended as they are, forming one UTF-16 pair. For example, ED A0 BD
        // ED B8 80 gives D83D DE00, which is U+1F600.
        out.append(QChar(char16_t(first)));
        out.append(QChar(char16_t(second)));
        i += 6;
        continue;
      }
      // A four-byte sequence beyond U+FFFF becomes a surrogate pair.
      if (first > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(first)));
        out.append(QChar(QChar::lowSurrogate(first)));
      } else {
        out.append(QChar(char16_t(first)));
      }
      i += length;
    }
    return true;
  }

 private:
  static constexpr char32_t kBad = 0xFFFFFFFF;

  static int sequenceLength(unsigned char lead) {
    // C2 is the lowest lead byte, because C0 and C1 could only start overlong two-byte forms. F4
    // is the highest, because anything above starts beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
  }

  // The code point of a complete sequence, kBad when it is overlong, too large or broken. Surrogate
  // halves (ED A0..BF) are returned as they are; the caller pairs them.
  static char32_t decodeSequence(const unsigned char* s, int length) {
    for (int k = 1; k < length; ++k) {
      if (!isContinuation(s[k])) return kBad;
    }
    switch (length) {
      // A two-byte form cannot be overlong, since sequenceLength accepts only lead bytes from C2
      // upward.
      case 2: return char32_t(s[0] & 0x1F) << 6 | (s[1] & 0x3F);
      case 3: {
        const char32_t c = char32_t(s[0] & 0x0F) << 12 | char32_t(s[1] & 0x3F) << 6 | (s[2] & 0x3F);
        // For example, E0 80 80 decodes to 0 and is refused as overlong.
        return c < 0x800 ? kBad : c;
      }
      case 4: {
        const char32_t c = char32_t(s[0] & 0x07) << 18 | char32_t(s[1] & 0x3F) << 12 |
                           char32_t(s[2] & 0x3F) << 6 | (s[3] & 0x3F);
        return c < 0x10000 || c > 0x10FFFF ? kBad : c;
      }
    }
    return kBad;
  }

  // The bytes from i to the end of the block are kept and put in front of the next block.
  bool waitOrFail(const unsigned char* data, qsizetype i, qsizetype size, qint64 base, bool last) {
    if (last) return fail(base + i, QStringLiteral("soubor končí uprostřed znaku UTF-8"));
    carry_ = QByteArray(reinterpret_cast<const char*>(data + i), size - i);
    return true;
  }

  // After a fault, every later decode returns false at once, and out keeps only the text before
  // the fault.
  bool fail(qint64 offset, const QString& reason) {
    fault_.offset = offset;
    fault_.reason = reason;
    return false;
  }

  QByteArray carry_;
  qint64 position_ = 0;  // stream offset just after the last block handed in
  bool atStart_ = true;
};

class Windows1250Decoder : public TextDecoder {
 public:
  Windows1250Decoder() {
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open("windows-1250", &status);
    // With the stop callback, conversion halts at the first byte the code page does not define
    // instead of substituting a character for it.
    if (U_SUCCESS(status)) ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
      if (converter_) ucnv_close(converter_);
      throw Error(QStringLiteral("Převodník kódování Windows-1250 není k dispozici (%1).").arg(QString::fromLatin1(u_errorName(status))));
    }
  }
  ~Windows1250Decoder() override { ucnv_close(converter_); }

  bool decode(const char* data, qsizetype size, bool last, QString& out) override {
    if (fault_.found()) return false;
    const qsizetype start = out.size();
    // A single-byte code page gives at most one UTF-16 unit per byte. The string grows by that
    // room plus one and is then cut back to what was written.
    out.resize(start + size + 1);
    UChar* target = reinterpret_cast<UChar*>(out.data()) + start;
    UChar* const targetBegin = target;
    const char* source = data;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter_, &target, target + size + 1, &source, data + size, nullptr, last, &status);
    out.resize(start + (target - targetBegin));
    const qint64 consumed = source - data;
    position_ += size;
    if (U_FAILURE(status)) {
      char bad[8];
      int8_t badLength = sizeof bad;
      UErrorCode ignored = U_ZERO_ERROR;
      ucnv_getInvalidChars(converter_, bad, &badLength, &ignored);
      // position_ - size is the offset where the block starts. Adding the consumed bytes and
      // subtracting the invalid ones gives the offset of the refused byte; for example, a block at
      // 0 with 11 bytes consumed and 1 invalid gives 10.
      fault_.offset = position_ - size + consumed - (badLength > 0 ? badLength : 1);
      fault_.reason = badLength > 0 ? QStringLiteral("bajt %1 nemá v kódování Windows-1250 žádný znak")
                                          .arg(byteName(static_cast<unsigned char>(bad[0])))
                                    : QStringLiteral("převod z Windows-1250 selhal (%1)")
                                          .arg(QString::fromLatin1(u_errorName(status)));
      return false;
    }
    return true;
  }

 private:
  UConverter* converter_ = nullptr;
  qint64 position_ = 0;
};

}  // namespace

std::unique_ptr<TextDecoder> TextDecoder::create(TextEncoding encoding) {
  // Every encoding other than Windows-1250 gets the UTF-8 decoder.
  if (encoding == TextEncoding::Windows1250) return std::make_unique<Windows1250Decoder>();
  return std::make_unique<Utf8Decoder>();
}

TextEncoding textEncodingFromName(const QString& name) {
  // Spaces around the name and letter case do not matter, so " UTF8 " is read as UTF-8.
  const QString key = name.trimmed().toLower();
  if (key == QLatin1String("utf-8") || key == QLatin1String("utf8")) return TextEncoding::Utf8;
  if (key == QLatin1String("windows-1250") || key == QLatin1String("cp1250") || key == QLatin1String("win1250")) {
    return TextEncoding::Windows1250;
  }
  throw Error(QStringLiteral("Neznámé kódování „%1“; zvolte utf-8 nebo windows-1250.").arg(name));
}

QString textEncodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Windows1250 ? QStringLiteral("windows-1250") : QStringLiteral("utf-8");
}

}  // namespace tarv
