/*
 * Keeps one control panel per user through a local socket. handOverToRunning first connects as a
 * client and sends the raise line. When no one answers, it removes any stale socket file and
 * listens, turning each later start's message into raiseRequested. The server is a child of this
 * object.
 */
#include "control/core/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

#include "common/Error.h"

namespace tarv {
namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");
constexpr int kAnswerMilliseconds = 2000;

}  // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty()) return QDir(runtime).filePath(QStringLiteral("tarvctl7.socket"));
  // Without a runtime folder, the user id in the name keeps users who share the temporary folder
  // apart.
  return QDir::temp().filePath(QStringLiteral("tarvctl7-%1.socket").arg(getuid()));
}

bool SingleInstance::handOverToRunning() {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (socket.waitForConnected(kAnswerMilliseconds)) {
    socket.write(kRaise);
    socket.waitForBytesWritten(kAnswerMilliseconds);
    socket.disconnectFromServer();
    return true;
  }
  // Nobody answers: a socket file of a panel that ended without closing it, or none at all.
  QLocalServer::removeServer(socketPath_);
  server_ = new QLocalServer(this);
  // UserAccessOption limits the socket to the current user, so another user's start cannot reach
  // this panel.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socketPath_)) {
    throw Error(QStringLiteral("Ovládací panel nemůže otevřít soubor „%1“: %2").arg(socketPath_, server_->errorString()));
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      connect(client, &QLocalSocket::readyRead, this, [this, client] {
        // The newline is trimmed before matching, so "raise" is accepted with or without a line
        // end.
        if (client->readAll().contains(kRaise.trimmed())) emit raiseRequested();
      });
      // Each client connection deletes itself once it disconnects.
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    }
  });
  return false;
}

}  // namespace tarv
