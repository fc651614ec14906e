// The engine's side of error reports: the title and date of the line, the folder, and the message.
#include <QDir>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/report/ErrorReport.h"

namespace tarv {

ErrorReport TDictionary::errorReportOf(const ReportedValues& before, const ReportedValues& after,
                                       const QString& description, int profession) const {
  ErrorReport report;
  // A custom Lang1Title wins; otherwise the title comes from the language pair.
  report.title = Lang1Title.isEmpty() ? directionTitle(Lang1ID, Lang2ID) : Lang1Title;
  // The date is taken when the report is built, in local time.
  report.date = QDate::currentDate();
  report.profession = profession;
  report.before = before;
  report.after = after;
  report.description = description;
  return report;
}

QString TDictionary::ReportEntryError(const ReportedValues& before, const ReportedValues& after,
                                      const QString& description, int profession) {
  // Chosen once before writing, so the returned path is the file that received the line.
  const QString path = errorReportPath(ProgramDir);
  try {
    appendErrorReport(path, errorReportLine(errorReportOf(before, after, description, profession)));
  } catch (const Error& e) {
    window_->showMessage(QStringLiteral("Evidence chybného výrazu"), e.message(), MessageIcon::Error);
    // An empty result tells the caller nothing was saved; the message has already been shown.
    return QString();
  }
  window_->setStatusText(0, QStringLiteral("Záznam o chybě uložen"));
  // errorReportSavedText turns this path into the sentence naming the folder.
  return path;
}

QString TDictionary::errorReportSavedText(const QString& path) const {
  // Any path outside the program folder is described as the data folder, since errorReportPath
  // falls back there only when the program folder is not writable.
  const QString where = isProgramFolderReport(path, ProgramDir)
                            ? QStringLiteral("ve složce programu")
                            : QStringLiteral("ve vaší datové složce (do složky programu nelze zapisovat)");
  return QStringLiteral("Záznam o chybě byl připsán do souboru %1 %2.").arg(QDir::toNativeSeparators(path), where);
}

}  // namespace tarv
