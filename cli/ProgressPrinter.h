#pragma once
// Progress of the long commands on standard error: in a terminal one line per stage that counts up in
// place; elsewhere (a log, a pipe) one line when a stage starts, so logs stay short.
#include <QString>

#include "cli/Console.h"

namespace tarv::cli {

class ProgressPrinter {
 public:
  explicit ProgressPrinter(Console& console) : console_(console) {}
  ~ProgressPrinter() { endLine(); }

  void log(const QString& line);
  void progress(const QString& stage, qint64 done, qint64 total);

 private:
  void endLine();

  Console& console_;
  QString stage_;
  QString lastLog_;
  int percent_ = -1;
  bool lineOpen_ = false;
};

}  // namespace tarv::cli
