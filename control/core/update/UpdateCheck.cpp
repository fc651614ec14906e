/*
 * Drives one update run as a chain of network callbacks. start fetches the manifest and then its
 * .sig, and manifestArrived verifies, parses and compares versions. downloadNext fetches files one
 * at a time by index next_, hashing while writing, and install closes running dictionaries and
 * hands the numbered downloads to InstallFiles. ended_ silences late callbacks, so each run
 * reports finished once.
 */
#include "control/core/update/UpdateCheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QUrl>
#include <unistd.h>

#include "common/Error.h"
#include "common/Processes.h"
#include "control/core/update/UpdateInstaller.h"

namespace tarv::update {
namespace {

// Only the first 1 MiB (1 << 20 = 1048576 bytes) of a manifest or signature reply is read; the
// rest is ignored.
constexpr qint64 kManifestLimit = 1 << 20;

QString networkReason(QNetworkReply* reply) {
  // An HTTP status of 400 or more takes precedence over Qt's error code, so a 404 is reported as
  // an HTTP error.
  const int http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (http >= 400) return QStringLiteral("server odpověděl chybou HTTP %1").arg(http);
  switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("server odmítl spojení");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("server nebyl nalezen");
    case QNetworkReply::TimeoutError: return QStringLiteral("server neodpovídá");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("zabezpečené spojení se nepodařilo ověřit");
    default: return reply->errorString();
  }
}

// Whether a program of that file name runs for this user (the same processes KillProcessByName signals).
bool anyRunning(const QString& name) {
  // Scans /proc for processes whose exe link ends in "/" plus the name, so a longer file name that
  // merely ends in it does not match. A match counts only when its /proc entry belongs to this
  // user.
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget().endsWith(QLatin1Char('/') + name)) {
      if (QFileInfo(QStringLiteral("/proc/%1").arg(pid)).ownerId() == ::getuid()) return true;
    }
  }
  return false;
}

}  // namespace

UpdateCheck::UpdateCheck(QString manifestUrl, QString installation, QString currentVersion, QObject* parent)
    : QObject(parent),
      manifestUrl_(std::move(manifestUrl)),
      installation_(std::move(installation)),
      currentVersion_(std::move(currentVersion)),
      network_(new QNetworkAccessManager(this)) {}

UpdateCheck::~UpdateCheck() = default;

void UpdateCheck::fail(const QString& line) {
  // Guards against a second report, e.g. when a reply that was already aborted still delivers
  // finished.
  if (ended_) return;
  ended_ = true;
  downloads_.reset();
  emit status(line);
  emit finished(false);
}

void UpdateCheck::start() {
  const QUrl url(manifestUrl_);
  // An invalid or non-https address fails before any request is sent.
  if (!url.isValid() || url.scheme() != QLatin1String("https")) {
    fail(QStringLiteral("Adresa aktualizací „%1“ není adresa https; aktualizace se nestahují nezabezpečeně.").arg(manifestUrl_));
    return;
  }
  emit status(QStringLiteral("Stahuje se popis aktualizace z %1...").arg(url.host()));
  get(manifestUrl_, [this](const QByteArray& manifestText) {
    get(manifestUrl_ + QStringLiteral(".sig"),
        [this, manifestText](const QByteArray& signature) { manifestArrived(manifestText, signature); });
  });
}

void UpdateCheck::get(const QString& url, std::function<void(const QByteArray&)> done) {
  QNetworkRequest request{QUrl(url)};
  // Follows redirects except from https to http, so the whole chain stays encrypted.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(30000);
  QNetworkReply* reply = network_->get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
    reply->deleteLater();
    if (ended_) return;
    if (reply->error() != QNetworkReply::NoError) {
      fail(QStringLiteral("Aktualizace se nezdařila: %1 (%2); nic nebylo změněno.")
               .arg(networkReason(reply), reply->url().toString()));
      return;
    }
    done(reply->read(kManifestLimit));
  });
}

void UpdateCheck::manifestArrived(const QByteArray& manifestText, const QByteArray& signatureText) {
  // The .sig reply is base64 text; whitespace such as a trailing newline is trimmed before it is
  // decoded to raw bytes.
  const QByteArray signature = QByteArray::fromBase64(signatureText.trimmed());
  // The signature is checked on the exact bytes received, before parsing, so an unverified
  // manifest is never interpreted.
  if (!verifySignature(manifestText, signature, updatePublicKey())) {
    fail(QStringLiteral("Podpis popisu aktualizace nesouhlasí: aktualizace nepochází od vydavatele nebo byla "
                        "změněna; nic nebylo změněno."));
    return;
  }
  try {
    manifest_ = parseManifest(manifestText);
  } catch (const Error& error) {
    fail(error.message());
    return;
  }
  // Equal or older versions end without downloading; e.g. manifest 7.1.3 against installed 7.2
  // compares negative.
  if (compareVersions(manifest_.version, currentVersion_) <= 0) {
    ended_ = true;
    emit status(QStringLiteral("Máte nejnovější verzi %1, aktualizace není potřeba.").arg(currentVersion_));
    emit finished(false);
    return;
  }
  QList<QString> names;
  for (const ManifestFile& file : manifest_.files) names.append(file.name);
  // Writability is judged for the manifest's own names, so a new subfolder counts through its
  // nearest existing parent.
  if (!IsInstallationWritable(installation_, names)) {
    ended_ = true;
    emit status(QStringLiteral("K dispozici je nová verze %1. Program je nainstalován ve složce %2, do které "
                               "nemůžete zapisovat: aktualizujte jej správcem balíčků.")
                    .arg(manifest_.version, installation_));
    emit finished(false);
    return;
  }
  emit status(QStringLiteral("K dispozici je nová verze %1, stahuje se %2 souborů...")
                  .arg(manifest_.version).arg(manifest_.files.size()));
  // QTemporaryDir replaces XXXXXX with a unique suffix. The folder and its files go away when
  // downloads_ is reset or destroyed.
  downloads_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("tarvelo-update-XXXXXX")));
  if (!downloads_->isValid()) {
    fail(QStringLiteral("Dočasnou složku pro aktualizaci nelze vytvořit; nic nebylo změněno."));
    return;
  }
  next_ = 0;
  downloadNext();
}

QString UpdateCheck::fileUrl(const QString& name) const {
  QUrl url(manifestUrl_);
  QString path = url.path();
  // Keeps the manifest path up to its last slash; e.g. /a/b/manifest.json with the name lib/x.so
  // gives /a/b/lib/x.so.
  path.truncate(path.lastIndexOf(QLatin1Char('/')) + 1);
  url.setPath(path + name);
  return url.toString();
}

void UpdateCheck::downloadNext() {
  if (next_ >= manifest_.files.size()) {
    install();
    return;
  }
  const ManifestFile file = manifest_.files[next_];
  QNetworkRequest request{QUrl(fileUrl(file.name))};
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(60000);
  QNetworkReply* reply = network_->get(request);
  // The downloads are named by their number, never by the manifest's names.
  auto target = std::make_shared<QFile>(downloads_->filePath(QString::number(next_)));
  // The request has already started, so it is aborted. No handlers are connected to it yet.
  if (!target->open(QIODevice::WriteOnly)) {
    reply->abort();
    fail(QStringLiteral("Dočasný soubor aktualizace nelze zapsat; nic nebylo změněno."));
    return;
  }
  // Shared pointers let both handlers of this one reply share the file, the running hash and the
  // byte count.
  auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
  auto received = std::make_shared<qint64>(0);
  connect(reply, &QNetworkReply::readyRead, this, [this, reply, target, hash, received, file] {
    const QByteArray data = reply->readAll();
    *received += data.size();
    // Bytes past the announced size are neither hashed nor written; the finished handler then sees
    // received > size.
    if (*received > file.size) {
      reply->abort();  // more than the manifest says: no need to read on
      return;
    }
    hash->addData(data);
    target->write(data);
    emit fileProgress(file.name, *received, file.size);
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, target, hash, received, file] {
    reply->deleteLater();
    if (ended_) return;
    // An overrun fails whatever error the abort caused. A reply without error must match both the
    // size and the SHA-256; e.g. 999 bytes of a 1000-byte file fail here. A network error goes on
    // to the next check.
    if (*received > file.size || (reply->error() == QNetworkReply::NoError && *received != file.size) ||
        (reply->error() == QNetworkReply::NoError && hash->result() != file.sha256)) {
      fail(QStringLiteral("Stažený soubor „%1“ neodpovídá popisu aktualizace (velikost nebo otisk SHA-256); "
                          "nic nebylo změněno.")
               .arg(file.name));
      return;
    }
    if (reply->error() != QNetworkReply::NoError) {
      fail(QStringLiteral("Aktualizace se nezdařila: %1 (%2); nic nebylo změněno.")
               .arg(networkReason(reply), reply->url().toString()));
      return;
    }
    target->close();
    ++next_;
    downloadNext();
  });
}

void UpdateCheck::install() {
  emit status(QStringLiteral("Všechny soubory jsou staženy a ověřeny."));
  // The user is asked only when a dictionary of this user runs. Without a callback, the answer
  // counts as yes.
  if (anyRunning(programName)) {
    if (confirmClosingPrograms && !confirmClosingPrograms()) {
      fail(QStringLiteral("Aktualizace byla přerušena; nic nebylo změněno."));
      return;
    }
    // Closed, not killed: each dictionary saves its profile on SIGTERM.
    KillProcessByName(programName);
    // Polls every 100 ms for up to 15 seconds, blocking the owning thread's event loop for that
    // time.
    QElapsedTimer clock;
    clock.start();
    while (anyRunning(programName) && clock.elapsed() < 15000) QThread::msleep(100);
    if (anyRunning(programName)) {
      fail(QStringLiteral("Slovník se nepodařilo ukončit; aktualizace byla přerušena, nic nebylo změněno."));
      return;
    }
  }
  QList<StagedFile> files;
  // Download i pairs with manifest entry i, so each name gets its checked content.
  for (int i = 0; i < manifest_.files.size(); ++i) {
    files.append({manifest_.files[i].name, downloads_->filePath(QString::number(i))});
  }
  try {
    InstallFiles(installation_, files);
  } catch (const Error& error) {
    fail(error.message());
    return;
  }
  ended_ = true;
  downloads_.reset();
  emit status(QStringLiteral("Aktualizace na verzi %1 je nainstalována.").arg(manifest_.version));
  emit finished(true);
}

}  // namespace tarv::update
