// The dictd reader over an index and a data file made from the input: the first byte chooses a plain
// ".dict" or a ".dict.dz" (whose bytes are taken as they are, so damaged gzip data is read too), and
// a zero byte separates the index from the data. A bad file must raise the reader's Czech error.
#include <QFile>

#include "common/Error.h"
#include "dictionary/core/builtin/DictdReader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarv;
  if (size < 1) return 0;
  static QTemporaryDir folder(fuzz::scratchRoot() + QStringLiteral("/tarvelo-fuzz-dictd-XXXXXX"));
  const QString base = folder.filePath(QStringLiteral("d"));
  const bool packed = data[0] & 1;
  const QByteArray input = fuzz::bytesOf(data + 1, size - 1);
  const qsizetype split = input.indexOf('\0');
  QFile::remove(base + QStringLiteral(".dict"));
  QFile::remove(base + QStringLiteral(".dict.dz"));
  write(base + QStringLiteral(".index"), split < 0 ? input : input.left(split));
  write(base + (packed ? QStringLiteral(".dict.dz") : QStringLiteral(".dict")),
        split < 0 ? QByteArray() : input.mid(split + 1));
  try {
    const builtin::DictdDictionary dictionary = builtin::readDictd(base);
    for (const builtin::DictdEntry& entry : dictionary.entries) fuzz::expect(!entry.key.isNull(), "an entry without key");
  } catch (const Error& error) {
    fuzz::expect(!error.message().isEmpty(), "an error without message");
  }
  (void)builtin::decodeDictdNumber(QByteArrayView(input.left(16)));
  return 0;
}
