#pragma once
// Runs one tarvelo command in-process and keeps its exit code and both outputs.
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include "cli/Commands.h"

namespace tarv::cli {

struct CommandRun {
  int code = -1;
  QString out;
  QString err;
  QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

inline CommandRun tarvelo(const QStringList& arguments) {
  CommandRun run;
  QTextStream out(&run.out);
  QTextStream err(&run.err);
  run.code = runTarvelo(arguments, out, err);
  return run;
}

}  // namespace tarv::cli
