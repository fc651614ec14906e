#pragma once
// A DICT protocol server (RFC 2229) over the served databases.
//
// One thread accepts; each connection gets a thread of its own with its own read-only database
// connections, so a slow search or a slow or silent client holds only its own thread. Limits: at most
// maxConnections at once (a connection beyond that is told "420" and closed), request lines of at most
// lineLimit bytes (a longer one is refused with "500" and the connection closed, before it is stored
// whole), and a connection that sends nothing or reads nothing for idleSeconds is closed. The server
// listens on 127.0.0.1 unless told another address.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <vector>

#include "dictionary/core/dict/DictDatabases.h"

namespace tarv {

struct DictServerOptions {
  QString address = QStringLiteral("127.0.0.1");
  int port = 2628;  // 0: any free port (see DictServer::port)
  int maxConnections = 100;
  int idleSeconds = 120;
  int lineLimit = 1024;  // bytes with the CRLF, as RFC 2229 allows
};

class DictServer {
 public:
  DictServer(std::vector<DictDatabase> databases, DictServerOptions options);
  ~DictServer();  // stops and waits for every connection's thread
  DictServer(const DictServer&) = delete;
  DictServer& operator=(const DictServer&) = delete;

  // Binds and listens; Error (Czech) when the address is taken or invalid.
  void listen();
  int port() const { return port_; }
  // Accepts connections until stop().
  void run();
  // From any thread, also from a signal handler: run() returns and connections close.
  void stop();
  int activeConnections() const { return active_.load(); }

 private:
  void serve(int socket, const QByteArray& msgId);
  // The requests and answers of one connection, until it ends; its session and database connections
  // are gone when this returns.
  void converse(int socket, const QByteArray& msgId);
  void connectionEnded(int socket);

  std::vector<DictDatabase> databases_;
  DictServerOptions options_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> active_{0};
  std::atomic<quint64> served_{0};
  std::mutex mutex_;
  std::condition_variable ended_;
  std::set<int> sockets_;
};

}  // namespace tarv
