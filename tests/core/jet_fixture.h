#pragma once
// Writes the smallest Jet 4 (".mdb") file that mdbtools reads: one user table of text and long
// integer columns, with its rows. No Jet file of a dictionary can be shipped with the tests, so the
// rebuild's ".mdb" path is tested on files written here, after mdbtools' own tools have read them.
//
// The file, in pages of 4096 bytes:
//   0      the database definition page; its bytes 0x18..0x97 are masked with the RC4 keystream of
//          the fixed key 0x6b39dac7, as every Jet 4 file is, and unmask to "no page encryption";
//   1      a data page that owns no table and holds the page usage maps of both tables;
//   2      the definition of MSysObjects, the catalog, which readers look for on page 2;
//   3      the catalog's one row: the user table, its definition on page 4;
//   4      the user table's definition;
//   5...   the user table's rows, as many data pages as they need.
// Text is stored as uncompressed UCS-2 (little endian), which Jet 4 allows for any text; no indexes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <QFile>

#include "tests/support/TestEnvironment.h"

namespace tarv::test {

namespace jet {

constexpr int kPageSize = 4096;
constexpr int kMapBytes = 64;  // the page bitmap of a usage map: pages 0..511
constexpr int kMaxTextChars = 255;

enum ColumnType : uint8_t { Int = 0x03, LongInt = 0x04, Text = 0x0A, LongBinary = 0x0B };

struct Column {
  QString name;
  ColumnType type;
  bool fixed() const { return type == Int || type == LongInt; }
  int size() const { return type == Int ? 2 : type == LongInt ? 4 : type == Text ? 2 * kMaxTextChars : 0; }
};

class Page {
 public:
  explicit Page(uint8_t type) : bytes_(kPageSize, '\0') {
    bytes_[0] = char(type);
    bytes_[1] = 0x01;
  }
  void put8(int at, uint8_t value) { bytes_[at] = char(value); }
  void put16(int at, uint16_t value) {
    put8(at, value & 0xff);
    put8(at + 1, value >> 8);
  }
  void put32(int at, uint32_t value) {
    put16(at, value & 0xffff);
    put16(at + 2, value >> 16);
  }
  void put(int at, const QByteArray& data) { bytes_.replace(at, data.size(), data); }
  const QByteArray& bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

inline void append16(QByteArray& out, uint16_t value) {
  out.append(char(value & 0xff));
  out.append(char(value >> 8));
}

inline void append32(QByteArray& out, uint32_t value) {
  append16(out, value & 0xffff);
  append16(out, value >> 16);
}

inline QByteArray ucs2(const QString& text) {
  QByteArray out;
  for (const QChar c : text) append16(out, c.unicode());
  return out;
}

// The RC4 keystream (the cipher XORs it over the data); Jet masks its header with the one of 0x6b39dac7.
inline QByteArray rc4Keystream(uint32_t key32, int length) {
  const uint8_t key[4] = {uint8_t(key32), uint8_t(key32 >> 8), uint8_t(key32 >> 16), uint8_t(key32 >> 24)};
  std::array<uint8_t, 256> state;
  for (int i = 0; i < 256; ++i) state[i] = uint8_t(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + state[i] + key[i % 4]) & 0xff;
    std::swap(state[i], state[j]);
  }
  QByteArray stream;
  for (int n = 0, i = 0, j = 0; n < length; ++n) {
    i = (i + 1) & 0xff;
    j = (j + state[i]) & 0xff;
    std::swap(state[i], state[j]);
    stream.append(char(state[(state[i] + state[j]) & 0xff]));
  }
  return stream;
}

inline Page definitionPage() {
  Page page(0x00);
  page.put(0x00, QByteArray("\x00\x01\x00\x00", 4));
  page.put(0x04, QByteArray("Standard Jet DB\0", 16));
  page.put32(0x14, 1);  // Jet 4
  // Plain header values: code page 1252 at 0x3c, no page encryption key at 0x3e (0), no password,
  // sort order "General" at 0x6e; then masked.
  QByteArray header(128, '\0');
  header[0x3c - 0x18] = char(0xe4);
  header[0x3d - 0x18] = char(0x04);
  header[0x6e - 0x18] = char(0x09);
  header[0x6f - 0x18] = char(0x04);
  const QByteArray mask = rc4Keystream(0x6b39dac7, header.size());
  for (int i = 0; i < header.size(); ++i) header[i] = char(header[i] ^ mask[i]);
  page.put(0x18, header);
  return page;
}

// One row as Jet 4 lays it out: the column count, the fixed columns, the variable ones, then from the
// end backwards the null mask, the number of variable columns, their offsets and the end of their data.
inline QByteArray encodeRow(const std::vector<Column>& columns, const std::vector<QVariant>& values) {
  QByteArray fixedPart;
  QByteArray variablePart;
  std::vector<uint16_t> offsets;
  QByteArray nullMask((columns.size() + 7) / 8, '\0');
  const int fixedStart = 2;
  int fixedSize = 0;
  for (const Column& column : columns) fixedSize += column.fixed() ? column.size() : 0;
  fixedPart.fill('\0', fixedSize);
  int fixedOffset = 0;
  for (size_t c = 0; c < columns.size(); ++c) {
    const Column& column = columns[c];
    const QVariant value = c < values.size() ? values[c] : QVariant();
    const bool present = value.isValid() && !value.isNull();
    if (present) nullMask[int(c / 8)] = char(nullMask[int(c / 8)] | (1 << (c % 8)));
    if (column.fixed()) {
      QByteArray number;
      if (present) column.type == Int ? append16(number, uint16_t(value.toInt())) : append32(number, uint32_t(value.toInt()));
      fixedPart.replace(fixedOffset, number.size(), number);
      fixedOffset += column.size();
      continue;
    }
    offsets.push_back(uint16_t(fixedStart + fixedSize + variablePart.size()));
    if (!present) continue;
    const QString text = value.toString();
    if (text.size() > kMaxTextChars || text.startsWith(QChar(0xfeff))) throw std::invalid_argument("text unfit for Jet");
    variablePart += ucs2(text);
  }
  QByteArray row;
  append16(row, uint16_t(columns.size()));
  row += fixedPart;
  row += variablePart;
  append16(row, uint16_t(row.size()));  // end of the variable data
  for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) append16(row, *it);
  append16(row, uint16_t(offsets.size()));
  row += nullMask;
  return row;
}

// A data page of the table whose definition is on tablePage, rows stored from the page's end down.
class DataPage {
 public:
  explicit DataPage(uint32_t tablePage) : page_(0x01) { page_.put32(4, tablePage); }
  bool add(const QByteArray& row) {
    const int headerEnd = 14 + 2 * int(starts_.size() + 1);
    const int start = (starts_.empty() ? kPageSize : starts_.back()) - row.size();
    if (start < headerEnd) return false;
    page_.put(start, row);
    starts_.push_back(start);
    page_.put16(14 + 2 * int(starts_.size() - 1), uint16_t(start));
    page_.put16(12, uint16_t(starts_.size()));
    page_.put16(2, uint16_t(start - headerEnd));
    return true;
  }
  int rows() const { return int(starts_.size()); }
  const QByteArray& bytes() const { return page_.bytes(); }

 private:
  Page page_;
  std::vector<int> starts_;
};

// A usage map stored in a row: type 0, the first page it covers (0), one bit per page.
inline QByteArray usageMap(int firstPage, int pageCount) {
  QByteArray map(5 + kMapBytes, '\0');
  for (int p = firstPage; p < firstPage + pageCount; ++p) {
    if (p >= kMapBytes * 8) throw std::invalid_argument("too many pages for the fixture's usage map");
    map[5 + p / 8] = char(map[5 + p / 8] | (1 << (p % 8)));
  }
  return map;
}

// A table definition; usedMap and freeMap are row pointers (page << 8 | row) to its usage maps.
inline Page tableDefinition(const std::vector<Column>& columns, uint32_t rowCount, bool system, uint32_t usedMap,
                            uint32_t freeMap) {
  Page page(0x02);
  int variableCount = 0;
  for (const Column& column : columns) variableCount += column.fixed() ? 0 : 1;
  page.put32(16, rowCount);
  page.put8(40, system ? 0x53 : 0x4e);
  page.put16(41, uint16_t(columns.size()));  // the most columns a row has
  page.put16(43, uint16_t(variableCount));
  page.put16(45, uint16_t(columns.size()));
  page.put32(47, 0);  // indexes
  page.put32(51, 0);
  page.put32(55, usedMap);
  page.put32(59, freeMap);
  int at = 63;
  int fixedOffset = 0;
  int variableNumber = 0;
  for (size_t c = 0; c < columns.size(); ++c) {
    const Column& column = columns[c];
    page.put8(at, column.type);
    page.put16(at + 5, uint16_t(c));
    page.put16(at + 7, uint16_t(column.fixed() ? 0 : variableNumber++));
    page.put16(at + 9, uint16_t(c));
    if (column.type == Text) page.put16(at + 11, 0x0409);  // sort order "General"
    page.put8(at + 15, column.fixed() ? 0x03 : 0x02);      // fixed length; may be null
    page.put16(at + 21, uint16_t(column.fixed() ? fixedOffset : 0));
    page.put16(at + 23, uint16_t(column.size()));
    fixedOffset += column.fixed() ? column.size() : 0;
    at += 25;
  }
  for (const Column& column : columns) {
    const QByteArray name = ucs2(column.name);
    page.put16(at, uint16_t(name.size()));
    page.put(at + 2, name);
    at += 2 + name.size();
  }
  page.put16(at, 0xffff);  // no per-column usage maps
  at += 2;
  page.put32(8, uint32_t(at));
  page.put16(2, uint16_t(kPageSize - at - 8));
  return page;
}

}  // namespace jet

// The columns of a word-pair table as a Jet source holds them: seven texts and a long integer.
inline std::vector<jet::Column> jetWordPairColumns() {
  std::vector<jet::Column> columns;
  for (const char* name : {"Word1", "Word2", "Comment", "Article1", "Article2", "Key1", "Key2"}) {
    columns.push_back({QString::fromLatin1(name), jet::Text});
  }
  columns.push_back({QStringLiteral("Profession"), jet::LongInt});
  return columns;
}

// Writes a Jet 4 file at path with one user table; rows follow the column order, a null QVariant is
// stored as NULL. Throws std::invalid_argument for what the fixture cannot write.
inline void writeJetFile(const QString& path, const QString& table, const std::vector<jet::Column>& columns,
                         const std::vector<std::vector<QVariant>>& rows) {
  using namespace jet;
  constexpr uint32_t kMapPage = 1, kCatalogPage = 2, kCatalogDataPage = 3, kTablePage = 4, kFirstDataPage = 5;
  std::vector<DataPage> dataPages;
  for (const std::vector<QVariant>& values : rows) {
    const QByteArray row = encodeRow(columns, values);
    if (dataPages.empty() || !dataPages.back().add(row)) {
      dataPages.emplace_back(kTablePage);
      if (!dataPages.back().add(row)) throw std::invalid_argument("row larger than a page");
    }
  }
  if (dataPages.empty()) dataPages.emplace_back(kTablePage);

  const std::vector<Column> catalogColumns = {{"Id", LongInt},    {"ParentId", LongInt}, {"Flags", LongInt},
                                              {"Type", Int},      {"Name", Text},        {"LvProp", LongBinary}};
  DataPage catalog(kCatalogPage);
  const int tablesContainer = 0x0f000001;
  catalog.add(encodeRow(catalogColumns, {int(kTablePage), tablesContainer, 0, 1, table, QVariant()}));

  DataPage maps(0);
  maps.add(usageMap(kCatalogDataPage, 1));  // row 0: the catalog's pages
  maps.add(usageMap(kCatalogDataPage, 1));  // row 1: the catalog's pages with free space
  maps.add(usageMap(kFirstDataPage, int(dataPages.size())));
  maps.add(usageMap(kFirstDataPage, int(dataPages.size())));

  QByteArray file = definitionPage().bytes();
  file += maps.bytes();
  file += tableDefinition(catalogColumns, 1, true, kMapPage << 8 | 0, kMapPage << 8 | 1).bytes();
  file += catalog.bytes();
  file += tableDefinition(columns, uint32_t(rows.size()), false, kMapPage << 8 | 2, kMapPage << 8 | 3).bytes();
  for (const DataPage& page : dataPages) file += page.bytes();

  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
}

// A Jet source of word pairs in dir (the rows as makeSource takes them).
inline QString makeJetSource(const ScratchDir& dir, const QString& table, const std::vector<std::vector<QVariant>>& rows,
                             const QString& file = "source.mdb") {
  const QString path = dir.file(file);
  writeJetFile(path, table, jetWordPairColumns(), rows);
  return path;
}

}  // namespace tarv::test
