#pragma once

#include <QApplication>

namespace tarv {

// The hourglass for as long as the object lives, also when an exception leaves the scope, so a failing
// command never leaves the user with a wait cursor.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace tarv
