#pragma once
// The lookup of the engine: the two result trees, the term and phrase search workers and their group,
// and the events that show a search on the main window.
//
// Event order of a search, all on the user-interface thread: group start (the SearchParams snapshot),
// thread start, an update every 100 ms while a worker runs, thread end, and group end when the last
// worker has ended. Workers read through connections of their own and hand their headwords over in
// batches; nodes are made here, in slices short enough to keep the event loop responsive. A stop or a
// newer search raises the run number, so nothing of an older run lands after it.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>

#include "dictionary/core/lookup/HandOver.h"
#include "dictionary/core/lookup/ResultTreeModel.h"
#include "dictionary/core/lookup/SearchParams.h"
#include "dictionary/core/lookup/SearchThread.h"

namespace tarv {

class TDictionary;

class TLookup : public QObject {
  Q_OBJECT
 public:
  explicit TLookup(TDictionary& engine);
  ~TLookup() override;  // stops the workers without telling the window

  ResultTreeModel& tree(ResultTreeKind kind) { return kind == ResultTreeKind::Term ? termTree_ : phraseTree_; }
  TSearchParams& params() { return params_; }

  void StartSearch(const QString& text);
  void StopSearch();
  bool IsSearching() const { return term_.running || phrase_.running; }
  // The failures of both workers since the current (or last) search group started, as the window's
  // diagnostics and status bar show them; empty when the search went through.
  const QStringList& searchErrors() const { return searchErrors_; }
  void StartPhraseSearch(qint64 termId);
  void AddTermResult(qint64 termId);
  void AddPhraseResult(qint64 termId);
  void ClearResultTree(ResultTreeKind kind);

  // The window was painted while frozen trees wait for their first screenful.
  void RequestTreeRefresh();
  // The window was resized: the number of rows that fill each tree changed.
  void UpdateTreeThresholds();
  // Stops the search and closes the workers' connections (before the database closes or is replaced).
  void ReleaseConnections();
  // How long the search connections keep their mapping of the file after the last search (30 s).
  void setMappingKeepTime(int milliseconds) { mappingTimer_.setInterval(milliseconds); }
  // For a command that searches once and ends: the same searches run on the calling thread, from its
  // event loop, through the engine's own connection, and what they hand over becomes nodes at once.
  // No worker thread starts and no second connection reads the schema again. The window keeps its
  // workers, so that typing never waits for a search.
  void setSearchOnCallingThread(bool on) { onCallingThread_ = on; }
  // Asks the running searches to stop at their next headword without ending them yet (StopSearch
  // does), so it may be called while nodes are being added, e.g. from a tree's signal.
  void RequestStop();

 signals:
  // The events of a search, for whoever watches besides the window (tools, tests).
  void groupStarted();
  void threadStarted(tarv::ResultTreeKind kind);
  void threadUpdated(tarv::ResultTreeKind kind);
  void threadEnded(tarv::ResultTreeKind kind);
  void groupEnded();

 private:
  struct Worker {
    explicit Worker(ResultTreeKind k) : kind(k) {}
    ResultTreeKind kind;
    SearchThread thread;
    WorkerConnection connection;
    std::shared_ptr<RunControl> control;
    int run = 0;
    bool running = false;   // from its start event to its end event
    bool returned = false;  // the worker has left its body; its last headwords may still wait here
    std::deque<FoundHeadword> pending;
    bool refreshRequest = false;
    int threshold = 2;
  };

  Worker& worker(ResultTreeKind kind) { return kind == ResultTreeKind::Term ? term_ : phrase_; }
  void startWorker(Worker& w);
  void stopWorker(Worker& w);
  void launchBody(Worker& w);
  // On a worker's thread: call runs on the user-interface thread, after what the worker posted before.
  void postFromWorker(std::function<void()> call);
  void customEvent(QEvent* event) override;
  void receive(ResultTreeKind kind, int run, const std::shared_ptr<HeadwordBatch>& batch);
  void workerReturned(ResultTreeKind kind, int run, int rows, const QString& error);
  void reportSearchError(ResultTreeKind kind, const QString& error);
  void scheduleDrain();
  // Turns pending headwords into nodes for at most sliceMs, then lets the event loop run.
  void drain(qint64 sliceMs);
  int addSlice(Worker& w, int most);
  void afterFirstHeadword(const QModelIndex& index);

  void groupStart();
  void groupEnd();
  void threadStart(Worker& w);
  void threadUpdate(Worker& w);
  void threadEnd(Worker& w);
  void updateTick();
  void releaseMappings();
  int barOf(const Worker& w) const { return static_cast<int>(w.kind); }

  TDictionary& engine_;
  TSearchParams params_;
  ResultTreeModel termTree_;
  ResultTreeModel phraseTree_;
  Worker term_{ResultTreeKind::Term};
  Worker phrase_{ResultTreeKind::Phrase};
  int groupCount_ = 0;
  QTimer updateTimer_;
  QTimer mappingTimer_;
  bool drainScheduled_ = false;
  bool onCallingThread_ = false;
  QString rootNote_;  // what the state panel says once the search has ended
  QStringList searchErrors_;
  // Raised by a worker before each post, read here before each delivery: Qt orders a posted event after
  // its poster through a futex mutex that ThreadSanitizer cannot see, this makes the order visible.
  std::atomic<unsigned> posts_{0};
};

}  // namespace tarv
