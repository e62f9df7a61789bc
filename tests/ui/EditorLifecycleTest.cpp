// The window's construction from the processor's state and its teardown while its
// timers, fades and a raised poller are still running.

#include "parameters/ParameterIds.h"
#include "ui/EmbeddedTypefaces.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/EditorFixture.h"

#include <gtest/gtest.h>

namespace
{
class EditorLifecycle : public EditorFixture
{
protected:
    juce::String liveState()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block.toBase64Encoding();
    }
};
} // namespace

TEST_F (EditorLifecycle, TheVersionTextGainsAStarWhenATypefaceIsMissing)
{
    EXPECT_EQ (editor->versionLabel.getText(), "TOLV v1.5.0");

    const auto wasFailed = typefaceLoadFailed.exchange (true);
    openWindow();
    EXPECT_EQ (editor->versionLabel.getText(), "TOLV v1.5.0*");
    typefaceLoadFailed.store (wasFailed);
}

TEST_F (EditorLifecycle, AnInfoPanelSavedAsShownOpensShownWithThePlusButtonOn)
{
    processor.uiInfoPanelVisible.store (true);
    openWindow();
    EXPECT_TRUE (editor->infoPanel.isVisible());
    EXPECT_TRUE (editor->infoButton.getToggleState());
    EXPECT_EQ (editor->infoButton.getButtonText(), "+");
}

TEST_F (EditorLifecycle, TheWindowTakesKeyboardFocusOnceItIsShowing)
{
    // As a host does: its own focused window, into which the editor is put after construction.
    juce::Component hostWindow;
    hostWindow.setSize (900, 500);
    hostWindow.setWantsKeyboardFocus (true);
    DesktopWindow window (hostWindow);
    // The X server's focus events arrive late: wait until the host window has held the
    // focus for a while before the editor comes in.
    for (int settled = 0, attempt = 0; settled < 10 && attempt < 200; ++attempt)
    {
        ASSERT_TRUE (window.focus (hostWindow));
        pumpMessages (10);
        settled = hostWindow.hasKeyboardFocus (false) ? settled + 1 : 0;
    }

    EXPECT_FALSE (editor->hasKeyboardFocus (true));
    hostWindow.addAndMakeVisible (*editor);
    for (int attempt = 0; attempt < 100 && ! editor->hasKeyboardFocus (true); ++attempt)
        pumpMessages (20);
    EXPECT_TRUE (editor->hasKeyboardFocus (true));
    hostWindow.removeChildComponent (editor.get());
}

TEST_F (EditorLifecycle, ClosingWithFadesTimersAndARaisedPollerRunning)
{
    // Shown inside a window of the host's, which outlives it.
    juce::Component hostWindow;
    hostWindow.setSize (900, 500);
    DesktopWindow window (hostWindow);
    hostWindow.addAndMakeVisible (*editor);
    setParameter (ParameterIds::mode, 2.0f);
    setParameter (ParameterIds::bypassOn, 1.0f);
    pumpMessages (40);
    runAnimations (*editor, clock, 50);
    ASSERT_TRUE (editor->bypassOverlay.isAnimating());
    ASSERT_TRUE (editor->typeBackgrounds[1].isAnimating());

    // A change that raised the poller, then the window goes before the tick.
    setParameter (ParameterIds::autoRelease, 1.0f);
    editor.reset();
    pumpMessages (60);

    // The processor carries on without the window: nobody listens from a deleted editor.
    setParameter (ParameterIds::threshold, -12.0f);
    setParameter (ParameterIds::bypassOn, 0.0f);
    pumpMessages (40);
    EXPECT_TRUE (processor.isSlotDirty (processor.getActiveSlot()));
}

TEST_F (EditorLifecycle, OpeningAndClosingLeavesTheProcessorsStateAsItWas)
{
    setParameter (ParameterIds::threshold, -24.0f);
    pumpMessages (40);
    editor.reset();
    const auto before = liveState();

    for (int i = 0; i < 20; ++i)
    {
        openWindow();
        pumpMessages (i % 4 == 0 ? 20 : 0);
        editor.reset();
    }
    EXPECT_EQ (liveState(), before);
}
