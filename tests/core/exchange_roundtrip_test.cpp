// Export and import are each other's inverse: a user dictionary exported in either encoding and
// imported into a fresh database gives the same entries (Windows-1250 with "?" for what it lacks),
// and importing the file once more adds nothing.
#include <gtest/gtest.h>

#include "dictionary/core/exchange/TextImport.h"
#include "dictionary/core/exchange/UserDictionaryExport.h"
#include "tests/core/store_fixture.h"

namespace tarv {
namespace {

using test::entry;
using test::OpenEngine;

// Reads the user entries of the database and sorts them by language 1 with the engine's two
// language IDs, keeping only their values, so both databases are compared in the same order and
// form.
std::vector<EntryValues> userEntries(OpenEngine& db) {
  std::vector<UserEntry> entries = readUserEntries(db.data(), true);
  sortUserEntries(entries, UserSort::ByLanguage1, db.engine.Lang1ID, db.engine.Lang2ID);
  std::vector<EntryValues> values;
  for (const UserEntry& e : entries) values.push_back(e.values);
  return values;
}

// Compares the eight text and subject fields only, so entries of two different databases can
// match.
bool same(const EntryValues& a, const EntryValues& b) {
  return a.Word1 == b.Word1 && a.Word2 == b.Word2 && a.Comment == b.Comment && a.Article1 == b.Article1 &&
         a.Article2 == b.Article2 && a.Key1 == b.Key1 && a.Key2 == b.Key2 && a.Profession == b.Profession;
}

// Gives one line per entry with its texts joined by " | ", used only in the failure message.
std::string describe(const std::vector<EntryValues>& entries) {
  QStringList lines;
  for (const EntryValues& v : entries) {
    lines << QStringList{v.Word1, v.Word2, v.Comment, v.Article1, v.Article2, v.Key1, v.Key2}.join(" | ");
  }
  return lines.join("\n").toStdString();
}

// What Windows-1250 makes of a text: every character it lacks becomes one "?".
QString through1250(const QString& text) {
  QString result;
  // Walks code points, not UTF-16 units, so an emoji outside the BMP becomes a single "?" rather
  // than two.
  for (const uint c : text.toUcs4()) {
    const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    result += QStringLiteral("čřßšžýáíéůúěňťďĚŠČŘŽÝÁÍÉÚŮabcdefghijklmnopqrstuvwxyz \t\r\n\"'>.,-0123456789").contains(character) ||
                      (c >= 'A' && c <= 'Z')
                  ? character
                  : QStringLiteral("?");
  }
  return result;
}

// Each entry carries a quirk of the format: a comment with a tab, quotes and a line break,
// Cyrillic, an emoji, a leading quote, a leading space and a leading ">>".
std::vector<EntryValues> sampleEntries() {
  std::vector<EntryValues> entries;
  EntryValues rich = entry("Straße", "ulice");
  rich.Comment = "tab\there \"quoted\"\r\nnew line";
  rich.Article1 = "e";
  rich.Key1 = "city";
  rich.Key2 = "město";
  entries.push_back(rich);
  entries.push_back(entry("cherry", "třešeň"));
  entries.push_back(entry("house", "дом"));
  entries.push_back(entry("smile " + QString::fromUcs4(U"\U0001F600"), "úsměv"));
  entries.push_back(entry("\"quote\" first", " space first"));
  entries.push_back(entry("colour", ">> color"));
  return entries;
}

TEST(ExchangeRoundTrip, BothEncodings) {
  for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1250}) {
    OpenEngine source;
    for (const EntryValues& values : sampleEntries()) ASSERT_TRUE(source.engine.storeEntry(values).stored());
    // This seventh entry, made with a fourth argument of 4, is not among the exported rows; the
    // count of 6 below checks that, and its store result is not asserted.
    source.engine.storeEntry(entry("not mine", "cizí", 4));
    const QString path = source.dir.file("export.txt");
    ExportOptions options;
    options.encoding = encoding;
    options.sort = UserSort::ByLanguage2;
    const ExportResult exported = exportUserDictionary(source.data(), path, options);
    EXPECT_EQ(exported.rows, 6);
    // Windows-1250 replaces four characters: the three Cyrillic letters of "дом" and the emoji.
    EXPECT_EQ(exported.replacedCharacters, encoding == TextEncoding::Utf8 ? 0 : 4);

    OpenEngine target;
    const ImportCounts counts = importTextFile(target.engine, scanImportFile(path, encoding));
    EXPECT_TRUE(counts.error.isEmpty());
    EXPECT_EQ(counts.added, 6);

    std::vector<EntryValues> expected = userEntries(source);
    if (encoding == TextEncoding::Windows1250) {
      for (EntryValues& v : expected) {
        for (QString* text : {&v.Word1, &v.Word2, &v.Comment, &v.Article1, &v.Article2, &v.Key1, &v.Key2}) {
          *text = through1250(*text);
        }
      }
    }
    std::vector<EntryValues> imported = userEntries(target);
    // Compared as sets: the replacement may change the order.
    const auto key = [](const EntryValues& v) { return v.Word1 + '\x1f' + v.Word2; };
    std::sort(expected.begin(), expected.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
    std::sort(imported.begin(), imported.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
    EXPECT_TRUE(std::equal(imported.begin(), imported.end(), expected.begin(), expected.end(), same)) << "expected:\n" << describe(expected) << "\nimported:\n" << describe(imported);

    // A second import of the same file must find all six rows as duplicates.
    const ImportCounts again = importTextFile(target.engine, scanImportFile(path, encoding));
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.duplicates, 6);
  }
}

}  // namespace
}  // namespace tarv
