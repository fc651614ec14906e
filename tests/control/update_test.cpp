// The update over a real HTTPS server on 127.0.0.1 with a certificate made for the test: a good update is
// put into a test installation; the same version, a changed file, a wrong signature, a name with ".." or
// an absolute one, a symbolic link in the installation, a missing file and a refused connection change
// nothing and say why in Czech. Killed at random moments, putting files in place leaves all old or all new.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <openssl/evp.h>

#include "control/core/update/UpdateCheck.h"
#include "control/core/update/UpdateInstaller.h"
#include "tests/control/ControlFixture.h"
#include "tests/crash/kill_harness.h"

namespace tarv::update {
namespace {

// An Ed25519 key pair of the test; the public half replaces the built-in key through the setting.
class SigningKey {
 public:
  // Each instance makes a fresh Ed25519 key pair, so key and stranger in the test cannot verify
  // each other's signatures.
  SigningKey() {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_keygen(context, &key_);
    EVP_PKEY_CTX_free(context);
  }
  ~SigningKey() { EVP_PKEY_free(key_); }
  // An Ed25519 public key is 32 raw bytes; the caller base64-encodes them for the setting.
  QByteArray publicKey() const {
    QByteArray raw(32, '\0');
    size_t length = 32;
    EVP_PKEY_get_raw_public_key(key_, reinterpret_cast<unsigned char*>(raw.data()), &length);
    return raw;
  }
  // Ed25519 signs the message itself with no separate digest, hence the null digest argument. The
  // 64-byte signature is returned base64-encoded, which is how it is served as the .sig file.
  QByteArray sign(const QByteArray& message) const {
    QByteArray signature(64, '\0');
    size_t length = 64;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(message.constData()), static_cast<size_t>(message.size()));
    EVP_MD_CTX_free(context);
    return signature.toBase64();
  }

 private:
  EVP_PKEY* key_ = nullptr;
};

// A small HTTPS server: each path answers with its body, any other path with 404.
class HttpsServer {
 public:
  explicit HttpsServer(const test::ScratchDir& dir) {
    const QString key = dir.file(QStringLiteral("server.key"));
    const QString certificate = dir.file(QStringLiteral("server.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate, QStringLiteral("-days"),
                   QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    EXPECT_TRUE(openssl.waitForFinished(30000));
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile keyFile(key);
    keyFile.open(QIODevice::ReadOnly);
    const QSslCertificate cert = QSslCertificate::fromPath(certificate).value(0);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(cert);
    configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Ec));
    server_.setSslConfiguration(configuration);
    // The client trusts the test's certificate like one of the system's.
    QSslConfiguration client = QSslConfiguration::defaultConfiguration();
    client.addCaCertificate(cert);
    // The default configuration is process-wide, so every TLS client created later in this test
    // process trusts the certificate as well.
    QSslConfiguration::setDefaultConfiguration(client);
    // Each accepted connection is answered on readyRead and deleted once the client disconnects.
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
      while (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) {
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] { answer(socket); });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    // Port 0 lets the system pick a free port, which url() reads back.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
  }
  QString url(const QString& path) const { return QStringLiteral("https://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path); }
  std::map<QString, QByteArray> files;

 private:
  // Bytes are gathered per socket until the blank line that ends the headers. The path is the
  // second token of the request line, without its leading slash, and it is percent-decoded so that
  // non-ASCII names match the keys in files. For example, "GET /u/nov%C3%BD HTTP/1.1" looks up
  // "u/nový".
  void answer(QSslSocket* socket) {
    request_[socket] += socket->readAll();
    if (!request_[socket].contains("\r\n\r\n")) return;
    const QString path = QString::fromLatin1(request_[socket].split(' ').value(1)).mid(1);
    request_.erase(socket);
    const auto found = files.find(QUrl::fromPercentEncoding(path.toLatin1()));
    const QByteArray body = found == files.end() ? QByteArray("nenalezeno") : found->second;
    const QByteArray head = found == files.end() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n";
    // Content-Length and Connection: close mark where the body ends. Disconnecting afterwards
    // fires the deleteLater set up on accept.
    socket->write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
  }
  QSslServer server_;
  // Partial requests are kept per socket and erased once complete.
  std::map<QSslSocket*, QByteArray> request_;
};

// Lists, for each file, its name, its size and its lowercase hex SHA-256. std::map iterates in key
// order, so the bytes depend only on the inputs, and the signature is made over exactly these
// bytes.
QByteArray manifestOf(const QString& version, const std::map<QString, QByteArray>& files) {
  QJsonArray list;
  for (const auto& [name, content] : files) {
    list.append(QJsonObject{{QStringLiteral("name"), name},
                            {QStringLiteral("size"), static_cast<qint64>(content.size())},
                            {QStringLiteral("sha256"), QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex())}});
  }
  return QJsonDocument(QJsonObject{{QStringLiteral("format"), 1}, {QStringLiteral("version"), version},
                                   {QStringLiteral("files"), list}})
      .toJson();
}

// Every file below `folder` with its content, leftovers of an update included.
std::map<QString, QByteArray> contentsOf(const QString& folder) {
  // Hidden and system files count too, and the keys are relative paths, so installations in
  // different folders compare equal when their contents match.
  std::map<QString, QByteArray> contents;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    file.open(QIODevice::ReadOnly);
    contents[QDir(folder).relativeFilePath(it.filePath())] = file.readAll();
  }
  return contents;
}

void writeFile(const QString& path, const QByteArray& content) {
  // Missing parent folders are created first. An ASSERT failure here only returns from this
  // helper, and the calling test carries on.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// Counted before and after each run, this shows that the update removes its temporary download
// folders.
int temporaryUpdateFolders() {
  return QDir::temp().entryList({QStringLiteral("tarvelo-update-*")}, QDir::Dirs).size();
}

struct RunResult {
  bool installed = false;
  QStringList lines;
};

RunResult runUpdate(const QString& url, const QString& installation) {
  UpdateCheck check(url, installation, QStringLiteral("7.0.0.1"));
  check.programName = QStringLiteral("tarv7-not-running-in-tests");
  RunResult result;
  QEventLoop loop;
  QObject::connect(&check, &UpdateCheck::status, [&](const QString& line) { result.lines.append(line); });
  QObject::connect(&check, &UpdateCheck::finished, [&](bool installed) {
    result.installed = installed;
    loop.quit();
  });
  // start is queued so that the connections exist and loop.exec is running before any signal. The
  // 60-second timer ends the loop if finished never arrives, leaving installed false.
  QTimer::singleShot(0, &check, &UpdateCheck::start);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
  return result;
}

TEST(Update, OnlyAGoodSignedUpdateChangesTheInstallation) {
  test::clearSettings();
  test::ScratchDir dir;
  SigningKey key;
  SigningKey stranger;
  {
    QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
    settings.setValue(QStringLiteral("Control/UpdatePublicKey"), QString::fromLatin1(key.publicKey().toBase64()));
  }
  HttpsServer server(dir);
  // The outside folder holds its own tarv7. In the link case the installation's bin points at it,
  // and every case checks that it is unchanged, so no write escapes the installation.
  const QString outside = dir.file(QStringLiteral("outside"));
  writeFile(outside + QStringLiteral("/tarv7"), "cizí soubor");

  // A 12-byte UTF-8 line repeated 5000 times gives a 60000-byte binary, and the second name holds
  // a space and non-ASCII letters.
  const std::map<QString, QByteArray> newFiles{{QStringLiteral("bin/tarv7"), QByteArray("nový tarv7\n").repeated(5000)},
                                               {QStringLiteral("share/tarvelo/nový soubor.txt"), "přidáno"}};
  struct Case {
    const char* name;
    QString version;
    std::map<QString, QByteArray> listed;   // what the manifest names
    std::map<QString, QByteArray> served;   // what the server gives
    const SigningKey* signer;
    bool linkedBin;                         // the installation's bin is a link to a folder outside
    QString url;                            // empty: the manifest on the server
    QString expected;                       // the last status line starts with it
    bool installs;
  };
  // A port where nothing listens, which gives a refused connection.
  const QString refused = QStringLiteral("https://127.0.0.1:1/u/manifest.json");
  // The manifest keeps the hashes of newFiles, while the server gives other bytes for bin/tarv7.
  std::map<QString, QByteArray> tampered = newFiles;
  tampered[QStringLiteral("bin/tarv7")] = "podvržený obsah";
  // The ".." and absolute-name cases serve no files, yet expect the name message rather than an
  // HTTP 404, so names are rejected before any download. The good case comes last.
  const Case cases[] = {
      {"same version", QStringLiteral("7.0.0.1"), newFiles, newFiles, &key, false, {}, QStringLiteral("Máte nejnovější verzi"), false},
      {"changed file", QStringLiteral("7.0.0.2"), newFiles, tampered, &key, false, {}, QStringLiteral("Stažený soubor „bin/tarv7“ neodpovídá"), false},
      {"wrong signature", QStringLiteral("7.0.0.2"), newFiles, newFiles, &stranger, false, {}, QStringLiteral("Podpis popisu aktualizace nesouhlasí"), false},
      {"name with ..", QStringLiteral("7.0.0.2"), {{QStringLiteral("bin/../../tarv7"), "x"}}, {}, &key, false, {}, QStringLiteral("Aktualizace obsahuje nepřípustný název souboru „bin/../../tarv7“"), false},
      {"absolute name", QStringLiteral("7.0.0.2"), {{QStringLiteral("/tmp/tarv7"), "x"}}, {}, &key, false, {}, QStringLiteral("Aktualizace obsahuje nepřípustný název souboru „/tmp/tarv7“"), false},
      {"symbolic link", QStringLiteral("7.0.0.2"), newFiles, newFiles, &key, true, {}, QStringLiteral("Aktualizace by zapisovala přes symbolický odkaz"), false},
      {"missing file", QStringLiteral("7.0.0.2"), newFiles, {}, &key, false, {}, QStringLiteral("Aktualizace se nezdařila: server odpověděl chybou HTTP 404"), false},
      {"missing manifest", QStringLiteral("7.0.0.2"), newFiles, newFiles, &key, false, server.url(QStringLiteral("jinde/manifest.json")), QStringLiteral("Aktualizace se nezdařila: server odpověděl chybou HTTP 404"), false},
      {"refused connection", QStringLiteral("7.0.0.2"), newFiles, newFiles, &key, false, refused, QStringLiteral("Aktualizace se nezdařila: server odmítl spojení"), false},
      {"good", QStringLiteral("7.0.0.2"), newFiles, newFiles, &key, false, {}, QStringLiteral("Aktualizace na verzi 7.0.0.2 je nainstalována."), true},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, from inst0 to inst9, so a leftover of one case cannot affect
    // the next.
    const QString installation = dir.file(QStringLiteral("inst%1").arg(round++));
    // In the link case, bin/tarv7 resolves to outside/tarv7, and the update must refuse to write
    // through it.
    if (c.linkedBin) {
      QDir().mkpath(installation);
      ASSERT_TRUE(QFile::link(outside, installation + QStringLiteral("/bin")));
    } else {
      writeFile(installation + QStringLiteral("/bin/tarv7"), "starý tarv7");
    }
    writeFile(installation + QStringLiteral("/bin/tarvctl7"), "starý panel");
    const auto before = contentsOf(installation);
    const auto outsideBefore = contentsOf(outside);

    server.files.clear();
    const QByteArray manifest = manifestOf(c.version, c.listed);
    server.files[QStringLiteral("u/manifest.json")] = manifest;
    // The signature covers the exact manifest bytes. Signed by stranger, it cannot be verified
    // with the key in the settings.
    server.files[QStringLiteral("u/manifest.json.sig")] = c.signer->sign(manifest);
    // Files are served under "u/", beside the manifest, where the good case finds them.
    for (const auto& [name, content] : c.served) server.files[QStringLiteral("u/") + name] = content;
    const int temporaries = temporaryUpdateFolders();

    // An empty case URL means the manifest on this server.
    const RunResult result = runUpdate(c.url.isEmpty() ? server.url(QStringLiteral("u/manifest.json")) : c.url, installation);
    ASSERT_FALSE(result.lines.isEmpty());
    EXPECT_TRUE(result.lines.last().startsWith(c.expected)) << result.lines.last().toStdString();
    EXPECT_EQ(result.installed, c.installs);
    EXPECT_EQ(temporaryUpdateFolders(), temporaries) << "the downloads are removed";
    EXPECT_EQ(contentsOf(outside), outsideBefore);
    // For the good case, the expected state is the old files with newFiles laid over them.
    // bin/tarv7 is replaced, the text file is added, and bin/tarvctl7 stays as it was.
    if (c.installs) {
      auto expected = before;
      for (const auto& [name, content] : newFiles) expected[name] = content;
      EXPECT_EQ(contentsOf(installation), expected);  // no staged copies, no journal left
    } else {
      EXPECT_EQ(contentsOf(installation), before);
    }
  }
}

// The child side of the crash test: puts the files of TARV_UPDATE_SOURCE into TARV_UPDATE_TARGET.
TEST(UpdateCrash, ChildInstalls) {
  const QString source = qEnvironmentVariable("TARV_UPDATE_SOURCE");
  // Without the variable the test skips, so an ordinary run passes it.
  if (source.isEmpty()) GTEST_SKIP() << "runs only as the child of KilledAtRandomMomentsLeavesOldOrNew";
  QList<StagedFile> files;
  // Each file of the source folder is staged as "bin/<name>" together with its source path.
  for (const QString& name : QDir(source).entryList(QDir::Files)) files.append({QStringLiteral("bin/") + name, QDir(source).filePath(name)});
  InstallFiles(qEnvironmentVariable("TARV_UPDATE_TARGET"), files);
}

TEST(UpdateCrash, KilledAtRandomMomentsLeavesOldOrNew) {
  // The number of rounds comes from crashKills, and each round uses a fresh installation.
  const int kills = test::crashKills(4);
  QRandomGenerator random = test::crashRandom();
  test::ScratchDir dir;
  const QString source = dir.file(QStringLiteral("new"));
  std::map<QString, QByteArray> oldState;
  std::map<QString, QByteArray> newState;
  // Sixty files are made. The twenty with i divisible by 3 exist only in the new state, so any
  // partial install shows as an extra file or a mixed content. For example, file00 is new only,
  // while file01 goes from "starý 1" to "nový " followed by "1" repeated 4000 times.
  for (int i = 0; i < 60; ++i) {
    const QString name = QStringLiteral("file%1").arg(i, 2, 10, QLatin1Char('0'));
    writeFile(source + QLatin1Char('/') + name, QByteArray("nový ") + QByteArray::number(i).repeated(4000));
    newState[QStringLiteral("bin/") + name] = QByteArray("nový ") + QByteArray::number(i).repeated(4000);
    if (i % 3 != 0) oldState[QStringLiteral("bin/") + name] = QByteArray("starý ") + QByteArray::number(i);
  }
  int interrupted = 0;
  int completed = 0;
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE(round);
    const QString installation = dir.file(QStringLiteral("inst%1").arg(round));
    for (const auto& [name, content] : oldState) writeFile(installation + QLatin1Char('/') + name, content);
    // The child runs this same binary filtered to ChildInstalls, with a random moment drawn from
    // 20 to 1499 ms.
    test::runChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=UpdateCrash.ChildInstalls")},
                   random.bounded(20, 1500),
                   {QStringLiteral("TARV_UPDATE_SOURCE=") + source, QStringLiteral("TARV_UPDATE_TARGET=") + installation});
    // Recovery runs before the folder is inspected. A true result counts the kills that fell in
    // the middle of putting files in place.
    interrupted += RecoverInterruptedUpdate(installation) ? 1 : 0;
    auto state = contentsOf(installation);
    completed += state == newState ? 1 : 0;
    // After recovery, the folder must hold exactly the old files or exactly the new ones.
    EXPECT_TRUE(state == oldState || state == newState) << "a mix of old and new files";
  }
  // How the kills fell: before the update began, in the middle of it, or after it.
  std::printf("%d kills: %d in the middle of putting files in place, %d after it\n", kills, interrupted, completed);
}

}  // namespace
}  // namespace tarv::update
