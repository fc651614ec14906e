#pragma once
// SIGTERM (an update closing the dictionary, the session ending, `kill`) ends the program the way its
// close button does, so it saves what a normal close saves. The signal handler only writes one byte into
// a pipe; the event loop reads it and calls the handler on the main thread, where closing windows is safe.
#include <functional>

namespace tarv {

// Installs the handler once per process; a later call replaces what it runs. Needs a running
// QCoreApplication event loop to deliver.
void onTerminationSignal(std::function<void()> handler);

}  // namespace tarv
