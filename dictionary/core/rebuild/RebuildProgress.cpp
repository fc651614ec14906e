/*
 * Worker reports store each step's counts and answer the stop flag, reset clears everything
 * between runs, and the estimate scales the elapsed seconds by rows left over rows done.
 */
#include "dictionary/core/rebuild/RebuildProgress.h"

#include <cmath>

#include "common/TextRoutines.h"

namespace tarv::rebuild {

bool RebuildProgress::report(LoadStep step, qint64 done, qint64 total) {
  const int number = static_cast<int>(step);
  // exchange returns the previous step, so the clock restarts only on the first report of a new
  // step.
  if (step_.exchange(number) != number) stepStartMs_ = QDateTime::currentMSecsSinceEpoch();
  maximum_ = total;
  rows_ = done;
  return !stop_;
}

void RebuildProgress::reset() {
  rows_ = 0;
  maximum_ = 0;
  step_ = -1;
  stepStartMs_ = QDateTime::currentMSecsSinceEpoch();
  stop_ = false;
}

qint64 RebuildProgress::elapsedSeconds() const {
  return (QDateTime::currentMSecsSinceEpoch() - stepStartMs_) / 1000;
}

QString remainingTimeText(qint64 rows, qint64 maximum, qint64 elapsedSeconds) {
  if (rows <= 0 || maximum < rows) return QString();
  // For example, 250 of 1000 rows after 60 s gives 750 / 250 × 60 = 180 s left.
  const double left = static_cast<double>(maximum - rows) / static_cast<double>(rows) * static_cast<double>(elapsedSeconds);
  return QStringLiteral("Zbývající čas: ") + FormatDuration(static_cast<qint64>(std::llround(left)));
}

}  // namespace tarv::rebuild
