// tarvelo, the command-line front end of the dictionary engine.
#include <unistd.h>

#include <QCoreApplication>
#include <QTextStream>

#include "cli/Commands.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  return tarv::cli::runTarvelo(application.arguments().mid(1), out, err, isatty(STDERR_FILENO) == 1);
}
