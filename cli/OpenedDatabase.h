#pragma once
// A dictionary database opened for one command through the engine, exactly as the dictionary program
// opens it, with the engine's messages going to the console.
#include "cli/Console.h"
#include "dictionary/core/Dictionary.h"

namespace tarv::cli {

// An error whose message the console already printed.
class ReportedError : public Error {
 public:
  using Error::Error;
};

class OpenedDatabase {
 public:
  // Error when the file is missing or no file; ReportedError when the engine refused to open it.
  // A reading command passes readOnly: the file is then opened read-only and nothing is written.
  OpenedDatabase(const QString& path, Console& console, bool readOnly = false);
  TDictionary& engine() { return engine_; }

 private:
  ConsoleWindow window_;
  TDictionary engine_;
};

}  // namespace tarv::cli
