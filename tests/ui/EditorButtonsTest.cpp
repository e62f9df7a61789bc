// The window's buttons, clicked with the mouse through JUCE's event path: what each does
// to the parameters as the host sees them and to the window, the flash over the button
// clicked, the preset menu's reopening block and the preset bar's hover lock.

#include "parameters/ParameterIds.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/EditorFixture.h"
#include "ui/support/FlashChecks.h"
#include "ui/support/HostRecorder.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** The window on the desktop with its info and v3 panels shown, so every button can be
    clicked; the host's side is recorded from the first click on. */
class EditorButtons : public EditorFixture
{
protected:
    // The panel flag goes into the processor before the base SetUp, so the editor finds it when it
    // opens. DesktopWindow needs that editor and InputEvents needs the window, which fixes the
    // rest of the order.
    void SetUp() override
    {
        processor.uiInfoPanelVisible.store (true);
        EditorFixture::SetUp();
        editor->v3PanelShown = true;
        editor->updateV3PanelVisibility();
        window = std::make_unique<DesktopWindow> (*editor);
        mouse = std::make_unique<InputEvents> (*window);
        settle();
        // Last, to drop what was recorded during setup: the tests expect their gesture counts to
        // start from zero.
        host.clear();
    }

    void TearDown() override
    {
        // The mouse was built on the window and the window on the editor, so they go in reverse,
        // while the base class still holds the editor.
        mouse.reset();
        window.reset();
    }

    // Reads the value in the parameter's own range, such as -30 for the threshold, not as a
    // normalised 0 to 1. The id must exist, as the lookup's result is dereferenced.
    float raw (const char* id) const { return processor.parameterState.getRawParameterValue (id)->load(); }

    HostRecorder::Heard heard (const char* id) const { return host.of (processor.parameterState, id); }

    /** The flash overlay's peak count and highest alpha over `ms` of animation. */
    std::pair<int, float> watchFlash (EphemeralOverlay& overlay, int ms)
    {
        int peaks = 0;
        float highest = 0.0f, previous = 0.0f;
        bool rising = true;
        // Steps of 16 ms, one reading after each: 400 ms gives 25 readings and 800 ms gives 50.
        for (int t = 0; t < ms; t += 16)
        {
            runAnimations (*editor, clock, 16);
            // A hidden overlay counts as 0 whatever its stored alpha, so a flash that ends by
            // hiding also ends as a fall.
            const auto alpha = overlay.isVisible() ? overlay.getAlpha() : 0.0f;
            // A peak is counted on the first drop after a rise. Readings of 0.2, 0.4, 0.3, 0.1
            // give one peak, counted at 0.3; the later drop to 0.1 adds none because rising is
            // already false.
            if (rising && alpha < previous)
                ++peaks;
            // Equal readings count as rising, so a flat top is one peak, counted when it starts to
            // drop.
            rising = alpha >= previous;
            highest = juce::jmax (highest, alpha);
            previous = alpha;
        }
        return { peaks, highest };
    }

    HostRecorder host { processor };
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<InputEvents> mouse;
};

} // namespace

TEST_F (EditorButtons, SafeCyclesOffSafeAggroOffOnThePress)
{
    setParameter (ParameterIds::safeMode, 0.0f);
    settle();
    host.clear();

    const char* const texts[] = { "SAFE", "AGGRO", "OFF", "SAFE" };
    for (int i = 0; i < 4; ++i)
    {
        // Pressed and not yet released: the checks that follow need the mode to change on the
        // press, with the gesture both begun and ended before the button comes up.
        mouse->press (editor->safeButton);
        // The order is off, safe, aggro: from 0, the four presses give 1, 2, 0 and 1, shown as
        // SAFE, AGGRO, OFF and SAFE.
        const auto index = (i + 1) % 3;
        EXPECT_EQ (editor->safeButton.getButtonText(), texts[i]);
        EXPECT_EQ ((int) editor->safeButton.getProperties()["modeIndex"], index);
        EXPECT_EQ (editor->safeModeIndex(), index);
        EXPECT_EQ (heard (ParameterIds::safeMode).begins, i + 1);
        EXPECT_EQ (heard (ParameterIds::safeMode).ends, i + 1);
        mouse->release();
    }
    EXPECT_EQ (host.gesturesBegun(), 4) << "gestures on other parameters";
}

TEST_F (EditorButtons, TheTypeButtonCyclesTheFourCompressorTypes)
{
    const char* const names[] = { "two", "one", "zero", "three" };
    for (int i = 0; i < 4; ++i)
    {
        mouse->click (editor->typeButton);
        // The type starts at index 0, so the clicks give 1, 2, 3 and back to 0. The labels run
        // differently: index 1 reads "two", 2 "one", 3 "zero" and 0 "three".
        EXPECT_EQ (editor->compressorTypeIndex(), (i + 1) % 4);
        EXPECT_EQ (editor->typeButton.getButtonText(), names[i]);
        EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->typeButton));
    }
    EXPECT_EQ (heard (ParameterIds::mode).begins, 4);
    EXPECT_EQ (heard (ParameterIds::mode).ends, 4);
    EXPECT_EQ (host.gesturesBegun(), 4);
}

TEST_F (EditorButtons, AutoLocksTheReleaseKnobWithAnAnimationThatTheParametersEchoLeavesAlone)
{
    ASSERT_EQ (raw (ParameterIds::autoRelease), 0.0f);
    mouse->click (editor->releaseModeButton);

    EXPECT_EQ (raw (ParameterIds::autoRelease), 1.0f);
    EXPECT_EQ (heard (ParameterIds::autoRelease).begins, 1);
    EXPECT_EQ (editor->releaseModeButton.getButtonText(), "auto");
    EXPECT_FALSE (editor->releaseKnob.isEnabled());
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->releaseModeButton));
    EXPECT_TRUE (editor->releaseAutoOverlay.isAnimating()) << "the grey fades in";

    // The poller's tick sees the parameter's echo within the hold: the fade goes on.
    pumpMessages (60);
    EXPECT_TRUE (editor->releaseAutoOverlay.isAnimating());
    // Were the echo taken for a change by the host, the grey would jump straight to 0.4, as it
    // does when the host sets the parameter.
    EXPECT_LT (editor->releaseAutoOverlay.getAlpha(), 0.4f);
    runAnimations (*editor, clock, 400);
    EXPECT_NEAR (editor->releaseAutoOverlay.getAlpha(), 0.4f, 1.0f / 255.0f);

    mouse->click (editor->releaseModeButton);
    EXPECT_EQ (editor->releaseModeButton.getButtonText(), "man");
    EXPECT_TRUE (editor->releaseKnob.isEnabled());
    settle();
    EXPECT_FALSE (editor->releaseAutoOverlay.isVisible());
}

TEST_F (EditorButtons, AHostsChangeOfAnAttachedButtonsParameterIsNoClick)
{
    // The attachments set the buttons' toggles for the host; that must not look like a click.
    for (const char* id : { ParameterIds::autoRelease, ParameterIds::detectorPeak, ParameterIds::kneeHard,
                            ParameterIds::bypassOn, ParameterIds::dualMono, ParameterIds::autoGainOn })
    {
        // Flips whatever value is there, so each parameter really changes whatever its default: 1
        // becomes 0 and 0 becomes 1.
        setParameter (id, raw (id) > 0.5f ? 0.0f : 1.0f);
        pumpMessages (60);
        EXPECT_FALSE (editor->buttonFlashOverlay.isVisible()) << id;
    }
    // The release display follows the host at once.
    EXPECT_FALSE (editor->releaseAutoOverlay.isAnimating());
    // The release mode was the first parameter flipped and runAnimations has not been called
    // since, so the full 0.4 does not come from a fade.
    EXPECT_NEAR (editor->releaseAutoOverlay.getAlpha(), 0.4f, 1.0f / 255.0f);
}

TEST_F (EditorButtons, PeakAndSoftFlashAndNameWhatTheEngineApplies)
{
    mouse->click (editor->detectorButton);
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->detectorButton));
    EXPECT_EQ (editor->detectorButton.getButtonText(), raw (ParameterIds::detectorPeak) > 0.5f ? "peak" : "rms");

    mouse->click (editor->kneeButton);
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->kneeButton));
    // Mind the direction: a value of kneeHard above 0.5 has to read "soft".
    EXPECT_EQ (editor->kneeButton.getButtonText(), raw (ParameterIds::kneeHard) > 0.5f ? "soft" : "hard");
    EXPECT_EQ (heard (ParameterIds::detectorPeak).begins, 1);
    EXPECT_EQ (heard (ParameterIds::kneeHard).begins, 1);
}

TEST_F (EditorButtons, TrafoFlipsTheTransformerAsOneGesture)
{
    const auto before = raw (ParameterIds::trafoOn);
    for (int i = 1; i <= 2; ++i)
    {
        mouse->click (editor->trafoButton);
        EXPECT_EQ (raw (ParameterIds::trafoOn), i == 1 ? 1.0f - before : before);
        EXPECT_EQ (heard (ParameterIds::trafoOn).begins, i);
        EXPECT_EQ (heard (ParameterIds::trafoOn).ends, i);
        EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->trafoButton));
        // The parameter changes within the click; the button's toggle is compared after settling,
        // once it has had time to follow.
        settle();
        EXPECT_EQ (editor->trafoButton.getToggleState(), raw (ParameterIds::trafoOn) > 0.5f);
    }
    EXPECT_EQ (host.gesturesBegun(), 2);
}

TEST_F (EditorButtons, V3SwitchesTheProcessorsFlagAndTheButtonShowsIt)
{
    mouse->click (editor->v3Button);
    EXPECT_TRUE (processor.isV3Enabled());
    EXPECT_EQ (editor->v3Button.getButtonText(), "v3 ON");
    EXPECT_TRUE (editor->v3Button.selected);
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->v3Button));

    mouse->click (editor->v3Button);
    EXPECT_FALSE (processor.isV3Enabled());
    EXPECT_EQ (editor->v3Button.getButtonText(), "v3 OFF");
    EXPECT_EQ (host.parametersTouched(), 0);
}

TEST_F (EditorButtons, AAndBSwitchSlotsWithTheirPathsAndChangedMarks)
{
    // Moves slot A away from its preset, which puts the * in the display, and gives it a value by
    // which to tell it from slot B later.
    setParameter (ParameterIds::threshold, -30.0f);
    settle();
    host.clear();
    processor.setSlotPresetPath (1, "User/Bright Bus");
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default * ");

    mouse->click (editor->slotBButton);
    EXPECT_EQ (processor.getActiveSlot(), 1);
    EXPECT_TRUE (editor->slotBButton.selected);
    EXPECT_FALSE (editor->slotAButton.selected);
    EXPECT_EQ (editor->slotPresetPaths[1], "User/Bright Bus");
    EXPECT_FALSE (editor->slotDirtyMirrorOf (1));
    // The display shows the last part of the path: "User/Bright Bus" becomes " Bright Bus ".
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Bright Bus ");
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->slotBButton));
    EXPECT_NE (raw (ParameterIds::threshold), -30.0f);

    // The switch's flood of parameter changes does not touch the marks it has set.
    settle();
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Bright Bus ");

    mouse->click (editor->slotAButton);
    EXPECT_EQ (processor.getActiveSlot(), 0);
    EXPECT_TRUE (editor->slotAButton.selected);
    EXPECT_TRUE (editor->slotDirtyMirrorOf (0));
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default * ");
    EXPECT_EQ (raw (ParameterIds::threshold), -30.0f);
    EXPECT_EQ (host.gesturesBegun(), 0) << "a slot switch is no gesture";
}

TEST_F (EditorButtons, ShortcutsSwitchesTheKeysOffAndOn)
{
    mouse->click (editor->logoHitArea);
    ASSERT_TRUE (editor->linksPanel.isVisible());
    // Key presses go to the focused component, so the editor is given the focus here and again
    // after each click on the button.
    ASSERT_TRUE (window->focus (*editor));
    EXPECT_TRUE (editor->shortcutsButton.getToggleState());

    mouse->click (editor->shortcutsButton);
    EXPECT_FALSE (processor.uiShortcutsEnabled.load());
    EXPECT_FALSE (editor->shortcutsButton.getToggleState());
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->shortcutsButton));
    ASSERT_TRUE (window->focus (*editor));
    // pressKey tells whether the key was used. With the shortcuts off it must be left unused and
    // the bypass must stay at 0.
    EXPECT_FALSE (mouse->pressKey (juce::KeyPress ('b', 0, 'b')));
    EXPECT_EQ (raw (ParameterIds::bypassOn), 0.0f);

    mouse->click (editor->shortcutsButton);
    EXPECT_TRUE (processor.uiShortcutsEnabled.load());
    ASSERT_TRUE (window->focus (*editor));
    EXPECT_TRUE (mouse->pressKey (juce::KeyPress ('b', 0, 'b')));
    EXPECT_EQ (raw (ParameterIds::bypassOn), 1.0f);
}

TEST_F (EditorButtons, FlashesTakeTheButtonsShapeAndStayInFrontUntilTheyEnd)
{
    // A top-bar button with its own corners, then one in a panel, then a plain one.
    mouse->click (editor->slotAButton);
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->slotAButton));
    // Slot A is rounded at its two left corners and slot B at its two right ones; the flash has to
    // copy the corners or it would stick out of the button's shape.
    EXPECT_EQ (editor->buttonFlashOverlay.cornerTopLeft, 12.0f);
    EXPECT_EQ (editor->buttonFlashOverlay.cornerTopRight, 0.0f);
    EXPECT_EQ (editor->buttonFlashOverlay.cornerBottomRight, 0.0f);
    EXPECT_EQ (editor->buttonFlashOverlay.cornerBottomLeft, 12.0f);
    EXPECT_EQ (editor->buttonFlashOverlay.tint, juce::Colours::white);

    mouse->click (editor->autoGainButton);
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->autoGainButton));
    // One overlay serves the buttons clicked here. It moves into the parent of the button, in this
    // case the info panel, and for the knee button back into the window; the panel must not keep
    // it.
    EXPECT_EQ (editor->buttonFlashOverlay.getParentComponent(), &editor->infoPanel);

    mouse->click (editor->kneeButton);
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->kneeButton));
    EXPECT_EQ (editor->buttonFlashOverlay.getParentComponent(), editor.get());
    EXPECT_EQ (editor->buttonFlashOverlay.cornerTopRight, 12.0f);
    EXPECT_FALSE (editor->infoPanel.getChildren().contains (&editor->buttonFlashOverlay));

    // "BYP": the poller restacks the window for the bypass it set; the flash stays on top.
    mouse->click (editor->bypassButton);
    pumpMessages (60);
    EXPECT_TRUE (editor->bypassOverlay.isVisible());
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->bypassButton));

    // One rise to 0.4 in 60 ms and a fall in 260 ms, then it is gone.
    const auto [peaks, highest] = watchFlash (editor->buttonFlashOverlay, 400);
    // Upper bounds, because the watch starts after messages have been pumped and not straight from
    // the click. The next test pins the exact peak.
    EXPECT_LE (peaks, 1);
    EXPECT_LE (highest, 0.4f + 1.0f / 255.0f);
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible());
}

TEST_F (EditorButtons, AClickFlashRisesOnceToFourTenthsAndTheSlotFlashTwice)
{
    mouse->click (editor->nextButton);
    const auto click = watchFlash (editor->buttonFlashOverlay, 400);
    EXPECT_EQ (click.first, 1);
    // With a reading at 48 and the next at 64 ms the top at 60 ms falls in between, so the highest
    // reading can be a little under 0.4; hence the wider tolerance.
    EXPECT_NEAR (click.second, 0.4f, 0.02f);
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible());

    editor->flashStateButton (2); // the slot that is not active: B
    EXPECT_TRUE (flashesOver (editor->slotFlashOverlay, editor->slotBButton));
    EXPECT_EQ (editor->slotFlashOverlay.cornerTopLeft, 0.0f);
    EXPECT_EQ (editor->slotFlashOverlay.cornerTopRight, 12.0f);
    const auto slot = watchFlash (editor->slotFlashOverlay, 800);
    EXPECT_EQ (slot.first, 2);
    EXPECT_NEAR (slot.second, 0.4f, 0.02f);
    EXPECT_FALSE (editor->slotFlashOverlay.isVisible());

    // At their peaks, for looking: "A" from the slot flash, SAFE in the info panel.
    editor->flashStateButton (0);
    EXPECT_TRUE (flashesOver (editor->slotFlashOverlay, editor->slotAButton));
    mouse->press (editor->safeButton);
    mouse->release();
    runAnimations (*editor, clock, 64);
    keepForLooking (renderComponent (*editor), "editor-flashes");
}

TEST_F (EditorButtons, TheInfoButtonShowsAndHidesThePanelAndRemembersIt)
{
    ASSERT_TRUE (editor->infoPanel.isVisible());
    mouse->click (editor->infoButton);
    EXPECT_FALSE (editor->infoPanel.isVisible());
    EXPECT_EQ (editor->infoButton.getButtonText(), "+");
    EXPECT_FALSE (processor.uiInfoPanelVisible.load());

    mouse->click (editor->infoButton);
    EXPECT_TRUE (editor->infoPanel.isVisible());
    EXPECT_EQ (editor->infoButton.getButtonText(), "-");
    EXPECT_TRUE (processor.uiInfoPanelVisible.load());
    EXPECT_TRUE (editor->infoPanel.hasKeyboardFocus (true));
}

TEST_F (EditorButtons, ThePresetStepButtonsFlashAndChangeNothingYet)
{
    mouse->click (editor->nextButton);
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->nextButton));
    mouse->click (editor->previousButton);
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->previousButton));
    EXPECT_EQ (host.parametersTouched(), 0);
}

//============================================================================== the preset menu
namespace
{
/** A callout standing for the preset menu (or the state menu) over the preset bar, with
    the editor listening to it as the preset browser makes it listen. */
struct StandInMenu
{
    // Members are built in the order they are declared, so content exists before the box that
    // refers to it and is destroyed after it. Passing the editor as parent makes the box its child
    // instead of a desktop window of its own.
    explicit StandInMenu (TOLVAudioProcessorEditor& e)
        : editor (e)
        , box (std::make_unique<juce::CallOutBox> (content, e.presetDisplay.getBounds(), &e))
    {
        content.setSize (120, 80);
        box->addComponentListener (&editor);
    }

    ~StandInMenu()
    {
        if (box != nullptr)
            box->removeComponentListener (&editor);
    }

    TOLVAudioProcessorEditor& editor;
    juce::Component content;
    std::unique_ptr<juce::CallOutBox> box;
};
} // namespace

TEST_F (EditorButtons, APressOnTheDisplayWithTheMenuOpenClosesItAndBlocksReopeningFor220Ms)
{
    StandInMenu menu (*editor);
    editor->presetMenuCallout = menu.box.get();

    mouse->press (editor->presetDisplay);
    mouse->release();
    EXPECT_EQ (editor->presetMenuCallout.getComponent(), nullptr);
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible()) << "the display does not flash";

    EXPECT_TRUE (editor->isPresetMenuReopenBlocked());
    // The clock moves by hand, so the limit is exact: still blocked 219 ms after the press, free
    // at 220.
    clock.advance (219);
    EXPECT_TRUE (editor->isPresetMenuReopenBlocked());
    clock.advance (1);
    EXPECT_FALSE (editor->isPresetMenuReopenBlocked());
}

TEST_F (EditorButtons, ThePKeyClosesTheMenuWithTheSameBlockAndABusyLoadIgnoresTheDisplay)
{
    {
        StandInMenu menu (*editor);
        editor->presetMenuCallout = menu.box.get();
        ASSERT_TRUE (window->focus (*editor));
        EXPECT_TRUE (mouse->pressKey (juce::KeyPress ('p', 0, 'p')));
        EXPECT_EQ (editor->presetMenuCallout.getComponent(), nullptr);
        EXPECT_TRUE (editor->isPresetMenuReopenBlocked());
    }

    // Takes the clock well past the 220 ms of the key's block, so that a block found below could
    // come only from the press during the load.
    clock.advance (500);
    StandInMenu menu (*editor);
    editor->presetMenuCallout = menu.box.get();
    editor->presetLoadBusy = true;
    mouse->press (editor->presetDisplay);
    mouse->release();
    EXPECT_EQ (editor->presetMenuCallout.getComponent(), menu.box.get());
    EXPECT_FALSE (editor->isPresetMenuReopenBlocked());
    editor->presetLoadBusy = false;
}

TEST_F (EditorButtons, NoBlockIsPendingInAFreshWindowWhateverTheClockReads)
{
    // Past 2^31 ms of the counter, and just before its wrap.
    for (juce::uint32 reading : { 0x90000000u, 0xffffff00u, 5u })
    {
        clock.set (reading);
        // The window on screen goes before its editor does.
        mouse.reset();
        window.reset();
        openWindow();
        EXPECT_FALSE (editor->isPresetMenuReopenBlocked()) << reading;

        // Nor does a release mode set by the host read as the echo of a click.
        setParameter (ParameterIds::autoRelease, 1.0f);
        pumpMessages (60);
        setParameter (ParameterIds::autoRelease, 0.0f);
        pumpMessages (60);
        // A change taken for an echo would be passed over, leaving the knob disabled from the
        // earlier switch to auto.
        EXPECT_TRUE (editor->releaseKnob.isEnabled()) << reading;
    }
}

TEST_F (EditorButtons, TheBarsHoverLockIsReleasedWhenTheMenuGoes)
{
    auto menu = std::make_unique<StandInMenu> (*editor);
    editor->presetMenuCallout = menu->box.get();
    for (auto* button : { &editor->previousButton, &editor->presetDisplay, &editor->nextButton })
    {
        button->hoverLocked = true;
        // Brings the three bar buttons into the state they have under an open menu: locked, with
        // the hover fully lit after the 300 ms below.
        button->setHoverTarget (1.0f);
    }
    runAnimations (*editor, clock, 300);

    // Another callout hiding while the menu shows leaves the lock.
    StandInMenu other (*editor);
    editor->stateMenuCallout = other.box.get();
    other.box->setVisible (false);
    // Gives a deferred release the chance to run, so the lock still being there means it was
    // refused and not just late.
    pumpMessages (20);
    EXPECT_TRUE (editor->presetDisplay.hoverLocked);

    // The menu taken down: the lock goes and the hover fades, the mouse being elsewhere.
    menu->box.reset();
    // The box was deleted with the editor still listening, which is how the editor learns of it;
    // the callout pointer reads null by itself.
    EXPECT_EQ (editor->presetMenuCallout.getComponent(), nullptr);
    runAnimations (*editor, clock, 300);
    for (auto* button : { &editor->previousButton, &editor->presetDisplay, &editor->nextButton })
    {
        EXPECT_FALSE (button->hoverLocked);
        EXPECT_EQ (button->getHoverLevel(), 0.0f);
    }

    other.box.reset();
    EXPECT_EQ (editor->stateMenuCallout.getComponent(), nullptr);
}

TEST_F (EditorButtons, ACalloutThatHidesReleasesTheLockAMomentLater)
{
    StandInMenu menu (*editor);
    editor->presetDisplay.hoverLocked = true;
    menu.box->setVisible (false);
    // Still locked straight after hiding: the release comes from a later message, so it takes
    // pumping the queue to see it.
    EXPECT_TRUE (editor->presetDisplay.hoverLocked);
    pumpMessages (20);
    EXPECT_FALSE (editor->presetDisplay.hoverLocked);
}
