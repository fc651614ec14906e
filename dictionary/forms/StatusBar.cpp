#include "dictionary/forms/StatusBar.h"

#include <QEvent>
#include <QProgressBar>

namespace tarv {

namespace {

// What the state panel says, besides texts with a path or a count in them.
const char* const kStateMessages[] = {"Hledá se...", "Komprimuje se...", "Nesprávná databáze!",
                                      "Soubor databáze neexistuje!"};

}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setMinimumWidth(1);
}

void ElidedLabel::setFullText(const QString& text) {
  fullText_ = text;
  setToolTip(text);
  updateElided();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  updateElided();
}

void ElidedLabel::updateElided() {
  const int room = contentsRect().width() - 2 * margin();
  setText(fontMetrics().elidedText(fullText_, Qt::ElideMiddle, qMax(0, room)));
}

DictionaryStatusBar::DictionaryStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("dxStatusBar"));
  setSizeGripEnabled(true);
  state_ = new ElidedLabel(this);
  state_->setObjectName(QStringLiteral("StatusPanel0"));
  termProgress_ = makeProgress(QStringLiteral("TermProgress"));
  phraseProgress_ = makeProgress(QStringLiteral("PhraseProgress"));
  searchKind_ = new QLabel(this);
  wordRoot_ = new QLabel(this);
  rest_ = new QLabel(this);
  for (QLabel* code : {searchKind_, wordRoot_}) {
    code->setAlignment(Qt::AlignCenter);
    code->setTextFormat(Qt::PlainText);
  }
  for (QLabel* panel : {static_cast<QLabel*>(state_), searchKind_, wordRoot_, rest_}) {
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setMargin(1);
  }
  searchKind_->setObjectName(QStringLiteral("StatusPanel3"));
  wordRoot_->setObjectName(QStringLiteral("StatusPanel4"));
  rest_->setObjectName(QStringLiteral("StatusPanel5"));
  searchKind_->setToolTip(QStringLiteral("Způsob hledání"));
  wordRoot_->setToolTip(QStringLiteral("Hledání základu slova"));
  addWidget(state_);
  addWidget(termProgress_);
  addWidget(phraseProgress_);
  addWidget(searchKind_);
  addWidget(wordRoot_);
  addWidget(rest_, 1);
  updateWidths();
}

QProgressBar* DictionaryStatusBar::makeProgress(const QString& name) {
  auto* bar = new QProgressBar(this);
  bar->setObjectName(name);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(true);
  bar->setFormat(QString());
  bar->setAlignment(Qt::AlignCenter);
  return bar;
}

// The panels' widths are those of the original at its 8 point font; a larger desktop font widens them
// in proportion so the codes and the progress texts are never cut.
void DictionaryStatusBar::updateWidths() {
  const QFontMetrics metrics = fontMetrics();
  const double scale = qMax(1.0, metrics.averageCharWidth() / 5.0);
  auto width = [&](int designed, const QString& sample) {
    return qMax(int(designed * scale), metrics.horizontalAdvance(sample) + 12);
  };
  // The state panel fits the longest of its own messages; a longer text (a path) is shortened in the
  // middle and shown whole as the panel's hint.
  int state = 0;
  for (const char* message : kStateMessages) state = qMax(state, metrics.horizontalAdvance(QString::fromUtf8(message)));
  state_->setFixedWidth(qMax(int(140 * scale), state + 12));
  termProgress_->setFixedWidth(width(50, QStringLiteral("100 %")));
  phraseProgress_->setFixedWidth(width(50, QStringLiteral("100 %")));
  searchKind_->setFixedWidth(width(24, QStringLiteral("WH")));
  wordRoot_->setFixedWidth(width(24, QStringLiteral("WH")));
  const int barHeight = metrics.height() + 2;
  termProgress_->setFixedHeight(barHeight);
  phraseProgress_->setFixedHeight(barHeight);
}

void DictionaryStatusBar::changeEvent(QEvent* event) {
  QStatusBar::changeEvent(event);
  if (event->type() == QEvent::FontChange) updateWidths();
}

void DictionaryStatusBar::setPanelText(int panel, const QString& text) {
  switch (panel) {
    case 0: state_->setFullText(text); break;
    case 1: termProgress_->setFormat(text); break;
    case 2: phraseProgress_->setFormat(text); break;
    case 3: searchKind_->setText(text); break;
    case 4: wordRoot_->setText(text); break;
    case 5: rest_->setText(text); break;
    default: break;
  }
}

QString DictionaryStatusBar::panelText(int panel) const {
  switch (panel) {
    case 0: return state_->fullText();
    case 1: return termProgress_->format();
    case 2: return phraseProgress_->format();
    case 3: return searchKind_->text();
    case 4: return wordRoot_->text();
    case 5: return rest_->text();
    default: return {};
  }
}

void DictionaryStatusBar::resetProgress() {
  for (int bar : {0, 1}) {
    progress(bar)->setValue(0);
    progress(bar)->setFormat(QString());
    setProgressBackground(bar, false);
  }
}

// An ended search leaves its counts on the plain button face: the bar's filled part takes that colour
// too, or the full bar would stay in the highlight colour as if the search still ran.
void DictionaryStatusBar::setProgressBackground(int bar, bool ended) {
  QProgressBar* target = progress(bar);
  if (!target) return;
  const QPalette own = palette();
  QPalette colours = own;
  if (ended) {
    const QColor face = own.color(QPalette::Button);
    colours.setColor(QPalette::Base, face);
    colours.setColor(QPalette::Highlight, face);
    colours.setColor(QPalette::HighlightedText, own.color(QPalette::ButtonText));
  }
  target->setPalette(colours);
}

void DictionaryStatusBar::setProgressFont(const QFont& font) {
  termProgress_->setFont(font);
  phraseProgress_->setFont(font);
}

}  // namespace tarv
