#include "cli/LookupCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "cli/Commands.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/SqliteErrors.h"
#include "dictionary/core/lookup/Lookup.h"
#include "dictionary/core/lookup/NodeText.h"
#include "dictionary/core/lookup/ResultTreeModel.h"

namespace tarv::cli {

namespace {

const QStringList kValueOptions = {"--db", "--kind", "--root", "--direction", "--dicts", "--expand-level", "--limit"};

// Headwords printed per tree unless --limit says otherwise: a pattern such as "+" matches every
// headword, and the whole dictionary is no answer anyone reads in a terminal.
constexpr int kDefaultLimit = 200;
const QStringList kFlagOptions = {"--no-sort", "--articles"};

int searchKind(const QString& code) {
  if (code == QLatin1String("BG")) return 1;
  if (code == QLatin1String("AN")) return 2;
  if (code == QLatin1String("WH")) return 0;
  throw UsageError(QStringLiteral("Druh hledání je BG (začátek), AN (kterákoli část) nebo WH (celé pole), ne „%1“.")
                       .arg(code));
}

int wordRoot(const QString& code) {
  if (code == QLatin1String("LT")) return 1;
  if (code == QLatin1String("RT")) return 2;
  if (code == QLatin1String("none")) return 0;
  throw UsageError(QStringLiteral("Kořen slova je LT, RT nebo none, ne „%1“.").arg(code));
}

DictSet dictionaries(const QString& text) {
  DictSet set = 0;
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = part.trimmed().toInt(&ok);
    if (!ok || n < 0 || n >= kSubjectCount) {
      throw UsageError(QStringLiteral("Volba --dicts čeká čísla oborů 0 až %1 oddělená čárkou, ne „%2“.")
                           .arg(kSubjectCount - 1)
                           .arg(text));
    }
    set = dictSetWith(set, n);
  }
  return set;
}

// The engine over a database opened read-only: a lookup never writes the file.
class LookupSession {
 public:
  LookupSession(const Arguments& arguments, Console& console) : window_(console), engine_(&window_) {
    const QString path = arguments.value(QStringLiteral("--db"), builtinDatabasePath());
    const QFileInfo file(path);
    const QString problem = db::databaseFileProblem(path);
    if (!problem.isEmpty()) throw Error(problem);
    try {
      engine_.SetDataSource(file.absoluteFilePath());
      engine_.data().openConnection(file.absoluteFilePath(), db::OpenMode::ReadOnly);
      engine_.data().openDatasets();
      engine_.LoadDatabaseProperties();
    } catch (const Error& e) {
      throw Error(QStringLiteral("Databázi %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(path), e.message()));
    }
    engine_.SetSearchKind(searchKind(arguments.value(QStringLiteral("--kind"), QStringLiteral("BG"))));
    engine_.SetWordRoot(wordRoot(arguments.value(QStringLiteral("--root"), QStringLiteral("LT"))));
    engine_.Direction = arguments.number(QStringLiteral("--direction"), 1, 1, 2) - 1;
    engine_.SelectedDicts = dictionaries(arguments.value(QStringLiteral("--dicts")));
    engine_.Sort = !arguments.has(QStringLiteral("--no-sort"));
    engine_.ShowArticles = arguments.has(QStringLiteral("--articles"));
    engine_.ExpandLevel = arguments.number(QStringLiteral("--expand-level"), 8, 1, 100);
    engine_.ShowPhrases = !arguments.has(QStringLiteral("--no-phrases"));
    engine_.AfterSearchSelect = false;
    limit_ = arguments.number(QStringLiteral("--limit"), kDefaultLimit, 0, std::numeric_limits<int>::max());
    // The command prints every node of the trees: each text is read once, by the search or as a
    // translation is read.
    engine_.TermTree().keepEveryText();
    engine_.PhraseTree().keepEveryText();
  }

  // Headwords per tree that are printed; 0 for all of them.
  int limit() const { return limit_; }
  bool cut(const ResultTreeModel& tree) const { return limit_ > 0 && tree.headwordCount() > limit_; }

  TDictionary& engine() { return engine_; }

  // Runs the search on an event loop until it has ended. One search and done: it runs on this
  // thread through the connection opened above.
  void search(const QString& text) {
    QEventLoop loop;
    TLookup& lookup = engine_.lookup();
    lookup.setSearchOnCallingThread(true);
    QObject::connect(&lookup, &TLookup::groupEnded, &loop, &QEventLoop::quit);
    // The search stops once a tree holds more headwords than will be printed (one more tells that
    // the output was cut); it is told at once and ended from the event loop, not from inside the
    // tree's insertion.
    if (limit_ > 0) {
      for (ResultTreeModel* tree : {&engine_.TermTree(), &engine_.PhraseTree()}) {
        QObject::connect(tree, &ResultTreeModel::headwordsAppended, &loop, [this, tree, &lookup] {
                           if (tree->headwordCount() <= limit_ || stopping_) return;
                           stopping_ = true;
                           lookup.RequestStop();
                           QTimer::singleShot(0, &lookup, [&lookup] { lookup.StopSearch(); });
                         });
      }
    }
    engine_.StartSearch(text);
    if (engine_.IsSearching()) loop.exec();
    // A failed search is an error of the command, never an empty result.
    const QStringList errors = engine_.lookup().searchErrors();
    if (!errors.isEmpty()) throw Error(errors.join(QLatin1Char('\n')));
  }

  // The command prints every headword found: the trees show them all.
  void wholeTrees() {
    for (ResultTreeModel* tree : {&engine_.TermTree(), &engine_.PhraseTree()}) tree->fetchAll();
  }

 private:
  ConsoleWindow window_;
  TDictionary engine_;
  int limit_ = kDefaultLimit;
  bool stopping_ = false;
};

// Rows of a level to print: every child, and at most limit headwords (0: all).
int rowsToPrint(const ResultTreeModel& tree, const QModelIndex& parent, int limit) {
  const int rows = tree.rowCount(parent);
  return parent.isValid() || limit <= 0 ? rows : std::min(rows, limit);
}

QJsonArray nodesAsJson(const ResultTreeModel& tree, const QModelIndex& parent, int limit = 0) {
  QJsonArray nodes;
  for (int row = 0; row < rowsToPrint(tree, parent, limit); ++row) {
    const QModelIndex index = tree.index(row, 0, parent);
    const TermNodeData* data = tree.nodeData(index);
    const QString text = tree.nodeText(index);
    nodes.append(QJsonObject{
        {QStringLiteral("text"), text},
        {QStringLiteral("word"), clickedWord(text)},
        {QStringLiteral("lang"), data->Lang + 1},
        {QStringLiteral("reference"), data->IsReference},
        {QStringLiteral("profession"), data->Profession},
        {QStringLiteral("translationId"), data->TranslationId},
        {QStringLiteral("article"), data->Article},
        {QStringLiteral("comment"), data->Comment},
        {QStringLiteral("children"), nodesAsJson(tree, index)},
    });
  }
  return nodes;
}

void treeLines(QStringList& lines, const ResultTreeModel& tree, const QModelIndex& parent, int level, int limit = 0) {
  for (int row = 0; row < rowsToPrint(tree, parent, limit); ++row) {
    const QModelIndex index = tree.index(row, 0, parent);
    lines << QString(level * 2, QLatin1Char(' ')) + tree.nodeText(index);
    treeLines(lines, tree, index, level + 1);
  }
}

void printTree(Console& console, const ResultTreeModel& tree, int limit) {
  QStringList lines;
  treeLines(lines, tree, {}, 0, limit);
  console.lines(lines);
}

QString searchText(const Arguments& arguments) {
  const QString text = arguments.positional.value(0);
  if (text.isEmpty()) throw UsageError(QStringLiteral("Zadejte hledaný text."));
  return text;
}

}  // namespace

QString builtinDatabasePath() {
  const QString programDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  return QDir::cleanPath(programDir + QStringLiteral("/../en-cs.di7"));
}

CommandSyntax lookupSyntax() { return {kValueOptions, kFlagOptions + QStringList{"--no-phrases"}, 1, 1}; }
CommandSyntax phrasesSyntax() { return {kValueOptions, kFlagOptions, 1, 1}; }

// Says on standard error that the output was cut, and how to get all of it.
void reportCut(Console& console, const LookupSession& session, bool cut) {
  if (!cut) return;
  console.message(QStringLiteral("Vypsáno jen prvních %1 hesel; hledání bylo zastaveno. Všechna vypíše volba --limit 0.")
                      .arg(session.limit()));
}

int commandLookup(const Arguments& arguments, Console& console) {
  const QString text = searchText(arguments);
  LookupSession session(arguments, console);
  session.search(text);
  TDictionary& engine = session.engine();
  session.wholeTrees();
  const int limit = session.limit();
  const bool cut = session.cut(engine.TermTree()) || session.cut(engine.PhraseTree());
  reportCut(console, session, cut);
  if (console.json) {
    console.result(QJsonObject{{QStringLiteral("terms"), nodesAsJson(engine.TermTree(), {}, limit)},
                               {QStringLiteral("phrases"), nodesAsJson(engine.PhraseTree(), {}, limit)},
                               {QStringLiteral("truncated"), cut}});
    return kSuccess;
  }
  printTree(console, engine.TermTree(), limit);
  if (engine.PhraseTree().rowCount() > 0) {
    console.line(QString());
    console.line(QStringLiteral("Slovní spojení a fráze:"));
    printTree(console, engine.PhraseTree(), limit);
  }
  return kSuccess;
}

int commandPhrases(const Arguments& arguments, Console& console) {
  const QString text = searchText(arguments);
  Arguments whole = arguments;
  // The phrases of the word itself: without a kind, the headword is matched as a whole.
  if (!whole.values.contains(QStringLiteral("--kind"))) whole.values.insert(QStringLiteral("--kind"), QStringLiteral("WH"));
  if (!whole.values.contains(QStringLiteral("--root"))) whole.values.insert(QStringLiteral("--root"), QStringLiteral("none"));
  LookupSession session(whole, console);
  session.engine().ShowPhrases = true;
  session.search(text);
  session.wholeTrees();
  const ResultTreeModel& phrases = session.engine().PhraseTree();
  const bool cut = session.cut(phrases);
  reportCut(console, session, cut);
  if (console.json) {
    console.result(QJsonObject{{QStringLiteral("phrases"), nodesAsJson(phrases, {}, session.limit())},
                               {QStringLiteral("truncated"), cut}});
  } else {
    printTree(console, phrases, session.limit());
  }
  return kSuccess;
}

}  // namespace tarv::cli
