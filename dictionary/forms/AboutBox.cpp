/*
 * Builds and shows a modal about dialog: an icon on the left, and on the right a bold title, a
 * wrapped description and a selectable version line, with an OK button below. Every widget is
 * parented to the stack-allocated QDialog, so all of them are destroyed when the function returns
 * after exec().
 */
#include "dictionary/forms/AboutBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <sqlite3.h>

#include "common/Utility.h"
#include "dictionary/forms/Icons.h"

namespace tarv {

void showAboutBox(QWidget* parent) {
  QDialog box(parent);
  box.setObjectName(QStringLiteral("AboutBox"));
  box.setWindowTitle(QStringLiteral("Tarvelo - překladové slovníky"));
  // The width is fixed, so the word-wrapped description sets the dialog's height instead of
  // stretching it sideways.
  box.setFixedWidth(440);

  auto* picture = new QLabel(&box);
  picture->setPixmap(icons::langCombIcon(0).pixmap(48, 48));
  picture->setAlignment(Qt::AlignTop);

  auto* title = new QLabel(QStringLiteral("O aplikaci Tarvelo 7"), &box);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  // The title is scaled from the label's default font, so a 9 pt default becomes 11.7 pt.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
  title->setFont(titleFont);

  auto* description = new QLabel(
      QStringLiteral("Oboustranné odborné překladové slovníky (angličtina, němčina, francouzština, ruština, "
                     "španělština, polština). Největší databáze odborných výrazů!"),
      &box);
  description->setWordWrap(true);

  // The second line names the libraries the dictionary works with.
  auto* version = new QLabel(QStringLiteral("Verze: %1\nQt %2, SQLite %3")
                                 .arg(GetProgramVersion(), QString::fromLatin1(qVersion()),
                                      QString::fromLatin1(sqlite3_libversion())),
                             &box);
  version->setObjectName(QStringLiteral("AboutVersion"));
  // Selectable, so the version and library numbers can be copied from the dialog.
  version->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  // The button's text is set explicitly instead of using the platform's standard label.
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

  auto* text = new QVBoxLayout;
  text->setSpacing(10);
  text->addWidget(title);
  text->addWidget(description);
  text->addWidget(version);
  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  row->addWidget(picture);
  // Stretch factor 1 gives the text column all spare width; the picture keeps its own size.
  row->addLayout(text, 1);
  auto* layout = new QVBoxLayout(&box);
  layout->setContentsMargins(18, 18, 18, 12);
  layout->addLayout(row);
  layout->addSpacing(8);
  layout->addWidget(buttons);
  // Blocks until OK or close; only then does the function return and destroy the box.
  box.exec();
}

}  // namespace tarv
