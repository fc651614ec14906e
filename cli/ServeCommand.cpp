/*
 * Serves the databases named as positional arguments (one to 64) over DICT and blocks in run()
 * until SIGINT or SIGTERM stops the server. The signal handler reaches the server through a
 * namespace-level pointer that is set only while run() is active. The default handlers are
 * restored once run() returns.
 */
#include "cli/ServeCommand.h"

#include <csignal>

#include "cli/Commands.h"
#include "dictionary/core/dict/DictServer.h"

namespace tarv::cli {

namespace {

DictServer* runningServer = nullptr;

void stopOnSignal(int) {
  if (runningServer) runningServer->stop();
}

}  // namespace

CommandSyntax serveSyntax() {
  return {{"--port", "--address", "--max-connections", "--timeout"}, {}, 1, 64};
}

int commandServe(const Arguments& arguments, Console& console) {
  DictServerOptions options;
  // The port defaults to 2628 and may be 0; the message below shows server.port() after listen()
  // rather than the option's value.
  options.port = arguments.number(QStringLiteral("--port"), 2628, 0, 65535);
  options.address = arguments.value(QStringLiteral("--address"), options.address);
  options.maxConnections = arguments.number(QStringLiteral("--max-connections"), options.maxConnections, 1, 10000);
  options.idleSeconds = arguments.number(QStringLiteral("--timeout"), options.idleSeconds, 1, 86400);
  DictServer server(openDictDatabases(arguments.positional), options);
  server.listen();
  console.message(QStringLiteral("Server DICT naslouchá na %1, port %2 (Ctrl+C ukončí).").arg(options.address).arg(server.port()));
  // The pointer is set before the handlers are installed, so a signal arriving during run() always
  // finds the server.
  runningServer = &server;
  std::signal(SIGINT, stopOnSignal);
  std::signal(SIGTERM, stopOnSignal);
  server.run();
  runningServer = nullptr;
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  return kSuccess;
}

}  // namespace tarv::cli
