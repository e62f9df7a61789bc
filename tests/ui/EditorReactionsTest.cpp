// What the window shows for each parameter value, set through the parameter tree as a
// host sets it and applied at the poller's next tick: the mode texts, the SAFE, channel
// and v3 buttons, the type background, the bypass veil, the release knob in automatic
// release and the preset display's changed mark.

#include "editor/EditorImages.h"
#include "parameters/ParameterIds.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/EditorFixture.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"

#include <gtest/gtest.h>

namespace
{
// One row of the table below: a parameter, the value it is set to, and the text one button must
// then show. The button is reached through a function taking the editor, not stored as a
// reference, because the table exists before any editor does and the test opens a second window
// halfway through.
struct ReactionText
{
    const char* parameterId;
    float value;
    juce::Button& (*button) (TOLVAudioProcessorEditor&);
    const char* text;
};

// Turns a member name into a lambda without captures, which converts to the plain function pointer
// that ReactionText holds.
#define BUTTON(member) [] (TOLVAudioProcessorEditor& e) -> juce::Button& { return e.member; }

const ReactionText reactionTexts[] = {
    // A "kneeHard" above 0.5 is the engine's soft knee: the button names the knee applied.
    { ParameterIds::kneeHard, 1.0f, BUTTON (kneeButton), "soft" },
    { ParameterIds::kneeHard, 0.0f, BUTTON (kneeButton), "hard" },
    { ParameterIds::detectorPeak, 1.0f, BUTTON (detectorButton), "peak" },
    { ParameterIds::detectorPeak, 0.0f, BUTTON (detectorButton), "rms" },
    { ParameterIds::mode, 0.0f, BUTTON (typeButton), "three" },
    { ParameterIds::mode, 1.0f, BUTTON (typeButton), "two" },
    { ParameterIds::mode, 2.0f, BUTTON (typeButton), "one" },
    { ParameterIds::mode, 3.0f, BUTTON (typeButton), "zero" },
    { ParameterIds::autoRelease, 1.0f, BUTTON (releaseModeButton), "auto" },
    { ParameterIds::autoRelease, 0.0f, BUTTON (releaseModeButton), "man" },
    { ParameterIds::safeMode, 0.0f, BUTTON (safeButton), "OFF" },
    { ParameterIds::safeMode, 1.0f, BUTTON (safeButton), "SAFE" },
    { ParameterIds::safeMode, 2.0f, BUTTON (safeButton), "AGGRO" },
    { ParameterIds::dualMono, 1.0f, BUTTON (channelModeButton), "DUAL MONO" },
    { ParameterIds::dualMono, 0.0f, BUTTON (channelModeButton), "STEREO" },
};

#undef BUTTON

// Holds the single cases. They need a fixture class apart from EditorReactionText, because
// GoogleTest gives a row only to TEST_P cases.
class EditorReactions : public EditorFixture
{
};

class EditorReactionText : public EditorFixture, public testing::WithParamInterface<ReactionText>
{
};
} // namespace

TEST_P (EditorReactionText, FollowsTheParameterAtTheNextTick)
{
    const auto& row = GetParam();
    // From the other value first, so that the text must change to pass.
    setParameter (row.parameterId, row.value > 0.5f ? 0.0f : 1.0f);
    // This tick applies the other value by itself; without it the poller could see only the second
    // write. For mode 3 the start is mode 0, so "zero" has to replace "three"; for mode 0 the
    // start is mode 1, and "three" has to replace "two".
    settle (0);
    setParameter (row.parameterId, row.value);
    settle (0);
    EXPECT_EQ (row.button (*editor).getButtonText(), row.text) << row.parameterId << " = " << row.value;

    // A window opened on that value shows it from the start.
    openWindow();
    EXPECT_EQ (row.button (*editor).getButtonText(), row.text) << row.parameterId << " = " << row.value;
}

INSTANTIATE_TEST_SUITE_P (Values, EditorReactionText, testing::ValuesIn (reactionTexts));

TEST_F (EditorReactions, ASafeModeIndexAlsoSetsTheButtonsModeIndex)
{
    // In this order the last two settings are sure to be changes: a jump over the middle position
    // and a step back to it.
    for (int index : { 0, 2, 1 })
    {
        setParameter (ParameterIds::safeMode, (float) index);
        settle (0);
        // A property that was never set reads as 0 through the cast, so index 0 proves little by
        // itself; 2 and 1 show that the property is really written.
        EXPECT_EQ ((int) editor->safeButton.getProperties()["modeIndex"], index);
    }
}

TEST_F (EditorReactions, OnAMonoLayoutTheChannelButtonReadsMonoAndStaysDisabled)
{
    // The old editor goes before the channel layout changes under it, and openWindow() then builds
    // one that starts on the mono layout.
    editor.reset();
    processor.setPlayConfigDetails (1, 1, 48000.0, 512);
    // Stops here if the layout is refused, since the checks below would then run on a layout that
    // is not mono.
    ASSERT_TRUE (processor.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
    openWindow();

    // Both values are tried, because on a stereo layout they give two different texts, "DUAL MONO"
    // and "STEREO".
    for (float value : { 1.0f, 0.0f })
    {
        setParameter (ParameterIds::dualMono, value);
        settle (0);
        EXPECT_EQ (editor->channelModeButton.getButtonText(), "MONO");
        EXPECT_FALSE (editor->channelModeButton.isEnabled());
        EXPECT_FALSE (editor->channelModeButton.getToggleState());
    }
}

TEST_F (EditorReactions, TheV3ButtonFollowsTheProcessorsFlag)
{
    EXPECT_EQ (editor->v3Button.getButtonText(), "v3 OFF");
    ASSERT_TRUE (processor.setV3Enabled (true));
    // The flag is set on the processor and not through a parameter, so the test asks for the
    // button's refresh itself instead of waiting for a tick.
    editor->updateV3Button();
    EXPECT_EQ (editor->v3Button.getButtonText(), "v3 ON");
    EXPECT_TRUE (editor->v3Button.selected);
}

TEST_F (EditorReactions, TheV3ReadoutShowsTheAutomaticGainOnlyWhileItsPanelIsShown)
{
    // A marker text: any refresh of the readout while the panel is hidden would replace it.
    editor->v3ReadoutLabel.setText ("untouched", juce::dontSendNotification);
    pumpMessages (450);
    EXPECT_EQ (editor->v3ReadoutLabel.getText(), "untouched");

    editor->v3PanelShown = true;
    editor->updateV3PanelVisibility();
    // Pumps as long as in the hidden case above, so that the two differ only in whether the panel
    // is shown.
    pumpMessages (450);
    EXPECT_EQ (editor->v3ReadoutLabel.getText(), processor.getAutoGainDebugText());
}

TEST_F (EditorReactions, EachCompressorTypeCrossfadesToItsOwnBackground)
{
    const char* const images[] = { "TOLV_BG_SKYBLUE.png", "TOLV_BG_BLUE.png", "TOLV_BG_PURPLE.png" };

    // Type 0 has no background of its own and comes last, so that it has to fade the image of type
    // 3 away. Types 1 to 3 use index type - 1 in both the image names and the overlays.
    for (int type : { 2, 1, 3, 0 })
    {
        setParameter (ParameterIds::mode, (float) type);
        pumpMessages (60);
        // Mid-fade the new image is on its way in.
        runAnimations (*editor, clock, 120);
        if (type > 0)
        {
            const auto midway = editor->typeBackgrounds[(size_t) type - 1].getOpacity();
            EXPECT_GT (midway, 0.0f);
            EXPECT_LT (midway, 1.0f);
        }
        // The first 120 left the fade part of the way; another 300 takes it past its end.
        runAnimations (*editor, clock, 300);

        // The comparison is exact: a finished fade must land on 1 and 0, not near them. For type 3
        // the opacities are 0, 0, 1, and for type 0 they are all 0.
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ (editor->typeBackgrounds[(size_t) i - 1].getOpacity(), i == type ? 1.0f : 0.0f)
                << "type " << type << ", background " << i;

        if (type > 0)
        {
            // The overlay shown is that type's image, filling the window.
            const auto expected = EditorImages::decode (images[type - 1]);
            const auto rendered = renderComponent (editor->typeBackgrounds[(size_t) type - 1]);
            // The image is sampled at twice the window's coordinates: window pixel (100, 300)
            // corresponds to the 2 x 2 block at (200, 600), whose average is what scaling down to
            // half size gives, within 6 per channel.
            EXPECT_TRUE (pixelNear (rendered, 100, 300, averageColour (expected, { 200, 600, 2, 2 }), 6));
            keepForLooking (renderComponent (*editor), "editor-type-" + juce::String (type));
        }
    }
}

TEST_F (EditorReactions, BypassBringsTheVeilToEightTenthsAndTakesItAway)
{
    EXPECT_FALSE (editor->bypassOverlay.isVisible());

    setParameter (ParameterIds::bypassOn, 1.0f);
    // The checks that follow are on the end of the fade: the veil at its full level here, and
    // hidden again after the second settle().
    settle();
    EXPECT_TRUE (editor->bypassOverlay.isVisible());
    // A component keeps its alpha in steps of 1/255, so one step is allowed; 0.8 is step 204.
    EXPECT_NEAR (editor->bypassOverlay.getAlpha(), 0.8f, 1.0f / 255.0f);
    EXPECT_TRUE (editor->bypassButton.getToggleState());

    setParameter (ParameterIds::bypassOn, 0.0f);
    settle();
    EXPECT_FALSE (editor->bypassOverlay.isVisible());
    EXPECT_FALSE (editor->bypassButton.getToggleState());
}

TEST_F (EditorReactions, AWindowOpenedWhileBypassedShowsTheVeilAtOnce)
{
    // Nothing is settled between this and openWindow(), so the new window has to read the
    // parameter for itself as it opens.
    setParameter (ParameterIds::bypassOn, 1.0f);
    openWindow();
    EXPECT_TRUE (editor->bypassOverlay.isVisible());
    EXPECT_NEAR (editor->bypassOverlay.getAlpha(), 0.8f, 1.0f / 255.0f);
    // The level must have been set outright: a veil still fading in would be animating here.
    EXPECT_FALSE (editor->bypassOverlay.isAnimating());
}

TEST_F (EditorReactions, AWindowOpenedOnTypeTwoShowsTheBlueBackgroundAtOnce)
{
    setParameter (ParameterIds::mode, 2.0f);
    openWindow();
    // No animation is run after opening, so a window that started on another type and faded over
    // would fail here. Type two is index 1.
    EXPECT_EQ (editor->typeBackgrounds[0].getOpacity(), 0.0f);
    EXPECT_EQ (editor->typeBackgrounds[1].getOpacity(), 1.0f);
    EXPECT_EQ (editor->typeBackgrounds[2].getOpacity(), 0.0f);
}

TEST_F (EditorReactions, AutomaticReleaseDisablesTheReleaseKnobUnderItsGreyOverlay)
{
    EXPECT_TRUE (editor->releaseKnob.isEnabled());
    EXPECT_FALSE (editor->releaseAutoOverlay.isVisible());

    setParameter (ParameterIds::autoRelease, 1.0f);
    settle (0);
    EXPECT_FALSE (editor->releaseKnob.isEnabled());
    EXPECT_TRUE (editor->releaseAutoOverlay.isVisible());
    // One alpha step is allowed here too; 0.4 is step 102.
    EXPECT_NEAR (editor->releaseAutoOverlay.getAlpha(), 0.4f, 1.0f / 255.0f);

    setParameter (ParameterIds::autoRelease, 0.0f);
    settle (0);
    EXPECT_TRUE (editor->releaseKnob.isEnabled());
    EXPECT_FALSE (editor->releaseAutoOverlay.isVisible());
}

TEST_F (EditorReactions, AutomaticReleaseDuringADragLocksTheKnobUntilTheRelease)
{
    DesktopWindow window (*editor);
    InputEvents input (window);

    input.press (editor->releaseKnob);
    // Without a drag under way the rest would only repeat the plain case tested above.
    ASSERT_TRUE (editor->releaseKnob.isBeingDragged());
    setParameter (ParameterIds::autoRelease, 1.0f);
    settle (0);

    // During a drag the knob is not disabled at once: it stays enabled and inputLocked makes it
    // ignore the mouse, until the drag ends and the disabling takes over.
    EXPECT_TRUE (editor->releaseKnob.isEnabled());
    EXPECT_TRUE (editor->releaseKnob.inputLocked);
    const auto valueBefore = editor->releaseKnob.getValue();
    // A long way above the knob, so that a drag that still had effect would show in the value.
    input.dragTo (editor->releaseKnob, { 56.0f, -200.0f });
    EXPECT_EQ (editor->releaseKnob.getValue(), valueBefore);

    // No settle() follows: the end of the drag itself has to lift the lock and disable the knob.
    input.release();
    EXPECT_FALSE (editor->releaseKnob.isEnabled());
    EXPECT_FALSE (editor->releaseKnob.inputLocked);
}

TEST_F (EditorReactions, OneChangeShowsTheChangedMarkAndItsUndoingClearsIt)
{
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default ");
    const auto threshold = processor.parameterState.getRawParameterValue (ParameterIds::threshold)->load();

    setParameter (ParameterIds::threshold, threshold - 6.0f);
    settle (0);
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default * ");
    // The property holds the bare name with its mark; only the button text is padded with spaces.
    EXPECT_EQ (editor->presetDisplay.getProperties()["presetName"].toString(), "Default *");

    // Going back to the very same value clears the mark, so it stands for a difference from the
    // preset and not for a parameter having been touched.
    setParameter (ParameterIds::threshold, threshold);
    settle (0);
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default ");
}

TEST_F (EditorReactions, ChangesInsideTheQuietPeriodLeaveTheMarkButStillMoveTheBackground)
{
    // Has to come before the changes, so that the tick applying them falls inside the period.
    editor->startSlotQuietPeriod();
    setParameter (ParameterIds::threshold, -30.0f);
    setParameter (ParameterIds::mode, 2.0f);
    pumpMessages (60);
    runAnimations (*editor, clock, 300);

    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default ");
    EXPECT_EQ (editor->typeBackgrounds[1].getOpacity(), 1.0f);
}

TEST_F (EditorReactions, BypassNeverTouchesTheChangedMark)
{
    setParameter (ParameterIds::bypassOn, 1.0f);
    settle (0);
    // The threshold case above shows the mark after a single tick, so one tick is enough here to
    // prove that bypass leaves it alone.
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default ");
}

TEST_F (EditorReactions, TheTrafoButtonFollowsItsParameterAndAClickSetsIt)
{
    // The value belongs to the processor's parameter tree, so the pointer stays good when
    // openWindow() replaces the editor.
    const auto* trafo = processor.parameterState.getRawParameterValue (ParameterIds::trafoOn);
    EXPECT_EQ (editor->trafoButton.getToggleState(), trafo->load() > 0.5f);

    setParameter (ParameterIds::trafoOn, 0.0f);
    settle (0);
    EXPECT_FALSE (editor->trafoButton.getToggleState());

    // Stored before openWindow(), so that the new window finds it set when it opens.
    processor.uiInfoPanelVisible.store (true);
    openWindow();
    DesktopWindow window (*editor);
    InputEvents input (window);
    input.click (editor->trafoButton);
    // Checked before any tick: the click writes the parameter directly, and the button's own state
    // is looked at only after the next tick.
    EXPECT_GT (trafo->load(), 0.5f);
    settle (0);
    EXPECT_TRUE (editor->trafoButton.getToggleState());
}
