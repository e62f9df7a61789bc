// Loading, saving and deleting presets from the window, on real files in a preset folder
// of the test's own: what the window and the slot show afterwards, what the host hears
// (and when: never while the processor's state lock is held), and the messages.

#include "editor/PresetFlowMessages.h"
#include "parameters/ParameterIds.h"
#include "processor/PresetResult.h"
#include "ui/ConfirmContent.h"
#include "ui/PresetNameContent.h"
#include "rig/MessagePump.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "editor/PresetListLookup.h"
#include "ui/support/PresetWindowFixture.h"
#include "ui/support/Rendering.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** Listens as a host does and notes, for every call, whether another thread could have
    taken the processor's state lock at that moment. */
class HostEars : public juce::AudioProcessorListener
{
public:
    // Registers itself for as long as it lives, so it must go before the processor does. A test
    // creates it just before the step it watches, to keep earlier changes out of the counts.
    explicit HostEars (TOLVAudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostEars() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        changedIndices.push_back (index);
        // The question has to be asked inside the callback, since the lock may be free again by
        // the time the call returns.
        callsUnderLock += stateLockIsHeld() ? 1 : 0;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override
    {
        ++displayUpdates;
        callsUnderLock += stateLockIsHeld() ? 1 : 0;
    }

    // The id must be one of the processor's parameters, because the pointer found for it is used
    // unchecked. Calls are counted whether or not the value differed.
    int changesOf (const char* id) const
    {
        const auto index = processor.parameterState.getParameter (id)->getParameterIndex();
        return (int) std::count (changedIndices.begin(), changedIndices.end(), index);
    }

    // One entry for each call, repeats included, so the size is the number of notifications and
    // not of different parameters.
    std::vector<int> changedIndices;
    int displayUpdates = 0;
    int callsUnderLock = 0;

private:
    // A re-entrant lock, as juce::CriticalSection is, would let the thread that holds it in again,
    // so asking from the calling thread would prove nothing. A second thread gets in just when
    // nobody holds the lock.
    bool stateLockIsHeld()
    {
        auto taken = false;
        std::thread other ([this, &taken] {
            auto& lock = processor.getStateLock();
            // tryEnter() and not enter(): the caller waits in join(), so if it holds the lock
            // itself, a blocking call would never return.
            if (lock.tryEnter())
            {
                taken = true;
                lock.exit();
            }
        });
        // join() comes before `taken` is read, so the two threads do not use it at the same time
        // and the reference stays valid.
        other.join();
        return ! taken;
    }

    TOLVAudioProcessor& processor;
};

class PresetFlows : public PresetWindowFixture
{
protected:
    int activeSlot() const { return processor.getActiveSlot(); }
    // The processor's path for the slot. The window keeps a path of its own in slotPresetPaths,
    // and some tests set or read that one instead.
    juce::String slotPath() const { return processor.getSlotPresetPath (activeSlot()); }

    /** Clicks the row of that kind in a menu opened for it. */
    void clickMenuRow (int kind)
    {
        // Finds the first visible row of the kind, scrolls to it and clicks its middle. The
        // ASSERTs leave this helper but not the calling test, so a failure here is followed by
        // failures in the test itself.
        editor->showPresetMenu();
        auto* content = menuContent();
        ASSERT_NE (content, nullptr);
        const auto& rows = content->visibleRows;
        const auto row = std::find_if (rows.begin(), rows.end(), [kind] (const auto& r) { return r.kind == kind; });
        ASSERT_NE (row, rows.end());
        const auto index = (int) (row - rows.begin());
        // With many presets the actions at the end lie below the visible part, and a click aimed
        // there would miss the list. The view position must therefore be read after scrolling.
        content->presetListBox.scrollToEnsureRowIsOnscreen (index);
        const auto viewY = content->presetListBox.getViewport()->getViewPositionY();
        // `content` is not used after the click, because the choice closes the menu.
        events->click (content->presetListBox, { 120.0f, (float) (index * rowHeight + rowHeight / 2 - viewY) });
        pumpMessages (20);   // the posted step that shows the dialog
    }

    /** Replaces the name field's text with `text`, typed key by key. */
    void typeName (const juce::String& text)
    {
        auto* content = topContent<QelDialog::PresetNameContent>();
        ASSERT_NE (content, nullptr);
        ASSERT_TRUE (shown->focus (content->textField));
        // With the old text selected the first key replaces it, so the suggested name does not end
        // up in front of the typed one.
        content->textField.selectAll();
        for (auto c : text)
            events->pressKey (juce::KeyPress ((int) c, juce::ModifierKeys(), c));
        // Makes sure that the field took every key as typed, so what a test sees later is the work
        // of the save and not of the field.
        ASSERT_EQ (content->textField.getText(), text);
    }

    /** Return in the name field. Tests running side by side on one display may hold the
        focus a moment, so the field takes it first. */
    void pressReturn()
    {
        auto* content = topContent<QelDialog::PresetNameContent>();
        ASSERT_NE (content, nullptr);
        ASSERT_TRUE (shown->focus (content->textField));
        events->pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    }

    /** The message or question on top, as "title | message | confirm | cancel" (cancel
        empty for a message). */
    juce::String shownQuestion() const
    {
        // "(none)" differs from any text built below, so a missing dialog shows up as a plain
        // mismatch instead of a null pointer.
        auto* content = topContent<QelDialog::ConfirmContent>();
        if (content == nullptr)
            return "(none)";
        // A message with just an OK button therefore ends in "| OK | " with nothing after the last
        // bar.
        return content->titleLabel.getText() + " | " + content->messageLabel.getText() + " | "
               + content->confirmButton.getButtonText() + " | "
               + (content->cancelButton.isVisible() ? content->cancelButton.getButtonText() : juce::String());
    }

    /** Answers the question on top with a click and lets it fade out. */
    void answer (bool confirm)
    {
        auto* content = topContent<QelDialog::ConfirmContent>();
        ASSERT_NE (content, nullptr);
        // Without the fade the dialog would still be on top and the next look at the top content
        // could find it again.
        events->click (confirm ? content->confirmButton : content->cancelButton);
        runFades (300);
    }

    static constexpr int rowHeight = QelDialog::PresetCalloutContent::rowHeight;
};
} // namespace

//============================================================================== load
TEST_F (PresetFlows, ALoadShowsThePresetGivesTheSlotAFreshBaselineAndSnapsTheEngine)
{
    // Set before the window opens, so its SAFE and trafo buttons start from other states than the
    // ones the load has to show.
    setParameter (ParameterIds::safeMode, 0.0f);
    setParameter (ParameterIds::trafoOn, 0.0f);
    openWindow();
    // A change after opening makes the slot dirty, which puts the star into the display; the load
    // has to remove it.
    setParameter (ParameterIds::threshold, -40.0f);
    settle (0);
    ASSERT_EQ (displayText(), " Default * ");
    // The request must not be pending beforehand, or finding it afterwards would say nothing about
    // the load.
    ASSERT_FALSE (processor.isEngineSnapRequested());

    editor->loadPreset ("Factory/Vocal Push");

    // At once, before any tick of the window's poller.
    EXPECT_EQ (displayText(), " Vocal Push ");
    EXPECT_EQ (slotPath(), "Factory/Vocal Push");
    EXPECT_EQ (activeEditorPath(), "Factory/Vocal Push");
    EXPECT_FALSE (processor.isSlotDirty (activeSlot()));
    // The window keeps its own copy of the dirty state. If the load left it stale, the star would
    // stay until the next poll.
    EXPECT_FALSE (editor->slotDirtyMirrorOf (activeSlot()));
    EXPECT_TRUE (processor.isEngineSnapRequested());
    EXPECT_FALSE (editor->presetLoadBusy);
    EXPECT_NEAR (plainValue (ParameterIds::inputGain), 14.0f, 1e-3f);
    EXPECT_NEAR (plainValue (ParameterIds::threshold), -23.08f, 1e-3f);
    EXPECT_NEAR (*processor.parameterState.getRawParameterValue (ParameterIds::inputGain), 14.0f, 1e-3f);

    // The controls without attachments show the loaded values.
    EXPECT_EQ (editor->safeButton.getButtonText(), "SAFE");
    EXPECT_TRUE (editor->trafoButton.getToggleState());
    EXPECT_EQ (editor->typeButton.getButtonText(), "two");

    // The loaded values are the baseline: moving away marks the slot, coming back clears it.
    pumpMessages (300);
    setParameter (ParameterIds::threshold, -30.0f);
    settle (0);
    EXPECT_EQ (displayText(), " Vocal Push * ");
    // Back to the value from the file. The star goes without a new load, so being dirty means
    // differing from the baseline and not having been touched.
    setParameter (ParameterIds::threshold, -23.08f);
    settle (0);
    EXPECT_EQ (displayText(), " Vocal Push ");
}

// The value the parameter has before the load and the one in the file. All four pairs are run, so
// neither value can win by chance.
struct BypassCase
{
    float bypassBefore;
    double bypassInFile;
};

class PresetLoadBypass : public PresetFlows, public testing::WithParamInterface<BypassCase> {};

TEST_P (PresetLoadBypass, IsNeverWrittenAndTheHostHearsOfTheLoadOnlyOutsideTheLock)
{
    const auto& c = GetParam();
    // The threshold is in the file beside the bypass to show that the rest of it is applied.
    writePreset ("User/Mixed.qel", { { ParameterIds::bypassOn, c.bypassInFile }, { ParameterIds::threshold, -31.0 } });
    setParameter (ParameterIds::bypassOn, c.bypassBefore);
    openWindow();
    // Created after the bypass was set and the window opened, so the counts below belong to the
    // load alone.
    HostEars host (processor);

    editor->loadPreset ("User/Mixed");

    EXPECT_EQ (slotPath(), "User/Mixed");
    EXPECT_FLOAT_EQ (plainValue (ParameterIds::bypassOn), c.bypassBefore);
    // Stricter than comparing values: even writing the bypass back with the value it already had
    // would reach the host as a change.
    EXPECT_EQ (host.changesOf (ParameterIds::bypassOn), 0);
    EXPECT_EQ (host.changesOf (ParameterIds::threshold), 1);
    // This is the total number of calls, so a parameter announced twice, or one too many, breaks
    // it as well.
    EXPECT_EQ (host.changedIndices.size(), 21u);
    EXPECT_GE (host.displayUpdates, 1);
    // A host may answer such a call by asking the processor for its state from another thread;
    // doing so under the lock could leave both waiting.
    EXPECT_EQ (host.callsUnderLock, 0);
}

INSTANTIATE_TEST_SUITE_P (Bypass, PresetLoadBypass,
                          testing::Values (BypassCase { 1.0f, 0.0 }, BypassCase { 1.0f, 1.0 }, BypassCase { 0.0f, 1.0 },
                                           BypassCase { 0.0f, 0.0 }));

TEST_F (PresetFlows, AFailedLoadChangesNothing)
{
    // Written as a preset first and then replaced by text whose value, "-3dB", is not a plain
    // number. One such value must make the whole load fail.
    writePreset ("User/Broken.qel");
    presetFile ("User/Broken.qel").replaceWithText ("<PARAMETERS_TOLV><PARAM id=\"threshold\" value=\"-3dB\"/></PARAMETERS_TOLV>");
    setActivePath ("Factory/Smooth");
    openWindow();
    setParameter (ParameterIds::threshold, -40.0f);
    settle (0);
    ASSERT_EQ (displayText(), " Smooth * ");

    // One path leads to no file and the other to a file that cannot be used, and both must leave
    // the slot as it was, its star included.
    for (const auto* path : { "User/Missing", "User/Broken" })
    {
        HostEars host (processor);
        editor->loadPreset (path);

        EXPECT_EQ (displayText(), " Smooth * ") << path;
        EXPECT_EQ (slotPath(), "Factory/Smooth") << path;
        EXPECT_TRUE (processor.isSlotDirty (activeSlot())) << path;
        EXPECT_FLOAT_EQ (plainValue (ParameterIds::threshold), -40.0f) << path;
        // A load that wrote some values and then put them back would pass the checks above, but
        // the host would have heard of it.
        EXPECT_TRUE (host.changedIndices.empty()) << path;
        // A flag left set after a failure would make the window ignore all later loads, as the
        // next test shows.
        EXPECT_FALSE (editor->presetLoadBusy) << path;
    }
}

TEST_F (PresetFlows, ALoadRequestedWhileOneRunsIsIgnored)
{
    openWindow();
    // Set by hand to act as a load still in progress. The second request is dropped and not kept
    // for later, so path and display stay at the default.
    editor->presetLoadBusy = true;
    editor->loadPreset ("Factory/Smooth");
    EXPECT_EQ (slotPath(), "Factory/Default");
    EXPECT_EQ (displayText(), " Default ");
}

TEST_F (PresetFlows, ListedEntriesLoadTheirOwnFiles)
{
    // A preset lying in the root beside a user preset of the same name, and one whose
    // extension is written in capitals.
    writePreset ("Loose.qel", { { ParameterIds::threshold, -30.0 } });
    writePreset ("User/Loose.qel", { { ParameterIds::threshold, -10.0 } });
    writePreset ("User/Shout.QEL", { { ParameterIds::threshold, -25.0 } });
    openWindow();

    editor->loadPreset ("Loose");
    EXPECT_FLOAT_EQ (plainValue (ParameterIds::threshold), -30.0f);
    EXPECT_EQ (displayText(), " Loose ");

    // The same name, now with its folder: the path decides, so -10 replaces the -30 of the file in
    // the root.
    editor->loadPreset ("User/Loose");
    EXPECT_FLOAT_EQ (plainValue (ParameterIds::threshold), -10.0f);

    // The path carries no extension, so finding "Shout.QEL" depends on the search accepting
    // capitals there.
    editor->loadPreset ("User/Shout");
    EXPECT_FLOAT_EQ (plainValue (ParameterIds::threshold), -25.0f);
    EXPECT_EQ (slotPath(), "User/Shout");
}

TEST_F (PresetFlows, ALoadClosesTheMenu)
{
    openShownWindow();
    editor->showPresetMenu();
    ASSERT_NE (menu(), nullptr);

    editor->loadPreset ("Factory/Smooth");
    EXPECT_EQ (menu(), nullptr);
    // The display keeps its hover look while the menu is open, so closing the menu by a load must
    // release it too.
    EXPECT_FALSE (editor->presetDisplay.hoverLocked);
}

//============================================================================== save
struct FirstNameCase
{
    const char* activePath;
    // The text the name field holds when the dialog opens, before anything is typed.
    const char* initialName;
};

class PresetSaveFirstName : public PresetFlows, public testing::WithParamInterface<FirstNameCase> {};

TEST_P (PresetSaveFirstName, IsTheActivePresetsNameOrMyPreset)
{
    const auto& c = GetParam();
    writePreset ("User/Sub/deep.qel");
    writePreset ("Loose.qel");
    setActivePath (c.activePath);
    openShownWindow();
    // Also set in the window's own list of paths, so that the empty path and the odd capitals are
    // what the dialog starts from.
    editor->slotPresetPaths[(size_t) activeSlot()] = c.activePath;

    clickMenuRow (PresetMenuRow::saveRow);

    auto* content = topContent<QelDialog::PresetNameContent>();
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->titleLabel.getText(), "Save Preset");
    EXPECT_EQ (content->messageLabel.getText(), "Enter a name for the new preset");
    EXPECT_EQ (content->textField.getText(), c.initialName);
    EXPECT_EQ (menu(), nullptr);
}

// The default preset, in whatever capitals, and an empty path suggest "My Preset". Otherwise the
// part after the last slash is taken: "User/Sub/deep" gives "deep", and "Loose" stays as it is.
INSTANTIATE_TEST_SUITE_P (Paths, PresetSaveFirstName,
                          testing::Values (FirstNameCase { "Factory/Default", "My Preset" },
                                           FirstNameCase { "factory/DEFAULT", "My Preset" },
                                           FirstNameCase { "", "My Preset" },
                                           FirstNameCase { "Factory/808 Texture", "808 Texture" },
                                           FirstNameCase { "User/Sub/deep", "deep" },
                                           FirstNameCase { "Loose", "Loose" }));

TEST_F (PresetFlows, ATypedNameIsSavedInUserAndBecomesTheActivePreset)
{
    openShownWindow();
    setParameter (ParameterIds::threshold, -33.0f);
    clickMenuRow (PresetMenuRow::saveRow);
    // The colon and the question mark are dropped and the space stays, so the file, the path and
    // the display all say "Warm Bus".
    typeName ("Warm: Bus?");
    HostEars host (processor);
    pressReturn();
    runFades (300);

    const auto file = presetFile ("User/Warm Bus.qel");
    ASSERT_TRUE (file.existsAsFile());
    // Just the start of the number is compared, so the digits written after -33 do not matter.
    EXPECT_TRUE (file.loadFileAsString().contains ("\"threshold\" value=\"-33"));
    EXPECT_EQ (slotPath(), "User/Warm Bus");
    EXPECT_EQ (displayText(), " Warm Bus ");
    EXPECT_FALSE (processor.isSlotDirty (activeSlot()));
    // The new entry must be in the window's list at once, or the next menu would not offer it.
    EXPECT_GE (findPresetIndex (editor->presetList, "User/Warm Bus"), 0);
    EXPECT_EQ (host.callsUnderLock, 0);
    EXPECT_EQ (host.changesOf (ParameterIds::bypassOn), 0);
    EXPECT_EQ (editor->openDialogCount.load(), 0);
}

TEST_F (PresetFlows, SavingAFactoryPresetsNameWritesAUserPresetBesideIt)
{
    setActivePath ("Factory/808 Texture");
    openShownWindow();
    // Kept to show at the end that the factory file has not changed by a single character.
    const auto factoryBytes = presetFile ("Factory/808 Texture.qel").loadFileAsString();

    clickMenuRow (PresetMenuRow::saveRow);
    // Nothing is typed: the suggested "808 Texture" is accepted. It goes to the User folder, and
    // the slot moves from the factory preset to the new one.
    pressReturn();
    runFades (300);

    EXPECT_TRUE (presetFile ("User/808 Texture.qel").existsAsFile());
    EXPECT_EQ (presetFile ("Factory/808 Texture.qel").loadFileAsString(), factoryBytes);
    EXPECT_EQ (slotPath(), "User/808 Texture");
}

TEST_F (PresetFlows, ANameWithNothingUsableLeftIsRefusedBeforeAnyFileIsTouched)
{
    openShownWindow();
    const auto before = filesBelowHome();
    clickMenuRow (PresetMenuRow::saveRow);
    // All four characters are removed, so no name is left. That is found out before the library is
    // asked to write.
    typeName ("?*/:");
    pressReturn();

    EXPECT_EQ (shownQuestion(), "Invalid Name | This preset name can't be used. Please choose another name. | OK | ");
    EXPECT_EQ (filesBelowHome(), before);
    EXPECT_EQ (slotPath(), "Factory/Default");
}

TEST_F (PresetFlows, AnExistingNameAsksBeforeOverwriting)
{
    writePreset ("User/Lead.qel", { { ParameterIds::threshold, -10.0 } });
    openShownWindow();
    // The file holds -10 and the live value is -33, so its contents tell whether the save went
    // through.
    setParameter (ParameterIds::threshold, -33.0f);
    const auto original = presetFile ("User/Lead.qel").loadFileAsString();

    // Cancelled: the file stays, nothing is loaded.
    clickMenuRow (PresetMenuRow::saveRow);
    // Surrounding spaces and an extension in any capitals are removed, so this means the existing
    // "Lead" and leads to the question.
    typeName ("  Lead.QEL ");
    pressReturn();
    EXPECT_EQ (shownQuestion(), "Overwrite Preset | \"Lead\" already exists. Overwrite it? | OVERWRITE | CANCEL");
    runFades (300);
    keepForLooking (renderComponent (*editor), "preset-overwrite-question");
    answer (false);
    EXPECT_EQ (presetFile ("User/Lead.qel").loadFileAsString(), original);
    EXPECT_EQ (slotPath(), "Factory/Default");
    EXPECT_EQ (editor->openDialogCount.load(), 0);

    // Overwritten: the file holds the live values and is the active preset.
    clickMenuRow (PresetMenuRow::saveRow);
    typeName ("Lead");
    pressReturn();
    answer (true);
    EXPECT_TRUE (presetFile ("User/Lead.qel").loadFileAsString().contains ("\"threshold\" value=\"-33"));
    EXPECT_EQ (slotPath(), "User/Lead");
    EXPECT_EQ (displayText(), " Lead ");
}

TEST_F (PresetFlows, NamesThatTryToLeaveUserWriteNothingOutsideIt)
{
    openShownWindow();
    // The slash at the end matters: without it, a neighbouring folder such as "User2" would count
    // as lying inside.
    const auto user = presetFile ("User").getFullPathName() + "/";

    for (const auto* name : { "../escape", "..\\escape", "/tmp/escape", "~/escape", "~escape", "a..b", "C:escape",
                              "Sub/../../../escape", "..", "./../escape", "\\\\server\\share" })
    {
        // Taken anew for each name, so a file written for an earlier name is not blamed on the
        // current one.
        const auto before = filesBelowHome();
        editor->savePresetNameEntered (1, name);
        pumpMessages (10);
        runFades (300);
        // Clicks away whatever the name brought up, messages and overwrite questions alike.
        // Confirming lets a save go as far as it can before the files are compared.
        while (auto* content = topContent<QelDialog::ConfirmContent>())
        {
            events->click (content->confirmButton);
            runFades (300);
        }

        // New files inside User are allowed, since some of these names become usable once they are
        // cleaned up. Only a new file elsewhere fails the test.
        for (const auto& path : filesBelowHome())
        {
            const auto outsideUser = ! homeFolder().getChildFile (path).getFullPathName().startsWith (user);
            EXPECT_FALSE (outsideUser && ! before.contains (path)) << name << " wrote " << path;
        }
    }
    // /tmp is not below the test's home folder, so the comparison above would not notice a file
    // there.
    EXPECT_FALSE (juce::File ("/tmp/escape.qel").exists());
}

TEST_F (PresetFlows, ALibraryRefusalShowsTheMessageOfItsCode)
{
    // "a..b" passes the sanitiser, but no file of the user folder has that name: code 2.
    openShownWindow();
    editor->savePresetNameEntered (1, "a..b");
    EXPECT_EQ (shownQuestion(), "Preset not saved | We couldn't save your preset. Please try again. | OK | ");
    EXPECT_EQ (slotPath(), "Factory/Default");
}

// Needs no window, as the text depends on the code alone. Codes outside the known ones, here 8 and
// -1, get the title "Save Failed" and an empty text.
TEST (PresetSaveMessages, EachFailureCodeHasItsTitleAndText)
{
    const juce::String tryAgain = "We couldn't save your preset. Please try again.";
    const std::tuple<int, const char*, juce::String> cases[] = {
        { PresetResult::unusableName, "Invalid Name", "This preset name can't be used. Please choose another name." },
        { PresetResult::folderNotCreated, "Preset not saved", tryAgain },
        { PresetResult::writeAccessDenied, "Preset not saved", tryAgain },
        { PresetResult::temporaryNotOpened, "Preset not saved", tryAgain },
        { PresetResult::temporaryNotWritten, "Preset not saved", tryAgain },
        { PresetResult::notReplaced, "Preset not saved", tryAgain },
        { PresetResult::notSerialised, "Save Failed", tryAgain },
        { 8, "Save Failed", {} },
        { -1, "Save Failed", {} },
    };
    for (const auto& [code, title, message] : cases)
    {
        const auto shown = saveFailedMessage (code);
        EXPECT_EQ (shown.title, title) << code;
        EXPECT_EQ (shown.message, message) << code;
    }
}

TEST_F (PresetFlows, AFailedLoadSaysSo)
{
    openShownWindow();
    // The path names no file. The display must still say Default after the message has been
    // answered, with no dialog left open.
    editor->loadPreset ("User/Missing");
    EXPECT_EQ (shownQuestion(), "Preset not loaded | We couldn't load this preset. Please try again. | OK | ");
    answer (true);
    EXPECT_EQ (editor->openDialogCount.load(), 0);
    EXPECT_EQ (displayText(), " Default ");
}

//============================================================================== delete
TEST_F (PresetFlows, DeletingAUserPresetAsksThenLoadsTheDefault)
{
    writePreset ("User/my.qel", { { ParameterIds::threshold, -12.0 } });
    setActivePath ("User/my");
    openShownWindow();
    ASSERT_EQ (displayText(), " my ");

    clickMenuRow (PresetMenuRow::deleteRow);
    EXPECT_EQ (shownQuestion(), "Delete Preset | Are you sure you want to permanently delete\n\"my\"? | DELETE | CANCEL");
    runFades (300);
    keepForLooking (renderComponent (*editor), "preset-delete-question");
    // Cancelling must leave both the file and the slot alone, and the second round then starts
    // from the same state.
    answer (false);
    EXPECT_TRUE (presetFile ("User/my.qel").existsAsFile());
    EXPECT_EQ (slotPath(), "User/my");

    clickMenuRow (PresetMenuRow::deleteRow);
    answer (true);
    EXPECT_FALSE (presetFile ("User/my.qel").exists());
    // A negative index means that the entry is not in the list, so the menu no longer offers the
    // deleted preset.
    EXPECT_LT (findPresetIndex (editor->presetList, "User/my"), 0);
    EXPECT_EQ (slotPath(), "Factory/Default");
    EXPECT_EQ (displayText(), " Default ");
    // The file held -12. Finding -18 shows that the default was really loaded and that more than
    // the slot's path has changed.
    EXPECT_FLOAT_EQ (plainValue (ParameterIds::threshold), -18.0f);
    EXPECT_EQ (editor->openDialogCount.load(), 0);
}

struct RefusedDeleteCase
{
    const char* activePath;
    // The dialog expected at the end. For the last three cases that is the one after the question
    // has been confirmed.
    const char* shown;
};

class PresetDeleteRefused : public PresetFlows, public testing::WithParamInterface<RefusedDeleteCase> {};

TEST_P (PresetDeleteRefused, ShowsWhyAndDeletesNothing)
{
    const auto& c = GetParam();
    writePreset ("Drums/Kick.qel");
    writePreset ("Loose.qel");
    // The victim is moved out of the preset folder, and User/Linked is a link to where it now
    // lies. The path looks like a user preset, but the file it reaches is elsewhere.
    const auto outside = homeFolder().getChildFile ("outside");
    outside.createDirectory();
    writePreset ("User/victim.qel").moveFileTo (outside.getChildFile ("victim.qel"));
    ASSERT_TRUE (outside.createSymbolicLink (presetFile ("User/Linked"), false));
    openShownWindow();
    // Just the window's own path is set, so a case can name a preset that was never loaded or does
    // not exist.
    editor->slotPresetPaths[(size_t) activeSlot()] = c.activePath;
    const auto before = filesBelowHome();

    editor->requestDeletePreset();
    pumpMessages (20);
    // Some paths are refused at once and others after the question. Answering yes brings both to
    // the final message.
    if (shownQuestion().startsWith ("Delete Preset | Are you sure"))
        answer (true);

    EXPECT_EQ (shownQuestion(), c.shown) << c.activePath;
    EXPECT_EQ (filesBelowHome(), before) << c.activePath;
    // A refused delete must not switch the slot to the default as a successful one does.
    EXPECT_EQ (editor->slotPresetPaths[(size_t) activeSlot()], c.activePath);
}

// "Drums/Kick" gets the factory message although its folder is not Factory: a folder beside User
// counts the same way.
INSTANTIATE_TEST_SUITE_P (
    Paths, PresetDeleteRefused,
    testing::Values (
        RefusedDeleteCase { "Factory/Default", "Delete Preset | Factory presets cannot be deleted. | OK | " },
        RefusedDeleteCase { "Drums/Kick", "Delete Preset | Factory presets cannot be deleted. | OK | " },
        RefusedDeleteCase { "", "Delete Preset | No preset selected. Select a preset to delete. | OK | " },
        // Asked, and refused by the library: the root is not the user folder, the file
        // is gone, the folder is a link out of the preset folder.
        RefusedDeleteCase { "Loose", "Delete Preset | We couldn't delete this preset. Please try again. | OK | " },
        RefusedDeleteCase { "User/Gone", "Delete Preset | We couldn't delete this preset. Please try again. | OK | " },
        RefusedDeleteCase { "User/Linked/victim",
                            "Delete Preset | We couldn't delete this preset. Please try again. | OK | " }));

TEST_F (PresetFlows, FlowStepsDoNothingOnceTheWindowCloses)
{
    writePreset ("User/my.qel");
    setActivePath ("User/my");
    openShownWindow();

    // Both requests leave their dialogs to a posted step. The window is closed before the message
    // loop runs again, so these steps arrive when it is already gone.
    editor->requestDeletePreset();
    editor->requestSavePreset();
    closeWindow();
    pumpMessages (40);   // the posted steps find no window

    EXPECT_TRUE (presetFile ("User/my.qel").existsAsFile());
    EXPECT_EQ (slotPath(), "User/my");
}
