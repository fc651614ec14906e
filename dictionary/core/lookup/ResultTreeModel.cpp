/*
 * Presents dictionary search results as a lazily loaded Qt item tree of Node objects owned by
 * root_, with each node's row kept equal to its position in its parent's children. Headwords
 * arrive in batches through appendHeadwords; up to kFirstRows become rows, and the rest wait in
 * waiting_ until showMore, fetchAll or addNode reveals them in order. Translation rows are read
 * from the database when a view asks for a node's children, through withChildren, or when
 * expandNode and loadTranslations run. Term texts come from a two-generation cache keyed by
 * language and term id, which falls back to the database. Expand state lives in the nodes and the
 * waiting entries so that expand-all also covers rows not yet shown.
 */
#include "dictionary/core/lookup/ResultTreeModel.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QThreadPool>
#include <algorithm>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/NodeText.h"
#include "dictionary/core/lookup/ResultTreeNode.h"
#include "dictionary/core/lookup/SearchParams.h"

namespace tarv {

namespace {
// Number of headword rows above which clear frees the old tree on a pool thread instead of the
// caller's.
constexpr size_t kFreeInBackground = 1000;
}  // namespace

ResultTreeModel::ResultTreeModel(TDictionary& engine, ResultTreeKind kind, QObject* parent)
    : QAbstractItemModel(parent), engine_(engine), kind_(kind), root_(std::make_unique<Node>()) {
  // The root counts as loaded, so withChildren never queries for it; its rows come only from
  // appendHeadwords, reveal and addNode.
  root_->loaded = true;
}

ResultTreeModel::~ResultTreeModel() = default;

ResultTreeModel::Node* ResultTreeModel::nodeOf(const QModelIndex& index) const {
  // An invalid index or one from another model gives null, and each caller decides whether null
  // means the root or no node.
  if (!index.isValid() || index.model() != this) return nullptr;
  return static_cast<Node*>(index.internalPointer());
}

QModelIndex ResultTreeModel::indexOf(const Node* node) const {
  if (!node || node == root_.get()) return {};
  // The internal pointer is the Node itself, so node->row must match its place in parent->children
  // or views would address the wrong row.
  return createIndex(node->row, 0, const_cast<Node*>(node));
}

ResultTreeModel::Node* ResultTreeModel::withChildren(const Node* node) const {
  auto* owner = const_cast<Node*>(node);
  // The method is const yet loads: only a node whose translation count is known (counted >= 0) and
  // which is not loaded yet is read here. Nodes with counted -1 get their rows through expandNode
  // instead.
  if (!owner || owner->loaded || owner->counted < 0) return owner;
  // Marked loaded before the read, so a failed or closed read leaves the node empty and it is not
  // retried on each repaint.
  owner->loaded = true;
  TFData& data = engine_.data();
  if (!data.isOpen()) return owner;
  try {
    attachChildren(owner, visibleChildren(data.FConnection, owner->data.Lang, owner->data.TermId, engine_.SelectedDicts));
  } catch (const Error&) {
    // Asked for by a view, which cannot take an exception: the node shows no children.
  }
  return owner;
}

QModelIndex ResultTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const Node* owner = withChildren(parent.isValid() ? nodeOf(parent) : root_.get());
  // The tree has a single column; any other column or a row out of range gives an invalid index.
  if (!owner || column != 0 || row < 0 || row >= static_cast<int>(owner->children.size())) return {};
  return createIndex(row, 0, owner->children[static_cast<size_t>(row)].get());
}

QModelIndex ResultTreeModel::parent(const QModelIndex& child) const {
  const Node* node = nodeOf(child);
  return node ? indexOf(node->parent) : QModelIndex();
}

int ResultTreeModel::rowCount(const QModelIndex& parent) const {
  // Following the Qt convention, only column 0 has children.
  if (parent.column() > 0) return 0;
  const Node* owner = withChildren(parent.isValid() ? nodeOf(parent) : root_.get());
  return owner ? static_cast<int>(owner->children.size()) : 0;
}

int ResultTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool ResultTreeModel::hasChildren(const QModelIndex& parent) const {
  const Node* node = parent.isValid() ? nodeOf(parent) : root_.get();
  if (!node) return false;
  // The root still reports children while headwords wait to be revealed, even when no row is shown
  // yet.
  if (node->loaded) return !node->children.empty() || (node == root_.get() && waitingCount() > 0);
  if (node->counted >= 0) return node->counted > 0;
  // Nothing is known yet, so the node offers an expander if it lies above the deepest level; with
  // ExpandLevel 2, only level 0 nodes do.
  return node->level < engine_.ExpandLevel - 1;
}

bool ResultTreeModel::canFetchMore(const QModelIndex& parent) const {
  const Node* node = nodeOf(parent);
  // While expand-all runs, views get no per-node fetches.
  return node && !node->known() && node->level < engine_.ExpandLevel - 1 && !engine_.ExpandingAll;
}

void ResultTreeModel::fetchMore(const QModelIndex& parent) {
  // Called by views, which cannot take an exception: a node that cannot be read stays closed.
  try {
    expandNode(parent);
  } catch (const Error&) {
  }
}

Qt::ItemFlags ResultTreeModel::flags(const QModelIndex& index) const {
  if (!nodeOf(index)) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only the term tree allows dragging its rows.
  if (kind_ == ResultTreeKind::Term) result |= Qt::ItemIsDragEnabled;
  return result;
}

QStringList ResultTreeModel::mimeTypes() const { return {QStringLiteral("text/plain")}; }

QMimeData* ResultTreeModel::mimeData(const QModelIndexList& indexes) const {
  QStringList lines;
  // Each dragged index adds its display text as one line of the plain text.
  for (const QModelIndex& index : indexes) lines << nodeText(index);
  auto* mime = new QMimeData;
  mime->setText(lines.join(QLatin1Char('\n')));
  return mime;
}

// ---- Texts

QString ResultTreeModel::termText(int lang, qint64 termId) const {
  // Language 1 sets the top bit, so term 5 of language 0 and term 5 of language 1 get different
  // keys.
  const quint64 key = (static_cast<quint64>(lang & 1) << 63) | static_cast<quint64>(termId);
  auto found = texts_.constFind(key);
  if (found != texts_.constEnd()) return *found;
  // A hit in the older generation is copied into the current one, so a text in use survives the
  // next rotation.
  found = olderTexts_.constFind(key);
  if (found != olderTexts_.constEnd()) {
    const QString text = *found;
    rememberText(lang, termId, text);
    return text;
  }
  TFData& data = engine_.data();
  if (!data.isOpen()) return QString();
  QString text;
  try {
    // The data layer numbers the languages 1 and 2, while the model uses 0 and 1.
    text = data.termText(lang == 1 ? 2 : 1, termId);
  } catch (const Error&) {
    // A failure is not cached, so a later request reads the text again.
    return QString();  // a view asks again when it repaints
  }
  rememberText(lang, termId, text);
  return text;
}

void ResultTreeModel::rememberText(int lang, qint64 termId, const QString& text) const {
  // When the current generation reaches textCacheSize_, it replaces the older one, which is
  // dropped. keepEveryText_ turns the rotation off, and then every text stays.
  if (!keepEveryText_ && texts_.size() >= textCacheSize_) {
    olderTexts_ = std::move(texts_);
    texts_ = QHash<quint64, QString>();
  }
  texts_.insert((static_cast<quint64>(lang & 1) << 63) | static_cast<quint64>(termId), text);
}

QString ResultTreeModel::displayText(const Node* node) const {
  if (!node || node == root_.get()) return QString();
  return nodeDisplayText(termText(node->data.Lang, node->data.TermId), node->data, node->level, node->expanded,
                         engine_.ShowArticles);
}

QString ResultTreeModel::nodeText(const QModelIndex& index) const { return displayText(nodeOf(index)); }

int ResultTreeModel::imageIndex(const Node* node) const {
  // Collapsed translation rows show the profession image offset by 8 (profession 2 gives image
  // 10); headwords and expanded rows show their language's image.
  if (node->level > 0 && !node->expanded) return 8 + node->data.Profession;
  return node->data.Lang == 0 ? engine_.Lang1ID : engine_.Lang2ID;
}

QVariant ResultTreeModel::data(const QModelIndex& index, int role) const {
  const Node* node = nodeOf(index);
  if (!node) return {};
  const TermNodeData& d = node->data;
  // Rows in the language of the search direction are bold.
  const bool bold = d.Lang == engine_.Direction;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return displayText(node);
    case Qt::DecorationRole: return imageProvider_ ? imageProvider_(imageIndex(node)) : QVariant();
    case Qt::FontRole: return bold ? boldFont_ : QVariant();
    case Qt::ForegroundRole: return bold ? boldForeground_ : QVariant();
    case ImageIndexRole: return imageIndex(node);
    case TermIdRole: return d.TermId;
    case LangRole: return d.Lang;
    case IsReferenceRole: return d.IsReference;
    case ProfessionRole: return d.Profession;
    case TranslationIdRole: return d.TranslationId;
    case ArticleRole: return d.Article;
    case CommentRole: return d.Comment;
    // The word without reference prefix, article or comment, as a click uses it.
    case WordRole: return clickedWord(displayText(node));
    case LevelRole: return node->level;
    case BoldRole: return bold;
    default: return {};
  }
}

// ---- Node accessors

const TermNodeData* ResultTreeModel::nodeData(const QModelIndex& index) const {
  const Node* node = nodeOf(index);
  return node ? &node->data : nullptr;
}

int ResultTreeModel::nodeLang(const QModelIndex& index) const {
  const Node* node = nodeOf(index);
  return node ? node->data.Lang : 0;
}

int ResultTreeModel::nodeProfession(const QModelIndex& index) const {
  const Node* node = nodeOf(index);
  return node ? node->data.Profession : 1;
}

qint64 ResultTreeModel::nodeTermId(const QModelIndex& index) const {
  const Node* node = nodeOf(index);
  return node ? node->data.TermId : 0;
}

int ResultTreeModel::nodeLevel(const QModelIndex& index) const {
  const Node* node = nodeOf(index);
  return node ? node->level : -1;
}

int ResultTreeModel::childrenLoaded(const QModelIndex& index) const {
  // An invalid index stands for the root here.
  const Node* node = index.isValid() ? nodeOf(index) : root_.get();
  if (!node) return -1;
  if (node->loaded) return static_cast<int>(node->children.size());
  // Unloaded nodes report their counted number, which is -1 while unknown.
  return node->counted;
}

bool ResultTreeModel::isExpanded(const QModelIndex& index) const {
  const Node* node = nodeOf(index);
  return node && node->expanded;
}

void ResultTreeModel::setExpanded(const QModelIndex& index, bool expanded) {
  Node* node = nodeOf(index);
  // An unchanged state emits no signal.
  if (!node || node->expanded == expanded) return;
  node->expanded = expanded;
  emit dataChanged(index, index);  // text and image follow the state
}

void ResultTreeModel::requestExpand(const QModelIndex& index) {
  if (!nodeOf(index)) return;
  setExpanded(index, true);
  // The state is set before the signal, so a view that reacts already sees the expanded text and
  // image.
  emit expandRequested(index);
}

// ---- Building the tree

QModelIndex ResultTreeModel::addNode(const QModelIndex& parent, const TermNodeData& data) {
  // Waiting headwords are shown first, so the new row really comes last.
  if (!parent.isValid()) fetchAll();  // a new root row goes after every headword found
  // A counted node reads its stored children first, so the added node follows them.
  Node* owner = withChildren(parent.isValid() ? nodeOf(parent) : root_.get());
  if (!owner) return {};
  auto node = std::make_unique<Node>();
  node->data = data;
  node->parent = owner;
  node->level = owner->level + 1;
  node->row = static_cast<int>(owner->children.size());
  beginInsertRows(parent, node->row, node->row);
  Node* added = node.get();
  owner->children.push_back(std::move(node));
  owner->loaded = true;
  endInsertRows();
  // Only new root rows announce more headwords.
  if (!parent.isValid()) emit headwordsAppended();
  return indexOf(added);
}

// Builds and sorts nodes but emits no model signals. loadTranslations wraps it in
// begin/endInsertRows; from withChildren it runs while a view is asking for the rows.
void ResultTreeModel::attachChildren(Node* parent, std::vector<ChildRow>&& rows) const {
  struct Sorted {
    std::unique_ptr<Node> node;
    QString text;
  };
  std::vector<Sorted> sorted;
  sorted.reserve(rows.size());
  for (ChildRow& row : rows) {
    auto node = std::make_unique<Node>();
    node->data = std::move(row.data);
    node->parent = parent;
    node->level = parent->level + 1;
    rememberText(node->data.Lang, node->data.TermId, row.text);
    QString text = nodeDisplayText(row.text, node->data, node->level, false, engine_.ShowArticles);
    sorted.push_back({std::move(node), std::move(text)});
  }
  if (sorted.size() > 1) {
    // Compared in the language of the first of the two nodes, as the tree's own sort does.
    std::stable_sort(sorted.begin(), sorted.end(), [this](const Sorted& a, const Sorted& b) {
      // The locale comes from the first node of each pair, so siblings of mixed languages are
      // compared in that node's language.
      const int lcid = localeId(a.node->data.Lang == 0 ? engine_.Lang1ID : engine_.Lang2ID);
      return compareNodeTexts(lcid, a.text, b.text) < 0;
    });
  }
  parent->children.reserve(parent->children.size() + sorted.size());
  for (Sorted& entry : sorted) {
    // New children are numbered after any existing ones.
    entry.node->row = static_cast<int>(parent->children.size());
    parent->children.push_back(std::move(entry.node));
  }
  parent->loaded = true;
}

// Returns the headword count before the batch, as the position of its first headword. Example:
// with kFirstRows of 100, 80 rows shown and nothing waiting, a batch of 50 shows 20 and queues 30.
int ResultTreeModel::appendHeadwords(std::vector<FoundHeadword>& headwords, int lang) {
  const int first = headwordCount();
  if (headwords.empty()) return first;
  // Counts are used only when headwords can open (ExpandLevel above 1); otherwise waiting entries
  // store -1.
  const bool counts = engine_.ExpandLevel > 1;
  int translations = 0;
  size_t shown = 0;
  // Once a headword waits, every later one waits too, so reveal keeps the search order.
  if (waitingCount() == 0) {
    shown = std::min(headwords.size(), static_cast<size_t>(std::max(0, kFirstRows - rowCount())));
  }
  if (shown > 0) {
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row + static_cast<int>(shown) - 1);
    root_->children.reserve(root_->children.size() + shown);
    for (size_t i = 0; i < shown; ++i) {
      FoundHeadword& headword = headwords[i];
      auto node = std::make_unique<Node>();
      node->data = TermNodeData::headword(headword.termId, lang);
      node->parent = root_.get();
      node->level = 0;
      node->row = static_cast<int>(root_->children.size());
      if (counts) node->counted = headword.translations;
      rememberText(lang, headword.termId, headword.text);
      root_->children.push_back(std::move(node));
    }
    endInsertRows();
  }
  for (size_t i = 0; i < headwords.size(); ++i) {
    const FoundHeadword& headword = headwords[i];
    // The running total includes waiting headwords, not only shown ones.
    if (counts && headword.translations > 0) translations += headword.translations;
    if (i < shown) continue;
    waiting_.push_back({headword.termId, counts ? headword.translations : -1, static_cast<qint8>(lang), false});
    // A waiting headword's text is cached only when every text is kept; otherwise it is read again
    // once the row shows.
    if (keepEveryText_) rememberText(lang, headword.termId, headword.text);
  }
  countTranslations(translations);
  emit headwordsAppended();
  return first;
}

void ResultTreeModel::reveal(int count) {
  // Asking for more than waits reveals what waits; zero or a negative count does nothing.
  const int n = std::min(count, waitingCount());
  if (n <= 0) return;
  const int row = rowCount();
  QModelIndexList opened;
  beginInsertRows(QModelIndex(), row, row + n - 1);
  root_->children.reserve(root_->children.size() + static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // waitingFrom_ is the index of the next entry to show; shown entries stay in the vector until
    // all are shown.
    const WaitingHeadword& headword = waiting_[waitingFrom_++];
    auto node = std::make_unique<Node>();
    node->data = TermNodeData::headword(headword.termId, headword.lang);
    node->parent = root_.get();
    node->level = 0;
    node->row = static_cast<int>(root_->children.size());
    node->counted = headword.translations;
    node->expanded = headword.expanded;
    root_->children.push_back(std::move(node));
  }
  // When nothing waits, the vector's memory is released and the cursor restarts at 0.
  if (waitingCount() == 0) {
    waiting_ = std::vector<WaitingHeadword>();
    waitingFrom_ = 0;
  }
  endInsertRows();
  for (int r = row; r < row + n; ++r) {
    // Indexes are created only after endInsertRows, once views know the new rows.
    if (root_->children[static_cast<size_t>(r)]->expanded) opened << createIndex(r, 0, root_->children[static_cast<size_t>(r)].get());
  }
  // Expand-all reached these before they were shown.
  if (!opened.isEmpty()) emit expandAllRequested(opened);
}

// Steps that grow with the tree keep the views' layouts (each over every row) few.
void ResultTreeModel::showMore() { reveal(std::max(kFirstRows, rowCount() / 2)); }

// Shows every waiting headword in one insertion.
void ResultTreeModel::fetchAll() { reveal(waitingCount()); }

bool ResultTreeModel::expandNode(const QModelIndex& index) {
  Node* node = nodeOf(index);
  if (!node) return false;
  // Nodes at the deepest allowed level never open; with ExpandLevel 2, only headwords can.
  if (node->level >= engine_.ExpandLevel - 1) return false;
  // Existing or counted children need no read here; withChildren loads counted ones when the view
  // asks.
  if (!node->children.empty() || (!node->loaded && node->counted > 0)) return true;
  // During expand-all, nodes with unknown children are not read one by one.
  if (engine_.ExpandingAll) return false;
  if (!node->known()) loadTranslations(index, node->data.Lang, node->data.TermId);
  return true;
}

void ResultTreeModel::loadTranslations(const QModelIndex& index, int lang, qint64 termId) {
  Node* node = withChildren(nodeOf(index));
  if (!node) return;
  TFData& data = engine_.data();
  if (!data.isOpen()) return;
  std::vector<ChildRow> rows = visibleChildren(data.FConnection, lang, termId, engine_.SelectedDicts);
  const auto count = static_cast<int>(rows.size());
  // With no rows, the node is marked loaded, so hasChildren turns false and the view drops the
  // expander.
  if (count == 0) {
    node->loaded = true;
    emit dataChanged(index, index);  // no expander any more
    return;
  }
  // The new rows are sorted among themselves; children added before stay in front.
  const int first = static_cast<int>(node->children.size());
  // The insert signals bracket attachChildren, which numbers the rows from first onward.
  beginInsertRows(index, first, first + count - 1);
  attachChildren(node, std::move(rows));
  endInsertRows();
  countTranslations(count);
}

void ResultTreeModel::countTranslations(int added) const {
  if (added <= 0) return;
  // Adds to the search's translation counter of this tree kind, term or phrase.
  TSearchParams& params = engine_.SearchParams();
  (kind_ == ResultTreeKind::Term ? params.TermTranslations : params.PhraseTranslations).fetch_add(added);
}

// ---- Whole tree

void ResultTreeModel::expandAll() {
  QModelIndexList opened;
  std::vector<Node*> stack{root_.get()};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    // Children are pushed in reverse, so they pop in row order and opened lists nodes in the order
    // they appear on screen.
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) stack.push_back(it->get());
    // Counted children are loaded as far as expand-all is concerned: their rows are read as they show.
    if (node != root_.get() && (!node->children.empty() || (!node->loaded && node->counted > 0))) {
      node->expanded = true;
      opened << indexOf(node);
    }
  }
  // Waiting headwords are marked so that reveal opens those with translations when they show.
  for (size_t i = waitingFrom_; i < waiting_.size(); ++i) waiting_[i].expanded = waiting_[i].translations > 0;
  if (!opened.isEmpty()) {
    emit expandAllRequested(opened);
    // Only the range of top-level rows is reported as changed.
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
  }
}

void ResultTreeModel::collapseAll() {
  std::vector<Node*> stack{root_.get()};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    // Every node is reset, the root included; nothing is read from the database.
    node->expanded = false;
    for (auto& child : node->children) stack.push_back(child.get());
  }
  for (size_t i = waitingFrom_; i < waiting_.size(); ++i) waiting_[i].expanded = false;
  emit collapseAllRequested();
  // index(0, 0) exists only when there are rows.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void ResultTreeModel::clear() {
  beginResetModel();
  // The old tree lives until the reset is over, so views never hold a pointer to a freed node
  // during it.
  std::unique_ptr<Node> old = std::exchange(root_, std::make_unique<Node>());
  root_->loaded = true;
  waiting_ = std::vector<WaitingHeadword>();
  waitingFrom_ = 0;
  texts_.clear();
  olderTexts_.clear();
  endResetModel();
  // Many nodes (a tree scrolled far) take milliseconds to free; a new search must not wait for that.
  // They hold only plain values, so another thread may free them, while there is an application
  // whose thread pool outlives the task.
  if (old->children.size() > kFreeInBackground && QCoreApplication::instance()) {
    // The pool task takes ownership; smaller trees are freed when old goes out of scope.
    Node* nodes = old.release();
    QThreadPool::globalInstance()->start([nodes] { delete nodes; });
  }
}

void ResultTreeModel::refreshTexts() {
  // Both generations are dropped, so every text is read again on its next display.
  texts_.clear();
  olderTexts_.clear();
  // With no rows there is nothing to repaint, and no layout signals are sent.
  if (rowCount() == 0) return;
  // Children's texts change as well; views repaint every visible row on a layout change.
  emit layoutAboutToBeChanged();
  emit layoutChanged();
}

}  // namespace tarv
