/*
 * Runs the DICT listener. listen() binds the socket and opens a wake pipe. run() polls the
 * listening socket and the pipe's read end, and hands each accepted socket to a detached thread
 * that talks through a DictSession until the client leaves, times out or the server stops. stop()
 * only sets a flag and writes to the pipe; run() then shuts down every open socket so that blocked
 * reads and writes return. active_ and sockets_ under mutex_ track live connections, and the
 * destructor waits on ended_ until none remain before closing the listener and pipe.
 */
#include "dictionary/core/dict/DictServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "common/Error.h"
#include "dictionary/core/dict/DictSession.h"

namespace tarv {

namespace {

// Sends everything; false when the peer is gone or did not read within the socket's send timeout.
bool sendAll(int socket, const QByteArray& data) {
  qsizetype sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE; a
    // partial send advances sent and loops for the rest.
    const ssize_t n = ::send(socket, data.constData() + sent, static_cast<size_t>(data.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}

void setTimeouts(int socket, int seconds) {
  // Once SO_RCVTIMEO is set, recv fails with EAGAIN or EWOULDBLOCK after this many silent seconds,
  // which converse() answers with 421.
  timeval timeout{seconds, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

}  // namespace

DictServer::DictServer(std::vector<DictDatabase> databases, DictServerOptions options)
    : databases_(std::move(databases)), options_(std::move(options)) {}

DictServer::~DictServer() {
  stop();
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [this] { return active_.load() == 0; });
  lock.unlock();
  if (listener_ >= 0) ::close(listener_);
  for (int fd : wake_) {
    if (fd >= 0) ::close(fd);
  }
}

void DictServer::listen() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(options_.port));
  if (inet_pton(AF_INET, options_.address.toLatin1().constData(), &address.sin_addr) != 1) {
    throw Error(QStringLiteral("Adresa „%1“ není adresa IPv4.").arg(options_.address));
  }
  // The pipe is non-blocking, so a write from stop() never blocks on a full pipe; one byte already
  // waiting is enough to wake run().
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) throw Error(QStringLiteral("Server nelze spustit: %1").arg(strerror(errno)));
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 256) != 0) {
    throw Error(QStringLiteral("Na adrese %1 a portu %2 nelze naslouchat: %3")
                    .arg(options_.address)
                    .arg(options_.port)
                    .arg(QString::fromLocal8Bit(strerror(errno))));
  }
  // The bound address is read back so that port() reports the real port when the options asked for
  // 0.
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
}

void DictServer::stop() {
  stopping_ = true;
  if (wake_[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(wake_[1], &byte, 1);  // async-signal-safe
  }
}

void DictServer::run() {
  pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  while (!stopping_.load()) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Any event on the wake pipe ends the loop, even while a connection is waiting.
    if (fds[1].revents) break;
    if (!(fds[0].revents & POLLIN)) continue;
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    // Only this thread increments active_, so the count checked here cannot grow before the
    // increment below; MSG_DONTWAIT keeps a client that does not read from holding up accepting.
    if (active_.load() >= options_.maxConnections) {
      ::send(socket, "420 Server temporarily unavailable\r\n", 36, MSG_NOSIGNAL | MSG_DONTWAIT);
      ::close(socket);
      continue;
    }
    {
      // The connection is counted before its thread starts, so the destructor waits for it even if
      // the thread has not run yet; it is registered so that run() can shut it down on stop.
      std::lock_guard lock(mutex_);
      ++active_;
      sockets_.insert(socket);
    }
    const QByteArray msgId = QByteArray::number(static_cast<qint64>(getpid())) + '.' +
                             QByteArray::number(++served_) + "@127.0.0.1";
    std::thread([this, socket, msgId] { serve(socket, msgId); }).detach();
  }
  // Connections waiting in a read or write end now.
  std::lock_guard lock(mutex_);
  for (int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
}

void DictServer::serve(int socket, const QByteArray& msgId) {
  setTimeouts(socket, options_.idleSeconds);
  converse(socket, msgId);
  // Last: once the count drops, the server may be destroyed, so nothing of it is touched after this.
  connectionEnded(socket);
}

void DictServer::converse(int socket, const QByteArray& msgId) {
  DictSession session(databases_);
  QByteArray pending;
  // If the banner cannot be sent, closing starts true and the loop never runs.
  bool closing = !sendAll(socket, DictSession::banner(msgId));
  char chunk[4096];
  while (!closing && !stopping_.load()) {
    const qsizetype end = pending.indexOf('\n');
    if (end < 0) {
      // No newline yet and already lineLimit bytes buffered means the line cannot fit, so it is
      // refused without reading more.
      if (pending.size() >= options_.lineLimit) {
        sendAll(socket, "500 Syntax error, command not recognized (line too long)\r\n");
        return;
      }
      const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EINTR) continue;
      // EAGAIN here means the receive timeout set in serve() ran out.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        sendAll(socket, "421 Idle timeout, closing connection\r\n");
        return;
      }
      if (n <= 0) return;
      pending.append(chunk, n);
      continue;
    }
    QByteArray line = pending.left(end);
    pending.remove(0, end + 1);
    if (line.endsWith('\r')) line.chop(1);
    // The limit counts the CRLF: with lineLimit 1024 a line of 1022 bytes passes and one of 1023
    // is refused.
    if (line.size() + 2 > options_.lineLimit) {
      sendAll(socket, "500 Syntax error, command not recognized (line too long)\r\n");
      return;
    }
    QByteArray answer;
    try {
      answer = session.answer(line, closing);
    } catch (const std::exception& e) {
      // A database that cannot be read fails this command only; the reason stays on one line.
      answer = "420 Server temporarily unavailable: " + QByteArray(e.what()).replace('\r', ' ').replace('\n', ' ') + "\r\n";
    }
    // After QUIT, closing is true, so the loop ends once the 221 reply is sent.
    if (!sendAll(socket, answer)) return;
  }
}

void DictServer::connectionEnded(int socket) {
  std::lock_guard lock(mutex_);
  // Erasing and closing under the same lock that run()'s shutdown loop holds keeps that loop from
  // reaching a descriptor number that was closed and then reused.
  sockets_.erase(socket);
  ::close(socket);
  --active_;
  ended_.notify_all();
}

}  // namespace tarv
