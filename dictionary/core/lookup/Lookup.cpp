#include "dictionary/core/lookup/Lookup.h"
#include "dictionary/core/lookup/WordRootNote.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <limits>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/PhraseSearchJob.h"
#include "dictionary/core/lookup/TermSearchJob.h"

namespace tarv {

namespace {
constexpr int kUpdateIntervalMs = 100;
// Headwords go into the tree in slices of this many, until this much time has passed; then the event
// loop runs before the next slice. Past the first screens a headword is only an ID that waits for a
// view to scroll near it, so a slice is one cheap insertion and stays well below one frame (16 ms).
constexpr int kSliceHeadwords = 4096;
constexpr qint64 kSliceMs = 8;
// The search connections' mappings of the file go when no search has started for this long: a user who
// looks up one word after another keeps the pages mapped (mapping them again costs a search its page
// faults, an any-part search tens of milliseconds), a program left alone does not count the file's
// pages as its memory.
constexpr int kKeepMappingMs = 30000;
}  // namespace

TLookup::TLookup(TDictionary& engine)
    : engine_(engine), termTree_(engine, ResultTreeKind::Term), phraseTree_(engine, ResultTreeKind::Phrase) {
  updateTimer_.setInterval(kUpdateIntervalMs);
  connect(&updateTimer_, &QTimer::timeout, this, &TLookup::updateTick);
  mappingTimer_.setSingleShot(true);
  mappingTimer_.setInterval(kKeepMappingMs);
  connect(&mappingTimer_, &QTimer::timeout, this, &TLookup::releaseMappings);
}

TLookup::~TLookup() {
  for (Worker* w : {&term_, &phrase_}) {
    if (w->control) w->control->requestStop();
    w->connection.interrupt();
  }
  for (Worker* w : {&term_, &phrase_}) w->thread.wait();
}

// ---- Starting and stopping

void TLookup::StartSearch(const QString& text) {
  if (text.isEmpty()) return;
  if (IsSearching()) StopSearch();
  DictionaryWindow& window = engine_.window();
  if (engine_.AfterSearchSelect) window.restartAfterSearchSelectTimer();
  engine_.LastSearchText = text;
  ClearResultTree(ResultTreeKind::Term);
  if (engine_.ShowPhrases) ClearResultTree(ResultTreeKind::Phrase);
  startWorker(term_);
  if (engine_.SearchKind == 1) window.addSearchToHistory(false);
  if (engine_.SearchKind == 2) window.addSearchToHistory(true);
}

void TLookup::StopSearch() {
  if (!IsSearching()) return;
  // Both are told first, so they end at the same time.
  for (Worker* w : {&term_, &phrase_}) {
    if (!w->running) continue;
    w->control->requestStop();
    w->connection.interrupt();
  }
  stopWorker(term_);
  stopWorker(phrase_);
}

void TLookup::RequestStop() {
  for (Worker* w : {&term_, &phrase_}) {
    if (w->running) w->control->requestStop();
  }
}

void TLookup::StartPhraseSearch(qint64 termId) {
  stopWorker(phrase_);
  params_.PhraseKeyword = termId;
  startWorker(phrase_);
}

void TLookup::startWorker(Worker& w) {
  if (!engine_.IsConnected()) return;
  mappingTimer_.stop();
  if (groupCount_ == 0) groupStart();
  ++groupCount_;
  ++w.run;
  w.control = std::make_shared<RunControl>();
  w.running = true;
  w.returned = false;
  w.pending.clear();
  threadStart(w);
  if (!updateTimer_.isActive()) updateTimer_.start();
  launchBody(w);
}

void TLookup::stopWorker(Worker& w) {
  if (!w.running) return;
  w.control->requestStop();
  w.connection.interrupt();
  w.thread.wait();
  ++w.run;  // batches and the return notice still queued belong to the old run now
  w.pending.clear();
  threadEnd(w);
}

void TLookup::launchBody(Worker& w) {
  const ResultTreeKind kind = w.kind;
  const int run = w.run;
  const std::shared_ptr<RunControl> control = w.control;
  const SearchInputs inputs = params_.Inputs;
  const qint64 keyword = params_.PhraseKeyword;
  const QString path = engine_.data().FConnection.path();
  const int lcid = localeId(inputs.Direction == 1 ? engine_.Lang2ID : engine_.Lang1ID);
  // The collation is a description only: each thread makes its own collator from it.
  const int language = inputs.Direction == 1 ? 2 : 1;
  const SearchKeys keys = engine_.data().searchKeys(language);
  const bool keysCurrent = engine_.data().searchKeysCurrent(language);
  const int firstBatch = w.threshold;
  WorkerConnection* connection = &w.connection;
  std::atomic<int>* total = &params_.TermTotal;
  // On the calling thread the headwords become nodes as they come, so the search never waits for
  // the event loop (HandOver holds a worker back while many are pending).
  db::Connection* own = onCallingThread_ ? &engine_.data().FConnection : nullptr;
  HandOver::Deliver deliver = [this, kind, run](std::shared_ptr<HeadwordBatch> batch) {
    postFromWorker([this, kind, run, batch] { receive(kind, run, batch); });
  };
  if (own) {
    deliver = [this, kind, run](std::shared_ptr<HeadwordBatch> batch) {
      receive(kind, run, batch);
      drain(std::numeric_limits<qint64>::max());
    };
  }
  std::function<void()> body = [=, this] {
    HandOver handOver(deliver, *control, firstBatch);
    int rows = 0;
    QString error;
    try {
      db::Connection& database = own ? *own : connection->open(path);
      if (kind == ResultTreeKind::Term) {
        TermSearchJob job({database, keys, keysCurrent}, inputs, lcid, *control, handOver, *total);
        const TermSearchOutcome outcome = job.run();
        rows = outcome.rows;
        if (outcome.foundText != inputs.SearchText) control->rootFound = outcome.foundText;
      } else {
        rows = runPhraseSearch(database, inputs, keyword, lcid, *control, handOver);
      }
    } catch (const Error& e) {
      if (!control->stop) error = e.message();
    } catch (const std::exception& e) {
      if (!control->stop) error = QString::fromLocal8Bit(e.what());
    }
    postFromWorker([this, kind, run, rows, error] { workerReturned(kind, run, rows, error); });
  };
  // From the event loop, also on the calling thread: a phrase search that the first headword starts
  // runs after the term search, never inside it, as it would on its own thread.
  if (own) {
    postFromWorker(std::move(body));
    return;
  }
  if (w.thread.isRunning()) w.thread.wait();
  w.thread.launch(std::move(body));
}

namespace {

// A call from a worker, complete before it is posted (a queued invokeMethod would build its call
// object after the worker's release of the post counter).
class WorkerCall : public QEvent {
 public:
  static QEvent::Type eventType() {
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
  }
  explicit WorkerCall(std::function<void()> call) : QEvent(eventType()), call(std::move(call)) {}
  std::function<void()> call;
};

}  // namespace

void TLookup::postFromWorker(std::function<void()> call) {
  auto* event = new WorkerCall(std::move(call));
  posts_.fetch_add(1, std::memory_order_release);
  QCoreApplication::postEvent(this, event);
}

void TLookup::customEvent(QEvent* event) {
  posts_.load(std::memory_order_acquire);
  if (event->type() == WorkerCall::eventType()) {
    static_cast<WorkerCall*>(event)->call();
  } else {
    QObject::customEvent(event);
  }
}

// ---- Hand-over on the user-interface thread

void TLookup::receive(ResultTreeKind kind, int run, const std::shared_ptr<HeadwordBatch>& batch) {
  Worker& w = worker(kind);
  if (run != w.run || !w.running) return;
  for (FoundHeadword& headword : *batch) w.pending.push_back(std::move(headword));
  batch->clear();
  scheduleDrain();
}

void TLookup::workerReturned(ResultTreeKind kind, int run, int rows, const QString& error) {
  Worker& w = worker(kind);
  if (run != w.run || !w.running) return;
  w.thread.wait();  // it has posted this as its last act
  w.returned = true;
  (kind == ResultTreeKind::Term ? params_.TermTotal : params_.PhraseTotal).store(rows);
  if (!error.isEmpty()) reportSearchError(kind, error);
  if (w.pending.empty()) threadEnd(w);
}

// A failed search must never look like one that found nothing.
void TLookup::reportSearchError(ResultTreeKind kind, const QString& error) {
  const QString text = (kind == ResultTreeKind::Term ? QStringLiteral("Hledání hesel selhalo: ")
                                                     : QStringLiteral("Hledání slovních spojení selhalo: ")) +
                       error;
  searchErrors_ << text;
  engine_.window().appendDiagnostics(text);
  engine_.window().setStatusText(0, text);
}

void TLookup::scheduleDrain() {
  if (drainScheduled_) return;
  drainScheduled_ = true;
  QTimer::singleShot(0, this, [this] { drain(kSliceMs); });
}

void TLookup::drain(qint64 sliceMs) {
  drainScheduled_ = false;
  QElapsedTimer clock;
  clock.start();
  try {
    while (clock.elapsed() < sliceMs) {
      Worker& w = !term_.pending.empty() ? term_ : phrase_;
      if (w.pending.empty() || addSlice(w, kSliceHeadwords) == 0) break;
    }
  } catch (const Error& e) {
    // A node that cannot be read ends the search; what was added stays.
    reportSearchError(!term_.pending.empty() ? ResultTreeKind::Term : ResultTreeKind::Phrase, e.message());
    StopSearch();
    return;
  }
  for (Worker* w : {&term_, &phrase_}) {
    if (w->running && w->returned && w->pending.empty()) threadEnd(*w);
  }
  if (!term_.pending.empty() || !phrase_.pending.empty()) scheduleDrain();
}

int TLookup::addSlice(Worker& w, int most) {
  const int run = w.run;
  std::vector<FoundHeadword> slice;
  while (!w.pending.empty() && static_cast<int>(slice.size()) < most) {
    slice.push_back(std::move(w.pending.front()));
    w.pending.pop_front();
  }
  const auto count = static_cast<int>(slice.size());
  if (count == 0) return 0;
  w.control->pending.fetch_sub(count);
  const qint64 lastId = slice.back().termId;
  const int first = tree(w.kind).appendHeadwords(slice, engine_.Direction);
  if (w.kind == ResultTreeKind::Term) {
    params_.TermIdToAdd = lastId;
    params_.TermsAdded.fetch_add(count);
    if (first == 0 && params_.Inputs.SearchKind != 2) afterFirstHeadword(termTree_.index(0, 0));
  } else {
    params_.PhraseIdToAdd = lastId;
    params_.PhrasesAdded.fetch_add(count);
  }
  // The first headword may have started another phrase search, which dropped this worker's queue.
  return run == w.run ? count : 0;
}

void TLookup::afterFirstHeadword(const QModelIndex& index) {
  const TermNodeData* data = termTree_.nodeData(index);
  if (!data) return;
  const qint64 termId = data->TermId;
  engine_.ShowGrammar(data->Lang, termTree_.nodeText(index));
  termTree_.requestExpand(index);
  if (engine_.ShowPhrases) StartPhraseSearch(termId);
  if (engine_.MinimizeOnDeactivate) engine_.window().restoreMinimizedApplication();
}

void TLookup::AddTermResult(qint64 termId) {
  params_.TermsAdded.fetch_add(1);
  params_.TermIdToAdd = termId;
  const QModelIndex index = termTree_.addNode({}, TermNodeData::headword(termId, engine_.Direction));
  termTree_.expandNode(index);
  if (termTree_.rowCount() == 1 && params_.Inputs.SearchKind != 2) afterFirstHeadword(index);
}

void TLookup::AddPhraseResult(qint64 termId) {
  params_.PhrasesAdded.fetch_add(1);
  params_.PhraseIdToAdd = termId;
  phraseTree_.expandNode(phraseTree_.addNode({}, TermNodeData::headword(termId, engine_.Direction)));
}

// ---- Events shown on the window

void TLookup::groupStart() {
  searchErrors_.clear();
  UpdateTreeThresholds();
  DictionaryWindow& window = engine_.window();
  for (const char* action : {"Start", "StartEnhanced"}) {
    window.setActionImageIndex(QLatin1String(action), 56);
    window.setActionCaption(QLatin1String(action), QStringLiteral("Pře&rušit hledání!"),
                            QStringLiteral("Přerušit hledání!"));
  }
  window.setStatusText(0, QStringLiteral("Hledá se..."));
  rootNote_.clear();
  term_.refreshRequest = true;
  phrase_.refreshRequest = true;
  SearchInputs& in = params_.Inputs;
  in.SearchText = engine_.LastSearchText;
  in.Direction = engine_.Direction;
  in.ShowPhrases = engine_.ShowPhrases;
  in.SearchKind = engine_.SearchKind;
  in.SelectedDicts = engine_.SelectedDicts;
  in.WordRoot = engine_.WordRoot;
  in.Sort = engine_.Sort;
  in.LoadChildren = engine_.ExpandLevel > 1;
  params_.resetCounters();
  emit groupStarted();
}

void TLookup::groupEnd() {
  updateTimer_.stop();
  DictionaryWindow& window = engine_.window();
  window.setActionImageIndex(QStringLiteral("Start"), 24);
  window.setActionCaption(QStringLiteral("Start"), QStringLiteral("N&ajít teď!"), QStringLiteral("Najít teď!"));
  window.setActionImageIndex(QStringLiteral("StartEnhanced"), 26);
  window.setActionCaption(QStringLiteral("StartEnhanced"), QStringLiteral("Najít podle vzorku!"),
                          QStringLiteral("Najít podle vzorku!"));
  // A failure stays in the status bar until the next search; otherwise the state panel tells when the
  // typed text itself is not in the dictionary.
  window.setStatusText(0, searchErrors_.isEmpty() ? rootNote_ : searchErrors_.last());
  window.setBusyCursor(false);
  if (!onCallingThread_) mappingTimer_.start();  // only the workers' connections map the file
  emit groupEnded();
}

// On the workers' threads: unmapping a file of which much was read takes milliseconds. A search that
// starts meanwhile waits for it (launchBody).
void TLookup::releaseMappings() {
  if (IsSearching()) return;
  for (Worker* w : {&term_, &phrase_}) {
    if (w->thread.isRunning()) continue;
    WorkerConnection* connection = &w->connection;
    w->thread.launch([connection] {
      try {
        connection->releaseMapping();
      } catch (const std::exception&) {
        // The next search maps the file again, or reads without the mapping; nothing is lost.
      }
    });
  }
}

void TLookup::threadStart(Worker& w) {
  DictionaryWindow& window = engine_.window();
  if (w.kind == ResultTreeKind::Term) {
    params_.TermTranslations = 0;
    params_.TermsAdded = 0;
    params_.TermTotal = 0;
    ClearResultTree(ResultTreeKind::Term);
    // An any-part search lists what it finds as it finds it.
    if (!engine_.UpdateTree && engine_.SearchKind != 2) window.setTreeFrozen(barOf(w), true);
  } else {
    params_.PhraseTranslations = 0;
    params_.PhrasesAdded = 0;
    params_.PhraseTotal = 0;
    ClearResultTree(ResultTreeKind::Phrase);
    if (!engine_.UpdateTree) window.setTreeFrozen(barOf(w), true);
  }
  emit threadStarted(w.kind);
}

void TLookup::threadUpdate(Worker& w) {
  const bool term = w.kind == ResultTreeKind::Term;
  const int added = term ? params_.TermsAdded.load() : params_.PhrasesAdded.load();
  const int total = term ? params_.TermTotal.load() : params_.PhraseTotal.load();
  const int translations = term ? params_.TermTranslations.load() : params_.PhraseTranslations.load();
  DictionaryWindow& window = engine_.window();
  // The first screenful becomes visible once complete; the rest is added behind the frozen tree.
  if (!engine_.UpdateTree && engine_.SearchKind != 2 && w.refreshRequest && added >= w.threshold) {
    window.repaintFrozenTree(barOf(w));
    w.refreshRequest = false;
  }
  window.setProgressScale(barOf(w), total);
  window.setProgressValue(barOf(w), added);
  if (translations > 0) window.setProgressText(barOf(w), QString::number(translations));
  emit threadUpdated(w.kind);
}

void TLookup::threadEnd(Worker& w) {
  w.running = false;
  w.returned = true;
  const bool term = w.kind == ResultTreeKind::Term;
  std::atomic<int>& totalField = term ? params_.TermTotal : params_.PhraseTotal;
  // A total the database could not tell shows as a full bar.
  if (totalField.load() <= 0) totalField = 1;
  const int total = totalField.load();
  const int translations = term ? params_.TermTranslations.load() : params_.PhraseTranslations.load();
  DictionaryWindow& window = engine_.window();
  window.setProgressScale(barOf(w), total);
  window.setProgressValue(barOf(w), total);
  window.setProgressText(barOf(w), QString::number(translations));
  window.setProgressColour(barOf(w), ProgressColour::ButtonFace);
  if (term && !w.control->stop.load()) rootNote_ = wordRootNote(w.control->rootFound);
  if (!engine_.UpdateTree) window.setTreeFrozen(barOf(w), false);
  emit threadEnded(w.kind);
  if (--groupCount_ == 0) groupEnd();
}

void TLookup::updateTick() {
  for (Worker* w : {&term_, &phrase_}) {
    if (w->running) threadUpdate(*w);
  }
}

void TLookup::ClearResultTree(ResultTreeKind kind) {
  DictionaryWindow& window = engine_.window();
  if (kind == ResultTreeKind::Term) window.showGrammarText(QString());
  tree(kind).clear();
  const int bar = static_cast<int>(kind);
  window.setProgressValue(bar, 0);
  window.setProgressText(bar, QString());
  window.setProgressColour(bar, ProgressColour::Window);
}

void TLookup::RequestTreeRefresh() {
  if (!IsSearching() || engine_.UpdateTree) return;
  term_.refreshRequest = true;
  phrase_.refreshRequest = true;
}

void TLookup::UpdateTreeThresholds() {
  term_.threshold = engine_.window().treeVisibleRows(0) + 2;
  phrase_.threshold = engine_.window().treeVisibleRows(1) + 2;
}

void TLookup::ReleaseConnections() {
  StopSearch();
  mappingTimer_.stop();
  for (Worker* w : {&term_, &phrase_}) {
    w->thread.wait();  // a release of the mapping may still run
    w->connection.close();
  }
}

}  // namespace tarv
