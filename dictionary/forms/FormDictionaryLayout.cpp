// The client area: the history lists at the left, the term tree above the phrase tree, and the grammar
// panel at the bottom, each part in a captioned panel between splitters.
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "dictionary/core/Dictionary.h"
#include "dictionary/forms/CaptionedPanel.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/PanelSplitter.h"
#include "dictionary/forms/ResultTreeView.h"

namespace tarv {

namespace {

QListWidget* historyList(const QString& name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setUniformItemSizes(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setTextElideMode(Qt::ElideRight);
  // The words keep a little distance from the frame, as the trees' words do from their pictures.
  list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 1px 4px; }"));
  return list;
}

CaptionedPanel* panel(const QString& name, const QString& caption, QWidget* content, bool collapsible) {
  auto* result = new CaptionedPanel(caption, content, collapsible);
  result->setObjectName(name);
  return result;
}

}  // namespace

void TFormDictionary::createLayout() {
  Lang1HistoryListBox = historyList(QStringLiteral("Lang1HistoryListBox"), this);
  Lang2HistoryListBox = historyList(QStringLiteral("Lang2HistoryListBox"), this);
  VirtualStringTreeTerm = new ResultTreeView(QStringLiteral("VirtualStringTreeTerm"), 160, this);
  VirtualStringTreeKeyword = new ResultTreeView(QStringLiteral("VirtualStringTreeKeyword"), 170, this);
  InfoWindow = new QPlainTextEdit(this);
  InfoWindow->setObjectName(QStringLiteral("InfoWindow"));
  InfoWindow->setReadOnly(true);

  // The history captions name the languages once a database is open.
  AdvPanel1 = panel(QStringLiteral("AdvPanel1"), QString(), Lang1HistoryListBox, false);
  AdvPanel2 = panel(QStringLiteral("AdvPanel2"), QString(), Lang2HistoryListBox, false);
  AdvPanel3 = panel(QStringLiteral("AdvPanel3"), QStringLiteral("Základní výrazy"), VirtualStringTreeTerm, false);
  AdvPanel4 = panel(QStringLiteral("AdvPanel4"), QStringLiteral("Slovní spojení a fráze"), VirtualStringTreeKeyword, true);
  AdvPanel5 = panel(QStringLiteral("AdvPanel5"), QStringLiteral("Info"), InfoWindow, true);

  Panel12 = new PanelSplitter(Qt::Vertical, AdvPanel1, AdvPanel2, 1);
  Panel12->setObjectName(QStringLiteral("Panel12"));
  Panel12->setMinimumPanelSize(60);
  Panel12->setProportional(true);
  Panel12->setShare(0.5);

  Panel34 = new PanelSplitter(Qt::Vertical, AdvPanel3, AdvPanel4, 1);
  Panel34->setObjectName(QStringLiteral("Panel34"));
  Panel34->setMinimumPanelSize(60);
  Panel34->setProportional(true);
  Panel34->setPanelSize(146);

  Panel34_5 = new PanelSplitter(Qt::Vertical, Panel34, AdvPanel5, 1);
  Panel34_5->setObjectName(QStringLiteral("Panel34_5"));
  Panel34_5->setMinimumPanelSize(40);
  Panel34_5->setPanelSize(90);

  Splitter12_345 = new PanelSplitter(Qt::Horizontal, Panel12, Panel34_5, 0);
  Splitter12_345->setObjectName(QStringLiteral("Splitter12_345"));
  Splitter12_345->setMinimumPanelSize(60);
  Splitter12_345->setPanelSize(118);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("Panel0"));
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(Splitter12_345);
  setCentralWidget(client);

  connect(AdvPanel4, &CaptionedPanel::collapsedChanged, this, &TFormDictionary::AdvPanel4CollapsedChanged);
}

// A collapsed phrase panel stops the phrase search of later searches; opened again, it resumes them.
void TFormDictionary::AdvPanel4CollapsedChanged(bool collapsed) {
  if (engine_) engine_->ShowPhrases = !collapsed;
}

}  // namespace tarv
