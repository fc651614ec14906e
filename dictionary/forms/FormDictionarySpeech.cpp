// Pronunciation on the main window: the switch, and the click on a result row that has the character
// speak it once the user's double-click time has passed without a second click.
#include <QAction>
#include <QApplication>
#include <QStyleHints>
#include <QTimer>

#include "dictionary/core/Dictionary.h"
#include "dictionary/core/lookup/ResultTreeModel.h"
#include "dictionary/forms/CharacterAgent.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/ResultTreeView.h"

namespace tarv {

void TFormDictionary::connectSpeech() {
  DoubleClickTimer = new QTimer(this);
  DoubleClickTimer->setObjectName(QStringLiteral("DoubleClickTimer"));
  DoubleClickTimer->setSingleShot(true);
  connect(DoubleClickTimer, &QTimer::timeout, this, &TFormDictionary::DoubleClickTimerTimer);
  for (ResultTreeView* view : {VirtualStringTreeTerm, VirtualStringTreeKeyword}) {
    connect(view, &QAbstractItemView::clicked, this, [this, view] {
      if (!engine_->AgentActive) return;
      speechTree_ = view;
      // The desktop's double-click time stands for the one the original read from the system.
      DoubleClickTimer->start(QApplication::styleHints()->mouseDoubleClickInterval());
    });
    connect(view, &QAbstractItemView::doubleClicked, DoubleClickTimer, &QTimer::stop);
  }
  engine_->InitSpeech(std::make_unique<CharacterAgent>(this));
}

void TFormDictionary::ActivateAgentExecute() { engine_->SetSpeechActive(!engine_->AgentActive); }

void TFormDictionary::DoubleClickTimerTimer() {
  DoubleClickTimer->stop();
  ResultTreeView* view = speechTree_;
  if (!view || !engine_->speechAgent() || !engine_->AgentActive) return;
  const QModelIndex node = view->currentIndex();
  ResultTreeModel* model = view->resultModel();
  if (!node.isValid() || !model) return;
  // The whole row, or with FollowText the text after the node's picture.
  const QRect item = view->visualRect(node);
  QPoint at(0, item.top());
  if (engine_->FollowText) at.setX(item.left() + view->iconSize().width() + 4);
  engine_->SpeakNode(model->nodeText(node), model->nodeLang(node), view->viewport()->mapToGlobal(at));
}

}  // namespace tarv
