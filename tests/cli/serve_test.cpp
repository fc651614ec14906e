// The DICT server with the real dict client of Debian: definitions and matches in both directions, the
// strategies, a line far over the limit, 200 connections at once and a client that sends nothing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <thread>

#include "cli/Commands.h"
#include "dictionary/core/dict/DictServer.h"
#include "tests/core/lookup_fixture.h"

namespace tarv::test {
namespace {

// A client socket with a receive timeout, so that a test that waits in vain fails instead of hanging.
class RawClient {
 public:
  // Connects over TCP to the loopback address on the given port. The 20-second receive timeout
  // makes a recv that waits in vain return an error, so line() gives an empty result instead of
  // blocking forever. connected_ records only whether connect succeeded.
  explicit RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{20, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { ::close(fd_); }
  bool connected() const { return connected_; }
  // Succeeds only when one send call passes the whole buffer. MSG_NOSIGNAL makes writing to a
  // closed connection return an error instead of raising SIGPIPE.
  bool send(const QByteArray& data) {
    return ::send(fd_, data.constData(), static_cast<size_t>(data.size()), MSG_NOSIGNAL) == data.size();
  }
  // The next line from the server (without CRLF); empty when the connection ended.
  QByteArray line() {
    // Collects chunks until a newline arrives; a closed connection, an error or the timeout ends
    // the wait with an empty line.
    while (!buffer_.contains('\n')) {
      char chunk[4096];
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n <= 0) return {};
      buffer_.append(chunk, n);
    }
    // Takes only the first line and keeps the rest in buffer_, because one recv can bring several
    // server lines.
    const qsizetype end = buffer_.indexOf('\n');
    QByteArray result = buffer_.left(end);
    buffer_.remove(0, end + 1);
    if (result.endsWith('\r')) result.chop(1);
    return result;
  }
  // Whether the server closed the connection (reads until the end).
  bool closedByServer() {
    // Discards data until recv ends. An orderly close (0) or a reset counts as closed by the
    // server; a timeout or any other error does not.
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n == 0) return true;
      if (n < 0) return errno == ECONNRESET;
    }
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  QByteArray buffer_;
};

// Runs a DictServer on its own thread against a database created in SetUp. start() must run before
// dict() or port() is used, and TearDown stops it.
class ServeTest : public LookupTest {
 protected:
  std::unique_ptr<DictServer> server;
  std::thread runner;

  void SetUp() override {
    // The dictionary has two translations for "house" and four headwords beginning with "hous",
    // which the define and match cases below depend on.
    if (QStandardPaths::findExecutable(QStringLiteral("dict")).isEmpty()) GTEST_SKIP() << "dict is not installed";
    createDatabase({
        {"house", "dům", 1, "budova", "a", "m"},
        {"house", "domov", 2},
        {"home", "domov", 1},
        {"housing", "bydlení", 1},
        {"household", "domácnost", 1},
    });
  }

  void start(DictServerOptions options = {}) {
    // Port 0 lets the system choose a free port, which port() then reports.
    options.port = 0;
    server = std::make_unique<DictServer>(openDictDatabases({path}), options);
    // listen() runs before the thread starts, so the port is open and known before any client
    // connects.
    server->listen();
    runner = std::thread([this] { server->run(); });
  }

  void TearDown() override {
    // Tests that never called start(), or were skipped, have no server to stop.
    if (!server) return;
    // stop() then join() before reset(), so run() never touches a destroyed server.
    server->stop();
    runner.join();
    server.reset();
  }

  // Runs dict against the server; its standard output, and the exit code in code.
  QString dict(const QStringList& arguments, int* code = nullptr) {
    QProcess process;
    process.start(QStringLiteral("dict"),
                  QStringList{"-h", "127.0.0.1", "-p", QString::number(server->port())} + arguments);
    // The 30-second limit keeps a hanging client from stalling the test run.
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    if (code) *code = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
  }
};

TEST_F(ServeTest, TheDictClientDefinesAndMatchesInBothDirections) {
  start();
  struct Case {
    QStringList arguments;
    QStringList expected;  // every one occurs in the output
    QStringList absent;    // none occurs
  };
  // Each case lists texts the dict output must contain and texts it must not.
  const Case cases[] = {
      {{"-d", "en-cs", "house"}, {"1 definition found", "From Anglicko-český", "house", "dům |m |budova", "domov"}, {}},
      {{"-d", "cs-en", "dům"}, {"1 definition found", "dům", "house"}, {"domov"}},
      // Case and accents do not matter, as in the window.
      {{"-d", "cs-en", "DUM"}, {"dům", "house"}, {}},
      {{"-d", "*", "domov"}, {"cs-en", "house", "home"}, {}},
      {{"-m", "-s", "prefix", "-d", "en-cs", "hous"}, {"house", "household", "housing"}, {"home"}},
      {{"-m", "-s", "exact", "-d", "en-cs", "HOUSE"}, {"house"}, {"household"}},
      {{"-m", "-s", "substring", "-d", "en-cs", "ousi"}, {"housing"}, {"household"}},
      {{"-m", "-s", "re", "-d", "en-cs", "^hou.e$"}, {"house"}, {"household", "housing"}},
      // lev: the beginning of the word, shortened until headwords begin with it.
      {{"-m", "-s", "lev", "-d", "en-cs", "housx"}, {"house", "housing"}, {"home"}},
      {{"-m", "-s", "prefix", "-d", "cs-en", "dum"}, {"dům"}, {}},
      {{"-D"}, {"en-cs", "cs-en", "Anglicko-český (test.di7)"}, {}},
      {{"-S"}, {"exact", "prefix", "substring", "re", "lev"}, {}},
  };
  for (const Case& c : cases) {
    const QString output = dict(c.arguments);
    for (const QString& text : c.expected) {
      EXPECT_TRUE(output.contains(text)) << c.arguments.join(' ').toStdString() << " lacks " << text.toStdString()
                                         << ":\n" << output.toStdString();
    }
    for (const QString& text : c.absent) {
      EXPECT_FALSE(output.contains(text)) << c.arguments.join(' ').toStdString() << " has " << text.toStdString();
    }
  }
  int code = 0;
  // -C ... zzz finds nothing; dict must then exit with a nonzero code.
  dict({"-C", "-d", "en-cs", "zzz"}, &code);
  EXPECT_NE(code, 0) << "no definition is a failure for dict";
}

TEST_F(ServeTest, ProtocolErrorsAreAnsweredAndTheConnectionGoesOn) {
  start();
  RawClient client(server->port());
  ASSERT_TRUE(client.connected());
  EXPECT_TRUE(client.line().startsWith("220 "));
  struct Case {
    QByteArray request;
    QByteArray status;
  };
  // Each bad request gets its own status line, and the same connection is then used for the next
  // request and for QUIT.
  const Case cases[] = {
      {"MATCH nosuch prefix house", "550"},
      {"MATCH en-cs nosuch house", "551"},
      {"MATCH en-cs re \"(\"", "501"},
      {"DEFINE en-cs", "501"},
      {"FROBNICATE", "500"},
      {"AUTH user key", "502"},
      {"DEFINE en-cs nothing", "552"},
      {"STATUS", "210"},
      {"CLIENT test", "250"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(client.send(c.request + "\r\n"));
    EXPECT_TRUE(client.line().startsWith(c.status + ' ')) << c.request.toStdString();
  }
  // A text line that begins with "." is sent with a second one (a headword ".net" would end the body).
  ASSERT_TRUE(client.send("SHOW STRAT\r\n"));
  EXPECT_TRUE(client.line().startsWith("111 "));
  QByteArray line;
  int lines = 0;
  while ((line = client.line()) != "." && !line.isEmpty()) ++lines;
  EXPECT_EQ(lines, 5);
  EXPECT_TRUE(client.line().startsWith("250 "));
  ASSERT_TRUE(client.send("QUIT\r\n"));
  EXPECT_TRUE(client.line().startsWith("221 "));
  // After 221 the server closes the connection itself.
  EXPECT_TRUE(client.closedByServer());
}

TEST_F(ServeTest, ALineOfAHundredKilobytesIsRefusedAndOthersAreServed) {
  start();
  // Sent once with CRLF and once with no line end, so the limit must hold while the line is still
  // incomplete.
  for (const QByteArray& end : {QByteArray("\r\n"), QByteArray()}) {
    RawClient client(server->port());
    ASSERT_TRUE(client.connected());
    EXPECT_TRUE(client.line().startsWith("220 "));
    client.send("DEFINE en-cs " + QByteArray(100 * 1024, 'a') + end);
    EXPECT_TRUE(client.line().startsWith("500 ")) << "with an end of line: " << !end.isEmpty();
    // After the 500, the server drops that connection.
    EXPECT_TRUE(client.closedByServer());
  }
  // The server still answers a normal client after refusing the long lines.
  EXPECT_TRUE(dict({"-d", "en-cs", "house"}).contains(QStringLiteral("dům")));
}

TEST_F(ServeTest, TwoHundredConnectionsAtOnce) {
  DictServerOptions options;
  // The limit of 250 is above 200, so no client is refused.
  options.maxConnections = 250;
  start(options);
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < 200; ++i) {
    clients.push_back(std::make_unique<RawClient>(server->port()));
    ASSERT_TRUE(clients.back()->connected()) << i;
  }
  // Every one asks before any reads: the answers come from 200 threads at once.
  for (auto& client : clients) {
    ASSERT_TRUE(client->line().startsWith("220 "));
    ASSERT_TRUE(client->send("MATCH en-cs prefix hous\r\n"));
  }
  for (auto& client : clients) {
    // "hous" matches house, household and housing. Only the first match line is read.
    EXPECT_EQ(client->line(), QByteArray("152 3 matches found"));
    EXPECT_EQ(client->line(), QByteArray("en-cs \"house\""));
  }
  EXPECT_EQ(server->activeConnections(), 200);
  // Destroying the clients closes their sockets; the server's count must then fall back to 0.
  clients.clear();
  ASSERT_TRUE(waitFor([this] { return server->activeConnections() == 0; }, 10000));
}

TEST_F(ServeTest, ConnectionsOverTheLimitAreToldToComeBackLater) {
  DictServerOptions options;
  options.maxConnections = 100;
  start(options);
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < 100; ++i) {
    clients.push_back(std::make_unique<RawClient>(server->port()));
    // Reading each greeting ensures all 100 connections are counted before the extra client
    // arrives.
    ASSERT_TRUE(clients.back()->line().startsWith("220 ")) << i;
  }
  RawClient over(server->port());
  // The 101st connection gets 420 and is closed.
  EXPECT_TRUE(over.line().startsWith("420 "));
  EXPECT_TRUE(over.closedByServer());
  clients.clear();
  ASSERT_TRUE(waitFor([this] { return server->activeConnections() == 0; }, 10000));
  // Once the connections close, new clients are served again.
  EXPECT_TRUE(dict({"-d", "en-cs", "house"}).contains(QStringLiteral("dům")));
}

TEST_F(ServeTest, ASilentClientStallsNobodyAndIsClosedWhenIdle) {
  DictServerOptions options;
  options.idleSeconds = 2;
  start(options);
  RawClient silent(server->port());
  ASSERT_TRUE(silent.connected());
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(dict({"-d", "en-cs", "house"}).contains(QStringLiteral("dům")));
  // The dict query must finish well inside the idle time of 2 seconds, so it was never queued
  // behind the silent connection.
  EXPECT_LT(clock.elapsed(), 2000) << "the other client waited for the silent one";
  EXPECT_TRUE(silent.line().startsWith("220 "));
  // The silent client still gets its greeting, then 421 when it has been idle too long.
  EXPECT_TRUE(silent.line().startsWith("421 "));
  EXPECT_TRUE(silent.closedByServer());
  // At least 1.5 seconds passed, so the close came from idling and not at once.
  EXPECT_GE(clock.elapsed(), 1500);
}

TEST_F(ServeTest, TheCommandRefusesABadDatabaseOrAddress) {
  struct Case {
    QStringList arguments;
    QString message;
  };
  const Case cases[] = {
      {{"serve", dir.file(QStringLiteral("missing.di7"))}, QStringLiteral("Soubor databáze neexistuje")},
      {{"serve", "--address", "nowhere", path}, QStringLiteral("není adresa IPv4")},
      {{"serve", "--port", "70000", path}, QStringLiteral("--port")},
  };
  for (const Case& c : cases) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // Calls runTarvelo directly with string streams, so no process is started; port 70000 is above
    // the largest TCP port, 65535.
    EXPECT_NE(cli::runTarvelo(c.arguments, outStream, errStream), 0) << c.arguments.join(' ').toStdString();
    // QTextStream buffers its output; without this flush, err could still be empty.
    errStream.flush();
    EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
  }
}

}  // namespace
}  // namespace tarv::test
