#pragma once
// Resets a cached statement when its use ends, also by an exception: an active statement would keep a
// stop request (sqlite3_interrupt) alive for the next search on the connection, and its read
// transaction would pin the file's old state.
#include "dictionary/core/Sqlite.h"

namespace tarv {

class ResetAfterUse {
 public:
  explicit ResetAfterUse(db::Statement& statement) : statement_(statement) {}
  ~ResetAfterUse() {
    try {
      statement_.reset();
    } catch (...) {
    }
  }
  ResetAfterUse(const ResetAfterUse&) = delete;
  ResetAfterUse& operator=(const ResetAfterUse&) = delete;

 private:
  db::Statement& statement_;
};

}  // namespace tarv
