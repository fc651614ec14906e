#pragma once
// The snapshot of one search and its progress counters. The inputs are copied into each worker when it
// starts, so a worker never reads a text that the user-interface thread may change; the counters are
// atomics because the workers publish their totals while the user-interface thread reads them.
#include <QString>
#include <atomic>

#include "profiles/Languages.h"

namespace tarv {

// What a search worker needs to know; copied from the engine when the search group starts.
struct SearchInputs {
  QString SearchText;
  int Direction = 0;   // 0 searches Term1, 1 Term2
  int SearchKind = 1;  // 0 whole field, 1 beginning, 2 any part
  int WordRoot = 0;    // 0 none, 1 drop the last character, 2 drop the first
  bool ShowPhrases = true;
  bool Sort = true;
  DictSet SelectedDicts = 0;  // empty: every subject dictionary counts
  bool LoadChildren = true;   // headword nodes get their translations (ExpandLevel above 1)
};

struct TSearchParams {
  SearchInputs Inputs;
  std::atomic<qint64> TermIdToAdd{0};
  std::atomic<qint64> PhraseKeyword{0};
  std::atomic<qint64> PhraseIdToAdd{0};
  std::atomic<int> TermTotal{0};
  std::atomic<int> TermsAdded{0};
  std::atomic<int> PhraseTotal{0};
  std::atomic<int> PhrasesAdded{0};
  std::atomic<int> TermTranslations{0};
  std::atomic<int> PhraseTranslations{0};

  void resetCounters() {
    for (std::atomic<int>* counter :
         {&TermTotal, &TermsAdded, &PhraseTotal, &PhrasesAdded, &TermTranslations, &PhraseTranslations}) {
      counter->store(0);
    }
  }
};

}  // namespace tarv
