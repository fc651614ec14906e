// Qt's standard texts in Czech: the standard buttons of dialogs and the context menu of an input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "common/QtTranslation.h"

namespace tarv::test {
namespace {

TEST(QtTranslation, StandardDialogButtonsAndTheInputMenuAreCzech) {
  // The test needs the Czech Qt translation to be installed; without it the assert stops here with
  // that message.
  ASSERT_TRUE(installQtTranslation(*QCoreApplication::instance())) << "qtbase_cs is not installed";
  // Pairs a standard button with its untranslated English text.
  struct Case {
    QDialogButtonBox::StandardButton button;
    const char* english;
  };
  const Case cases[] = {{QDialogButtonBox::Cancel, "&Cancel"},
                        {QDialogButtonBox::Open, "&Open"},
                        {QDialogButtonBox::Save, "&Save"}};
  QDialogButtonBox box;
  for (const Case& c : cases) {
    QPushButton* button = box.addButton(c.button);
    EXPECT_FALSE(button->text().isEmpty());
    // A non-empty text that differs from the English one shows the button was translated;
    // streaming the English text names the failing case.
    EXPECT_NE(button->text(), QLatin1String(c.english)) << c.english;
  }
  // The ampersand is removed because the mnemonic marker can sit anywhere in a translated text.
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Zrušit"));

  QLineEdit input;
  // Qt gives the caller ownership of the standard context menu, so the unique_ptr deletes it.
  std::unique_ptr<QMenu> menu(input.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    // Removes the mnemonic marker and cuts off the shortcut after the tab, so for example
    // "&Paste\tCtrl+V" becomes "Paste".
    if (!action->isSeparator()) texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
  }
  EXPECT_FALSE(texts.contains(QStringLiteral("Paste")));
  EXPECT_FALSE(texts.contains(QStringLiteral("Select All")));
  // On failure the message lists every text found in the menu.
  EXPECT_TRUE(texts.contains(QStringLiteral("Vložit"))) << texts.join(QLatin1Char(',')).toStdString();
}

}  // namespace
}  // namespace tarv::test
