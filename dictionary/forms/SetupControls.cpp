/*
 * Defines the one table of check-box and number rows that the settings dialog builds, loads and
 * applies from. Each row pairs a control's object name, page, group caption, range and step with
 * two plain function pointers: one reads the engine's value as an int, the other writes an int
 * back. When the dialog is shown, it loads each control through read. On "OK" and "Použít" it
 * calls every row's apply in the array's order, passing 0 or 1 from a check box and the spin box
 * value from a number field.
 */
#include "dictionary/forms/SetupControls.h"

#include "dictionary/core/Dictionary.h"
#include "platform/help/HelpContexts.h"

namespace tarv {

namespace {

using P = SetupPage;
// Short aliases, so each row reads Check or Number rather than SetupControl::Check or
// SetupControl::Number.
constexpr auto Check = SetupControl::Check;
constexpr auto Number = SetupControl::Number;

// Rows are applied in this order; a setter with side effects on the window (clipboard capture, the
// window's stacking) runs only when its value changes, so "Použít" twice does nothing the second time.
const SetupControl kControls[] = {
    // ---- "Vyhledávání"
    {"stAutoFromClipboard", P::Search, u"Schránka Windows", Check, u"Automaticky ze schránky", nullptr, 0, 1, 1, help::SettingsAutoFromClipboard,
     nullptr, [](const TDictionary& e) { return int(e.AutoFromClipboard); },
     [](TDictionary& e, int v) {
       // bool(v) turns the check box's 0 or 1 into the same type as the stored flag. For example,
       // v = 1 while AutoFromClipboard is already true skips SetAutoFromClipboard, so clipboard
       // capture is not set up again on every apply. The neighbouring rows call their setters or
       // assign fields on every apply.
       if (bool(v) != e.AutoFromClipboard) e.SetAutoFromClipboard(v);
     }},
    {"stAutoIntoClipboard", P::Search, u"Schránka Windows", Check, u"Automaticky do schránky", nullptr, 0, 1, 1, help::SettingsAutoIntoClipboard,
     nullptr, [](const TDictionary& e) { return int(e.AutoIntoClipboard); },
     [](TDictionary& e, int v) { e.SetAutoIntoClipboard(v); }},
    {"stAutoChangeKB", P::Search, u"Klávesnice", Check, u"Automaticky nastavit", nullptr, 0, 1, 1, help::SettingsAutoChangeKB,
     "stLang1KBComboBox,stLang2KBComboBox,stLang1KBLabel,stLang2KBLabel",
     [](const TDictionary& e) { return int(e.AutoChangeKB); }, [](TDictionary& e, int v) { e.AutoChangeKB = v; }},
    {"stIncrementalSearch", P::Search, u"Hledání", Check, u"Automaticky spustit po:", nullptr, 0, 1, 1, help::SettingsIncrementalSearch,
     "stIncrementalSearchDelayCtrl", [](const TDictionary& e) { return int(e.IncrementalSearch); },
     [](TDictionary& e, int v) { e.IncrementalSearch = v; }},
    {"stIncrementalSearchDelayCtrl", P::Search, u"Hledání", Number, nullptr, u"ms", 100, 9000, 100, help::SettingsIncrementalSearch, nullptr,
     [](const TDictionary& e) { return e.IncrementalSearchDelay; },
     [](TDictionary& e, int v) { e.SetIncrementalSearchDelay(v); }},
    {"stAfterSearchSelect", P::Search, u"Hledání", Check, u"Automaticky označit po:", nullptr, 0, 1, 1, help::SettingsAfterSearchSelect,
     "stAfterSearchSelectDelayCtrl", [](const TDictionary& e) { return int(e.AfterSearchSelect); },
     [](TDictionary& e, int v) { e.AfterSearchSelect = v; }},
    {"stAfterSearchSelectDelayCtrl", P::Search, u"Hledání", Number, nullptr, u"ms", 1000, 32000, 500, help::SettingsAfterSearchSelect, nullptr,
     [](const TDictionary& e) { return e.AfterSearchSelectDelay; },
     [](TDictionary& e, int v) { e.SetAfterSearchSelectDelay(v); }},
    {"stHistoryMaxCount", P::Search, u"Historie", Number, u"Uložit:", nullptr, 10, 200, 10, help::SettingsHistoryMax, nullptr,
     [](const TDictionary& e) { return e.HistoryMax; }, [](TDictionary& e, int v) { e.HistoryMax = v; }},
    {"stHistoryShownCount", P::Search, u"Historie", Number, u"Zobrazit:", nullptr, 10, 90, 2, help::SettingsHistoryShown, nullptr,
     [](const TDictionary& e) { return e.HistoryShown; }, [](TDictionary& e, int v) { e.SetHistoryShown(v); }},

    // ---- "Vzhled okna"
    {"stAlwaysOnTop", P::Window, u"Okno slovníku", Check, u"Vždy nahoře (překryvné)", nullptr, 0, 1, 1, help::SettingsAlwaysOnTop, nullptr,
     [](const TDictionary& e) { return int(e.AlwaysOnTop); },
     [](TDictionary& e, int v) {
       // Same guard as for the clipboard. With AlwaysOnTop already false, v = 0 skips
       // SetAlwaysOnTop, so applying does not touch the window's stacking again.
       if (bool(v) != e.AlwaysOnTop) e.SetAlwaysOnTop(v);
     }},
    {"stMinimizeOnDeactivate", P::Window, u"Okno slovníku", Check, u"Při opuštění minimalizovat", nullptr, 0, 1, 1,
     help::SettingsMinimizeOnDeactivate, nullptr, [](const TDictionary& e) { return int(e.MinimizeOnDeactivate); },
     [](TDictionary& e, int v) { e.MinimizeOnDeactivate = v; }},
    {"stEditTermWidthCtrl", P::Window, u"Okno slovníku", Number, u"Šířka vyhledávacího pole:", nullptr, 100, 300, 10,
     0, nullptr, [](const TDictionary& e) { return e.EditTermWidth; },
     [](TDictionary& e, int v) { e.SetEditTermWidth(v); }},
    {"stShowArticles", P::Window, u"Treeview", Check, u"Zobrazovat členy", nullptr, 0, 1, 1, help::SettingsShowArticles, nullptr,
     [](const TDictionary& e) { return int(e.ShowArticles); }, [](TDictionary& e, int v) { e.ShowArticles = v; }},
    {"stExpandLevelCtrl", P::Window, u"Treeview", Number, u"Max. úroveň vnoření:", nullptr, 2, 12, 1, help::SettingsExpandLevel, nullptr,
     [](const TDictionary& e) { return e.ExpandLevel; }, [](TDictionary& e, int v) { e.ExpandLevel = v; }},

    // ---- "Aplikace"
    {"stChangeTitle", P::Application, u"Titulek", Check, u"Používat změnu titulku při změně jazyka", nullptr, 0, 1, 1,
     help::SettingsChangeTitle, "stLang1Title,stLang2Title,stLang1Label,stLang2Label",
     [](const TDictionary& e) { return int(e.ChangeTitle); }, [](TDictionary& e, int v) { e.ChangeTitle = v; }},

    // ---- "Výslovnost" (the captions of the two say boxes are the languages' names, set when shown)
    {"stLang1Say", P::Speech, u"Animace/výslovnost", Check, u"Jazyk 1", nullptr, 0, 1, 1, help::SpeechLang1Say, nullptr,
     [](const TDictionary& e) { return int(e.Lang1Say); }, [](TDictionary& e, int v) { e.Lang1Say = v; }},
    {"stLang2Say", P::Speech, u"Animace/výslovnost", Check, u"Jazyk 2", nullptr, 0, 1, 1, help::SpeechLang2Say, nullptr,
     [](const TDictionary& e) { return int(e.Lang2Say); }, [](TDictionary& e, int v) { e.Lang2Say = v; }},
    {"stSoundEffects", P::Speech, u"Animace/výslovnost", Check, u"Zvukové efekty", nullptr, 0, 1, 1, help::SpeechSoundEffects, nullptr,
     [](const TDictionary& e) { return int(e.SoundEffects); }, [](TDictionary& e, int v) { e.SoundEffects = v; }},
    {"stPlayGreetings", P::Speech, u"Animace/výslovnost", Check, u"Pozdrav", nullptr, 0, 1, 1, help::SpeechPlayGreetings, nullptr,
     [](const TDictionary& e) { return int(e.PlayGreetings); }, [](TDictionary& e, int v) { e.PlayGreetings = v; }},
    {"stShowBalloon", P::Speech, u"Animace/výslovnost", Check, u"Zobrazit text", nullptr, 0, 1, 1, help::SpeechShowBalloon, nullptr,
     [](const TDictionary& e) { return int(e.ShowBalloon); }, [](TDictionary& e, int v) { e.ShowBalloon = v; }},
    {"stShowGesture", P::Speech, u"Animace/výslovnost", Check, u"Ukazovat", nullptr, 0, 1, 1, help::SpeechShowGesture, nullptr,
     [](const TDictionary& e) { return int(e.ShowGesture); }, [](TDictionary& e, int v) { e.ShowGesture = v; }},
    {"stFollowText", P::Speech, u"Animace/výslovnost", Check, u"Sledovat text", nullptr, 0, 1, 1, help::SpeechFollowText, nullptr,
     [](const TDictionary& e) { return int(e.FollowText); }, [](TDictionary& e, int v) { e.FollowText = v; }},
};

}  // namespace

// The span covers an array with static storage, so a pointer or reference to a row stays valid for
// the whole run. The dialog depends on this: each check box's toggled handler keeps a reference to
// its row.
std::span<const SetupControl> setupControls() { return kControls; }

}  // namespace tarv
