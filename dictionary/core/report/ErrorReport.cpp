#include "dictionary/core/report/ErrorReport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/Error.h"

namespace tarv {

namespace {

QString oneLine(QString value) {
  for (QChar& c : value) {
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) ||
        c == QChar(0x2029)) {
      c = QLatin1Char(' ');
    }
  }
  return value;
}

QString changed(const QString& after, const QString& before) { return after == before ? QString() : after; }

// The reasons a user can act on, in Czech; any other keeps the system's own words.
QString reasonText(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("přístup odepřen – soubor nebo složka jsou jen pro čtení");
    case EROFS: return QStringLiteral("disk je jen pro čtení");
    case ENOENT: return QStringLiteral("složka neexistuje");
    case ENOSPC: return QStringLiteral("na disku není místo");
    case EDQUOT: return QStringLiteral("vyčerpána kvóta disku");
    case EISDIR: return QStringLiteral("na místě souboru je složka");
    default: return QString::fromLocal8Bit(std::strerror(error));
  }
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Cuts the file back to the end of its last whole line (CR LF in UTF-16LE at an even offset).
void cutPartialLine(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size == 0) return;
  const off_t size = info.st_size;
  constexpr off_t kChunk = 64 * 1024;
  char tail[4];
  if (size % 2 == 0 && size >= 4 && ::pread(fd, tail, 4, size - 4) == 4 && std::memcmp(tail, "\r\0\n\0", 4) == 0) return;
  off_t end = size;
  QByteArray chunk;
  while (end > 0) {
    const off_t start = std::max<off_t>(0, end - kChunk);
    chunk.resize(static_cast<qsizetype>(end - start + 3));
    const ssize_t got = ::pread(fd, chunk.data(), static_cast<size_t>(std::min<off_t>(size, end + 3) - start), start);
    if (got < 0) return;
    for (ssize_t i = got - 4; i >= 0; --i) {
      if ((start + i) % 2 == 0 && std::memcmp(chunk.constData() + i, "\r\0\n\0", 4) == 0) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, start + i + 4);
        return;
      }
    }
    end = start;
  }
  [[maybe_unused]] const int cut = ::ftruncate(fd, 0);  // no whole line at all
}

}  // namespace

QString errorReportLine(const ErrorReport& report) {
  const ReportedValues& b = report.before;
  const ReportedValues& a = report.after;
  const QStringList fields = {
      report.title,
      report.date.toString(QStringLiteral("d.M.yyyy")),
      QString::number(report.profession),
      b.Word1,
      b.Article1,
      b.Word2,
      b.Article2,
      b.Comment,
      changed(a.Word1, b.Word1),
      changed(a.Article1, b.Article1),
      changed(a.Word2, b.Word2),
      changed(a.Article2, b.Article2),
      changed(a.Comment, b.Comment),
      report.description,
  };
  QStringList clean;
  clean.reserve(fields.size());
  for (const QString& field : fields) clean << oneLine(field);
  return clean.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
}

QString errorReportPath(const QString& programDir) {
  const QString fileName = QString::fromUtf16(kErrorReportFileName);
  const QFileInfo folder(programDir);
  if (!programDir.isEmpty() && folder.isDir() && ::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK) == 0) {
    return QDir(programDir).filePath(fileName);
  }
  const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(dataDir);
  return QDir(dataDir).filePath(fileName);
}

bool isProgramFolderReport(const QString& path, const QString& programDir) {
  return !programDir.isEmpty() && QDir(QFileInfo(path).absolutePath()) == QDir(programDir);
}

void appendErrorReport(const QString& path, const QString& line) {
  const QString shown = QDir::toNativeSeparators(path);
  const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
  if (file.get() < 0) {
    throw Error(QStringLiteral("Vyskytl se problém s otevřením souboru %1.\n\n\r (%2)").arg(shown, reasonText(errno)));
  }
  // UTF-16LE, whatever the machine's byte order; two bytes per UTF-16 unit.
  QByteArray bytes(line.size() * 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char16_t unit = line.at(i).unicode();
    bytes[2 * i] = static_cast<char>(unit & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(unit >> 8);
  }
  // A writer killed in the middle of its write (the kernel may stop a write at a page boundary for a
  // fatal signal) leaves a part of a line; the next writer cuts it off before appending. The lock makes
  // that cut safe from other writers and is released by the kernel if this process dies.
  while (::flock(file.get(), LOCK_EX) != 0) {
    if (errno != EINTR) break;  // without the lock the single write is still whole in practice
  }
  cutPartialLine(file.get());
  ssize_t written;
  do {
    written = ::write(file.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
  } while (written < 0 && errno == EINTR);
  if (written != bytes.size()) {
    const QString reason = written < 0 ? reasonText(errno) : QStringLiteral("zapsána jen část řádku");
    throw Error(QStringLiteral("Zápis do souboru %1 se nezdařil!\n\n\r (%2)").arg(shown, reason));
  }
}

}  // namespace tarv
