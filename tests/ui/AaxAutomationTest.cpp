/*
 * Clicks on a window of tagged controls and checks which component gets the events and which
 * parameter index the window then reports. Physical key state is set separately from the simulated
 * mouse events, so a test arranges the keys first and then clicks. While the right keys are held,
 * an overlay called the shield takes the click and keeps the index found under it; otherwise the
 * control gets the click as usual. A recorder on the window notes the receivers, and slider values
 * show whether a click got through. The last fixture repeats the setup under the VST3 wrapper
 * type, where there is neither overlay nor tags.
 */
#include "processor/TOLVAudioProcessor.h"
#include "rig/EngineRig.h"
#include "ui/AaxAutomation.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "rig/MessagePump.h"
#include "ui/support/ScopedPhysicalKeys.h"
#include "ui/support/ScopedWrapperType.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

namespace
{
using qelAaxAutomation::PhysicalKeys;

/** Records the event component of every press, drag and release anywhere in the
    window, as JUCE's AAX client does before asking the window for a parameter. */
struct EventComponentRecorder : public juce::MouseListener
{
    // The recorder is attached as a listener for nested children, so eventComponent is the child
    // that received the event, not the window the recorder was added to.
    void mouseDown (const juce::MouseEvent& e) override { downs.add (e.eventComponent); }
    void mouseDrag (const juce::MouseEvent& e) override { drags.add (e.eventComponent); }
    void mouseUp (const juce::MouseEvent& e) override { ups.add (e.eventComponent); }

    // Lets one test make several clicks and still count the events of the latest one alone.
    void clear() { downs.clear(); drags.clear(); ups.clear(); }

    // Plain pointers, neither owned nor kept alive here; they may be used only while the window
    // under test exists.
    juce::Array<juce::Component*> downs, drags, ups;
};

/** A control that stands for one parameter on its left half and for an invalid one on
    its right half. */
struct SplitControl : public juce::Component, public qelAaxAutomation::ParameterHitTest
{
    // Stays -1 until TestWindow looks up a real index for it.
    int leftIndex = -1;
    // The halves meet at half the width: with the 200 pixels that resized() gives it, x = 99
    // answers leftIndex and x = 100 answers 9999.
    int getParameterIndexAt (juce::Point<int> p) override { return p.x < getWidth() / 2 ? leftIndex : 9999; }
};

/** A window like the plug-in's: controls tagged as the attachment functions tag them. */
class TestWindow : public qelAaxAutomation::Editor
{
public:
    explicit TestWindow (TOLVAudioProcessor& p) : qelAaxAutomation::Editor (p)
    {
        auto& state = p.parameterState;
        for (auto* slider : { &threshold, &orphan })
        {
            slider->setSliderStyle (juce::Slider::LinearHorizontal);
            // Without a text box the whole width is slider track, so no child component can catch
            // a click meant for the slider.
            slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            slider->setRange (0.0, 1.0);
            // The tests take 0.5 as proof that a slider saw no click. They press at x = 20 of 200,
            // far left of the middle, so a click that gets through must change the value.
            slider->setValue (0.5, juce::dontSendNotification);
            addAndMakeVisible (*slider);
        }
        qelAaxAutomation::tagAutomationParameter (threshold, state, "threshold");
        // Writes the property directly, because tagAutomationParameter takes an id and this index,
        // 27, is meant to match no parameter.
        orphan.getProperties().set (qelAaxAutomation::parameterProperty(), 22 + 5);

        disabledButton.setEnabled (false);
        qelAaxAutomation::tagAutomationParameter (disabledButton, state, "mix");
        addAndMakeVisible (disabledButton);

        qelAaxAutomation::tagAutomationParameter (fieldHolder, state, "outputGain");
        // The field fills its tagged parent, so a click there lands on an untagged text editor
        // whose parent carries a tag. That is the case the unclaimed-click test needs.
        fieldHolder.addAndMakeVisible (field);
        addAndMakeVisible (fieldHolder);

        addAndMakeVisible (label);
        split.leftIndex = indexOf (p, "inputGain");
        addAndMakeVisible (split);

        // Setting the size calls resized(), which places all the controls, so this comes after
        // they have been added.
        setSize (400, 300);
    }

    // The id must exist: the result of getParameter is dereferenced without a check.
    static int indexOf (TOLVAudioProcessor& p, const char* id)
    {
        return p.parameterState.getParameter (id)->getParameterIndex();
    }

    // The shield is not placed here. TheShieldCoversTheWindowAndStaysOnTop relies on it following
    // the window's size without help from this override.
    void resized() override
    {
        threshold.setBounds (10, 10, 200, 30);
        orphan.setBounds (10, 50, 200, 30);
        disabledButton.setBounds (10, 90, 100, 30);
        fieldHolder.setBounds (10, 130, 200, 30);
        // Local bounds are read from the holder, so the holder has to be sized first.
        field.setBounds (fieldHolder.getLocalBounds());
        label.setBounds (10, 170, 100, 30);
        split.setBounds (10, 210, 200, 30);
    }

    juce::Slider threshold, orphan;
    juce::TextButton disabledButton { "mix" };
    juce::Component fieldHolder;
    juce::TextEditor field;
    juce::Label label { {}, "label" };
    SplitControl split;
};

// The keys as they are during a claimed click; pass false for the same keys held while the mouse
// only moves.
PhysicalKeys chord (bool leftButton = true)
{
    PhysicalKeys keys;
    keys.ctrl = true;
    keys.leftWindows = true;
    keys.leftButton = leftButton;
    return keys;
}

class AaxAutomationShortcut : public WindowTest
{
protected:
    // The second argument extends listening to all nested children. The recorder is destroyed
    // before the window, so the destructor body has to detach it while both still exist.
    AaxAutomationShortcut() { window.addMouseListener (&recorder, true); }
    ~AaxAutomationShortcut() override { window.removeMouseListener (&recorder); }

    /** A chord click (or whatever `keys` say) at a point of `target`, the physical
        state following the event's buttons. */
    void clickWith (const PhysicalKeys& held, juce::Component& target, juce::Point<float> point,
                    int buttons = InputEvents::left)
    {
        // The key state has to be in place before the press, since that is when it is decided who
        // receives the click.
        physical.keys = held;
        events.press (target, point, buttons);
        // A drag of 3 pixels gives the recorder a drag event while staying inside the same
        // control, and inside the same half of the split one: 10 becomes 13, 190 becomes 193.
        events.dragTo (target, point + juce::Point<float> (3.0f, 0.0f));
        events.release();
        // Only the button is let go; Ctrl and the Windows key stay as `held` set them until a test
        // changes them.
        physical.keys.leftButton = false;
    }

    void clickWith (const PhysicalKeys& held, juce::Component& target, int buttons = InputEvents::left)
    {
        clickWith (held, target, target.getLocalBounds().toFloat().getCentre(), buttons);
    }

    juce::Component* shield() const { return window.getGestureShield(); }
    // -2 marks a missing component, so it can't be mistaken for -1, the window's answer for "no
    // parameter".
    int answerFor (juce::Component* c) { return c == nullptr ? -2 : window.getControlParameterIndex (*c); }

    // Members are built in this order, and the wrapper type must already be AAX when the processor
    // and the window are constructed. Moving it below them would change what they are built for.
    ScopedWrapperType aax { juce::AudioProcessor::wrapperType_AAX };
    TOLVAudioProcessor processor;
    TestWindow window { processor };
    ScopedPhysicalKeys physical;
    EventComponentRecorder recorder;
    DesktopWindow shown { window };
    InputEvents events { shown };
};

TEST_F (AaxAutomationShortcut, AChordClickOnATaggedControlIsTheShieldsAndNamesTheParameterThroughTheGesture)
{
    const auto thresholdIndex = TestWindow::indexOf (processor, "threshold");
    ASSERT_EQ ((int) window.threshold.getProperties()[qelAaxAutomation::parameterProperty()], thresholdIndex);

    clickWith (chord(), window.threshold, { 20.0f, 15.0f });

    ASSERT_EQ (recorder.downs.size(), 1);
    EXPECT_EQ (recorder.downs[0], shield());
    // Asked after the release, with the physical left button already up, so the index has to be
    // one the shield kept from the press.
    EXPECT_EQ (answerFor (recorder.downs[0]), thresholdIndex);
    ASSERT_FALSE (recorder.drags.isEmpty());
    EXPECT_EQ (recorder.drags.getLast(), shield());
    EXPECT_EQ (answerFor (recorder.drags.getLast()), thresholdIndex);
    ASSERT_EQ (recorder.ups.size(), 1);
    EXPECT_EQ (answerFor (recorder.ups[0]), thresholdIndex);
    EXPECT_DOUBLE_EQ (window.threshold.getValue(), 0.5) << "the control itself never saw the click";
}

struct ChordCase
{
    const char* what;
    bool ctrl, leftWindows, rightWindows, shift, alt, rightButton, middleButton;
    // The expected result: true when the shield should take the click, false when the slider
    // should.
    bool claimed;
};

class AaxAutomationChord : public AaxAutomationShortcut, public ::testing::WithParamInterface<ChordCase> {};

TEST_P (AaxAutomationChord, OnlyCtrlWithAWindowsKeyAndNoShiftOrOtherButtonClaims)
{
    const auto& c = GetParam();
    PhysicalKeys keys;
    keys.ctrl = c.ctrl;
    keys.leftWindows = c.leftWindows;
    keys.rightWindows = c.rightWindows;
    keys.shift = c.shift;
    keys.alt = c.alt;
    keys.rightButton = c.rightButton;
    keys.middleButton = c.middleButton;
    keys.leftButton = true;

    // The simulated event carries the same buttons as the physical state, so the two never
    // contradict each other.
    auto buttons = (int) InputEvents::left;
    if (c.rightButton) buttons |= InputEvents::right;
    if (c.middleButton) buttons |= InputEvents::middle;
    clickWith (keys, window.threshold, { 20.0f, 15.0f }, buttons);

    ASSERT_EQ (recorder.downs.size(), 1);
    // Comparing two booleans covers both directions: a claimed row needs the shield, an unclaimed
    // row needs anything else.
    EXPECT_EQ (recorder.downs[0] == shield(), c.claimed);
    EXPECT_EQ (window.threshold.getValue() == 0.5, c.claimed) << "an unclaimed click moves the slider";
    if (! c.claimed)
    {
        // Here the click reached a slider that does carry a valid tag, yet the answer is still -1:
        // a tag alone names nothing without the shield.
        EXPECT_EQ (answerFor (recorder.downs[0]), -1);
    }
}

INSTANTIATE_TEST_SUITE_P (Chords, AaxAutomationChord, ::testing::Values (
    //          what                      ctrl   lwin   rwin   shift  alt    rbtn   mbtn   claimed
    ChordCase { "ctrl + left windows",    true,  true,  false, false, false, false, false, true },
    ChordCase { "ctrl + right windows",   true,  false, true,  false, false, false, false, true },
    ChordCase { "with alt as well",       true,  true,  false, false, true,  false, false, true },
    ChordCase { "with shift as well",     true,  true,  false, true,  false, false, false, false },
    ChordCase { "right button also down", true,  true,  false, false, false, true,  false, false },
    ChordCase { "middle button also down", true, true,  false, false, false, false, true,  false },
    ChordCase { "ctrl alone",             true,  false, false, false, false, false, false, false },
    ChordCase { "windows key alone",      false, true,  false, false, false, false, false, false },
    ChordCase { "nothing held",           false, false, false, false, false, false, false, false }),
    [] (const ::testing::TestParamInfo<ChordCase>& caseInfo)
    {
        // Test names may hold only letters, digits and underscores, and must be unique. "ctrl +
        // left windows" loses its plus sign, keeps both spaces around it and becomes
        // "ctrl__left_windows".
        return juce::String (caseInfo.param.what).removeCharacters ("+").replaceCharacter (' ', '_').toStdString();
    });

TEST_F (AaxAutomationShortcut, HoldingTheChordWhileMovingLeavesHoverToTheControls)
{
    // The shield lies over every control, so with the button up its hit test has to decline or the
    // slider would lose its hover.
    physical.keys = chord (false);
    events.moveTo (window.threshold);
    EXPECT_EQ (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), &window.threshold);
}

TEST_F (AaxAutomationShortcut, ClicksOnNothingClaimedAreNotClaimedAndKeepTheStoredIndex)
{
    const auto thresholdIndex = TestWindow::indexOf (processor, "threshold");
    // One claimed click first, so the shield holds a known index that the later clicks could
    // wrongly overwrite.
    clickWith (chord(), window.threshold);
    ASSERT_EQ (answerFor (shield()), thresholdIndex);

    // Points are local to each component. The background point (300, 280) lies clear of the
    // controls, which end at x = 210 and y = 240.
    struct Target { const char* what; juce::Component* component; juce::Point<float> point; };
    for (const auto& t : { Target { "background", &window, { 300.0f, 280.0f } },
                           Target { "untagged label", &window.label, { 20.0f, 15.0f } },
                           Target { "text field inside a tagged control", &window.field, { 20.0f, 15.0f } },
                           Target { "disabled tagged control", &window.disabledButton, { 20.0f, 15.0f } } })
    {
        recorder.clear();
        clickWith (chord(), *t.component, t.point);
        ASSERT_EQ (recorder.downs.size(), 1) << t.what;
        EXPECT_NE (recorder.downs[0], shield()) << t.what;
        EXPECT_EQ (answerFor (recorder.downs[0]), -1) << t.what;
        EXPECT_EQ (answerFor (shield()), thresholdIndex) << t.what << ": the stored index is neither read nor reset";
    }
}

TEST_F (AaxAutomationShortcut, NotClaimedWhileAComponentIsModal)
{
    juce::Component modal;
    modal.enterModalState (false);
    physical.keys = chord();
    // Converts from slider to window coordinates: the slider sits at (10, 10), so (20, 15) becomes
    // (30, 25). The shield starts at the window's origin and can use the same point.
    const auto centre = window.getLocalPoint (&window.threshold, juce::Point<int> (20, 15));
    EXPECT_FALSE (window.getGestureShield()->hitTest (centre.x, centre.y));
    modal.exitModalState (0);
    // Keys and point are unchanged, so only the end of the modal state can account for the
    // different answer.
    EXPECT_TRUE (window.getGestureShield()->hitTest (centre.x, centre.y));
}

TEST_F (AaxAutomationShortcut, AnInvalidIndexSwallowsTheClickAndNamesNoParameter)
{
    clickWith (chord(), window.orphan, { 20.0f, 15.0f });
    ASSERT_EQ (recorder.downs.size(), 1);
    EXPECT_EQ (recorder.downs[0], shield());
    // Unlike an unclaimed click, this one does reach the shield; the index is rejected only when
    // the parameter is asked for.
    EXPECT_EQ (answerFor (shield()), -1);
    EXPECT_DOUBLE_EQ (window.orphan.getValue(), 0.5);
}

TEST_F (AaxAutomationShortcut, APerPointControlIsAskedBeforeItsTagAndItsAnswerValidated)
{
    // The tag names a different parameter from the left half, so reading the tag first would show
    // up as "mix" instead of "inputGain".
    window.split.getProperties().set (qelAaxAutomation::parameterProperty(), TestWindow::indexOf (processor, "mix"));

    clickWith (chord(), window.split, { 10.0f, 15.0f });
    EXPECT_EQ (recorder.downs.getLast(), shield());
    EXPECT_EQ (answerFor (shield()), TestWindow::indexOf (processor, "inputGain"));

    clickWith (chord(), window.split, { 190.0f, 15.0f });
    EXPECT_EQ (recorder.downs.getLast(), shield());
    // 9999 is rejected outright; the valid "mix" tag is not used as a fallback.
    EXPECT_EQ (answerFor (shield()), -1);
}

TEST_F (AaxAutomationShortcut, TheShieldCoversTheWindowAndStaysOnTop)
{
    // The last child is the frontmost one, which the shield must be to receive clicks ahead of the
    // controls.
    EXPECT_EQ (window.getChildren().getLast(), shield());
    EXPECT_EQ (shield()->getBounds(), window.getLocalBounds());

    window.setSize (520, 360);
    EXPECT_EQ (shield()->getBounds(), window.getLocalBounds());

    juce::Label added;
    // A newly added child normally goes to the front, so this checks that the shield is raised
    // above it again.
    window.addAndMakeVisible (added);
    EXPECT_EQ (window.getChildren().getLast(), shield());
    window.removeChildComponent (&added);

    EXPECT_FALSE (shield()->getWantsKeyboardFocus());
    EXPECT_FALSE (shield()->isAccessible());
}

TEST_F (AaxAutomationShortcut, TaggingReplacesAnEarlierTagAndAnUnknownIdRemovesIt)
{
    auto& state = processor.parameterState;
    juce::Component control;
    // The control belongs to no window, as tagging only writes a property on it.
    qelAaxAutomation::tagAutomationParameter (control, state, "mix");
    EXPECT_EQ ((int) control.getProperties()[qelAaxAutomation::parameterProperty()], TestWindow::indexOf (processor, "mix"));

    qelAaxAutomation::tagAutomationParameter (control, state, "drive");
    EXPECT_EQ ((int) control.getProperties()[qelAaxAutomation::parameterProperty()], TestWindow::indexOf (processor, "drive"));

    qelAaxAutomation::tagAutomationParameter (control, state, "noSuchParameter");
    EXPECT_FALSE (control.getProperties().contains (qelAaxAutomation::parameterProperty()));
}

//==============================================================================
/** One automatable parameter (index 0) and one fixed one (index 1). */
juce::AudioProcessorValueTreeState::ParameterLayout automatableAndFixed()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "automatable", 1 }, "Automatable",
                                                             0.0f, 1.0f, 0.5f));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "fixed", 1 }, "Fixed",
                                                             juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f,
                                                             juce::AudioParameterFloatAttributes().withAutomatable (false)));
    return layout;
}

TEST_F (AaxAutomationShortcut, ANonAutomatableParameterIsNeverTaggedAndNeverNamed)
{
    ParameterHost two { automatableAndFixed() };   // made while the fixture's wrapper type is AAX
    juce::Component control;
    qelAaxAutomation::tagAutomationParameter (control, two.state, "automatable");
    EXPECT_EQ ((int) control.getProperties()[qelAaxAutomation::parameterProperty()], 0);
    qelAaxAutomation::tagAutomationParameter (control, two.state, "fixed");
    EXPECT_FALSE (control.getProperties().contains (qelAaxAutomation::parameterProperty())) << "the old tag goes too";

    // Tagged by hand with the fixed parameter's index: claimed, but no parameter.
    qelAaxAutomation::Editor twoWindow (two);
    twoWindow.setBounds (0, 0, 100, 100);
    twoWindow.setVisible (true);   // the lookup finds only visible components
    control.setBounds (10, 10, 50, 50);
    control.getProperties().set (qelAaxAutomation::parameterProperty(), 1);
    twoWindow.addAndMakeVisible (control);
    // Asks the lookup directly, without a click. The point (20, 20) falls inside the control,
    // which spans 10 to 60 in both directions.
    const auto result = twoWindow.getGestureShield()->findParameterAt ({ 20, 20 });
    EXPECT_TRUE (result.handled);
    EXPECT_EQ (result.index, -1);

    // Same control and same point with the automatable index: the -1 above therefore came from the
    // parameter, not from a failed lookup.
    control.getProperties().set (qelAaxAutomation::parameterProperty(), 0);
    EXPECT_EQ (twoWindow.getGestureShield()->findParameterAt ({ 20, 20 }).index, 0);
    twoWindow.removeChildComponent (&control);
}

//==============================================================================
class Vst3AutomationShortcut : public WindowTest
{
protected:
    // Declared first for the same reason as in the AAX fixture: the processor and window below
    // must be built under this type.
    ScopedWrapperType vst3 { juce::AudioProcessor::wrapperType_VST3 };
    TOLVAudioProcessor processor;
    TestWindow window { processor };
    ScopedPhysicalKeys physical;
};

TEST_F (Vst3AutomationShortcut, NoShieldNoTagsAndNoParameterForAnyComponent)
{
    EXPECT_EQ (window.getGestureShield(), nullptr);
    EXPECT_FALSE (window.threshold.getProperties().contains (qelAaxAutomation::parameterProperty()));

    // The casts give the list a single element type, which the differing control classes would
    // otherwise prevent.
    for (auto* c : { (juce::Component*) &window, (juce::Component*) &window.threshold,
                     (juce::Component*) &window.orphan, (juce::Component*) &window.split })
        EXPECT_EQ (window.getControlParameterIndex (*c), -1);

    // A chord click simply reaches the control.
    DesktopWindow shown (window);
    InputEvents events (shown);
    physical.keys = chord();
    events.click (window.threshold, { 20.0f, 15.0f });
    // The same keys and point that leave the slider at 0.5 under AAX move it here.
    EXPECT_NE (window.threshold.getValue(), 0.5);
}
} // namespace
