/*
 * Collects consecutive headwords that are equal without regard to case, then sorts each finished
 * group by the searched language's collation (stable, so equal texts keep their arrival order) and
 * passes its members on one at a time.
 */
#include "dictionary/core/lookup/HeadwordGroups.h"

#include <algorithm>

#include "common/LocaleCompare.h"

namespace tarv {

HeadwordGroups::HeadwordGroups(int lcid, std::function<void(FoundHeadword&&)> pass, std::function<bool()> stopped)
    : lcid_(lcid), pass_(std::move(pass)), stopped_(std::move(stopped)) {}

void HeadwordGroups::QueueHeadword(FoundHeadword&& headword) {
  if (!group_.empty() && headword.text.compare(group_.front().text, Qt::CaseInsensitive) != 0) {
    if (group_.size() > 1) {
      std::stable_sort(group_.begin(), group_.end(), [this](const FoundHeadword& a, const FoundHeadword& b) {
        return CompareLocale(lcid_, a.text, b.text) < 0;
      });
    }
    for (FoundHeadword& member : group_) {
      // Once stopped, the rest of the group is dropped rather than passed.
      if (stopped_()) {
        group_.clear();
        return;
      }
      // Members whose ID is 0 or below are never passed on.
      if (member.termId > 0) pass_(std::move(member));
    }
    group_.clear();
  }
  // The flush marker only closes the group; it never joins it.
  if (headword.termId == 0 && headword.text.isEmpty()) return;
  group_.push_back(std::move(headword));
}

}  // namespace tarv
