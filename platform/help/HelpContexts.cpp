/*
 * Two fixed tables drive the help. kTopics maps each context number to a page file and an optional
 * anchor, and kPages lists the pages with their titles for a contents list. helpFolder tries
 * candidate folders in order and takes the first that holds index.html. helpUrl joins that folder
 * to the topic of a number, falling back to the Contents topic. The folder is searched again on
 * every helpUrl call, since nothing is cached.
 */
#include "platform/help/HelpContexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace tarv::help {

namespace {

// Kept in ascending context order, as helpTopics promises, and several numbers share a page or an
// anchor. findHelpTopic scans linearly, so the order does not change lookups, and a repeated
// number would always return its first entry.
const HelpTopic kTopics[] = {
    {Contents, "index.html", ""},
    {ControlDictionaries, "ovladaci-panel.html", "slovniky"},
    {ControlSettings, "ovladaci-panel.html", "nastaveni"},
    {ControlUpdate, "aktualizace.html", ""},
    {UserDictionary, "uzivatelsky-slovnik.html", ""},
    {UserDictionaryHelp, "uzivatelsky-slovnik.html", ""},
    {ImportExport, "import-export.html", ""},
    {EntryEditor, "editor.html", ""},
    {Maintenance, "udrzba.html", ""},
    {Searching, "hledani.html", ""},
    {SubjectDictionaries, "slovniky.html", ""},
    {TermTree, "vysledky.html", ""},
    {PhraseTree, "fraze.html", ""},
    {SettingsDialog, "nastaveni.html", ""},
    {SettingsAutoFromClipboard, "nastaveni.html", "schranka"},
    {SettingsAutoIntoClipboard, "nastaveni.html", "schranka"},
    {SettingsWordRoot, "nastaveni.html", "zaklad"},
    {SettingsDirection, "nastaveni.html", "smer"},
    {SettingsAutoChangeKB, "nastaveni.html", "klavesnice"},
    {SettingsIncrementalSearch, "nastaveni.html", "hledani"},
    {SettingsAfterSearchSelect, "nastaveni.html", "hledani"},
    {SettingsHistoryMax, "nastaveni.html", "historie"},
    {SettingsHistoryShown, "nastaveni.html", "historie"},
    {SettingsCommunicationLang, "nastaveni.html", "vzhled"},
    {SettingsAlwaysOnTop, "nastaveni.html", "vzhled"},
    {SettingsMinimizeOnDeactivate, "nastaveni.html", "vzhled"},
    {SettingsShowArticles, "nastaveni.html", "strom"},
    {SettingsExpandLevel, "nastaveni.html", "strom"},
    {SettingsDictionaries, "nastaveni.html", "slovniky"},
    {SettingsChangeTitle, "nastaveni.html", "titulek"},
    {SettingsDataSource, "nastaveni.html", "databaze"},
    {SettingsLang1Title, "nastaveni.html", "titulek"},
    {SettingsLang2Title, "nastaveni.html", "titulek"},
    {SpeechLang1Say, "vyslovnost.html", "jazyky"},
    {SpeechLang2Say, "vyslovnost.html", "jazyky"},
    {SpeechCharacterName, "vyslovnost.html", "postavicka"},
    {SpeechSoundEffects, "vyslovnost.html", "postavicka"},
    {SpeechPlayGreetings, "vyslovnost.html", "postavicka"},
    {SpeechShowBalloon, "vyslovnost.html", "postavicka"},
    {SpeechShowGesture, "vyslovnost.html", "postavicka"},
    {SpeechFollowText, "vyslovnost.html", "postavicka"},
};

// The order here is the reading order of the contents list and does not follow kTopics.
const HelpPage kPages[] = {
    {"index.html", u"Obsah"},
    {"hledani.html", u"Hledání výrazů"},
    {"vysledky.html", u"Strom výsledků"},
    {"fraze.html", u"Slovní spojení a fráze"},
    {"slovniky.html", u"Oborové slovníky"},
    {"editor.html", u"Editor záznamu"},
    {"uzivatelsky-slovnik.html", u"Uživatelský slovník"},
    {"import-export.html", u"Import a export"},
    {"nastaveni.html", u"Nastavení"},
    {"vyslovnost.html", u"Výslovnost"},
    {"udrzba.html", u"Údržba databáze"},
    {"ovladaci-panel.html", u"Ovládací panel"},
    {"aktualizace.html", u"Aktualizace programu"},
};

// A folder counts only when it holds index.html, the page of Contents. A folder that exists
// without it is skipped and the search goes on.
bool holdsPages(const QString& folder) { return QFileInfo::exists(folder + QStringLiteral("/index.html")); }

}  // namespace

std::span<const HelpTopic> helpTopics() { return kTopics; }

const HelpTopic* findHelpTopic(int context) {
  const auto found = std::find_if(std::begin(kTopics), std::end(kTopics),
                                  [context](const HelpTopic& topic) { return topic.context == context; });
  return found == std::end(kTopics) ? nullptr : found;
}

std::span<const HelpPage> helpPages() { return kPages; }

QString helpFolder() {
  QStringList candidates;
  // An unset or empty variable adds no candidate.
  const QString fromEnvironment = qEnvironmentVariable("TARVELO_HELP_DIR");
  if (!fromEnvironment.isEmpty()) candidates << fromEnvironment;
  const QString programDir = QCoreApplication::applicationDirPath();
  // Without a program folder the two relative candidates would become "/../share/tarvelo/help" and
  // "/help", so they are left out.
  if (!programDir.isEmpty()) {
    candidates << programDir + QStringLiteral("/../share/tarvelo/help") << programDir + QStringLiteral("/help");
  }
  // locateAll returns only existing folders, in the order of the XDG data folders.
  candidates << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("tarvelo/help"),
                                          QStandardPaths::LocateDirectory);
  for (const QString& folder : candidates) {
    // The canonical path resolves ".." and links, so /usr/bin/../share/tarvelo/help becomes
    // /usr/share/tarvelo/help before it goes into a URL.
    if (holdsPages(folder)) return QDir(folder).canonicalPath();
  }
  return QString();
}

QUrl helpUrl(int context) {
  const QString folder = helpFolder();
  if (folder.isEmpty()) return QUrl();
  const HelpTopic* topic = findHelpTopic(context);
  // Contents is in kTopics, so topic is never null after this line.
  if (!topic) topic = findHelpTopic(Contents);
  QUrl url = QUrl::fromLocalFile(folder + QLatin1Char('/') + QLatin1String(topic->page));
  // An empty anchor leaves the URL without a fragment, and the page opens at its top.
  if (topic->anchor[0] != '\0') url.setFragment(QLatin1String(topic->anchor));
  return url;
}

}  // namespace tarv::help
