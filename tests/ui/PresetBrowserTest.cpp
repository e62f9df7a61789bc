// The window's preset browser on a real preset folder: the list read when the window
// opens, the display with its changed mark, stepping through the list, and the preset
// menu with its rows, size, place, folded sections and the highlight of the preset bar.

#include "editor/PresetListLookup.h"
#include "processor/PresetLibrary.h"
#include "rig/MessagePump.h"
#include "ui/PresetOrdering.h"
#include "ui/UiClock.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/PresetWindowFixture.h"
#include "ui/support/Rendering.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr int rowH = QelDialog::PresetCalloutContent::rowHeight;

std::vector<juce::String> pathsOf (const std::vector<PresetListEntry>& list)
{
    std::vector<juce::String> paths;
    for (const auto& entry : list)
        paths.push_back (entry.path);
    return paths;
}

// Adds shared measurements and sample files to the window fixture. Tests write their presets
// before opening the window, since the list is read at that moment; a file written afterwards
// needs a rescan to be seen.
class PresetBrowser : public PresetWindowFixture
{
protected:
    /** The three user presets of the menu examples, beside the twenty shipped ones. */
    void writeThreeUserPresets()
    {
        for (const auto* path : { "User/my.qel", "User/Sub/deep.qel", "User/Vocal Take.qel" })
            writePreset (path);
    }

    /** The middle of visible row `row` of the open menu, in its list's coordinates. */
    juce::Point<float> menuRowPoint (int row) const
    {
        // Scrolling moves the rows up, so the view position is subtracted below. Unscrolled, row 3
        // has its middle at 3 x 28 + 14 = 98.
        const auto viewY = menuContent()->presetListBox.getViewport()->getViewPositionY();
        return { 120.0f, (float) (row * rowH + rowH / 2 - viewY) };
    }

    juce::Rectangle<int> expectedMenuArea (int height) const
    {
        // The menu spans the whole preset bar, from the left side of the previous button to the
        // right side of the next one, 6 px below the display.
        const auto x = editor->previousButton.getX();
        return { x, editor->presetDisplay.getBottom() + 6, editor->nextButton.getRight() - x, height };
    }

    std::vector<bool> hoverLocks() const
    {
        return { editor->previousButton.hoverLocked, editor->presetDisplay.hoverLocked, editor->nextButton.hoverLocked };
    }
};
} // namespace

//============================================================================== list
TEST_F (PresetBrowser, TheWindowListsEveryPresetBelowTheRootWhenItOpens)
{
    writePreset ("User/my.qel");
    writePreset ("User/Sub/deep.qel");
    writePreset ("Loose.qel");
    openWindow();

    ASSERT_TRUE (editor->presetListBuilt);
    const auto paths = pathsOf (editor->presetList);
    EXPECT_EQ (paths.size(), 23u);
    for (const auto* expected : { "Factory/808 Texture", "Factory/Default", "User/my", "User/Sub/deep", "Loose" })
        EXPECT_GE (findPresetIndex (editor->presetList, expected), 0) << expected;
    EXPECT_TRUE (std::is_sorted (editor->presetList.begin(), editor->presetList.end(), presetPathLess));

    const auto deep = editor->presetList[(size_t) findPresetIndex (editor->presetList, "User/Sub/deep")];
    EXPECT_FALSE (deep.isFactory);
    EXPECT_EQ (deep.label, "User/Sub/deep");

    // The disk is not watched: a file written later shows after the next scan.
    writePreset ("User/later.qel");
    EXPECT_LT (findPresetIndex (editor->presetList, "User/later"), 0);
    editor->rescanPresetList();
    EXPECT_GE (findPresetIndex (editor->presetList, "User/later"), 0);
}

//============================================================================== display
struct DisplayCase
{
    const char* activePath;
    bool changed;
    const char* text;
    const char* presetName;
    const char* windowsPath;   // the window's copy of the active path afterwards
};

// PresetBrowser already brings in gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PresetDisplay : public PresetBrowser, public testing::WithParamInterface<DisplayCase> {};

TEST_P (PresetDisplay, NamesTheActivePresetWithItsChangedMark)
{
    const auto& c = GetParam();
    writePreset ("User/Sub/deep.qel");
    writePreset ("Loose.qel");
    // Path and changed state go in before the window opens, so the checks see its first display,
    // with no later poll needed.
    setActivePath (c.activePath);
    processor.setSlotDirty (processor.getActiveSlot(), c.changed);
    openWindow();

    EXPECT_EQ (displayText(), c.text);
    EXPECT_EQ (editor->presetDisplay.getProperties()["presetName"].toString(), c.presetName);
    // The fallback touches the window's copy only. For User/Gone the window shows and keeps
    // Factory/Default, while the processor's slot still holds User/Gone.
    EXPECT_EQ (activeEditorPath(), c.windowsPath);
    // The slot keeps the path it was given.
    EXPECT_EQ (processor.getSlotPresetPath (processor.getActiveSlot()), c.activePath);
}

// The lookup ignores case but the display keeps the path's own spelling, and only the part after
// the last slash is shown. A path without a file, or an empty one, falls back to Factory/Default,
// and the changed mark is kept even then.
INSTANTIATE_TEST_SUITE_P (
    Paths, PresetDisplay,
    testing::Values (DisplayCase { "Factory/Vocal Push", false, " Vocal Push ", "Vocal Push", "Factory/Vocal Push" },
                     DisplayCase { "Factory/Vocal Push", true, " Vocal Push * ", "Vocal Push *", "Factory/Vocal Push" },
                     DisplayCase { "factory/vocal push", false, " vocal push ", "vocal push", "factory/vocal push" },
                     DisplayCase { "User/Sub/deep", false, " deep ", "deep", "User/Sub/deep" },
                     DisplayCase { "Loose", true, " Loose * ", "Loose *", "Loose" },
                     DisplayCase { "User/Gone", false, " Default ", "Default", "Factory/Default" },
                     DisplayCase { "", true, " Default * ", "Default *", "Factory/Default" }));

TEST_F (PresetBrowser, AnEmptyFolderShowsDefault)
{
    presetRoot().deleteRecursively();
    setActivePath ("Factory/Vocal Push");
    openWindow();

    EXPECT_TRUE (editor->presetList.empty());
    EXPECT_EQ (displayText(), " Default ");
    EXPECT_EQ (editor->presetDisplay.getProperties()["presetName"].toString(), "Default");
    EXPECT_TRUE (presetRoot().isDirectory());

    // Nothing to step to, nothing loaded.
    editor->stepPreset (1);
    // Default is only what the display shows for want of an entry; the slot still holds the path
    // it was given.
    EXPECT_EQ (processor.getSlotPresetPath (processor.getActiveSlot()), "Factory/Vocal Push");
}

TEST_F (PresetBrowser, WithoutTheDefaultPresetAnUnlistedPathShowsTheFirstEntry)
{
    writePreset ("User/Alpha.qel");
    writePreset ("User/Beta.qel");
    // Taking away the shipped folder removes Factory/Default, the usual fallback, so the next one
    // applies: the first entry in sorted order, here User/Alpha.
    presetFile ("Factory").deleteRecursively();
    setActivePath ("User/Gone");
    openWindow();

    EXPECT_EQ (displayText(), " Alpha ");
    EXPECT_EQ (activeEditorPath(), "User/Alpha");
}

TEST_F (PresetBrowser, TheChangedMarkFollowsTheSlotAtThePollersTick)
{
    setActivePath ("Factory/Smooth");
    openWindow();
    EXPECT_EQ (displayText(), " Smooth ");

    setParameter ("threshold", -40.0f);
    settle (0);
    EXPECT_EQ (displayText(), " Smooth * ");
    EXPECT_EQ (editor->presetDisplay.getProperties()["presetName"].toString(), "Smooth *");

    // A load gives the slot a fresh baseline: the mark goes.
    editor->loadPreset ("Factory/Smooth");
    EXPECT_EQ (displayText(), " Smooth ");
    pumpMessages (300);   // past the quiet period that follows the load
    // A second poll after the quiet period shows that the load's own parameter changes are not
    // taken for an edit.
    settle (0);
    EXPECT_EQ (displayText(), " Smooth ");
}

//============================================================================== stepping
TEST_F (PresetBrowser, SteppingWrapsAroundFromEveryEntryInBothDirections)
{
    writePreset ("User/my.qel");
    writePreset ("Loose.qel");
    openWindow();
    const auto list = pathsOf (editor->presetList);
    const auto n = (int) list.size();
    const auto slot = (size_t) processor.getActiveSlot();

    // Each entry is tried as listed, in capitals and with blanks around it, so the lookup must
    // ignore case and outer blanks. With 22 entries, 20 shipped and 2 written here, that makes 22
    // x 2 x 3 = 132 steps.
    for (int i = 0; i < n; ++i)
        for (int direction : { -1, 1 })
            for (const auto& from : { list[(size_t) i], list[(size_t) i].toUpperCase(), "  " + list[(size_t) i] + " " })
            {
                // Stepping starts from the window's copy of the path, not from the processor's
                // slot, so setting the copy is enough to choose the starting point.
                editor->slotPresetPaths[slot] = from;
                editor->stepPreset (direction);
                // n is added before the remainder because C++ keeps the sign of a negative left
                // operand: from entry 0 backwards, (22 + 0 - 1) % 22 = 21, the last entry, and
                // from 21 forwards, 44 % 22 = 0.
                const auto expected = list[(size_t) ((n + i + direction) % n)];
                EXPECT_EQ (processor.getSlotPresetPath ((int) slot), expected) << "from " << from << " by " << direction;
                EXPECT_EQ (editor->slotPresetPaths[slot], expected);
            }
}

TEST_F (PresetBrowser, SteppingFromAnEmptyOrUnlistedPathStartsAtTheFirstEntry)
{
    openWindow();
    const auto list = pathsOf (editor->presetList);
    const auto slot = (size_t) processor.getActiveSlot();

    // An unlisted path counts as entry 0, and the step is then taken from there: forwards lands on
    // list[1], not on the first entry, and backwards wraps to the last.
    const std::tuple<const char*, int, juce::String> cases[] = {
        { "", 1, list[1] }, { "", -1, list.back() }, { "User/Gone", 1, list[1] }, { "User/Gone", -1, list.back() }
    };
    for (const auto& [from, direction, expected] : cases)
    {
        editor->slotPresetPaths[slot] = from;
        editor->stepPreset (direction);
        EXPECT_EQ (processor.getSlotPresetPath ((int) slot), expected) << "from '" << from << "' by " << direction;
    }
}

TEST_F (PresetBrowser, SteppingWaitsForARunningLoad)
{
    openWindow();
    const auto before = processor.getSlotPresetPath (processor.getActiveSlot());
    editor->presetLoadBusy = true;
    editor->stepPreset (1);
    EXPECT_EQ (processor.getSlotPresetPath (processor.getActiveSlot()), before);
}

//============================================================================== menu
TEST_F (PresetBrowser, TheMenuListsFactoryFirstThenTheOtherSectionsThenTheActions)
{
    writeThreeUserPresets();
    // Drums sorts before Factory, so FACTORY in first place shows that the order is not purely
    // alphabetical; DRUMS before USER shows that the rest are sorted.
    writePreset ("Drums/Kick.qel");
    setActivePath ("User/my");
    openShownWindow();

    editor->showPresetMenu();
    auto* content = menuContent();
    ASSERT_NE (content, nullptr);

    const auto& rows = content->allRows;
    // Guards the fixed indices below and the three rows counted back from the end; with an empty
    // list size() - 3 would wrap round.
    ASSERT_GE (rows.size(), 6u);
    EXPECT_EQ (rows[0].kind, PresetMenuRow::header);
    EXPECT_EQ (rows[0].label, "FACTORY");
    EXPECT_EQ (rows[1].path, "Factory/Default");

    std::vector<juce::String> headers;
    std::vector<juce::String> current;
    for (const auto& row : rows)
    {
        if (row.kind == PresetMenuRow::header)
            headers.push_back (row.label);
        if (row.isCurrent)
            current.push_back (row.path);
    }
    EXPECT_EQ (headers, (std::vector<juce::String> { "FACTORY", "DRUMS", "USER" }));
    EXPECT_EQ (current, (std::vector<juce::String> { "User/my" }));

    const std::vector<int> lastKinds { rows[rows.size() - 3].kind, rows[rows.size() - 2].kind, rows.back().kind };
    EXPECT_EQ (lastKinds, (std::vector<int> { PresetMenuRow::separator, PresetMenuRow::saveRow, PresetMenuRow::deleteRow }));
    EXPECT_TRUE (content->deleteEnabled);

    editor->closePresetMenu();
    setActivePath ("Factory/Smooth");
    // Slot and window copy are both moved to the factory preset so that they agree when the menu
    // is built again. The delete action is then disabled, as it is offered for user presets but
    // not for shipped ones.
    editor->slotPresetPaths[(size_t) processor.getActiveSlot()] = "Factory/Smooth";
    // The callout box is dismissed asynchronously, so messages must run before a new menu is
    // opened.
    pumpMessages (20);
    editor->showPresetMenu();
    ASSERT_NE (menuContent(), nullptr);
    EXPECT_FALSE (menuContent()->deleteEnabled);
    editor->closePresetMenu();
}

TEST_F (PresetBrowser, TheMenuHangsUnderTheBarAndKeepsItsFoldsBetweenOpenings)
{
    writeThreeUserPresets();
    openShownWindow();

    // 2 headers, 23 presets and 3 action rows: 28 x 28 is limited to 392, plus 8.
    editor->showPresetMenu();
    ASSERT_NE (menu(), nullptr);
    EXPECT_EQ (menu()->getBounds(), expectedMenuArea (400));
    EXPECT_EQ (menuContent()->getHeight(), 400);
    pumpMessages (60);   // after the box's own placement and both of ours
    ASSERT_NE (menu(), nullptr);
    EXPECT_EQ (menu()->getBounds(), expectedMenuArea (400));

    // Folding "Factory" leaves 8 rows: 8 x 28 + 8.
    events->click (menuContent()->presetListBox, menuRowPoint (0));
    // The resize arrives through messages, so the test waits for the new height instead of a fixed
    // time. It stops as well if the menu disappears, and the ASSERT below then reports that. The 8
    // rows are two headers, three user presets and three action rows: 224 + 8 = 232.
    pumpMessagesUntil ([this] { return menu() == nullptr || menu()->getBounds() == expectedMenuArea (232); });
    ASSERT_NE (menu(), nullptr);
    EXPECT_EQ (menu()->getBounds(), expectedMenuArea (232));
    // Folds are stored in the editor, not in the menu's content, and so outlive the menu. The key
    // is the section's folder name, not the capitalised header label.
    EXPECT_EQ ((*editor->expandedSections)["Factory"], false);
    pumpMessages (300);   // the box's fade-in runs on JUCE's own animator
    keepForLooking (renderComponent (*editor), "preset-menu-folded");

    editor->closePresetMenu();
    pumpMessages (20);
    EXPECT_EQ (menu(), nullptr);

    // Opened again, the section is still folded and the menu has that size from the start.
    editor->showPresetMenu();
    ASSERT_NE (menu(), nullptr);
    EXPECT_EQ (menu()->getBounds(), expectedMenuArea (232));
    EXPECT_EQ (menuContent()->visibleRows.size(), 8u);
    editor->closePresetMenu();
}

TEST_F (PresetBrowser, ChoosingAPresetInTheMenuLoadsItAndClosesTheMenu)
{
    openShownWindow();

    editor->showPresetMenu();
    ASSERT_NE (menuContent(), nullptr);
    // Row 0 is the header, row 1 "Default", then the shipped presets by name.
    const auto chosen = menuContent()->visibleRows[3].path;
    ASSERT_EQ (chosen, "Factory/Acoustic Guitar Juice");
    events->click (menuContent()->presetListBox, menuRowPoint (3));
    pumpMessages (40);

    EXPECT_EQ (processor.getSlotPresetPath (processor.getActiveSlot()), chosen);
    EXPECT_EQ (displayText(), " Acoustic Guitar Juice ");
    EXPECT_EQ (menu(), nullptr);
}

TEST_F (PresetBrowser, ASecondRequestClosesTheMenuAndBlocksReopeningBriefly)
{
    openShownWindow();

    editor->showPresetMenu();
    ASSERT_NE (menu(), nullptr);
    editor->showPresetMenu();
    EXPECT_EQ (menu(), nullptr);
    // Exact equality works because the UI clock stands still unless the test advances it. Until
    // this time is reached, togglePresetMenu does not open the menu again.
    EXPECT_EQ (editor->presetMenuReopenTime, UiClock::now() + 220);
    EXPECT_TRUE (editor->isPresetMenuReopenBlocked());
}

TEST_F (PresetBrowser, TheBarStaysHighlightedWhileTheMenuIsOpen)
{
    openShownWindow();

    EXPECT_EQ (hoverLocks(), (std::vector<bool> { false, false, false }));
    editor->showPresetMenu();
    EXPECT_EQ (hoverLocks(), (std::vector<bool> { true, true, true }));
    // The locks switch at once but the hover level is animated; 300 ms is enough for it to reach
    // its end value.
    runAnimations (*editor, clock, 300);
    EXPECT_FLOAT_EQ (editor->presetDisplay.getHoverLevel(), 1.0f);

    editor->closePresetMenu();
    EXPECT_EQ (hoverLocks(), (std::vector<bool> { false, false, false }));
    runAnimations (*editor, clock, 300);
    EXPECT_FLOAT_EQ (editor->presetDisplay.getHoverLevel(), 0.0f);
}

TEST_F (PresetBrowser, NoMenuOpensWhileALoadRunsOrTheWindowCloses)
{
    openShownWindow();

    editor->presetLoadBusy = true;
    editor->showPresetMenu();
    EXPECT_EQ (menu(), nullptr);
    editor->presetLoadBusy = false;

    editor->isClosing = true;
    editor->showPresetMenu();
    EXPECT_EQ (menu(), nullptr);
    editor->isClosing = false;
}

TEST_F (PresetBrowser, ClosingFromAnotherThreadClosesOnTheMessageThread)
{
    openShownWindow();
    editor->showPresetMenu();
    ASSERT_NE (menu(), nullptr);

    // join returns before the message thread has handled anything, so the menu is still there: the
    // call from the other thread only posts the closing, since JUCE components belong to the
    // message thread. Pumping then carries it out.
    std::thread other ([this] { editor->closePresetMenu(); });
    other.join();
    EXPECT_NE (menu(), nullptr);
    pumpMessages (40);
    EXPECT_EQ (menu(), nullptr);
    EXPECT_EQ (hoverLocks(), (std::vector<bool> { false, false, false }));
}

TEST_F (PresetBrowser, APressOnTheDisplayOpensTheMenuAndTheNextOneTakesItAway)
{
    openShownWindow();

    events->press (editor->presetDisplay);
    events->release();
    ASSERT_NE (menu(), nullptr);
    EXPECT_TRUE (menu()->isShowing());
    EXPECT_EQ (hoverLocks(), (std::vector<bool> { true, true, true }));

    // The open menu takes the press outside it; the box goes and the bar lets go.
    clock.advance (300);
    events->press (editor->presetDisplay);
    events->release();
    pumpMessages (60);
    // The box may be hidden before it is deleted, so both states count as closed. The press that
    // dismisses it must not open a new one either.
    EXPECT_TRUE (menu() == nullptr || ! menu()->isShowing());
    EXPECT_EQ (hoverLocks(), (std::vector<bool> { false, false, false }));

    // Closed by the P key as well, and not opened again at once.
    clock.advance (300);
    // The clock was moved on by 300 ms first, past the 220 ms reopening block that a closing can
    // leave.
    editor->togglePresetMenu();
    ASSERT_NE (menu(), nullptr);
    ASSERT_TRUE (shown->focus (*editor));
    EXPECT_TRUE (events->pressKey (juce::KeyPress ('p', 0, 'p')));
    pumpMessages (40);
    EXPECT_TRUE (menu() == nullptr || ! menu()->isShowing());
    // The clock has not moved since P closed the menu, so the block is still in force and the
    // toggle is refused.
    editor->togglePresetMenu();
    EXPECT_TRUE (menu() == nullptr || ! menu()->isShowing());
    EXPECT_EQ (hoverLocks(), (std::vector<bool> { false, false, false }));
}

TEST_F (PresetBrowser, ClosingTheWindowWithTheMenuOpenLeavesNothingBehindThatActs)
{
    openShownWindow();
    editor->showPresetMenu();
    // SafePointer turns null when the box is deleted, which may happen during or after
    // closeWindow; a plain pointer would dangle.
    juce::Component::SafePointer<juce::CallOutBox> box (menu());
    ASSERT_NE (box, nullptr);
    auto* content = menuContent();
    ASSERT_NE (content, nullptr);
    const auto before = processor.getSlotPresetPath (processor.getActiveSlot());

    closeWindow();
    pumpMessages (60);   // the box's own dismissal and both placements after the window went

    // Whatever of the menu is still about (it is dismissed asynchronously) no longer
    // reaches a window.
    if (box != nullptr)
        for (auto* child : box->getChildren())
            if (auto* stillThere = dynamic_cast<QelDialog::PresetCalloutContent*> (child); stillThere != nullptr)
                if (stillThere->onPresetChosen)
                    stillThere->onPresetChosen ("Factory/Smooth");
    pumpMessages (20);
    EXPECT_EQ (box, nullptr);
    // The callback was run by hand above if the content still existed, so an unchanged path shows
    // that it no longer loads anything.
    EXPECT_EQ (processor.getSlotPresetPath (processor.getActiveSlot()), before);
}
