/*
 * Maps SQLite result codes to the kinds of Failure, and those kinds to one Czech sentence each. It
 * also checks a database path on the file system before SQLite is asked to open it. failureReason
 * of a code goes through failureOf, and failureMessage appends SQLite's own text to that sentence.
 * databaseFileProblem looks only at the path and uses none of the others.
 */
#include "dictionary/core/SqliteErrors.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

namespace tarv::db {

// Extended codes are matched before primary ones because some would otherwise land in their
// primary group: SQLITE_READONLY_ROLLBACK would become ReadOnly and SQLITE_IOERR_NOMEM would
// become Io.
Failure failureOf(int code) {
  switch (code) {
    // A read-only connection cannot roll back a hot journal or recover a WAL: the writer that left
    // them was stopped in the middle, and only a writer may finish its work.
    case SQLITE_READONLY_ROLLBACK:
    case SQLITE_READONLY_RECOVERY:
    case SQLITE_READONLY_CANTINIT:
      return Failure::UnfinishedWrite;
    case SQLITE_READONLY_CANTLOCK:
    case SQLITE_READONLY_DIRECTORY:
      return Failure::ReadOnly;
    case SQLITE_IOERR_NOMEM:
      return Failure::OutOfMemory;
    case SQLITE_IOERR_ACCESS:
      return Failure::NoPermission;
    default:
      break;
  }
  // The low byte of an extended code is its primary code, so any extended code not named above,
  // such as SQLITE_BUSY_SNAPSHOT, is sorted here by its primary group.
  switch (code & 0xff) {
    case SQLITE_NOTADB: return Failure::NotADatabase;
    case SQLITE_CORRUPT: return Failure::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Failure::Busy;
    case SQLITE_PERM:
    case SQLITE_AUTH:
    // SQLITE_CANTOPEN also covers a file that does not exist, which is why the NoPermission
    // sentence names a missing file beside missing rights.
    case SQLITE_CANTOPEN: return Failure::NoPermission;
    case SQLITE_FULL: return Failure::DiskFull;
    case SQLITE_READONLY: return Failure::ReadOnly;
    case SQLITE_IOERR: return Failure::Io;
    case SQLITE_NOMEM: return Failure::OutOfMemory;
    case SQLITE_INTERRUPT: return Failure::Interrupted;
    case SQLITE_CONSTRAINT: return Failure::Refused;
    case SQLITE_MISUSE: return Failure::NotOpen;
    default: return Failure::Other;
  }
}

// There is no default: Failure::Other, and any value outside the enum, fall through to the general
// sentence after the switch.
QString failureReason(Failure failure) {
  switch (failure) {
    case Failure::NotADatabase:
      return QStringLiteral("Soubor není databáze slovníku. Zvolte správný soubor (přípona .di7).");
    case Failure::Damaged:
      return QStringLiteral("Databáze je poškozená. Obnovte ji ze zálohy nebo ji nainstalujte znovu.");
    case Failure::Busy:
      return QStringLiteral("Databázi právě mění jiný program. Počkejte, až skončí (nebo ho zavřete), "
                            "a akci zopakujte.");
    case Failure::NoPermission:
      return QStringLiteral("Soubor databáze nelze otevřít: chybí, nebo k němu či k jeho složce nemáte "
                            "oprávnění. Zkontrolujte cestu a oprávnění.");
    case Failure::DiskFull:
      return QStringLiteral("Na disku není místo. Uvolněte místo a akci zopakujte.");
    case Failure::ReadOnly:
      return QStringLiteral("Databázi nelze měnit: soubor, jeho složka nebo disk jsou jen pro čtení. "
                            "Změny může uložit jen ten, kdo do složky smí zapisovat.");
    case Failure::UnfinishedWrite:
      return QStringLiteral("V databázi zůstal nedokončený zápis přerušeného programu, proto ji nyní "
                            "nelze číst. Vlastník souboru (kdo smí zapisovat do jeho složky) ji musí "
                            "jednou otevřít; zápis se tím dokončí nebo vrátí.");
    case Failure::Io:
      return QStringLiteral("Disk ohlásil chybu čtení nebo zápisu. Zkontrolujte disk a akci zopakujte.");
    case Failure::OutOfMemory:
      return QStringLiteral("Nedostatek paměti. Zavřete jiné programy a akci zopakujte.");
    case Failure::Interrupted:
      return QStringLiteral("Operace byla přerušena.");
    case Failure::Refused:
      return QStringLiteral("Databáze záznam odmítla: takový již existuje, nebo je text delší, než "
                            "databáze dovoluje.");
    case Failure::NotOpen:
      return QStringLiteral("Databáze není otevřená.");
    case Failure::Other:
      break;
  }
  return QStringLiteral("Databáze ohlásila chybu.");
}

QString failureReason(int code) { return failureReason(failureOf(code)); }

// With no text from SQLite the reason stands alone, so an empty engineText never yields empty
// brackets.
QString failureMessage(int code, const QString& engineText) {
  const QString reason = failureReason(code);
  return engineText.isEmpty() ? reason : reason + QStringLiteral(" (SQLite: ") + engineText + QLatin1Char(')');
}

// The folder test comes before the existence test because a folder also exists. Other non-regular
// files are caught by isFile, and an unreadable file by the last test. A null QString means no
// test matched.
QString databaseFileProblem(const QString& path) {
  const QFileInfo info(path);
  const QString shown = QDir::toNativeSeparators(path);
  if (path.isEmpty()) return QStringLiteral("Soubor databáze není zadán. Zvolte soubor .di7.");
  if (info.isDir()) {
    return QStringLiteral("%1 je složka, ne soubor databáze. Zvolte soubor .di7 v ní.").arg(shown);
  }
  if (!info.exists()) {
    return QStringLiteral("Soubor databáze %1 neexistuje. Zkontrolujte cestu, nebo databázi nainstalujte.")
        .arg(shown);
  }
  if (!info.isFile()) return QStringLiteral("%1 není obyčejný soubor. Zvolte soubor databáze .di7.").arg(shown);
  if (!info.isReadable()) {
    return QStringLiteral("Soubor databáze %1 nemáte oprávnění číst. Požádejte jeho vlastníka o právo čtení.")
        .arg(shown);
  }
  return QString();
}

}  // namespace tarv::db
