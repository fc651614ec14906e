/*
 * Writes log lines and per-stage percentages to standard error, tracking whether an in-place
 * terminal line is still open so that any other output ends it first.
 */
#include "cli/ProgressPrinter.h"

#include <algorithm>

namespace tarv::cli {

void ProgressPrinter::endLine() {
  if (!lineOpen_) return;
  console_.err << '\n';
  console_.err.flush();
  lineOpen_ = false;
}

void ProgressPrinter::log(const QString& line) {
  if (line.isEmpty()) return;
  endLine();
  lastLog_ = line;
  console_.message(line);
}

void ProgressPrinter::progress(const QString& stage, qint64 done, qint64 total) {
  // done*100/total clamped to 0..100, e.g. 3 of 8 gives 37; a total of zero or less counts as 100.
  const int percent = total > 0 ? static_cast<int>(std::clamp<qint64>(done * 100 / total, 0, 100)) : 100;
  const bool newStage = stage != stage_;
  // Only a new stage or a changed percent is written.
  if (!newStage && percent == percent_) return;
  if (newStage) endLine();
  stage_ = stage;
  percent_ = percent;
  if (console_.errIsTerminal) {
    console_.err << '\r' << stage << QStringLiteral(": ") << percent << QStringLiteral(" %");
    console_.err.flush();
    lineOpen_ = true;
  } else if (newStage && !lastLog_.startsWith(stage)) {
    // A step the log has just announced needs no second line.
    console_.message(stage + QStringLiteral("..."));
  }
}

}  // namespace tarv::cli
