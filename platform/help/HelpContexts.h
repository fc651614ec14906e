#pragma once
// The help topics of both programs: every context number a window or control opens, mapped to a page of
// the help folder (data/help, installed as share/tarvelo/help) and an anchor inside it. This table is the
// one place that knows the numbers; windows name them through the constants below, so that a test can
// walk every number in use and find its page.
//
// The help folder is looked up, first hit wins: $TARVELO_HELP_DIR; <program folder>/../share/tarvelo/help
// (the installed layout, and the build tree, where the build copies the pages); <program folder>/help;
// tarvelo/help under the XDG data folders.
#include <QString>
#include <QUrl>
#include <span>

namespace tarv::help {

// Context numbers. Those of the windows' own controls are kept as the windows have always used them;
// the rest give a window without a number of its own a page to open.
enum Context : int {
  Contents = 0,              // "Obsah nápovědy": the contents page
  ControlDictionaries = 50,  // control panel, page "Slovníky"
  ControlSettings = 60,      // control panel, page "Nastavení"
  ControlUpdate = 80,        // control panel, page "Aktualizace"
  UserDictionary = 100,      // user dictionary window (its grid)
  UserDictionaryHelp = 105,  // user dictionary window, button "Nápověda"
  ImportExport = 110,        // text import and export of the user dictionary
  EntryEditor = 115,         // entry editor, button "Nápověda"
  Maintenance = 130,         // compaction, database rebuild, properties, error reports, diagnostics
  Searching = 140,           // main window: the search inputs and the window as a whole
  SubjectDictionaries = 150, // main window: the dictionary buttons
  TermTree = 160,            // main window: tree "Základní výrazy"
  PhraseTree = 170,          // main window: tree "Slovní spojení a fráze"
  // Settings dialog: its "Nápověda" button. (The number 100 is the user dictionary's; opening it from
  // the settings would show the wrong page.)
  SettingsDialog = 180,
  SettingsAutoFromClipboard = 190,
  SettingsAutoIntoClipboard = 200,
  SettingsWordRoot = 210,
  SettingsDirection = 230,
  SettingsAutoChangeKB = 240,
  SettingsIncrementalSearch = 250,
  SettingsAfterSearchSelect = 260,
  SettingsHistoryMax = 290,
  SettingsHistoryShown = 300,
  SettingsCommunicationLang = 310,
  SettingsAlwaysOnTop = 320,
  SettingsMinimizeOnDeactivate = 330,
  SettingsShowArticles = 370,
  SettingsExpandLevel = 380,
  SettingsDictionaries = 470,
  SettingsChangeTitle = 480,
  SettingsDataSource = 490,
  SettingsLang1Title = 500,
  SettingsLang2Title = 510,
  SpeechLang1Say = 520,
  SpeechLang2Say = 530,
  SpeechCharacterName = 540,
  SpeechSoundEffects = 550,
  SpeechPlayGreetings = 560,
  SpeechShowBalloon = 570,
  SpeechShowGesture = 580,
  SpeechFollowText = 590,
};

struct HelpTopic {
  int context;
  const char* page;    // file name inside the help folder
  const char* anchor;  // "" for the top of the page
};

// Every context number with its page, in number order.
std::span<const HelpTopic> helpTopics();
// Null for a number the table does not hold.
const HelpTopic* findHelpTopic(int context);

// A page of the contents list: file name and Czech title, in reading order.
struct HelpPage {
  const char* page;
  const char16_t* title;
};
std::span<const HelpPage> helpPages();

// The folder that holds the pages; empty when none is found.
QString helpFolder();
// The page of a context number (the contents page for an unknown number), with its anchor. An empty
// URL when the help folder is missing.
QUrl helpUrl(int context);

}  // namespace tarv::help
