// The dialog host on its own: how it holds and centres its content, the fades on the
// test clock, the dim layer it paints and hands over, and the keys it turns into answers.

#include "ui/ConfirmContent.h"
#include "ui/EmbeddedDialogHost.h"
#include "ui/support/Animation.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using QelDialog::EmbeddedDialogHost;
using QelDialog::QelModalContent;
using Qelvar::ui::ModalTransitionHost;

// Reference curve for the fades, written out here so the host's values are checked against
// separate arithmetic. It does not clamp, so callers pass t within 0 to 1. At 0.4 it gives 0.16 *
// 2.2 = 0.352, at 0.5 exactly 0.5.
float smoothstep (float t) { return t * t * (3.0f - 2.0f * t); }

// One step of tolerance for alphas read back from a component. The dim level is a float that never
// passes through that byte, so the tests compare it without this allowance.
constexpr float alphaStep = 1.0f / 255.0f;   // JUCE keeps a component's alpha as a byte

/** A content of a given size whose answer to Return can be refused. */
class SizedContent : public QelModalContent
{
public:
    SizedContent (int w, int h, bool takesReturn = true) : acceptsReturn (takesReturn) { setSize (w, h); }
    // The key is ignored, so plain and modified Return get the same reply. That lets the key table
    // show which combinations ask the content at all.
    bool acceptsReturnKey (const juce::KeyPress&) const override { return acceptsReturn; }

private:
    bool acceptsReturn;
};

/** Hosts in a window-sized parent, as the editor stacks them; answers are recorded. */
class DialogHostTest : public WindowTest
{
protected:
    DialogHostTest() { window.setSize (832, 480); }

    // The vector owns the host; the window only refers to it. The returned reference stays valid
    // when the vector grows, because the unique_ptr moves and the host does not. Each new host
    // becomes the front child, so the order of the calls is the stacking order.
    EmbeddedDialogHost& addHost (std::unique_ptr<QelModalContent> content)
    {
        auto host = std::make_unique<EmbeddedDialogHost> (std::move (content),
                                                          [this] (int choice) { answers.push_back (choice); });
        window.addAndMakeVisible (*host);
        host->setBounds (window.getLocalBounds());
        hosts.push_back (std::move (host));
        return *hosts.back();
    }

    EmbeddedDialogHost& addHost (int w = 480, int h = 200, bool takesReturn = true)
    {
        return addHost (std::make_unique<SizedContent> (w, h, takesReturn));
    }

    // Moves the shared clock by the whole fade but ticks just this host. Another host that is
    // still fading falls behind the clock until it is ticked itself.
    void openFully (ModalTransitionHost& host)
    {
        host.beginOpen();
        tickAnimation (host, clock, ModalTransitionHost::fadeMs);
    }

    // Declared before the hosts so that it is destroyed after them: every host can still detach
    // itself from a living parent.
    juce::Component window;
    std::vector<std::unique_ptr<EmbeddedDialogHost>> hosts;
    // One entry per answer, in order, so a comparison checks the value and the number of calls
    // together. 0 is cancel, 1 is confirm.
    std::vector<int> answers;
};

//==============================================================================
TEST_F (DialogHostTest, ANewHostHoldsItsContentInvisibleAndDimsNothingYet)
{
    auto content = std::make_unique<SizedContent> (480, 200);
    // Goes null when the component is deleted, which makes it usable after the unique_ptr has been
    // moved from. The last check of the test uses it to show that the host still keeps the content
    // alive.
    const juce::Component::SafePointer<juce::Component> contentAlive (content.get());
    ModalTransitionHost plain (std::move (content));

    ASSERT_NE (plain.getContent(), nullptr);
    EXPECT_EQ (plain.getContent()->getParentComponent(), &plain);
    EXPECT_TRUE (plain.getContent()->isVisible());
    EXPECT_EQ (plain.getContent()->getAlpha(), 0.0f);
    EXPECT_FALSE (plain.isOpaque());
    EXPECT_TRUE (plain.getWantsKeyboardFocus());
    EXPECT_FALSE (plain.getMouseClickGrabsKeyboardFocus());
    // Both start at the opposite of what is expected, so a call that wrote nothing would fail the
    // two checks.
    bool self = false, children = true;
    plain.getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
    EXPECT_FALSE (children);
    EXPECT_TRUE (plain.isDimming());
    EXPECT_EQ (plain.getDimLevel(), 0.0f);
    EXPECT_FALSE (plain.isClosing());
    EXPECT_FALSE (plain.isAnimating());

    // Unlike the plain host, a dialog host lets clicks through to its children; without that the
    // buttons of its content could not be pressed.
    auto& dialog = addHost();
    dialog.getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
    EXPECT_TRUE (children);
    EXPECT_TRUE (dialog.getWantsKeyboardFocus());
    EXPECT_FALSE (dialog.isOpaque());
    EXPECT_EQ (dialog.getDialogContent(), dialog.getContent());

    EXPECT_NE (contentAlive, nullptr);
}

TEST_F (DialogHostTest, TheContentDiesWithItsHost)
{
    auto content = std::make_unique<SizedContent> (480, 200);
    const juce::Component::SafePointer<juce::Component> contentAlive (content.get());
    {
        EmbeddedDialogHost host (std::move (content), nullptr);
        // The look-and-feel is a member of the content and the content belongs to the host, so the
        // host refers to something that dies during its own destruction. Leaving the scope with
        // the fade still running covers both at once.
        host.setLookAndFeel (&static_cast<QelModalContent*> (host.getContent())->dialogLookAndFeel);
        host.beginOpen();
    }
    EXPECT_EQ (contentAlive, nullptr);
}

struct CentringCase
{
    int hostW, hostH, contentW, contentH;
    juce::Rectangle<int> expected;
};

class Centring : public DialogHostTest, public ::testing::WithParamInterface<CentringCase> {};

TEST_P (Centring, TheContentSitsInTheMiddleAtItsOwnSize)
{
    const auto& c = GetParam();
    auto& host = addHost (c.contentW, c.contentH);
    // The host already has the window's 832 x 480 from addHost. Where the case differs, this is a
    // resize, so the content has to be placed again and not just once at the start.
    host.setBounds (0, 0, c.hostW, c.hostH);
    EXPECT_EQ (host.getContent()->getBounds(), c.expected);
}

// The offset is (host - content) / 2 in integers: (833 - 480) / 2 = 176 and (301 - 480) / 2 = -89.
// A content larger than the host keeps its size and sticks out on both sides. A 0 x 0 content is
// given 640 x 384 first, hence (832 - 640) / 2 = 96 and (480 - 384) / 2 = 48.
INSTANTIATE_TEST_SUITE_P (Sizes, Centring,
                          ::testing::Values (CentringCase { 832, 480, 480, 200, { 176, 140, 480, 200 } },
                                             CentringCase { 832, 480, 0, 0, { 96, 48, 640, 384 } },
                                             CentringCase { 833, 481, 480, 201, { 176, 140, 480, 201 } },
                                             // Integer halves truncate toward zero, also below zero.
                                             CentringCase { 301, 201, 480, 360, { -89, -79, 480, 360 } }));

TEST_F (DialogHostTest, AContentWithoutASizeIsShownAtTheDefaultSize)
{
    auto& host = addHost (std::make_unique<QelModalContent>());
    EXPECT_EQ (host.getContent()->getBounds(), juce::Rectangle<int> (96, 48, 640, 384));
}

//==============================================================================
class Fades : public DialogHostTest, public ::testing::WithParamInterface<int> {};

TEST_P (Fades, OpeningRisesAndClosingFallsAlongTheSmoothstep)
{
    const auto ms = GetParam();
    // Clamped because the 400 ms case lies past the end, where the values must rest at their final
    // level. For 60 ms, t is 0.24 and s is about 0.145.
    const auto s = smoothstep (juce::jlimit (0.0f, 1.0f, (float) ms / 250.0f));

    auto& opening = addHost();
    opening.beginOpen();
    EXPECT_EQ (opening.getAnimationIntervalMs(), 16);
    tickAnimation (opening, clock, ms);
    EXPECT_NEAR (opening.getContent()->getAlpha(), s, alphaStep) << ms;
    EXPECT_FLOAT_EQ (opening.getDimLevel(), s) << ms;
    // The fade is over at exactly 250 ms: still animating at 249, finished at 250.
    EXPECT_EQ (opening.isAnimating(), ms < 250) << ms;

    // Closed from fully open: both fall from 1 to 0.
    auto& closing = addHost();
    openFully (closing);
    int completions = 0;
    closing.beginClose ([&] { ++completions; });
    EXPECT_TRUE (closing.isClosing());
    tickAnimation (closing, clock, ms);
    EXPECT_NEAR (closing.getContent()->getAlpha(), 1.0f - s, alphaStep) << ms;
    EXPECT_FLOAT_EQ (closing.getDimLevel(), 1.0f - s) << ms;
    // The completion belongs to the tick that reaches the end. It has not run at 249 ms and has
    // run once, not more, at 400.
    EXPECT_EQ (completions, ms >= 250 ? 1 : 0) << ms;
}

INSTANTIATE_TEST_SUITE_P (Times, Fades, ::testing::Values (0, 16, 60, 125, 190, 249, 250, 400));

// At 100 ms the fade-in stands at 0.352. Closing starts from there and still takes the full 250
// ms, so after 125 ms, where the smoothstep is 0.5, half of that level is left.
TEST_F (DialogHostTest, AClosingDuringTheFadeInFallsFromWhereItWas)
{
    auto& host = addHost();
    host.beginOpen();
    tickAnimation (host, clock, 100);
    const auto alphaThen = host.getContent()->getAlpha();
    const auto dimThen = host.getDimLevel();
    // Guards the premise: with the dim near 0 or 1 the test could not tell a fall from the current
    // level from a fall from full.
    ASSERT_GT (dimThen, 0.2f);
    ASSERT_LT (dimThen, 0.8f);

    host.beginClose (nullptr);
    tickAnimation (host, clock, 125);
    EXPECT_NEAR (host.getContent()->getAlpha(), 0.5f * alphaThen, alphaStep);
    EXPECT_FLOAT_EQ (host.getDimLevel(), 0.5f * dimThen);
    tickAnimation (host, clock, 125);
    EXPECT_EQ (host.getContent()->getAlpha(), 0.0f);
    EXPECT_EQ (host.getDimLevel(), 0.0f);
    EXPECT_FALSE (host.isAnimating());
}

TEST_F (DialogHostTest, ASecondCloseKeepsTheFirstCompletionAndItsFade)
{
    auto& host = addHost();
    openFully (host);
    int first = 0, second = 0;
    host.beginClose ([&] { ++first; });
    tickAnimation (host, clock, 125);
    // Comes halfway through the first fade. Had it restarted the fade, the host would still be
    // animating after the next 125 ms; had it replaced the completion, the second counter would
    // have moved.
    host.beginClose ([&] { ++second; });
    tickAnimation (host, clock, 125);
    EXPECT_EQ (first, 1);
    EXPECT_EQ (second, 0);
    EXPECT_FALSE (host.isAnimating());
}

// A disabled content takes no further clicks, so its buttons cannot give a second answer while it
// fades out.
TEST_F (DialogHostTest, ClosingDisablesTheContent)
{
    auto& host = addHost();
    openFully (host);
    EXPECT_TRUE (host.getContent()->isEnabled());
    host.beginClose (nullptr);
    EXPECT_FALSE (host.getContent()->isEnabled());
}

TEST_F (DialogHostTest, TheCompletionMayDestroyTheHost)
{
    auto& host = addHost();
    openFully (host);
    // Deletes the host from inside its own completion, so the host must not touch its members
    // after that call. From here on the reference is dangling, which is why the animations are run
    // through the window and the host is not used again.
    host.beginClose ([this] { hosts.clear(); });
    runAnimations (window, clock, 300);
    EXPECT_TRUE (hosts.empty());
    EXPECT_EQ (window.getNumChildComponents(), 0);
}

//==============================================================================
TEST_F (DialogHostTest, FullDimmingPaintsBlackAtAlphaByte140AndANonDimmingHostNothing)
{
    auto& lower = addHost();
    openFully (lower);
    auto image = renderComponent (lower, 1.0f);
    // 0.55 * 255 = 140.25, stored as 140. Both sampled points lie outside the content, which
    // covers x 176 to 655 and y 140 to 339.
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 140);
    EXPECT_EQ (image.getPixelAt (5, 5).getRed(), 0);
    EXPECT_EQ (image.getPixelAt (831, 479).getAlpha(), 140);

    auto& upper = addHost();
    upper.beginOpen();
    // The lower host must stop painting as soon as the upper one opens. Two layers of 0.55 on top
    // of each other would darken the window to about 0.80.
    EXPECT_FALSE (lower.isDimming());
    image = renderComponent (lower, 1.0f);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
    image = renderComponent (upper, 1.0f);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 140);
}

TEST_F (DialogHostTest, HalfwayTheDimIsTheSmoothstepShareOf140)
{
    auto& host = addHost();
    host.beginOpen();
    tickAnimation (host, clock, 125);
    const auto image = renderComponent (host, 1.0f);
    // 0.55 * 0.5 * 255 is about 70; the tolerance of 1 leaves room for rounding to a byte.
    EXPECT_NEAR (image.getPixelAt (5, 5).getAlpha(), 0.55f * 0.5f * 255.0f, 1.0f);
}

TEST_F (DialogHostTest, AHostOpenedOverAnOpenOneTakesTheDimAtItsLevelAndGivesItBackOnClosing)
{
    auto& lower = addHost();
    openFully (lower);
    auto& upper = addHost();
    upper.beginOpen();
    EXPECT_FALSE (lower.isDimming());
    EXPECT_TRUE (upper.isDimming());
    // Samples the upper host's whole fade-in at 0, 60, 120, 180 and 240 ms. It takes the dim over
    // at 1 and heads for 1, so the level may not dip while its content is still appearing.
    for (int elapsed = 0; elapsed <= 240; elapsed += 60)
    {
        tickAnimation (upper, clock, elapsed == 0 ? 0 : 60);
        EXPECT_FLOAT_EQ (upper.getDimLevel(), 1.0f) << elapsed;
    }
    runAnimations (window, clock, 300);

    upper.beginClose (nullptr);
    // The dim goes back at the start of the closing, not at its end. The window therefore stays
    // dark while the upper content fades away.
    EXPECT_FALSE (upper.isDimming());
    EXPECT_TRUE (lower.isDimming());
    EXPECT_FLOAT_EQ (lower.getDimLevel(), 1.0f);
    runAnimations (window, clock, 300);
    EXPECT_FLOAT_EQ (lower.getDimLevel(), 1.0f);
    EXPECT_NEAR (lower.getContent()->getAlpha(), 1.0f, alphaStep);
}

// With numbers: the lower host reaches 0.352 at 100 ms. The upper one covers smoothstep (0.2) =
// 0.104 of the remaining 0.648 and stands at about 0.419. Back at the lower host, smoothstep (0.6)
// = 0.648 of the remaining 0.581 brings it to about 0.796.
TEST_F (DialogHostTest, AHandOverDuringAFadeInContinuesFromTheHandedLevel)
{
    auto& lower = addHost();
    lower.beginOpen();
    tickAnimation (lower, clock, 100);
    const auto lowerLevel = lower.getDimLevel();

    auto& upper = addHost();
    upper.beginOpen();
    EXPECT_FLOAT_EQ (upper.getDimLevel(), lowerLevel);
    tickAnimation (upper, clock, 50);
    const auto upperLevel = upper.getDimLevel();
    EXPECT_FLOAT_EQ (upperLevel, lowerLevel + (1.0f - lowerLevel) * smoothstep (50.0f / 250.0f));

    upper.beginClose (nullptr);
    ASSERT_TRUE (lower.isDimming());
    // Read before the lower host is ticked: at the moment of the hand-over the level is the one
    // handed over, without a jump.
    EXPECT_FLOAT_EQ (lower.getDimLevel(), upperLevel);
    // The lower host's own fade goes on, 150 ms in, from the level it was handed.
    lower.tickAnimation();
    EXPECT_FLOAT_EQ (lower.getDimLevel(), upperLevel + (1.0f - upperLevel) * smoothstep (150.0f / 250.0f));
}

TEST_F (DialogHostTest, OnlyTheTopmostHostThatIsNotClosingTakesTheDimOver)
{
    auto& bottom = addHost();
    openFully (bottom);
    auto& middle = addHost();
    openFully (middle);
    // The middle host is never ticked again, so it stays in the window, closing, between the other
    // two. The top host has to pass over it when it looks for a successor.
    middle.beginClose (nullptr);   // hands the dim to the bottom one
    ASSERT_TRUE (bottom.isDimming());
    auto& top = addHost();
    openFully (top);
    ASSERT_FALSE (bottom.isDimming());

    top.beginClose (nullptr);
    EXPECT_TRUE (bottom.isDimming());
    EXPECT_FALSE (middle.isDimming());
    EXPECT_FALSE (top.isDimming());
}

// With no other host to hand over to, the closing one keeps the dim and takes it down along with
// its content.
TEST_F (DialogHostTest, TheOnlyHostClosingFadesTheDimToNothing)
{
    auto& host = addHost();
    openFully (host);
    host.beginClose (nullptr);
    EXPECT_TRUE (host.isDimming());
    tickAnimation (host, clock, 250);
    EXPECT_EQ (host.getDimLevel(), 0.0f);
}

//==============================================================================
const auto ctrl = juce::ModifierKeys::ctrlModifier;
const auto shift = juce::ModifierKeys::shiftModifier;
const auto alt = juce::ModifierKeys::altModifier;

juce::KeyPress keyWith (int code, int modifiers = 0) { return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0); }

// Key codes rather than KeyPress objects: the table outlives JUCE's leak check at exit.
struct KeyCase
{
    const char* what;
    int keyCode;
    int modifiers;
    juce::juce_wchar character;
    bool contentTakesReturn;
    // What pressKey must report: true if the key was consumed, false if it was passed on.
    bool used;
    int answer;   // -1: none

    juce::KeyPress key() const { return juce::KeyPress (keyCode, juce::ModifierKeys (modifiers), character); }
};

class DialogHostKeys : public DialogHostTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P (DialogHostKeys, EscapeCancelsReturnConfirmsOtherKeysPassOn)
{
    const auto& c = GetParam();
    auto& host = addHost (480, 200, c.contentTakesReturn);
    DesktopWindow shown (window);
    InputEvents events (shown);
    openFully (host);
    // Keys go to the component with the focus, so without it the key would miss the host and the
    // checks would say nothing about it.
    ASSERT_TRUE (shown.focus (host));

    EXPECT_EQ (events.pressKey (c.key()), c.used) << c.what;
    // An empty list stands for no answer, since 0 is already the answer of Escape.
    EXPECT_EQ (answers, c.answer < 0 ? std::vector<int>() : std::vector<int> { c.answer }) << c.what;
}

// Return and shift Return ask the content and pass on if it refuses. Ctrl Return confirms even
// then, and Escape cancels whatever the modifiers or the content say.
INSTANTIATE_TEST_SUITE_P (
    Keys, DialogHostKeys,
    ::testing::Values (KeyCase { "escape", juce::KeyPress::escapeKey, 0, 0, true, true, 0 },
                       KeyCase { "escape, all modifiers", juce::KeyPress::escapeKey, ctrl | shift | alt, 0, true, true, 0 },
                       KeyCase { "escape, return refused", juce::KeyPress::escapeKey, 0, 0, false, true, 0 },
                       KeyCase { "return", juce::KeyPress::returnKey, 0, 0, true, true, 1 },
                       KeyCase { "shift return", juce::KeyPress::returnKey, shift, 0, true, true, 1 },
                       KeyCase { "return refused", juce::KeyPress::returnKey, 0, 0, false, false, -1 },
                       KeyCase { "shift return refused", juce::KeyPress::returnKey, shift, 0, false, false, -1 },
                       KeyCase { "ctrl return", juce::KeyPress::returnKey, ctrl, 0, false, true, 1 },
                       KeyCase { "letter", 'a', 0, 'a', true, false, -1 },
                       KeyCase { "space", juce::KeyPress::spaceKey, 0, 0, true, false, -1 }));

TEST_F (DialogHostTest, EveryKeyIsSwallowedWhileClosing)
{
    auto& host = addHost();
    DesktopWindow shown (window);
    InputEvents events (shown);
    openFully (host);
    ASSERT_TRUE (shown.focus (host));
    host.beginClose (nullptr);

    // No time passes between these presses, so the host is at the very start of its fade-out for
    // all of them.
    for (const auto& key : { keyWith (juce::KeyPress::escapeKey), keyWith (juce::KeyPress::returnKey),
                             juce::KeyPress ('a', juce::ModifierKeys(), 'a'), keyWith (juce::KeyPress::leftKey, shift) })
        EXPECT_TRUE (events.pressKey (key)) << key.getTextDescription();
    EXPECT_TRUE (answers.empty());
}

// The host is never opened here, so the keys are taken even before a fade has begun. A missing
// callback drops the answer but does not let the key through.
TEST_F (DialogHostTest, AnswerKeysWithoutAReceiverAreStillTaken)
{
    auto& host = addHost();
    host.setResultCallback (nullptr);
    DesktopWindow shown (window);
    InputEvents events (shown);
    ASSERT_TRUE (shown.focus (host));
    EXPECT_TRUE (events.pressKey (keyWith (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (events.pressKey (keyWith (juce::KeyPress::returnKey)));
    EXPECT_TRUE (answers.empty());
}

// Return needs a content to agree to it, Escape does not. The keys are handed to the host
// directly, as it is in no window that could give it the focus.
TEST_F (DialogHostTest, ReturnWithoutAContentIsNotTaken)
{
    EmbeddedDialogHost host (nullptr, [this] (int choice) { answers.push_back (choice); });
    EXPECT_FALSE (host.keyPressed (keyWith (juce::KeyPress::returnKey)));
    EXPECT_TRUE (host.keyPressed (keyWith (juce::KeyPress::escapeKey)));
    EXPECT_EQ (answers, std::vector<int> { 0 });
}

TEST_F (DialogHostTest, AClickOutsideTheContentAnswersNothingAndReachesNothingBehind)
{
    int clicksBehind = 0;
    juce::TextButton behind;
    behind.onClick = [&] { ++clicksBehind; };
    window.addAndMakeVisible (behind);
    behind.setBounds (0, 0, 100, 100);

    // Added after the button and therefore in front of it, covering the whole window.
    auto& host = addHost();
    DesktopWindow shown (window);
    InputEvents events (shown);
    openFully (host);

    // The first point lies over the button behind, the second over empty window; both miss the
    // content, which ends at x 656 and y 340.
    events.click (host, { 50.0f, 50.0f });
    events.click (host, { 800.0f, 450.0f });
    EXPECT_EQ (clicksBehind, 0);
    EXPECT_TRUE (answers.empty());
    EXPECT_FALSE (host.isClosing());
}
} // namespace
