#pragma once
// The group buffer of the term search: consecutive headwords that differ only in letter case ("Bank",
// "bank") are passed on together, in the order of the searched language. A group may be of any size.
#include <QString>
#include <functional>
#include <vector>

#include "dictionary/core/lookup/HandOver.h"

namespace tarv {

class HeadwordGroups {
 public:
  // lcid: the Windows locale of the searched language. stopped is asked before each headword passed on.
  HeadwordGroups(int lcid, std::function<void(FoundHeadword&&)> pass, std::function<bool()> stopped);

  // Adds a headword; a text that differs from the group's without regard to case first passes the
  // group on. An empty text with ID 0 only passes the group on.
  void QueueHeadword(FoundHeadword&& headword);
  void flush() { QueueHeadword(FoundHeadword{}); }

 private:
  int lcid_;
  std::function<void(FoundHeadword&&)> pass_;
  std::function<bool()> stopped_;
  std::vector<FoundHeadword> group_;
};

}  // namespace tarv
