#pragma once
// The model of a result tree (headwords or phrases with their translations). Nodes hold TermNodeData:
// IDs and the few values of their Translation row; texts are read from the headword tables of the
// user-interface thread's connection when a view asks (through a small cache). Children are the
// translations of a node, loaded once when it first expands and kept sorted: references first, then
// the order of the node's language.
//
// The cost follows what is on screen, not what was found: the first kFirstRows headwords become rows
// at once, later ones wait as bare IDs until a view scrolls near the end (showMore) or a walk asks for
// them (fetchAll). Not through canFetchMore at the root: QTreeView asks that on every layout of the
// whole tree (after each expand, each insertion) and would pull in a step each time. A headword the
// search counted translations for gets its child rows only when somebody asks for them (see
// ResultTreeNode.h).
//
// Views report expanding and collapsing through setExpanded(): a node's text and image depend on it.
// The model asks its views to expand nodes through the signals below.
#include <QAbstractItemModel>
#include <QHash>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "dictionary/core/lookup/HandOver.h"
#include "dictionary/core/lookup/ResultTreeNode.h"
#include "dictionary/core/lookup/TermNodeData.h"

namespace tarv {

class TDictionary;

class ResultTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Role {
    ImageIndexRole = Qt::UserRole + 1,  // int: image of the toolbar image list
    TermIdRole,
    LangRole,
    IsReferenceRole,
    ProfessionRole,
    TranslationIdRole,
    ArticleRole,
    CommentRole,
    WordRole,       // the bare word a click takes (clickedWord of the display text)
    LevelRole,      // 0 for a headword
    BoldRole,       // bool: the node is of the searched language (drawn bold in navy)
  };

  ResultTreeModel(TDictionary& engine, ResultTreeKind kind, QObject* parent = nullptr);
  ~ResultTreeModel() override;

  ResultTreeKind kind() const { return kind_; }

  // Headwords that become rows at once; later ones wait for a view to scroll near them.
  static constexpr int kFirstRows = 1024;

  // QAbstractItemModel
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  // Whether the node's translations are not loaded yet (false at the root: see showMore).
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;  // loads the translations (ExpandNode)
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;

  // Appends a child under parent (a root node when parent is invalid).
  QModelIndex addNode(const QModelIndex& parent, const TermNodeData& data);
  // Appends headwords at the root: rows in one insertion while the tree is short, waiting IDs after.
  // Returns the position of the first of them among all headwords (shown and waiting).
  int appendHeadwords(std::vector<FoundHeadword>& headwords, int lang);
  // Every headword, shown or waiting.
  int headwordCount() const { return rowCount() + waitingCount(); }
  int waitingCount() const { return static_cast<int>(waiting_.size() - waitingFrom_); }
  // The next waiting headwords become rows, in one insertion (a view scrolled near its end).
  bool canShowMore() const { return waitingCount() > 0; }
  void showMore();
  // Every waiting headword becomes a row (for walks over the whole result: the command line).
  void fetchAll();

  // Whether the node may open: no at level ExpandLevel - 1 or deeper; yes when it has children; while
  // expand-all runs no new rows are read; otherwise the translations are loaded (and sorted) first.
  bool expandNode(const QModelIndex& index);
  // Reads the node's translations through the user-interface thread's connection and appends them.
  void loadTranslations(const QModelIndex& index, int lang, qint64 termId);

  QString nodeText(const QModelIndex& index) const;   // the text as the tree shows it
  const TermNodeData* nodeData(const QModelIndex& index) const;  // null for no node
  int nodeLang(const QModelIndex& index) const;        // 0 when there is no node
  int nodeProfession(const QModelIndex& index) const;  // 1 when there is no node
  qint64 nodeTermId(const QModelIndex& index) const;   // 0 when there is no node
  int nodeLevel(const QModelIndex& index) const;       // -1 when there is no node
  int childrenLoaded(const QModelIndex& index) const;  // -1 while not loaded

  bool isExpanded(const QModelIndex& index) const;
  void setExpanded(const QModelIndex& index, bool expanded);  // what the view did
  void requestExpand(const QModelIndex& index);               // asks the views to open the node

  // Expand all: every node whose children are loaded opens (nothing new is read); collapse all.
  void expandAll();
  void collapseAll();

  void clear();
  // Texts are read again, e.g. after an entry changed or ShowArticles was switched.
  void refreshTexts();

  // After an entry was stored or deleted (ResultTreeEdits.cpp). The rows change through insert, remove
  // and data signals, never a reset, so views keep their place.
  // The nodes of the stored translation take its new values, or go where their parent is no longer one
  // of its headwords; open headwords of its two terms (children loaded) get it when it is missing.
  // reference is the row's kind; term1Id and term2Id its headwords.
  void translationStored(qint64 translationId, int reference, qint64 term1Id, qint64 term2Id);
  // Every node of the translation goes, with its children.
  void translationRemoved(qint64 translationId);
  // Turns an image index into what Qt::DecorationRole returns (an icon of the window).
  void setImageProvider(std::function<QVariant(int)> provider) { imageProvider_ = std::move(provider); }
  // Every text stays once read or found, also those of headwords that wait to become rows: for a walk
  // over the whole tree (the command line), which then reads no text twice. Set before the search.
  void keepEveryText() { keepEveryText_ = true; }
  // What Qt::FontRole and Qt::ForegroundRole return for nodes of the searched language (BoldRole): the
  // view's bold font and navy colour. The view gives them because fonts and colours are the desktop
  // library's, which the engine does not link.
  void setSearchedLanguageLook(QVariant font, QVariant foreground) {
    boldFont_ = std::move(font);
    boldForeground_ = std::move(foreground);
  }

 signals:
  // Headwords were added at the root, as rows or waiting (rowsInserted tells only of rows).
  void headwordsAppended();
  void expandRequested(const QModelIndex& index);
  void expandAllRequested(const QModelIndexList& indexes);
  void collapseAllRequested();

 private:
  using Node = ResultTreeNode;
  Node* nodeOf(const QModelIndex& index) const;
  // The node's children, read now when the search only counted them (no view knows their count yet).
  Node* withChildren(const Node* node) const;
  void reveal(int count);
  QModelIndex indexOf(const Node* node) const;
  QString termText(int lang, qint64 termId) const;
  void rememberText(int lang, qint64 termId, const QString& text) const;
  QString displayText(const Node* node) const;
  void attachChildren(Node* parent, std::vector<ChildRow>&& rows) const;
  int imageIndex(const Node* node) const;
  void countTranslations(int added) const;
  void removeChild(Node* parent, int row);
  void forgetText(int lang, qint64 termId);
  void insertChildSorted(Node* parent, ChildRow&& row);
  void replaceNodeData(Node* node, ChildRow&& row);

  TDictionary& engine_;
  ResultTreeKind kind_;
  std::unique_ptr<Node> root_;
  std::vector<WaitingHeadword> waiting_;  // headwords after the shown rows, from waitingFrom_ on
  size_t waitingFrom_ = 0;
  int textCacheSize_ = 8192;  // texts in each of the two generations below
  bool keepEveryText_ = false;
  std::function<QVariant(int)> imageProvider_;
  QVariant boldFont_, boldForeground_;
  // Two generations of recently read texts: when the newer fills up it becomes the older one.
  mutable QHash<quint64, QString> texts_, olderTexts_;
};

}  // namespace tarv
