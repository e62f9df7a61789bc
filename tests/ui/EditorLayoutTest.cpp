// The window's fixed layout, its front-to-back order with and without the panels and
// the veil, and the background painted at half the image's size.

#include "editor/EditorImages.h"
#include "parameters/ParameterIds.h"
#include "ui/support/EditorFixture.h"
#include "ui/support/Rendering.h"

#include <gtest/gtest.h>

namespace
{
using Editor = TOLVAudioProcessorEditor;

// One widget's expected place. The table is built once while each test opens its own editor, so a
// row stores how to find the widget instead of a pointer to it.
struct Placement
{
    const char* what;
    juce::Component& (*find) (Editor&);
    const char* parent;   // "editor", "info", "links" or "v3"
    // Relative to the parent, not the window: the DUAL MONO button at 56, 24 in the info panel at
    // 584, 72 appears at 640, 96 in the window.
    juce::Rectangle<int> bounds;
};

// The return type has to be written out: a lambda would otherwise return by value, and components
// cannot be copied. The macro is undefined again right after the table.
#define CHILD(member) [] (Editor& e) -> juce::Component& { return e.member; }

// Bounds are x, y, width and height. Some rows depend on each other: the preset display starts
// where the previous button ends (172 + 34 = 206) and ends where the next button starts (206 + 356
// = 562). The bypass overlay starts at 64, below the top bar, and reaches the bottom edge at 64 +
// 416 = 480.
const Placement placements[] = {
    { "<", CHILD (previousButton), "editor", { 172, 15, 34, 34 } },
    { "BYP", CHILD (bypassButton), "editor", { 734, 15, 50, 34 } },
    { "+", CHILD (infoButton), "editor", { 688, 15, 34, 34 } },
    { "B", CHILD (slotBButton), "editor", { 642, 15, 34, 34 } },
    { "A", CHILD (slotAButton), "editor", { 608, 15, 34, 34 } },
    { ">", CHILD (nextButton), "editor", { 562, 15, 34, 34 } },
    { "Default", CHILD (presetDisplay), "editor", { 206, 15, 356, 34 } },
    { "threshold knob", CHILD (thresholdKnob), "editor", { 48, 128, 112, 112 } },
    { "release knob", CHILD (releaseKnob), "editor", { 176, 128, 112, 112 } },
    { "release auto overlay", CHILD (releaseAutoOverlay), "editor", { 176, 128, 112, 112 } },
    { "input knob", CHILD (inputKnob), "editor", { 48, 288, 112, 112 } },
    { "output knob", CHILD (outputKnob), "editor", { 176, 288, 112, 112 } },
    { "clarity knob", CHILD (clarityKnob), "editor", { 336, 128, 64, 64 } },
    { "tone knob", CHILD (toneKnob), "editor", { 336, 232, 64, 64 } },
    { "depth knob", CHILD (depthKnob), "editor", { 336, 336, 64, 64 } },
    { "detail fader", CHILD (detailSlider), "editor", { 430, 120, 35, 171 } },
    { "drive fader", CHILD (driveSlider), "editor", { 478, 120, 35, 171 } },
    { "detail label", CHILD (detailLabel), "editor", { 416, 288, 64, 20 } },
    { "drive label", CHILD (driveLabel), "editor", { 464, 288, 64, 20 } },
    { "SOFT", CHILD (kneeButton), "editor", { 544, 128, 64, 32 } },
    { "PEAK", CHILD (detectorButton), "editor", { 544, 176, 64, 32 } },
    { "3A", CHILD (typeButton), "editor", { 544, 224, 64, 32 } },
    { "AUTO", CHILD (releaseModeButton), "editor", { 544, 272, 64, 32 } },
    { "gain-reduction meter", CHILD (gainReductionMeter), "editor", { 648, 128, 48, 272 } },
    { "output meter", CHILD (outputMeter), "editor", { 728, 128, 48, 272 } },
    { "bypass overlay", CHILD (bypassOverlay), "editor", { 0, 64, 832, 416 } },
    { "click-dismiss overlay", CHILD (clickDismissOverlay), "editor", { 0, 0, 832, 480 } },
    { "type background 1", CHILD (typeBackgrounds[0]), "editor", { 0, 0, 832, 480 } },
    { "type background 2", CHILD (typeBackgrounds[1]), "editor", { 0, 0, 832, 480 } },
    { "type background 3", CHILD (typeBackgrounds[2]), "editor", { 0, 0, 832, 480 } },
    { "logo hit area", CHILD (logoHitArea), "editor", { 32, 0, 128, 64 } },
    { "links panel", CHILD (linksPanel), "editor", { 8, 72, 240, 288 } },
    { "MANUAL", CHILD (manualButton), "links", { 56, 152, 128, 32 } },
    { "WEBSITE", CHILD (websiteButton), "links", { 56, 192, 128, 32 } },
    { "SHORTCUTS", CHILD (shortcutsButton), "links", { 56, 232, 128, 32 } },
    { "info panel", CHILD (infoPanel), "editor", { 584, 72, 240, 360 } },
    { "DUAL MONO", CHILD (channelModeButton), "info", { 56, 24, 128, 32 } },
    { "SAFE", CHILD (safeButton), "info", { 56, 64, 128, 32 } },
    { "TRAFO", CHILD (trafoButton), "info", { 56, 104, 128, 32 } },
    { "sidechain control", CHILD (scHpfControl), "info", { 56, 144, 128, 32 } },
    { "AUTO GAIN", CHILD (autoGainButton), "info", { 56, 184, 128, 32 } },
    { "output HPF knob", CHILD (outputHpfKnob), "info", { 16, 224, 64, 64 } },
    { "mix knob", CHILD (mixKnob), "info", { 88, 224, 64, 64 } },
    { "output LPF knob", CHILD (outputLpfKnob), "info", { 160, 224, 64, 64 } },
    { "hpf label", CHILD (hpfLabel), "info", { 16, 296, 64, 16 } },
    { "mix label", CHILD (mixLabel), "info", { 88, 296, 64, 16 } },
    { "lpf label", CHILD (lpfLabel), "info", { 160, 296, 64, 16 } },
    { "version label", CHILD (versionLabel), "info", { 16, 312, 192, 32 } },
    { "v3 panel", CHILD (v3Panel), "editor", { 392, 192, 160, 144 } },
    { "v3 button", CHILD (v3Button), "v3", { 16, 20, 128, 32 } },
    { "v3 readout", CHILD (v3ReadoutLabel), "v3", { 12, 57, 137, 80 } },
};

#undef CHILD

// Takes a juce::String so that the comparisons look at the text and not at pointers. Any name
// other than the three panels falls through to the editor, so a misspelt panel name shows up as a
// wrong parent in the test.
juce::Component& parentNamed (Editor& editor, const juce::String& parent)
{
    if (parent == "info")
        return editor.infoPanel;
    if (parent == "links")
        return editor.linksPanel;
    if (parent == "v3")
        return editor.v3Panel;
    return editor;
}

class EditorLayout : public EditorFixture
{
protected:
    // Gives -1 for anything that is not a direct child of the editor, so widgets inside the panels
    // cannot be used in the order checks.
    int indexOf (juce::Component& child) { return editor->getIndexOfChildComponent (&child); }

    /** The components in front-to-back checks: each one lies in front of the one before. */
    void expectBackToFront (std::initializer_list<std::pair<const char*, juce::Component*>> order)
    {
        const std::pair<const char*, juce::Component*>* previous = nullptr;
        for (const auto& entry : order)
        {
            // Without this, an index of -1 would pass as lying behind everything. The assertion
            // leaves only this helper; the calling test carries on.
            ASSERT_GE (indexOf (*entry.second), 0) << entry.first;
            if (previous != nullptr)
            {
                // A higher index lies further to the front. Only neighbours in the list are
                // compared, which is enough for the order of the whole list, but other children
                // may lie between them.
                EXPECT_LT (indexOf (*previous->second), indexOf (*entry.second))
                    << previous->first << " should lie behind " << entry.first;
            }
            previous = &entry;
        }
    }
};
} // namespace

TEST_F (EditorLayout, EveryWidgetSitsAtItsFixedBoundsInItsParent)
{
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 832, 480));
    for (const auto& placement : placements)
    {
        auto& child = placement.find (*editor);
        // Compares addresses, so the widget has to be in that very panel and not merely in one of
        // the same type.
        EXPECT_EQ (child.getParentComponent(), &parentNamed (*editor, placement.parent)) << placement.what;
        EXPECT_EQ (child.getBounds(), placement.bounds) << placement.what;
    }
}

TEST_F (EditorLayout, ButtonsCarryTheirNamesAndFirstTexts)
{
    // Names stay fixed while the button's text may change: the info button keeps the name "+" even
    // when its text turns to "-".
    const std::pair<juce::Button*, const char*> named[] = {
        { &editor->previousButton, "<" }, { &editor->nextButton, ">" },       { &editor->slotAButton, "A" },
        { &editor->slotBButton, "B" },    { &editor->infoButton, "+" },       { &editor->bypassButton, "BYP" },
        { &editor->kneeButton, "SOFT" },  { &editor->detectorButton, "PEAK" }, { &editor->typeButton, "3A" },
        { &editor->releaseModeButton, "AUTO" }, { &editor->trafoButton, "TRAFO" },
        { &editor->autoGainButton, "AUTO GAIN" }, { &editor->manualButton, "MANUAL" },
        { &editor->websiteButton, "WEBSITE" },    { &editor->shortcutsButton, "SHORTCUTS" },
    };
    for (auto [button, name] : named)
        EXPECT_EQ (button->getName(), name);

    // The display's text has a space on either side and, with nothing changed, no star.
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default ");
    EXPECT_EQ (editor->infoButton.getButtonText(), "+");
    EXPECT_EQ (editor->detailLabel.getText(), "detail");
    EXPECT_EQ (editor->driveLabel.getText(), "drive");
    EXPECT_EQ (editor->hpfLabel.getText(), "hpf");
    EXPECT_EQ (editor->mixLabel.getText(), "mix");
    EXPECT_EQ (editor->lpfLabel.getText(), "lpf");
    EXPECT_EQ (editor->versionLabel.getText(), "TOLV v1.5.0");
}

TEST_F (EditorLayout, WithBothPanelsHiddenTheMetersStandInFrontOfTheControls)
{
    // This order holds only while both panels are hidden, so the opening state is checked first.
    EXPECT_FALSE (editor->infoPanel.isVisible());
    EXPECT_FALSE (editor->linksPanel.isVisible());
    // Here the bypass overlay lies in front of both meters; showing the info panel or the links
    // panel turns that round.
    expectBackToFront ({ { "type background", &editor->typeBackgrounds[2] },
                         { "threshold knob", &editor->thresholdKnob },
                         { "AUTO", &editor->releaseModeButton },
                         { "output meter", &editor->outputMeter },
                         { "gain-reduction meter", &editor->gainReductionMeter },
                         { "bypass overlay", &editor->bypassOverlay },
                         { "<", &editor->previousButton },
                         { "BYP", &editor->bypassButton },
                         { "preset flash", &editor->presetFlashOverlay },
                         { "logo hit area", &editor->logoHitArea } });
}

TEST_F (EditorLayout, TheInfoPanelCoversTheMetersAndTheTopBarStaysInFrontOfIt)
{
    // Shown directly and not through its command, so there is no fade, and the restacking has to
    // be asked for by hand.
    editor->infoPanel.setVisible (true);
    editor->restackOverlays();

    expectBackToFront ({ { "type background", &editor->typeBackgrounds[0] },
                         { "AUTO", &editor->releaseModeButton },
                         { "bypass overlay", &editor->bypassOverlay },
                         { "gain-reduction meter", &editor->gainReductionMeter },
                         { "output meter", &editor->outputMeter },
                         { "info panel", &editor->infoPanel },
                         { "BYP", &editor->bypassButton },
                         { "logo hit area", &editor->logoHitArea } });
    // The helper above allows other children in between. This asks for more: nothing may lie
    // between the output meter and the panel, so the panel covers the meters without a gap in the
    // order.
    EXPECT_EQ (indexOf (editor->outputMeter) + 1, indexOf (editor->infoPanel));
}

TEST_F (EditorLayout, TheLinksPanelAndItsDismissLayerLieUnderTheTopBar)
{
    // Both are made visible before the restacking, since the order it produces differs with what
    // is showing.
    editor->linksPanel.setVisible (true);
    editor->clickDismissOverlay.setVisible (true);
    editor->restackOverlays();

    // The meters ignore the mouse, so a press on them still reaches the dismiss layer.
    expectBackToFront ({ { "bypass overlay", &editor->bypassOverlay },
                         { "click-dismiss overlay", &editor->clickDismissOverlay },
                         { "gain-reduction meter", &editor->gainReductionMeter },
                         { "output meter", &editor->outputMeter },
                         { "links panel", &editor->linksPanel },
                         { "<", &editor->previousButton },
                         { "logo hit area", &editor->logoHitArea } });
}

TEST_F (EditorLayout, TheBypassVeilLiesOverTheControlsButUnderTheTopBar)
{
    // Goes through the parameter, as a host would, and settles so that the window can follow. No
    // restacking is asked for here; the order has to be right without it.
    setParameter (ParameterIds::bypassOn, 1.0f);
    settle();

    EXPECT_TRUE (editor->bypassOverlay.isVisible());
    // With no panel open the veil has to dim the meters too, while the bypass button stays in
    // front so it can switch the veil off again.
    expectBackToFront ({ { "output meter", &editor->outputMeter },
                         { "bypass overlay", &editor->bypassOverlay },
                         { "BYP", &editor->bypassButton } });
}

TEST_F (EditorLayout, TheBackgroundIsTheImageAtHalfItsSize)
{
    const auto image = EditorImages::decode ("TOLV_BG.png");
    // Exactly twice the window's 832 x 480. The block lookup below relies on that factor and would
    // read the wrong pixels with any other size.
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 1664, 960));

    const auto rendered = renderComponent (*editor);
    keepForLooking (rendered, "editor-default");

    // Where no control lies, each window pixel is the mean of its 2 x 2 block of the image.
    for (auto point : { juce::Point<int> { 20, 80 }, { 300, 460 }, { 600, 50 }, { 820, 200 } })
    {
        // The window pixel 820, 200 is compared with the image block from 1640, 400 to 1641, 401.
        const auto expected = averageColour (image, { point.x * 2, point.y * 2, 2, 2 });
        // The tolerance of 6 leaves room for rounding when the image is scaled down.
        EXPECT_TRUE (pixelNear (rendered, point.x, point.y, expected, 6)) << point.toString();
    }
}
