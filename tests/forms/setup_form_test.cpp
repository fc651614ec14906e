// The settings dialog on the real main window: every edit reaches the engine and comes back after a
// restart through the real settings file, "Storno" changes nothing, and the pages show what the
// database and the desktop hold.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "dictionary/core/Dictionary.h"
#include "profiles/Languages.h"
#include "dictionary/forms/SetupForm.h"
#include "tests/forms/FormsTestSupport.h"

namespace tarv::test {
namespace {

// The desktop's layouts as a test hands them to the dialog (offscreen there are none).
QList<KeyboardLayout> threeLayouts() {
  // Each entry is a layout id, a short name and a third number. editEverything picks 1033 and 1029
  // by id, and ValuesTheListsDoNotKnow relies on 1031 being present and 1049 absent, so changing
  // this list changes those tests.
  return {{1029, QStringLiteral("cz"), 0}, {1033, QStringLiteral("us"), 1}, {1031, QStringLiteral("de"), 2}};
}

// Opens the dialog the way the user does (the action, modal) and runs act on it; act closes it.
void inSettings(TFormDictionary& window, const std::function<void(TSetupForm&)>& act) {
  // The action runs the dialog modally, so trigger() does not return until it closes. A 10 ms
  // timer firing inside the dialog's own event loop is how act reaches the form. ran stops act
  // from running twice, because the timer keeps firing until trigger() returns.
  bool ran = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Before the form is shown there may be no modal widget, or a different one; those ticks are
    // skipped and the next tick tries again.
    auto* form = qobject_cast<TSetupForm*>(QApplication::activeModalWidget());
    if (!form || ran) return;
    ran = true;
    act(*form);
    // reject() ends the modal loop, so trigger() below returns.
    if (form->isVisible()) form->reject();  // an act that forgot to close must not hang the test
  });
  poll.start();
  window.action(QStringLiteral("SettingsNew"))->trigger();
  // If the action never showed the form, act never ran, and this fails instead of letting the test
  // pass without checking anything.
  EXPECT_TRUE(ran);
}

template <typename T>
T* child(TSetupForm& form, const char* name) {
  // findChild searches all descendants by object name. A missing name is reported as a failure
  // that names the control, and null is returned.
  T* widget = form.findChild<T*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

void setCheck(TSetupForm& form, const char* name, bool on) {
  QCheckBox* box = child<QCheckBox>(form, name);
  // Clicks only when the state differs, so the box's own toggle handling runs as it would for the
  // user. A box already in the wanted state is left alone, where an unconditional click would flip
  // it.
  if (box->isChecked() != on) box->click();
}

// What the user edits: a check box or number, the value, and where the engine keeps it.
struct Edit {
  // Object name of the control, used both to find it and to label failures.
  const char* control;
  // Number for a spin box; for a check box, any non-zero value means checked.
  int value;
  // Reads the matching engine field back as int, with bools as 0 or 1, so one comparison covers
  // both kinds.
  int (*engine)(const TDictionary&);
};

// Every value differs from the profile's default, so each edit is seen.
const Edit kEdits[] = {
    {"stAutoFromClipboard", 1, [](const TDictionary& e) { return int(e.AutoFromClipboard); }},
    {"stAutoIntoClipboard", 0, [](const TDictionary& e) { return int(e.AutoIntoClipboard); }},
    {"stAutoChangeKB", 1, [](const TDictionary& e) { return int(e.AutoChangeKB); }},
    {"stIncrementalSearch", 0, [](const TDictionary& e) { return int(e.IncrementalSearch); }},
    {"stIncrementalSearchDelayCtrl", 1200, [](const TDictionary& e) { return e.IncrementalSearchDelay; }},
    {"stAfterSearchSelect", 0, [](const TDictionary& e) { return int(e.AfterSearchSelect); }},
    {"stAfterSearchSelectDelayCtrl", 5500, [](const TDictionary& e) { return e.AfterSearchSelectDelay; }},
    {"stHistoryMaxCount", 50, [](const TDictionary& e) { return e.HistoryMax; }},
    {"stHistoryShownCount", 30, [](const TDictionary& e) { return e.HistoryShown; }},
    {"stAlwaysOnTop", 1, [](const TDictionary& e) { return int(e.AlwaysOnTop); }},
    {"stMinimizeOnDeactivate", 1, [](const TDictionary& e) { return int(e.MinimizeOnDeactivate); }},
    {"stEditTermWidthCtrl", 250, [](const TDictionary& e) { return e.EditTermWidth; }},
    {"stShowArticles", 1, [](const TDictionary& e) { return int(e.ShowArticles); }},
    {"stExpandLevelCtrl", 5, [](const TDictionary& e) { return e.ExpandLevel; }},
    {"stChangeTitle", 1, [](const TDictionary& e) { return int(e.ChangeTitle); }},
    {"stLang1Say", 0, [](const TDictionary& e) { return int(e.Lang1Say); }},
    {"stLang2Say", 1, [](const TDictionary& e) { return int(e.Lang2Say); }},
    {"stSoundEffects", 0, [](const TDictionary& e) { return int(e.SoundEffects); }},
    {"stPlayGreetings", 0, [](const TDictionary& e) { return int(e.PlayGreetings); }},
    {"stShowBalloon", 0, [](const TDictionary& e) { return int(e.ShowBalloon); }},
    {"stShowGesture", 0, [](const TDictionary& e) { return int(e.ShowGesture); }},
    {"stFollowText", 0, [](const TDictionary& e) { return int(e.FollowText); }},
};

// Edits every control of every page, as the user would, without closing the dialog.
void editEverything(TSetupForm& form) {
  for (const Edit& edit : kEdits) {
    // A spin box found under the name gets the value as is, e.g. 1200 for the incremental delay.
    // Any other name is treated as a check box, e.g. stIncrementalSearch with 0 is unchecked.
    if (auto* number = form.findChild<QSpinBox*>(QLatin1String(edit.control))) {
      number->setValue(edit.value);
    } else {
      setCheck(form, edit.control, edit.value != 0);
    }
  }
  child<QRadioButton>(form, "stDirection1")->click();
  // The check below expects WordRoot 2 after clicking stWordRoot1, so the button's name and the
  // stored value differ.
  child<QRadioButton>(form, "stWordRoot1")->click();
  // findData matches the layout id held as item data; only ids handed in through threeLayouts can
  // be found.
  form.stLang1KBComboBox->setCurrentIndex(form.stLang1KBComboBox->findData(1033));
  form.stLang2KBComboBox->setCurrentIndex(form.stLang2KBComboBox->findData(1029));
  form.stLang1Title->setText(QStringLiteral("Z angličtiny ✓"));
  form.stLang2Title->setText(QStringLiteral("Do angličtiny"));
  for (int i = 0; i < form.DictionariesListView->count(); ++i) {
    QListWidgetItem* item = form.DictionariesListView->item(i);
    // Only the row whose UserRole data is subject 2 stays checked, so SelectedDicts must become
    // the single bit 1u << 2, which is 4.
    item->setCheckState(item->data(Qt::UserRole).toInt() == 2 ? Qt::Checked : Qt::Unchecked);
  }
  form.stCharacterName->setCurrentText(QStringLiteral("Merlin"));
  form.stToolbarStyleCombo->setCurrentIndex(2);
  // One click flips the box. expectEverythingEdited expects it set, so this relies on the box
  // starting unchecked.
  form.stDatabaseFileReadOnly->click();
}

void expectEverythingEdited(const TDictionary& e) {
  // Each failure carries the control's name, so a wrong mapping points at its control.
  for (const Edit& edit : kEdits) EXPECT_EQ(edit.engine(e), edit.value) << edit.control;
  EXPECT_EQ(e.Direction, 1);
  EXPECT_EQ(e.WordRoot, 2);
  EXPECT_EQ(e.Lang1KB, 1033);
  EXPECT_EQ(e.Lang2KB, 1029);
  EXPECT_EQ(e.Lang1Title, QStringLiteral("Z angličtiny ✓"));
  EXPECT_EQ(e.Lang2Title, QStringLiteral("Do angličtiny"));
  // Matches the one dictionary row left checked in editEverything.
  EXPECT_EQ(e.SelectedDicts, DictSet(1u << 2));
  EXPECT_EQ(e.CharacterName, QStringLiteral("Merlin"));
  EXPECT_EQ(e.ToolbarStyle, 2);
  EXPECT_TRUE(e.DatabaseFileReadOnly);
}

// The engine's settings the dialog edits, as one comparable list.
QVariantList snapshot(const TDictionary& e) {
  // The order is fixed, kEdits first and then the other fields, so two snapshots compare element
  // by element.
  QVariantList values;
  for (const Edit& edit : kEdits) values << edit.engine(e);
  values << e.Direction << e.WordRoot << e.Lang1KB << e.Lang2KB << e.Lang1Title << e.Lang2Title
         << e.SelectedDicts << e.CharacterName << e.ToolbarStyle << e.DatabaseFileReadOnly;
  return values;
}

class SetupFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stored settings are cleared so each test starts from the new profile's values; the database
    // holds subjects 0, 1, 2 and 5.
    clearSettings();
    path_ = makeDatabase(scratch_, QStringLiteral("en-cs.di7"), QStringLiteral("0,1,2,5"));
    registerProfile(path_, path_);
  }

  std::unique_ptr<TFormDictionary> start(bool withLayouts = true) {
    auto window = startWindow({path_, QStringLiteral("Zkouška")});
    // The dialog gets the window's engine and its ShowDatabaseProperties action. It is parented to
    // the window, so Qt destroys it with the window.
    window->SetupForm = new TSetupForm(window->engine(), window->action(QStringLiteral("ShowDatabaseProperties")),
                                       window.get());
    // Without a layout source, the keyboard combo boxes stay empty; the restart test uses this.
    if (withLayouts) window->SetupForm->setLayoutSource(threeLayouts);
    return window;
  }

  // Lives as long as the fixture, so the database file outlasts each window a test starts.
  ScratchDir scratch_;
  QString path_;
};

TEST_F(SetupFormTest, EverySettingEditedReachesTheEngineAndSurvivesARestart) {
  {
    // This window lives only in the inner scope, so it is gone before the second one starts, and
    // the second must read everything back from the settings file.
    auto window = start();
    inSettings(*window, [](TSetupForm& form) {
      editEverything(form);
      form.stOK->click();
    });
    expectEverythingEdited(window->engine());
    // The setters brought the window up to date at once.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Do angličtiny"));
    EXPECT_TRUE(window->action(QStringLiteral("AutoFromClipboard"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("SetLanguage2"))->isChecked());
    window->close();
  }
  // No layouts this time: the combo boxes are empty (count 0 below), and OK must keep 1033 and
  // 1029 instead of clearing them.
  auto window = start(false);
  expectEverythingEdited(window->engine());
  // The dialog shows the stored values; with no layouts on this desktop, OK keeps the stored ones.
  inSettings(*window, [](TSetupForm& form) {
    EXPECT_EQ(qobject_cast<QSpinBox*>(form.control("stIncrementalSearchDelayCtrl"))->value(), 1200);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(form.control("stLang1Say"))->isChecked());
    EXPECT_EQ(form.stDirection->checkedId(), 1);
    EXPECT_EQ(form.stCharacterName->currentText(), QStringLiteral("Merlin"));
    EXPECT_EQ(form.stLang1KBComboBox->count(), 0);
    EXPECT_TRUE(form.stDatabaseFileReadOnly->isChecked());
    form.stOK->click();
  });
  expectEverythingEdited(window->engine());
}

TEST_F(SetupFormTest, StornoAndTheCloseBoxChangeNothing) {
  auto window = start();
  const QVariantList before = snapshot(window->engine());
  const QString title = window->windowTitle();
  // Both ways of closing must leave every edited engine value and the window title unchanged.
  for (const char* way : {"Storno", "close box"}) {
    SCOPED_TRACE(way);
    inSettings(*window, [way](TSetupForm& form) {
      editEverything(form);
      if (QLatin1String(way) == QLatin1String("Storno")) form.stCancel->click();
      else form.close();
    });
    EXPECT_EQ(snapshot(window->engine()), before);
    EXPECT_EQ(window->windowTitle(), title);
  }
  inSettings(*window, [](TSetupForm& form) {
    // 600, direction 0 and Genie are the fresh profile's values; they show here only if neither
    // way of closing stored anything.
    EXPECT_EQ(qobject_cast<QSpinBox*>(form.control("stIncrementalSearchDelayCtrl"))->value(), 600);
    EXPECT_EQ(form.stDirection->checkedId(), 0);
    EXPECT_EQ(form.stCharacterName->currentText(), QStringLiteral("Genie"));
    form.stCancel->click();
  });
  // The main window must be usable again once the modal dialog has gone.
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(SetupFormTest, ApplyKeepsTheDialogOpenAndAnotherWindowDoesNotUndoEdits) {
  auto window = start();
  TSetupForm& form = *window->SetupForm;
  // Shown without exec, unlike inSettings, so the test can switch between windows while the dialog
  // stays open.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* width = qobject_cast<QSpinBox*>(form.control("stEditTermWidthCtrl"));
  width->setValue(200);
  // The user visits the main window and comes back: the edit is still there.
  window->activateWindow();
  QCoreApplication::processEvents();
  form.activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(width->value(), 200);
  // Apply stores the value and leaves the dialog open; the term input takes the new width at once.
  form.stApplyButton->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(window->engine().EditTermWidth, 200);
  EXPECT_EQ(window->EditTerm->width(), 200);
  form.stCancel->click();
}

TEST_F(SetupFormTest, DictionariesPageListsWhatTheDatabaseHoldsAndAllOrNoneAreChosen) {
  auto window = start();
  // None is 0. All is bits 0, 1, 2 and 5: 1 + 2 + 4 + 32 = 39, the subjects the fixture's database
  // holds.
  const std::pair<const char*, DictSet> cases[] = {
      {"Žádný", 0},
      {"Všechny", DictSet(1u << 0 | 1u << 1 | 1u << 2 | 1u << 5)},
  };
  for (const auto& [button, selected] : cases) {
    SCOPED_TRACE(button);
    // The button's label is captured as a QString so it can be compared with the buttons' texts
    // inside the dialog.
    inSettings(*window, [button = QString::fromUtf8(button)](TSetupForm& form) {
      QStringList rows;
      for (int i = 0; i < form.DictionariesListView->count(); ++i) rows << form.DictionariesListView->item(i)->text();
      EXPECT_EQ(rows, (QStringList{subjectName(0), subjectName(1), subjectName(2), subjectName(5)}));
      (button == form.SelectAllButton->text() ? form.SelectAllButton : form.SelectNoneButton)->click();
      form.stOK->click();
    });
    EXPECT_EQ(window->engine().SelectedDicts, selected);
  }
}

TEST_F(SetupFormTest, NamesFollowTheDatabasesLanguages) {
  DatabaseProperties properties;
  properties.Lang1ID = 2;
  properties.Lang2ID = 0;
  properties.LangCombination = 1;
  properties.AvailableDicts = QStringLiteral("1");
  properties.Name = QStringLiteral("Německo-český slovník");
  // A "#" in the path: the caption shows the real path, not one turned back from the profile key.
  const QString path = scratch_.file(QStringLiteral("de#cs.di7"));
  // The properties differ from the fixture's database, so every caption checked below must come
  // from this database.
  createDictionaryDatabase(path, properties);
  registerProfile(path, path);
  auto window = startWindow({path, QStringLiteral("Němčina")});
  inSettings(*window, [&](TSetupForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Nastavení: ") + path);
    EXPECT_EQ(form.stDirection->button(0)->text(), QStringLiteral("Německo-český"));
    EXPECT_EQ(form.stDirection->button(1)->text(), QStringLiteral("Česko-německý"));
    EXPECT_EQ(form.stLang1KBLabel->text(), QStringLiteral("Němčina:"));
    EXPECT_EQ(form.stLang2KBLabel->text(), QStringLiteral("Čeština:"));
    // The say check boxes are reached through control() and read through their text property.
    EXPECT_EQ(form.control("stLang1Say")->property("text").toString(), QStringLiteral("Němčina"));
    EXPECT_EQ(form.control("stLang2Say")->property("text").toString(), QStringLiteral("Čeština"));
    EXPECT_EQ(form.stLang1Label->text(), QStringLiteral("Německo-český:"));
    EXPECT_EQ(form.stOriginalDatabaseName->text(), QStringLiteral("Německo-český slovník"));
    EXPECT_EQ(form.stDataSource->text(), path);
    form.stCancel->click();
  });
}

TEST_F(SetupFormTest, EmptyTitlesComeBackGenerated) {
  auto window = start();
  inSettings(*window, [](TSetupForm& form) {
    form.stLang1Title->clear();
    form.stLang2Title->clear();
    // Apply stores the empty titles, and Cancel then closes without undoing them. The next opening
    // must show titles generated from the language pair, not empty fields.
    form.stApplyButton->click();
    form.stCancel->click();
  });
  inSettings(*window, [](TSetupForm& form) {
    EXPECT_EQ(form.stLang1Title->text(), QStringLiteral("Anglicko-český"));
    EXPECT_EQ(form.stLang2Title->text(), QStringLiteral("Česko-anglický"));
    form.stCancel->click();
  });
}

TEST_F(SetupFormTest, ValuesTheListsDoNotKnow) {
  auto window = start();
  TDictionary& engine = window->engine();
  // A name the character list does not contain leaves the combo at index -1. OK must then keep the
  // stored name rather than overwrite it.
  engine.SetCharacterName(QStringLiteral("Sponka"));  // a hand-edited profile
  // Not among threeLayouts: the combo falls back to its first, name-sorted entry, and OK stores
  // that entry's id, 1033.
  engine.Lang1KB = 1049;                               // a layout no longer installed
  // Present in the list, so it is selected and stored unchanged.
  engine.Lang2KB = 1031;
  inSettings(*window, [](TSetupForm& form) {
    EXPECT_EQ(form.stCharacterName->currentIndex(), -1);
    // Sorted by name; the missing one shows the first entry.
    QStringList names;
    for (int i = 0; i < form.stLang1KBComboBox->count(); ++i) names << form.stLang1KBComboBox->itemText(i);
    EXPECT_EQ(names, (QStringList{"Angličtina (USA)", "Čeština", "Němčina"}));
    EXPECT_EQ(form.stLang1KBComboBox->currentIndex(), 0);
    EXPECT_EQ(form.stLang2KBComboBox->currentData().toInt(), 1031);
    form.stOK->click();
  });
  EXPECT_EQ(engine.CharacterName, QStringLiteral("Sponka"));
  EXPECT_EQ(engine.Lang1KB, 1033);
  EXPECT_EQ(engine.Lang2KB, 1031);
}

TEST_F(SetupFormTest, AFileThatCannotBeWrittenStaysReadOnlyWhateverTheBox) {
  auto window = start();
  TDictionary& engine = window->engine();
  // As opening marks a file it could only read (tests run as root, so permissions cannot make it so).
  engine.DatabaseFileUnwritable = true;
  inSettings(*window, [](TSetupForm& form) {
    EXPECT_TRUE(form.stDatabaseFileReadOnly->isChecked());
    EXPECT_FALSE(form.stDatabaseFileReadOnly->isEnabled());
    form.stOK->click();
  });
  EXPECT_FALSE(engine.DatabaseFileReadOnly);  // the user's own choice is kept
  EXPECT_TRUE(engine.IsWriteProtected());
}

TEST_F(SetupFormTest, DependentControlsFollowTheirCheckBoxes) {
  auto window = start();
  inSettings(*window, [](TSetupForm& form) {
    const std::pair<const char*, QStringList> cases[] = {
        {"stIncrementalSearch", {"stIncrementalSearchDelayCtrl"}},
        {"stAfterSearchSelect", {"stAfterSearchSelectDelayCtrl"}},
        {"stAutoChangeKB", {"stLang1KBComboBox", "stLang2KBComboBox"}},
        {"stChangeTitle", {"stLang1Title", "stLang2Title"}},
    };
    // Each box is turned off and then on, and each dependent's enabled state must follow both
    // times, so a dependent wired to the wrong box fails.
    for (const auto& [box, dependents] : cases) {
      for (bool on : {false, true}) {
        setCheck(form, box, on);
        for (const QString& name : dependents) {
          EXPECT_EQ(form.findChild<QWidget*>(name)->isEnabled(), on) << box << " " << name.toStdString();
        }
      }
    }
    form.stCancel->click();
  });
}

TEST_F(SetupFormTest, NumbersKeepTheirRangesAndSteps) {
  auto window = start();
  inSettings(*window, [](TSetupForm& form) {
    struct Range {
      const char* name;
      int minimum, maximum, step;
    };
    const Range ranges[] = {
        {"stIncrementalSearchDelayCtrl", 100, 9000, 100}, {"stAfterSearchSelectDelayCtrl", 1000, 32000, 500},
        {"stHistoryMaxCount", 10, 200, 10},               {"stHistoryShownCount", 10, 90, 2},
        {"stEditTermWidthCtrl", 100, 300, 10},            {"stExpandLevelCtrl", 2, 12, 1},
    };
    for (const Range& r : ranges) {
      auto* number = qobject_cast<QSpinBox*>(form.control(r.name));
      // ASSERT_NE leaves only the lambda; inSettings then rejects the dialog that is still open.
      ASSERT_NE(number, nullptr) << r.name;
      EXPECT_EQ(number->minimum(), r.minimum) << r.name;
      EXPECT_EQ(number->maximum(), r.maximum) << r.name;
      EXPECT_EQ(number->singleStep(), r.step) << r.name;
    }
    // Five pages in the tab widget.
    EXPECT_EQ(form.PageControl->count(), 5);
    form.stCancel->click();
  });
}

}  // namespace
}  // namespace tarv::test
