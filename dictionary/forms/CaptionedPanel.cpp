/*
 * Builds a framed panel whose layout has no margins or spacing and stacks a custom-painted caption
 * bar over the content widget, which it reparents and gives stretch. The caption bar holds a
 * plain-text label and, only when collapsible, a tool button that toggles setCollapsed. Collapsing
 * hides the content, stores the current height as the full height, flips the button's arrow and
 * tooltip, and emits collapsedChanged so the surrounding layout can resize the panel. The caption
 * label stays bold on top of the panel's font, because changeEvent rebuilds it on every font
 * change.
 */
#include "dictionary/forms/CaptionedPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarv {

namespace {

// The caption bar paints a soft gradient in the palette's colours, so it follows light and dark themes.
class CaptionBar : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The gradient runs from 8% lighter to 6% darker than the palette's button colour, with a
  // Mid-colour line along the bottom row.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor base = palette().color(QPalette::Button);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, base.lighter(108));
    gradient.setColorAt(1, base.darker(106));
    p.fillRect(rect(), gradient);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, height() - 1, width(), height() - 1);
  }
};

}  // namespace

CaptionedPanel::CaptionedPanel(const QString& caption, QWidget* content, bool collapsible, QWidget* parent)
    : QFrame(parent), content_(content) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);

  captionBar_ = new CaptionBar(this);
  auto* bar = new QHBoxLayout(captionBar_);
  bar->setContentsMargins(6, 2, 2, 2);
  bar->setSpacing(2);
  label_ = new QLabel(caption, captionBar_);
  label_->setTextFormat(Qt::PlainText);
  bar->addWidget(label_, 1);
  if (collapsible) {
    // The button is created only when collapsible; isCollapsible() tests exactly this pointer.
    collapseButton_ = new QToolButton(captionBar_);
    collapseButton_->setAutoRaise(true);
    // NoFocus keeps the button from taking keyboard focus away from the content when clicked.
    collapseButton_->setFocusPolicy(Qt::NoFocus);
    collapseButton_->setIconSize(QSize(10, 10));
    connect(collapseButton_, &QToolButton::clicked, this, [this] { setCollapsed(!collapsed_); });
    bar->addWidget(collapseButton_);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(captionBar_);
  if (content_) {
    content_->setParent(this);
    if (auto* frame = qobject_cast<QFrame*>(content_)) frame->setFrameShape(QFrame::NoFrame);  // ours is enough
    layout->addWidget(content_, 1);
  }
  // These set the initial bold font and arrow; afterwards changeEvent and setCollapsed keep them
  // current.
  updateCaptionFont();
  updateButton();
}

QString CaptionedPanel::caption() const { return label_->text(); }

void CaptionedPanel::setCaption(const QString& caption) { label_->setText(caption); }

int CaptionedPanel::captionHeight() const {
  // The frame width is added once above and once below; a 20 px caption hint with a 1 px frame
  // gives 22.
  return captionBar_->sizeHint().height() + 2 * frameWidth();
}

void CaptionedPanel::setCollapsed(bool collapsed) {
  // This returns early when nothing changes or there is no button, so collapsedChanged is emitted
  // only on a real change.
  if (collapsed == collapsed_ || !isCollapsible()) return;
  // The height is stored only when the panel is taller than its caption, so collapsing while
  // already shrunk cannot overwrite the remembered full height.
  if (collapsed && height() > captionHeight()) fullHeight_ = height();
  collapsed_ = collapsed;
  if (content_) content_->setVisible(!collapsed);
  updateButton();
  emit collapsedChanged(collapsed);
}

void CaptionedPanel::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::FontChange) updateCaptionFont();
}

void CaptionedPanel::updateButton() {
  if (!collapseButton_) return;
  // An up arrow while collapsed and a down arrow while open.
  collapseButton_->setArrowType(collapsed_ ? Qt::UpArrow : Qt::DownArrow);
  collapseButton_->setToolTip(collapsed_ ? QStringLiteral("Obnovit") : QStringLiteral("Minimalizovat"));
}

void CaptionedPanel::updateCaptionFont() {
  QFont bold = font();
  bold.setBold(true);
  label_->setFont(bold);
}

}  // namespace tarv
