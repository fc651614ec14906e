/*
 * Turns SIGTERM into a call on the main thread through a self-pipe. The first call creates a
 * socket pair, a notifier on its read end and a signal handler that writes one byte to the write
 * end. The notifier drains the byte and runs the shared stored handler.
 */
#include "common/TerminationSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarv {
namespace {

int signalPipe[2] = {-1, -1};
std::function<void()>* currentHandler = nullptr;

extern "C" void writeSignalByte(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void onTerminationSignal(std::function<void()> handler) {
  if (!currentHandler) {
    // If the socket pair cannot be made, nothing is installed and this handler is dropped; a later
    // call tries again.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    currentHandler = new std::function<void()>;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
      char byte = 0;
      [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
      if (*currentHandler) (*currentHandler)();
    });
    struct sigaction action = {};
    action.sa_handler = writeSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
  }
  *currentHandler = std::move(handler);
}

}  // namespace tarv
