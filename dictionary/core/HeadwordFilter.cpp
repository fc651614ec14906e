#include "dictionary/core/HeadwordFilter.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "dictionary/core/Schema.h"
#include "dictionary/core/Sqlite.h"

namespace tarv {

namespace {

// About 16 bits a text with two probes: roughly one text in a hundred that is not there is still
// looked up. The bound keeps the memory at 32 MiB a table for the largest files.
constexpr quint64 kBitsPerText = 16;
constexpr quint64 kMinBits = quint64(1) << 16;
constexpr quint64 kMaxBits = quint64(1) << 28;

quint64 hashOf(QByteArrayView utf8) {
  return std::hash<std::string_view>{}(std::string_view(utf8.data(), size_t(utf8.size())));
}

// The second probe comes from the same hash, mixed so that it does not follow the first one.
quint64 secondProbe(quint64 hash) { return (hash ^ (hash >> 29)) * 0xBF58476D1CE4E5B9ULL; }

}  // namespace

qint64 HeadwordFilter::headwordsIn(db::Connection& connection, int table) {
  // IDs are never reused, so the highest one bounds the count; counting would read the whole index.
  const QByteArray sql = QByteArrayLiteral("SELECT coalesce(max(ID), 0) FROM ") + schema::termTable(table);
  db::Statement highest = connection.prepare(sql.constData());
  return highest.step() ? highest.integer(0) : 0;
}

void HeadwordFilter::build(db::Connection& connection, int table, qint64 texts) {
  const quint64 bits = std::clamp(std::bit_ceil(quint64(std::max<qint64>(texts, 0)) * kBitsPerText), kMinBits, kMaxBits);
  bits_.assign(bits / 64, 0);
  mask_ = bits - 1;

  const QByteArray all = QByteArrayLiteral("SELECT Term FROM ") + schema::termTable(table);
  db::Statement rows = connection.prepare(all.constData());
  while (rows.step()) add(rows.textBytes(0));
}

void HeadwordFilter::clear() {
  bits_.clear();
  bits_.shrink_to_fit();
  mask_ = 0;
}

bool HeadwordFilter::mayHold(QByteArrayView utf8) const {
  if (bits_.empty()) return true;
  const quint64 hash = hashOf(utf8);
  const quint64 first = hash & mask_;
  const quint64 second = secondProbe(hash) & mask_;
  return (bits_[first / 64] >> (first % 64) & 1) && (bits_[second / 64] >> (second % 64) & 1);
}

void HeadwordFilter::add(QByteArrayView utf8) {
  if (bits_.empty()) return;
  const quint64 hash = hashOf(utf8);
  const quint64 first = hash & mask_;
  const quint64 second = secondProbe(hash) & mask_;
  bits_[first / 64] |= quint64(1) << (first % 64);
  bits_[second / 64] |= quint64(1) << (second % 64);
}

}  // namespace tarv
