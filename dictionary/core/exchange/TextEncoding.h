#pragma once
// The two encodings of exchanged text files: UTF-8 and the Central European code page Windows-1250.
// Decoding works on a stream of byte blocks, so a file of any size passes through a small buffer.
#include <QByteArray>
#include <QString>
#include <memory>

namespace tarv {

enum class TextEncoding { Utf8, Windows1250 };

// "utf-8" / "windows-1250" (letter case and "utf8", "cp1250" accepted); Error for anything else.
TextEncoding textEncodingFromName(const QString& name);
QString textEncodingName(TextEncoding encoding);

// Where decoding had to stop: the first byte that is not text of the encoding.
struct DecodeFault {
  qint64 offset = -1;  // from the start of the stream
  QString reason;      // Czech, names the byte
  bool found() const { return offset >= 0; }
};

// Decodes consecutive blocks of one stream. A sequence cut by a block boundary is completed by the
// next block. After a fault nothing more is decoded: the text before it is still handed out, so the
// reader can name the line the fault is on.
class TextDecoder {
 public:
  virtual ~TextDecoder() = default;
  // Appends the text of block to out; last marks the end of the stream (an unfinished sequence at
  // the end is then a fault). Returns false once a fault was found.
  virtual bool decode(const char* data, qsizetype size, bool last, QString& out) = 0;
  const DecodeFault& fault() const { return fault_; }

  static std::unique_ptr<TextDecoder> create(TextEncoding encoding);

 protected:
  DecodeFault fault_;
};

// Encodes texts for one file. Windows-1250 writes "?" for a character the code page lacks and counts
// those characters; UTF-8 is the real one (a character beyond U+FFFF is one four-byte sequence).
class TextEncoder {
 public:
  explicit TextEncoder(TextEncoding encoding);
  ~TextEncoder();
  TextEncoder(const TextEncoder&) = delete;
  TextEncoder& operator=(const TextEncoder&) = delete;

  void append(const QString& text, QByteArray& out);
  qint64 replacedCharacters() const { return replaced_; }

 private:
  TextEncoding encoding_;
  struct Converter;
  std::unique_ptr<Converter> converter_;
  qint64 replaced_ = 0;
};

}  // namespace tarv
