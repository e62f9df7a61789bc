// The info panel and the click-dismiss layer under real mouse events, and the animated
// overlays at rest: no timer and no repaint once an animation has ended.

#include "rig/RepaintCounter.h"
#include "ui/ClickDismissOverlay.h"
#include "ui/EphemeralOverlay.h"
#include "ui/ImageFadeOverlay.h"
#include "ui/InfoPanel.h"
#include "ui/PanelPainting.h"
#include "ui/support/Animation.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

namespace
{
// JUCE hands a press to the frontmost component that accepts the point, not to siblings beneath
// it. A count on a component at the back therefore reveals presses that slipped past whatever
// covers it.
class PressCounter : public juce::Component
{
public:
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    int presses = 0;
};

class PanelOverlays : public WindowTest
{
protected:
    PanelOverlays()
    {
        window.setSize (400, 300);
        // It fills the window and is added first, so everything a test adds later lies in front of
        // it.
        behind.setBounds (window.getLocalBounds());
        window.addAndMakeVisible (behind);
    }

    juce::Component window;
    PressCounter behind;
};

TEST_F (PanelOverlays, InfoPanelSwallowsClicksThatMissItsControls)
{
    InfoPanel panel;
    PressCounter control;
    panel.setBounds (50, 40, 240, 200);
    // These bounds are relative to the panel, so the control ends at y = 56 and the click at (10,
    // 150) misses it.
    control.setBounds (56, 24, 128, 32);
    panel.addAndMakeVisible (control);
    window.addAndMakeVisible (panel);
    DesktopWindow shown (window);
    InputEvents events (shown);

    events.click (panel, { 10.0f, 150.0f });   // empty part of the panel
    // The panel is 240 by 200, which makes (239, 199) its last pixel. The corner is transparent to
    // the eye but must still take the press.
    events.click (panel, { 239.0f, 199.0f });  // its last pixel, in the rounded corner
    EXPECT_EQ (behind.presses, 0);
    events.click (control);
    EXPECT_EQ (control.presses, 1);
    // This shows that the component behind does receive presses, which gives the zero above its
    // meaning. A total of one also proves that the click on the control did not leak through.
    events.click (window, { 20.0f, 20.0f });   // outside the panel
    EXPECT_EQ (behind.presses, 1);
}

TEST_F (PanelOverlays, InfoPanelPaintsTheStandardPanelWithCornerRadiusTwelve)
{
    InfoPanel panel;
    panel.setSize (240, 360);
    auto style = PanelStyle::standard();
    style.cornerRadius = 12.0f;

    // The image starts cleared to transparent, so pixels outside the rounded corners can match
    // exactly with a tolerance of 0.
    juce::Image expected (juce::Image::ARGB, 240, 360, true, juce::SoftwareImageType());
    {
        juce::Graphics g (expected);
        drawPanel (g, { 0.0f, 0.0f, 240.0f, 360.0f }, style);
    }
    const auto image = renderComponent (panel);
    keepForLooking (image, "info-panel");
    EXPECT_TRUE (imagesNear (image, expected, 0));
    // Two blank images would also be equal, so this checks that a border was really drawn.
    EXPECT_GT (pixelAt (image, 120, 0).getBrightness(), pixelAt (image, 120, 3).getBrightness() + 0.1f)
        << "the light border over the dark fill";
    EXPECT_EQ (pixelAt (image, 0, 0).getAlpha(), 0) << "outside the corner";
}

TEST_F (PanelOverlays, ClickDismissLayerTakesThePressAndDrawsNothing)
{
    ClickDismissOverlay layer;
    layer.setBounds (window.getLocalBounds());
    window.addAndMakeVisible (layer);
    DesktopWindow shown (window);
    InputEvents events (shown);

    // onDismiss is still empty here, and calling an empty std::function throws, so the layer has
    // to test it first.
    events.click (layer, { 30.0f, 40.0f });   // before anyone listens: nothing happens
    EXPECT_EQ (behind.presses, 0);

    int dismissals = 0;
    juce::Point<int> where;
    juce::Component* source = nullptr;
    layer.onDismiss = [&] (const juce::MouseEvent& e) {
        ++dismissals;
        where = e.getPosition();
        source = e.eventComponent;
    };
    events.press (layer, { 120.0f, 80.0f });
    EXPECT_EQ (dismissals, 1) << "on the press, not the release";
    events.release();
    // The right button dismisses as well, and the layer's last pixel is still covered.
    events.click (layer, { 399.0f, 299.0f }, InputEvents::right);

    EXPECT_EQ (dismissals, 2);
    EXPECT_EQ (where, juce::Point<int> (399, 299));
    EXPECT_EQ (source, &layer);
    EXPECT_EQ (behind.presses, 0);

    const auto image = renderComponent (layer);
    EXPECT_EQ (countPixelsNear (image, image.getBounds(), juce::Colours::transparentBlack, 0), 400 * 300);
}

TEST_F (PanelOverlays, AnimatedOverlaysAtRestNeitherTickNorRepaint)
{
    juce::Component root;
    root.setSize (300, 200);
    root.setVisible (true);
    RepaintCounter repaints (root);

    EphemeralOverlay steady, flashed, faded, jumped;
    ImageFadeOverlay image;
    for (auto* c : std::initializer_list<juce::Component*> { &steady, &flashed, &faded, &jumped, &image })
    {
        c->setBounds (20, 20, 200, 120);
        // addChildComponent leaves a child hidden, so the visibility checked further down is the
        // work of the overlays themselves. Only the image overlay is shown by hand.
        root.addChildComponent (c);
    }
    image.setVisible (true);
    image.setImage (juce::Image (juce::Image::RGB, 8, 8, true));

    steady.fadeIn (0.8f);
    flashed.flash (0.4f, 60, 260, 2);
    // The level is set first so that the fade starts from 0.5.
    faded.setLevelNow (0.5f);
    faded.fadeOut();
    jumped.setLevelNow (0.4f);
    image.fadeTo (1.0f);
    runAnimations (root, clock, 1000);
    // Without this check, a counter that never noticed a repaint would let the idle check below
    // pass.
    EXPECT_GT (repaints.count(), 60) << "they repainted while they animated";

    for (auto* timer : std::initializer_list<AnimationTimer*> { &steady, &flashed, &faded, &jumped, &image })
        EXPECT_FALSE (timer->isAnimating());
    EXPECT_TRUE (steady.isVisible());
    EXPECT_FALSE (flashed.isVisible());
    EXPECT_FALSE (faded.isVisible());
    EXPECT_TRUE (jumped.isVisible());

    // Counting restarts once all animations have ended. Some overlays are still visible, so the
    // zero is not merely the result of everything being hidden.
    repaints.reset();
    runAnimations (root, clock, 2000);
    EXPECT_EQ (repaints.count(), 0) << "nothing asks for a repaint while idle";
}
} // namespace
