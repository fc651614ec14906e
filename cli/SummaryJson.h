#pragma once
// The load's results as JSON and its progress on the console, shared by build, load and rebuild.
#include <QJsonObject>

#include "cli/ProgressPrinter.h"
#include "dictionary/core/rebuild/FlatSourceLoader.h"

namespace tarv::cli {

QJsonObject loadSummaryJson(const rebuild::LoadSummary& summary);
rebuild::LoadCallbacks loadCallbacksFor(ProgressPrinter& printer);

}  // namespace tarv::cli
