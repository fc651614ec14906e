#pragma once
// Error reports about dictionary entries: one line per report appended to "chyby.txt", 14 fields
// separated by tabs, ended by CR LF, in UTF-16LE without a byte-order mark. The program never reads the
// file; it is sent to the dictionary's makers.
//
// Several tarv7 processes may report at the same moment, and a process may be killed at any moment. So
// a line is written by one write() of the whole line to a file opened with O_APPEND: the kernel puts
// each such write at the end as one piece, and a killed process leaves either its whole line or none.
// A value that holds a tab or a line break would break the line into more fields or lines; such
// characters become spaces.
#include <QDate>
#include <QString>

namespace tarv {

// The values of an entry as the report shows them.
struct ReportedValues {
  QString Word1;
  QString Article1;
  QString Word2;
  QString Article2;
  QString Comment;
};

struct ErrorReport {
  QString title;  // field 1: the title of direction 1
  QDate date;
  int profession = 0;
  ReportedValues before;
  ReportedValues after;  // a field equal to the one before is left empty
  QString description;
};

inline constexpr char16_t kErrorReportFileName[] = u"chyby.txt";

// The line with its CR LF, before encoding.
QString errorReportLine(const ErrorReport& report);

// The file reports go to: in the program folder when the user may write there, otherwise in the user's
// data folder (created when missing).
QString errorReportPath(const QString& programDir);
// True when the path is the one in the program folder.
bool isProgramFolderReport(const QString& path, const QString& programDir);

// Appends the line in UTF-16LE, creating the file when missing. Error with the Czech message (naming the
// path and the reason) when the file cannot be opened or the line not written whole.
void appendErrorReport(const QString& path, const QString& line);

}  // namespace tarv
