/*
 * Reads a Jet or ACE database through libmdb, resolved at run time on first use: its table list,
 * column names, row counts and rows as text. The constructor checks the file's signature and
 * length, opens the handle and reads the catalog. Every later call walks that catalog to find a
 * table by name without regard to case. Table frees its definition through libmdb when it goes out
 * of scope, and readRows binds one buffer per requested column and hands each fetched row to a
 * callback.
 */
#include "dictionary/core/rebuild/JetFile.h"

#include <mdbtools.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <optional>

#include "common/LibraryFunctions.h"

namespace tarv::rebuild {

namespace {

MdbHandle* mdb(void* handle) { return static_cast<MdbHandle*>(handle); }

// libmdb is loaded when a Jet source is first read, not linked: only a rebuild reads one, and every
// other start of tarvelo and the dictionary would load and relocate it for nothing.
struct Mdb {
  decltype(&mdb_open) open = nullptr;
  decltype(&mdb_close) close = nullptr;
  decltype(&mdb_read_catalog) readCatalog = nullptr;
  decltype(&mdb_set_bind_size) setBindSize = nullptr;
  decltype(&mdb_read_table) readTable = nullptr;
  decltype(&mdb_read_columns) readColumns = nullptr;
  decltype(&mdb_free_tabledef) freeTable = nullptr;
  decltype(&mdb_bind_column) bindColumn = nullptr;
  decltype(&mdb_rewind_table) rewindTable = nullptr;
  decltype(&mdb_fetch_row) fetchRow = nullptr;
};

// Loaded once per process (QLibrary keeps it loaded); Error when the library or a function is missing.
const Mdb& library() {
  // The function-local static is initialised once even across threads. A failed load is kept as
  // nullopt, so every later call throws the same error without trying again.
  static const std::optional<Mdb> loaded = []() -> std::optional<Mdb> {
    QLibrary library(QStringLiteral("mdb"), 3);
    Mdb m;
    if (!resolveFunction(library, "mdb_open", m.open) || !resolveFunction(library, "mdb_close", m.close) ||
        !resolveFunction(library, "mdb_read_catalog", m.readCatalog) ||
        !resolveFunction(library, "mdb_set_bind_size", m.setBindSize) ||
        !resolveFunction(library, "mdb_read_table", m.readTable) ||
        !resolveFunction(library, "mdb_read_columns", m.readColumns) ||
        !resolveFunction(library, "mdb_free_tabledef", m.freeTable) ||
        !resolveFunction(library, "mdb_bind_column", m.bindColumn) ||
        !resolveFunction(library, "mdb_rewind_table", m.rewindTable) ||
        !resolveFunction(library, "mdb_fetch_row", m.fetchRow)) {
      return std::nullopt;
    }
    return m;
  }();
  if (!loaded) {
    throw Error(QStringLiteral("Databáze MS Access nelze číst: chybí knihovna libmdb.so.3 (balíček libmdb3)."));
  }
  return *loaded;
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

bool isSystemTable(const MdbCatalogEntry* entry) {
  // A table is hidden when its name starts with MSys in any case, or when one of the catalog flag
  // bits tested here is set.
  return QString::fromUtf8(entry->object_name).startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) ||
         (entry->flags & 0x80000002) != 0;
}

}  // namespace

bool isJetFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(20);
  // At least 20 bytes are needed: the four-byte start, then a fifteen-character signature at
  // offset 4.
  return head.size() == 20 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4)) &&
         (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

struct JetFile::Table {
  struct Free {
    void operator()(MdbTableDef* table) const { library().freeTable(table); }
  };
  std::unique_ptr<MdbTableDef, Free> def;
};

JetFile::JetFile(const QString& path) : path_(path) {
  if (!QFile::exists(path)) throw Error(QStringLiteral("Soubor %1 neexistuje.").arg(shown(path)));
  if (!isJetFile(path)) {
    throw Error(QStringLiteral("Soubor %1 není databáze MS Access (Jet).").arg(shown(path)));
  }
  // libmdb trusts the page numbers it reads; a file cut short is refused before it gets there.
  QFile file(path);
  const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(0x15) : QByteArray();
  // Byte 0x14 being zero means 2048-byte pages; anything else means 4096. With 2048-byte pages, a
  // file of 10,000 bytes is refused, because 10,000 % 2048 = 1808.
  const qint64 pageSize = head.size() == 0x15 && head[0x14] == 0 ? 2048 : 4096;
  if (file.size() < 3 * pageSize || file.size() % pageSize != 0) {
    throw Error(QStringLiteral("Databáze MS Access %1 je neúplná nebo poškozená.").arg(shown(path)));
  }
  const Mdb& m = library();
  handle_ = m.open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
  // A handle that opened but whose catalog cannot be read is closed, and handle_ is left null so
  // the destructor does nothing.
  if (!handle_ || !m.readCatalog(mdb(handle_), MDB_TABLE)) {
    if (handle_) m.close(mdb(handle_));
    handle_ = nullptr;
    throw Error(QStringLiteral("Databázi MS Access %1 nelze přečíst.").arg(shown(path)));
  }
  // Long comments must not be cut at the default binding size.
  m.setBindSize(mdb(handle_), 65536);
}

JetFile::~JetFile() {
  if (handle_) library().close(mdb(handle_));
}

QStringList JetFile::tableNames() {
  QStringList names;
  MdbHandle* file = mdb(handle_);
  for (unsigned int i = 0; i < file->num_catalog; ++i) {
    const auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(file->catalog, i));
    if (entry->object_type == MDB_TABLE && !isSystemTable(entry)) names << QString::fromUtf8(entry->object_name);
  }
  return names;
}

JetFile::Table JetFile::openTable(const QString& table) {
  MdbHandle* file = mdb(handle_);
  for (unsigned int i = 0; i < file->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(file->catalog, i));
    if (entry->object_type != MDB_TABLE || QString::fromUtf8(entry->object_name).compare(table, Qt::CaseInsensitive) != 0) {
      continue;
    }
    Table opened{std::unique_ptr<MdbTableDef, Table::Free>(library().readTable(entry))};
    // A definition or column list that cannot be read ends the search with the same "no table"
    // error as a missing name.
    if (!opened.def || !library().readColumns(opened.def.get())) break;
    return opened;
  }
  throw Error(QStringLiteral("Databáze %1 nemá tabulku „%2“.").arg(shown(path_), table));
}

QStringList JetFile::columnNames(const QString& table) {
  Table opened = openTable(table);
  QStringList names;
  for (unsigned int i = 0; i < opened.def->num_cols; ++i) {
    names << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(opened.def->columns, i))->name);
  }
  return names;
}

// The definition is opened only for num_rows and is freed at the end of the statement.
qint64 JetFile::rowCount(const QString& table) { return openTable(table).def->num_rows; }

void JetFile::readRows(const QString& table, const QStringList& columns,
                       const std::function<bool(const std::vector<Value>& values)>& row) {
  Table opened = openTable(table);
  MdbTableDef* def = opened.def.get();
  const size_t bindSize = 65536;
  std::vector<std::vector<char>> buffers(columns.size(), std::vector<char>(bindSize + 1));
  std::vector<int> lengths(columns.size(), 0);
  for (int c = 0; c < columns.size(); ++c) {
    int number = 0;
    for (unsigned int i = 0; i < def->num_cols; ++i) {
      const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
      // libmdb column numbers start at 1, so 0 means not found. When two columns match a request,
      // the later one wins.
      if (QString::fromUtf8(column->name).compare(columns[c], Qt::CaseInsensitive) == 0) number = int(i) + 1;
    }
    if (number == 0) {
      throw Error(QStringLiteral("Tabulka „%1“ databáze %2 nemá sloupec %3.").arg(table, shown(path_), columns[c]));
    }
    // fetchRow writes each value and its byte length into these buffers, so they must live until
    // the loop ends.
    library().bindColumn(def, number, buffers[c].data(), &lengths[c]);
  }
  library().rewindTable(def);
  // One values vector is refilled for every row, so a callback that keeps values must copy them.
  std::vector<Value> values(columns.size());
  while (library().fetchRow(def)) {
    for (int c = 0; c < columns.size(); ++c) {
      // A length of 0 marks a null, so an empty text also comes through as null.
      values[c].null = lengths[c] == 0;
      values[c].text = QString::fromUtf8(buffers[c].data(), lengths[c]);
    }
    if (!row(values)) return;
  }
}

}  // namespace tarv::rebuild
