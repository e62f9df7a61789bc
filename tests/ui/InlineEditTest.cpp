// Typing a value into a knob: the field that a double-click opens over a knob without a
// companion label, how it ends (Return, Escape, focus moving away, a click elsewhere),
// and its deletion a message-loop turn after its own callback.

#include "ui/InteractiveSlider.h"
#include "ui/Palette.h"
#include "ui/support/Animation.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Knobs.h"
#include "rig/MessagePump.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class InlineEdit : public WindowTest
{
public:
    InlineEdit()
    {
        window.setSize (300, 200);
        // A 120 by 120 knob at 20, 20 with the range 0 to 10 and the value 3, which the tests
        // below expect back whenever an edit is not applied.
        placeKnob (slider, window, { 20, 20, 120, 120 }, { 0.0, 10.0 }, 3.0);
        // The opened field is expected to take its text colour from this one.
        slider.setColour (juce::Slider::textBoxTextColourId, Palette::textCream);
        other.setBounds (180, 20, 100, 30);
        window.addAndMakeVisible (other);
    }

    /** Double-clicks the knob and waits for its field to have the keyboard focus. */
    juce::TextEditor* open (DesktopWindow& shown, InputEvents& events)
    {
        // Returns null if no label appeared, if the label has no open editor or if the field did
        // not get the focus, so a caller's single null check covers all three. The pointer is good
        // only until the edit ends.
        events.doubleClick (slider);
        auto* label = slider.getInlineEditor();
        if (label == nullptr || label->getCurrentTextEditor() == nullptr)
            return nullptr;

        auto* field = label->getCurrentTextEditor();
        return shown.focus (*field) ? field : nullptr;
    }

    // Sends one key press per character to whatever has the focus, so open() has to succeed first.
    void type (InputEvents& events, const juce::String& text)
    {
        for (auto c : text)
            events.pressKey (juce::KeyPress (c, {}, c));
    }

    // Declared before the knob and the second field, so the parent is destroyed after its
    // children.
    juce::Component window;
    InteractiveSlider slider;
    juce::TextEditor other;
};

TEST_F (InlineEdit, DoubleClickOpensAnEmptyTransparentFieldOverTheValue)
{
    DesktopWindow shown (window);
    InputEvents events (shown);
    auto* field = open (shown, events);
    ASSERT_NE (field, nullptr);

    auto* label = slider.getInlineEditor();
    EXPECT_TRUE (slider.isInlineEditActive());
    EXPECT_EQ (label->getParentComponent(), &slider);
    EXPECT_TRUE (field->getText().isEmpty());
    EXPECT_TRUE (field->isCaretVisible());
    EXPECT_EQ (slider.getDisplayAlpha(), 0.0f) << "the value text gives way to the field";

    const auto fontHeight = juce::roundToInt (slider.valueFont().getHeight());
    // The label spans the knob's width, is 2 pixels higher than the font and sits in the middle.
    // With a font height of 20, for example, it is 22 high and starts at (120 - 22) / 2 = 49.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, (120 - (fontHeight + 2)) / 2, 120, fontHeight + 2));
    // Half of the spare height goes above the text: for the same example, (22 - 20) / 2 = 1.
    EXPECT_EQ (field->getTopIndent(), juce::roundToInt (((float) label->getHeight() - slider.valueFont().getHeight()) / 2.0f));
    EXPECT_EQ (field->getFont().getTypefaceName(), "Montserrat");
    EXPECT_EQ (field->findColour (juce::TextEditor::textColourId), Palette::textCream);
    EXPECT_EQ (field->findColour (juce::TextEditor::backgroundColourId).getAlpha(), 0);
    EXPECT_EQ (field->findColour (juce::TextEditor::highlightColourId).getAlpha(), 0);

    type (events, "7.25");
    const auto image = renderOver (slider, juce::Colours::black);
    keepForLooking (image, "inline-edit-typing");
    // The tolerance of 40 lets in softened glyph edges, and more than 20 matching pixels are
    // needed so that a stray one does not count as text.
    EXPECT_GT (countPixelsNear (image, label->getBounds(), Palette::textCream, 40), 20) << "the typed text shows";
    EXPECT_EQ (countPixelsNear (image, image.getBounds(), juce::Colours::white, 0), 0) << "no background or outline";

    events.pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
}

// One way to finish an edit and the knob's value afterwards, given that it stood at 3 and "7" was
// typed. Only Return applies the text.
struct Ending
{
    const char* name;
    std::function<void (InlineEdit&, InputEvents&, DesktopWindow&)> end;
    double valueAfter;
};

TEST_F (InlineEdit, EveryEndingClosesTheFieldAndDeletesItOneTurnLater)
{
    const Ending endings[] = {
        { "Return", [] (InlineEdit&, InputEvents& e, DesktopWindow&) { e.pressKey (juce::KeyPress (juce::KeyPress::returnKey)); }, 7.0 },
        { "Escape", [] (InlineEdit&, InputEvents& e, DesktopWindow&) { e.pressKey (juce::KeyPress (juce::KeyPress::escapeKey)); }, 3.0 },
        { "focus moving away", [] (InlineEdit& t, InputEvents&, DesktopWindow& w) { w.focus (t.other); }, 3.0 },
        { "a click elsewhere", [] (InlineEdit& t, InputEvents& e, DesktopWindow&) { e.click (t.other); }, 3.0 },
    };

    DesktopWindow shown (window);
    InputEvents events (shown);

    // All endings run on the same knob and window, so each one also shows that the previous one
    // left the knob able to open a new field.
    for (const auto& ending : endings)
    {
        SCOPED_TRACE (ending.name);
        slider.setValue (3.0, juce::dontSendNotification);
        ASSERT_NE (open (shown, events), nullptr);
        // Becomes null by itself when the label is deleted, which is how the test tells the moment
        // of deletion.
        const juce::Component::SafePointer<InteractiveSlider::InlineEditLabel> label (slider.getInlineEditor());
        type (events, "7");

        // What holds the moment the knob's own editor-hidden callback has returned.
        struct AfterCallback
        {
            // Each starting value is the opposite of what is expected later, so a callback that
            // never runs cannot pass for a correct one.
            bool ran = false, labelAlive = false, labelChild = true;
            size_t pending = 0;
        } after;
        // The knob's own callback is copied into the capture before the member is overwritten, and
        // is then called from the replacement. Calling the member instead would recurse without
        // end. The other captures refer to locals of this loop pass, and the label holding the
        // callback is expected to be gone before they are.
        label->onEditorHide = [&, knobsCallback = label->onEditorHide]
        {
            knobsCallback();
            after.ran = true;
            after.labelAlive = label != nullptr;
            after.labelChild = label != nullptr && label->getParentComponent() != nullptr;
            after.pending = slider.getNumPendingInlineEditors();
        };

        ending.end (*this, events, shown);
        pumpMessages (30);   // the field answers keys with a posted message

        // Ends the test here if the callback did not run, as the values noted in it would mean
        // nothing.
        ASSERT_TRUE (after.ran);
        EXPECT_TRUE (after.labelAlive) << "never deleted inside its own callback";
        EXPECT_FALSE (after.labelChild);
        // Inside the callback the label has already left the knob but waits as the one pending
        // deletion. After the pumping the count is back to 0.
        EXPECT_EQ (after.pending, 1u);

        EXPECT_EQ (slider.getValue(), ending.valueAfter);
        EXPECT_EQ (slider.getInlineEditor(), nullptr);
        EXPECT_FALSE (slider.isInlineEditActive());
        EXPECT_EQ (label, nullptr) << "deleted on a later turn of the message loop";
        EXPECT_EQ (slider.getNumPendingInlineEditors(), 0u);
        EXPECT_EQ (slider.getDisplayAlpha(), 1.0f);
        EXPECT_EQ (slider.getAnimationIntervalMs(), 2500) << "the value shows for 2500 ms before the fade";
    }
}

TEST_F (InlineEdit, ReturnSetsTheValueWithNotification)
{
    DesktopWindow shown (window);
    InputEvents events (shown);
    int changes = 0;
    slider.onValueChange = [&] { ++changes; };

    ASSERT_NE (open (shown, events), nullptr);
    // A comma is accepted as the decimal separator: "2,3" sets 2.3.
    type (events, "2,3");
    events.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (20);
    EXPECT_EQ (slider.getValue(), 2.3);
    EXPECT_EQ (changes, 1);
    // The hold of 2500 ms runs out, and the timer moves on to the 33 ms steps of the fade. The
    // next edit is therefore opened while the value is fading.
    tickAnimation (slider, clock, 2500);
    EXPECT_EQ (slider.getAnimationIntervalMs(), 33) << "the fade follows the 2500 ms";

    ASSERT_NE (open (shown, events), nullptr);
    type (events, "2.3");
    events.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (20);
    // The count stays at 1 from the first edit, so entering the current value again sends no
    // notification.
    EXPECT_EQ (changes, 1) << "the same value sets nothing";

    ASSERT_NE (open (shown, events), nullptr);
    type (events, "x");
    events.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (20);
    EXPECT_EQ (slider.getValue(), 2.3) << "a bad text changes nothing";
}

TEST_F (InlineEdit, HideInlineEditorClosesAtOnceWithoutApplying)
{
    DesktopWindow shown (window);
    InputEvents events (shown);
    ASSERT_NE (open (shown, events), nullptr);
    const juce::Component::SafePointer<InteractiveSlider::InlineEditLabel> label (slider.getInlineEditor());
    type (events, "9");

    slider.hideInlineEditor();
    // Checked without pumping any messages: unlike the endings above, this call does not leave the
    // label for a later turn. The typed "9" is dropped.
    EXPECT_EQ (label, nullptr) << "deleted at once";
    EXPECT_EQ (slider.getValue(), 3.0);
    EXPECT_FALSE (slider.isInlineEditActive());
    EXPECT_EQ (slider.getDisplayAlpha(), 1.0f);
    EXPECT_FALSE (slider.isAnimating()) << "the value stays until the next gesture";
    EXPECT_EQ (slider.getNumPendingInlineEditors(), 0u);
}

TEST_F (InlineEdit, AKnobDestroyedWithAFinishedFieldDeletesItAtOnce)
{
    // Declared outside the block, so that it can still be asked after the knob has gone.
    juce::Component::SafePointer<InteractiveSlider::InlineEditLabel> label;
    {
        auto knob = std::make_unique<InteractiveSlider>();
        knob->setRange (0.0, 10.0);
        knob->setBounds (20, 20, 120, 120);
        window.addAndMakeVisible (*knob);
        DesktopWindow shown (window);
        InputEvents events (shown);
        events.doubleClick (*knob);
        label = knob->getInlineEditor();
        ASSERT_NE (label, nullptr);
        // Ends the edit at once (keys reach the field through a posted message), so
        // that the knob goes before the queue's update comes.
        label->hideEditor (true);
        // The edit is over, yet the label still exists and is counted as pending. The block ends
        // in this state, and the knob is destroyed before the message loop has had a turn.
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (knob->getInlineEditor(), nullptr);
        EXPECT_EQ (knob->getNumPendingInlineEditors(), 1u);
    }
    // Checked before any pumping, so the knob's destruction itself must have deleted the label.
    EXPECT_EQ (label, nullptr);
    // Gives any update still queued for the destroyed knob the chance to run within this test,
    // where a use of the deleted object can show up.
    pumpMessages (10);
}

TEST_F (InlineEdit, LockedOrDisabledKnobsOpenNoField)
{
    DesktopWindow shown (window);
    InputEvents events (shown);

    slider.inputLocked = true;
    events.doubleClick (slider);
    EXPECT_EQ (slider.getInlineEditor(), nullptr);

    // Unlocked again, so that being disabled is the only thing left to stop the second
    // double-click.
    slider.inputLocked = false;
    slider.setEnabled (false);
    events.doubleClick (slider);
    EXPECT_EQ (slider.getInlineEditor(), nullptr);
}
} // namespace
