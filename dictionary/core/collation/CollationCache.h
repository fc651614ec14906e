#pragma once
// The search collations in binary form between runs. Building a tailored collator from its rules
// parses them against the root collation, tens of milliseconds at every start for Czech; opening the
// binary image of the same collator (ucol_openBinary) takes a fraction of a millisecond.
//
// One file per rule set and ICU version in the user's cache folder ("collation-<ICU>-<hash>.bin"),
// made the first time a process needs that collation (so only for the languages of an open database)
// and replaced in one rename. Nothing in it is trusted blindly: a file whose checksum, ICU version,
// rules, collator version or probe sort key does not match what this process expects is ignored and
// written again from the rules. Failing to read or write the cache only costs the time it saves.
#include <unicode/ucol.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace tarv {

struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

// A collator opened from a binary image, which must live as long as the collator and its clones.
struct CachedCollator {
  CollatorPtr collator;
  QByteArray image;  // empty when the collator was built from the rules
};

// The collator of rules, from the cache when it holds a sound image; otherwise build() makes it (and
// throws when it cannot) and its image is stored for the next start.
CachedCollator openCachedCollator(const QString& rules, const std::function<CollatorPtr()>& build);

// The folder of the cache files; the file a rule set is kept in.
QString collationCacheFolder();
QString collationCacheFile(const QString& rules);

}  // namespace tarv
