// The help: every context number in use has its page and anchor, every link between the pages leads
// somewhere, and the help window opens at a number, goes back and forward, and answers F1 anywhere.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/help/HelpContexts.h"
#include "platform/help/HelpWindow.h"

namespace tarv::help {
namespace {

QString readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

bool pageHasAnchor(const QString& page, const QString& anchor) {
  return readText(helpFolder() + QLatin1Char('/') + page).contains(QStringLiteral("name=\"%1\"").arg(anchor));
}

QString pageOf(const QUrl& url) { return QFileInfo(url.toLocalFile()).fileName(); }

TEST(HelpTopics, EveryContextHasItsPageAndAnchor) {
  ASSERT_FALSE(helpFolder().isEmpty()) << "the build copies data/help next to the programs";
  QSet<int> seen;
  for (const HelpTopic& topic : helpTopics()) {
    EXPECT_FALSE(seen.contains(topic.context)) << "context listed twice: " << topic.context;
    seen.insert(topic.context);
    const QString page = QLatin1String(topic.page);
    EXPECT_TRUE(QFileInfo::exists(helpFolder() + QLatin1Char('/') + page)) << topic.context << " " << topic.page;
    if (topic.anchor[0] != '\0') {
      EXPECT_TRUE(pageHasAnchor(page, QLatin1String(topic.anchor))) << topic.page << "#" << topic.anchor;
    }
    const QUrl url = helpUrl(topic.context);
    EXPECT_EQ(pageOf(url), page);
    EXPECT_EQ(url.fragment(), QLatin1String(topic.anchor));
  }
}

// The numbers are named in HelpContexts.h; each named number must be in the table, or a window that
// uses it would open the contents instead of its page.
TEST(HelpTopics, EveryNamedContextIsInTheTable) {
  const QString header = readText(QStringLiteral(TARVELO_SOURCE_DIR "/platform/help/HelpContexts.h"));
  const QRegularExpression named(QStringLiteral(R"((\w+) = (\d+),)"));
  int count = 0;
  for (auto match = named.globalMatch(header); match.hasNext();) {
    const auto hit = match.next();
    EXPECT_NE(findHelpTopic(hit.captured(2).toInt()), nullptr) << qPrintable(hit.captured(1));
    ++count;
  }
  EXPECT_GT(count, 40);
}

// A window may still give a number as a literal; every such number in the programs' sources needs a page.
TEST(HelpTopics, EveryNumberTheSourcesOpenIsInTheTable) {
  const QRegularExpression call(QStringLiteral(R"((?:showHelp|setHelpContext|showContext)\s*\(([^;]*?)\)\s*;)"));
  const QRegularExpression literal(QStringLiteral(R"((?:^|,)\s*(\d+)\s*$)"));
  int calls = 0;
  for (const char* folder : {"dictionary", "control", "platform", "cli"}) {
    QDirIterator it(QStringLiteral(TARVELO_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString text = readText(path);
      for (auto match = call.globalMatch(text); match.hasNext();) {
        const QString arguments = match.next().captured(1);
        ++calls;
        const auto number = literal.match(arguments);
        if (number.hasMatch()) {
          EXPECT_NE(findHelpTopic(number.captured(1).toInt()), nullptr) << qPrintable(path) << ": " << qPrintable(arguments);
        }
      }
    }
  }
  EXPECT_GT(calls, 0) << "the windows open help somewhere";
}

// Links between pages: a broken one would leave the reader on an empty page.
TEST(HelpTopics, EveryLinkBetweenPagesLeadsToAPageAndAnchor) {
  const QRegularExpression link(QStringLiteral(R"(href="([^"#:]+\.html)(?:#([^"]+))?")"));
  for (const HelpPage& page : helpPages()) {
    const QString text = readText(helpFolder() + QLatin1Char('/') + QLatin1String(page.page));
    ASSERT_FALSE(text.isEmpty()) << page.page;
    EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"cs\">"))) << page.page;
    for (auto match = link.globalMatch(text); match.hasNext();) {
      const auto hit = match.next();
      EXPECT_TRUE(QFileInfo::exists(helpFolder() + QLatin1Char('/') + hit.captured(1))) << page.page << " -> " << qPrintable(hit.captured(1));
      if (!hit.captured(2).isEmpty()) {
        EXPECT_TRUE(pageHasAnchor(hit.captured(1), hit.captured(2))) << page.page << " -> " << qPrintable(hit.captured(0));
      }
    }
  }
}

TEST(HelpTopics, UnknownNumberOpensTheContents) {
  EXPECT_EQ(findHelpTopic(99999), nullptr);
  EXPECT_EQ(pageOf(helpUrl(99999)), QStringLiteral("index.html"));
  EXPECT_EQ(pageOf(helpUrl(-1)), QStringLiteral("index.html"));
}

class HelpWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (helpWindow()) helpWindow()->close();
  }
};

TEST_F(HelpWindowTest, OpensAtTheNumberAndGoesBackAndForward) {
  showHelp(EntryEditor);
  HelpWindow* window = helpWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(pageOf(window->browser()->source()), QStringLiteral("editor.html"));
  EXPECT_TRUE(window->browser()->toPlainText().contains(QStringLiteral("Editor záznamu")));
  EXPECT_EQ(window->contents()->currentItem()->text(), QStringLiteral("Editor záznamu"));

  showHelp(SettingsDirection);
  EXPECT_EQ(helpWindow(), window) << "one help window per program";
  EXPECT_EQ(pageOf(window->browser()->source()), QStringLiteral("nastaveni.html"));
  EXPECT_EQ(window->browser()->source().fragment(), QStringLiteral("smer"));
  EXPECT_TRUE(window->backAction()->isEnabled());
  EXPECT_FALSE(window->forwardAction()->isEnabled());

  window->backAction()->trigger();
  EXPECT_EQ(pageOf(window->browser()->source()), QStringLiteral("editor.html"));
  EXPECT_TRUE(window->forwardAction()->isEnabled());
  window->forwardAction()->trigger();
  EXPECT_EQ(pageOf(window->browser()->source()), QStringLiteral("nastaveni.html"));

  // The contents list takes the reader to its page.
  QListWidget* contents = window->contents();
  const auto found = contents->findItems(QStringLiteral("Oborové slovníky"), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  emit contents->itemActivated(found.first());
  EXPECT_EQ(pageOf(window->browser()->source()), QStringLiteral("slovniky.html"));
}

// F1 opens the number of the focused control, else of its nearest parent that has one.
TEST_F(HelpWindowTest, F1OpensThePageOfTheFocusedControl) {
  installContextHelp();
  installContextHelp();  // a second call adds no second filter (it would open help twice)
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* plain = new QLineEdit;
  auto* own = new QLineEdit;
  layout->addWidget(plain);
  layout->addWidget(own);
  setHelpContext(&form, PhraseTree);
  setHelpContext(own, TermTree);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(helpContextOf(plain), PhraseTree);
  EXPECT_EQ(helpContextOf(own), TermTree);
  EXPECT_EQ(helpContextOf(nullptr), Contents);

  const struct {
    QLineEdit* focus;
    const char* page;
  } cases[] = {{plain, "fraze.html"}, {own, "vysledky.html"}};
  for (const auto& c : cases) {
    form.activateWindow();
    c.focus->setFocus();
    QTest::keyClick(c.focus, Qt::Key_F1);
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(pageOf(helpWindow()->browser()->source()), QLatin1String(c.page));
    EXPECT_TRUE(c.focus->text().isEmpty()) << "F1 does not reach the control";
  }
}

// Over a modal dialog the help window is modal too, or the user could not read it.
TEST_F(HelpWindowTest, OpenedOverAModalDialogTheWindowCanBeUsed) {
  installContextHelp();
  QDialog dialog;
  auto* edit = new QLineEdit(&dialog);
  setHelpContext(&dialog, EntryEditor);
  bool wasModal = false;
  QString page;
  QTimer::singleShot(0, &dialog, [&] {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    wasModal = helpWindow() && helpWindow()->isModal() && helpWindow()->isVisible();
    if (helpWindow()) page = pageOf(helpWindow()->browser()->source());
    helpWindow()->close();
    dialog.reject();
  });
  dialog.exec();
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(page, QStringLiteral("editor.html"));
  // Opened again with no dialog, it is an ordinary window once more.
  showHelp(Contents);
  EXPECT_FALSE(helpWindow()->isModal());
}

}  // namespace
}  // namespace tarv::help
