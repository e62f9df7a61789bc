// The window's dialog stack: hosts pushed and popped in any order, the count and the
// topmost host, the bypass veil while a dialog is open, and the focus of a dialog's
// field through the window's restacking.

#include "editor/DialogLaunchers.h"
#include "parameters/ParameterIds.h"
#include "ui/support/ShownEditorFixture.h"

#include <gtest/gtest.h>

namespace
{
using Safe = juce::Component::SafePointer<juce::Component>;

class DialogStack : public EditorFixture
{
protected:
    /** A bare host: the stack holds any component. */
    juce::Component* push()
    {
        auto host = std::make_unique<juce::Component>();
        host->setWantsKeyboardFocus (true);
        // The editor takes ownership; the raw pointer that comes back is valid until the host is
        // popped, which destroys it.
        return editor->pushDialog (std::move (host));
    }

    // Children are held back to front, so the last index is the one painted on top.
    juce::Component* frontChild() const { return editor->getChildComponent (editor->getNumChildComponents() - 1); }
};

TEST_F (DialogStack, AnEmptyPushGivesNothing)
{
    EXPECT_EQ (editor->pushDialog (nullptr), nullptr);
    EXPECT_EQ (editor->openDialogCount.load(), 0);
    EXPECT_FALSE (editor->isDialogOpen());
    EXPECT_EQ (editor->getTopmostDialog(), nullptr);
}

TEST_F (DialogStack, TwoPushedDialogsCountTwoWithTheSecondInFront)
{
    auto* first = push();
    auto* second = push();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    EXPECT_EQ (editor->openDialogCount.load(), 2);
    EXPECT_TRUE (editor->isDialogOpen());
    EXPECT_EQ (editor->getTopmostDialog(), second);
    EXPECT_EQ (frontChild(), second);
    for (auto* host : { first, second })
    {
        EXPECT_EQ (host->getParentComponent(), editor.get());
        EXPECT_EQ (host->getBounds(), juce::Rectangle<int> (0, 0, 832, 480));
        EXPECT_TRUE (host->isVisible());
    }

    // Whatever the window restacks later, the topmost dialog stays in front.
    editor->logoHitArea.toFront (false);
    // The logo area has just been put over the dialog without moving the focus, so the order is
    // really wrong before restackOverlays puts it right.
    editor->restackOverlays();
    EXPECT_EQ (frontChild(), second);
}

TEST_F (DialogStack, PoppingTheOlderOfTwoLeavesTheNewerOnTop)
{
    // A SafePointer, because popping deletes the host: it then reads as null, where a raw pointer
    // would dangle.
    const Safe first (push());
    auto* second = push();

    editor->popDialog (first.getComponent());
    EXPECT_EQ (first, nullptr);
    EXPECT_EQ (editor->openDialogCount.load(), 1);
    EXPECT_EQ (editor->getTopmostDialog(), second);
    EXPECT_EQ (frontChild(), second);

    editor->popDialog (second);
    EXPECT_EQ (editor->openDialogCount.load(), 0);
    EXPECT_EQ (editor->getTopmostDialog(), nullptr);
    EXPECT_TRUE (editor->dialogStack.empty());
}

TEST_F (DialogStack, PoppingTheNewerMakesTheOlderTopmostAgain)
{
    auto* first = push();
    auto* second = push();
    editor->popDialog (second);
    EXPECT_EQ (editor->getTopmostDialog(), first);
    EXPECT_EQ (frontChild(), first);
    EXPECT_EQ (editor->openDialogCount.load(), 1);
}

TEST_F (DialogStack, PoppingTwiceOrAStrangerChangesNothing)
{
    auto* kept = push();
    auto* popped = push();
    editor->popDialog (popped);
    ASSERT_EQ (editor->openDialogCount.load(), 1);

    // The host is already deleted here, so popDialog can do no more with the pointer than compare
    // its address with those in the stack.
    editor->popDialog (popped);
    juce::Component stranger;
    // A child of the window that was never pushed: popDialog has to go by the stack and not by the
    // parent, so the stranger keeps its place. The window does not own it, and it is taken out by
    // hand at the end.
    editor->addChildComponent (stranger);
    editor->popDialog (&stranger);
    editor->popDialog (nullptr);

    EXPECT_EQ (editor->openDialogCount.load(), 1);
    EXPECT_EQ (editor->getTopmostDialog(), kept);
    EXPECT_EQ (stranger.getParentComponent(), editor.get());
    editor->removeChildComponent (&stranger);
}

TEST_F (DialogStack, TheCountNeverGoesBelowZero)
{
    auto* host = push();
    // The count is kept apart from the stack. With one host and a count of 0, a plain decrement on
    // popping would give -1.
    editor->openDialogCount.store (0);   // as if it had been miscounted
    editor->popDialog (host);
    EXPECT_EQ (editor->openDialogCount.load(), 0);
}

//==============================================================================
TEST_F (DialogStack, TheBypassVeilGoesWhileADialogIsOpenAndFadesBackAfterTheLast)
{
    setParameter (ParameterIds::bypassOn, 1.0f);
    settle();
    ASSERT_TRUE (editor->bypassOverlay.isVisible());
    ASSERT_NEAR (editor->bypassOverlay.getAlpha(), 0.8f, 1.0f / 255.0f);

    showConfirmDialog (editor.get(), "First", "First.", {}, {}, nullptr);
    // Checked with no settling in between: opening a dialog hides the veil at once, without a
    // fade.
    EXPECT_FALSE (editor->bypassOverlay.isVisible());
    EXPECT_EQ (editor->bypassOverlay.getAlpha(), 0.0f);
    EXPECT_FALSE (editor->bypassOverlay.isAnimating());
    showConfirmDialog (editor.get(), "Second", "Second.", {}, {}, nullptr);
    settle();
    EXPECT_FALSE (editor->bypassOverlay.isVisible());

    // Closing the upper one leaves a dialog open: still no veil.
    auto* upper = dynamic_cast<QelDialog::EmbeddedDialogHost*> (editor->getTopmostDialog());
    // Escape closes the host in front. The count is read after settling, when any closing
    // animation is over.
    ASSERT_TRUE (upper->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    settle();
    EXPECT_EQ (editor->openDialogCount.load(), 1);
    EXPECT_FALSE (editor->bypassOverlay.isVisible());

    auto* lower = dynamic_cast<QelDialog::EmbeddedDialogHost*> (editor->getTopmostDialog());
    ASSERT_TRUE (lower->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // Long enough for the last dialog to be gone and the veil's fade to have begun, but not for
    // the fade to end, so the alpha must still be under 0.8. The 300 ms that follow finish it.
    runAnimations (*editor, clock, 256);
    ASSERT_FALSE (editor->isDialogOpen());
    EXPECT_TRUE (editor->bypassOverlay.isVisible());
    EXPECT_TRUE (editor->bypassOverlay.isAnimating());
    EXPECT_LT (editor->bypassOverlay.getAlpha(), 0.8f);
    runAnimations (*editor, clock, 300);
    EXPECT_NEAR (editor->bypassOverlay.getAlpha(), 0.8f, 1.0f / 255.0f);
    EXPECT_TRUE (editor->bypassOverlay.isVisible());
}

TEST_F (DialogStack, WithoutBypassNoVeilReturns)
{
    // The same closing path with bypass off: the veil's return depends on the parameter and not
    // just on the stack becoming empty.
    showConfirmDialog (editor.get(), "Title", "Message.", {}, {}, nullptr);
    dynamic_cast<QelDialog::EmbeddedDialogHost*> (editor->getTopmostDialog())
        ->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    settle();
    EXPECT_FALSE (editor->isDialogOpen());
    EXPECT_FALSE (editor->bypassOverlay.isVisible());
}

//==============================================================================
class ShownDialogStack : public ShownEditorFixture
{
};

TEST_F (ShownDialogStack, ThePushedHostTakesTheKeyboardFocus)
{
    auto host = std::make_unique<juce::Component>();
    host->setWantsKeyboardFocus (true);
    auto* pushed = editor->pushDialog (std::move (host));
    // The argument false asks for the host itself, so focus on a child of it would not count.
    EXPECT_TRUE (pushed->hasKeyboardFocus (false));
}

TEST_F (ShownDialogStack, TheNameFieldKeepsItsFocusWhenTheWindowRestacksBehindIt)
{
    // The info panel shown: restacking brings it to the front with focus, which must not
    // take the focus out of an open dialog (typing would go nowhere).
    editor->infoButton.setToggleState (true, juce::sendNotificationSync);
    ASSERT_TRUE (editor->infoPanel.isVisible());

    showPresetNameDialog (editor.get(), "Save Preset", "Name the preset.", "Warm Bus", nullptr);
    auto* content = dynamic_cast<QelDialog::PresetNameContent*> (
        dynamic_cast<QelDialog::EmbeddedDialogHost*> (editor->getTopmostDialog())->getDialogContent());
    ASSERT_TRUE (content->textField.hasKeyboardFocus (false));

    editor->restackOverlays();
    EXPECT_TRUE (content->textField.hasKeyboardFocus (false));
    events->pressKey (juce::KeyPress ('x', juce::ModifierKeys(), 'x'));
    // The x replaces the whole of "Warm Bus", so the name was selected on opening and the
    // selection outlived the restacking; with the caret merely placed at the end the text would be
    // "Warm Busx".
    EXPECT_EQ (content->textField.getText(), "x");
}
} // namespace
