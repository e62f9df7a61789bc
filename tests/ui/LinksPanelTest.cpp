// The links panel in the real window: the logo opens and closes it, any press elsewhere
// closes it without reaching what lies below, and MANUAL and WEBSITE open the maker's
// pages through the browser launcher (replaced here: no test starts a browser).

#include "editor/WebLinks.h"
#include "ui/support/ShownEditorFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Records the pages instead of opening them, while it lives. */
class RecordingLauncher
{
public:
    RecordingLauncher()
        : previous (WebLinks::setLauncher ([this] (const juce::URL& page) { pages.push_back (page.toString (true)); }))
    {
    }
    ~RecordingLauncher() { WebLinks::setLauncher (std::move (previous)); }

    std::vector<juce::String> pages;

private:
    WebLinks::Launcher previous;
};

class LinksPanel : public ShownEditorFixture
{
protected:
    void clickLogo() { events->click (editor->logoHitArea); }

    /** The panel's fades run on JUCE's own clock: real time passes here. */
    void waitMs (int ms) { pumpMessages (ms); }

    RecordingLauncher launcher;
};

TEST_F (LinksPanel, TheLogoOpensThePanelOverAWindowWideDismissLayer)
{
    ASSERT_FALSE (editor->linksPanel.isVisible());
    ASSERT_FALSE (editor->clickDismissOverlay.isVisible());

    clickLogo();
    EXPECT_TRUE (editor->linksPanel.isVisible());
    EXPECT_TRUE (editor->animator.isAnimating (&editor->linksPanel));
    EXPECT_LT (editor->linksPanel.getAlpha(), 0.5f);
    EXPECT_TRUE (editor->clickDismissOverlay.isVisible());
    EXPECT_EQ (editor->clickDismissOverlay.getBounds(), editor->getLocalBounds());
    EXPECT_EQ (editor->linksPanel.getBounds(), juce::Rectangle<int> (8, 72, 240, 288));

    // Back to front: dismiss layer, panel, top bar, logo.
    const auto order = [this] (juce::Component& c) { return editor->getIndexOfChildComponent (&c); };
    EXPECT_LT (order (editor->clickDismissOverlay), order (editor->linksPanel));
    EXPECT_LT (order (editor->linksPanel), order (editor->presetDisplay));
    EXPECT_LT (order (editor->presetDisplay), order (editor->logoHitArea));
    EXPECT_LT (order (editor->outputMeter), order (editor->linksPanel));

    waitMs (400);
    EXPECT_FALSE (editor->animator.isAnimating (&editor->linksPanel));
    EXPECT_EQ (editor->linksPanel.getAlpha(), 1.0f);
    EXPECT_TRUE (editor->clickDismissOverlay.isVisible());
}

TEST_F (LinksPanel, ClosingHidesThePanelAtOnceAndTheDismissLayerAfterTheFade)
{
    clickLogo();
    waitMs (300);

    clickLogo();
    EXPECT_FALSE (editor->linksPanel.isVisible());
    EXPECT_TRUE (editor->animator.isAnimating());   // the panel's image fades out
    EXPECT_TRUE (editor->clickDismissOverlay.isVisible());

    waitMs (150);
    EXPECT_TRUE (editor->clickDismissOverlay.isVisible());
    waitMs (350);
    EXPECT_FALSE (editor->clickDismissOverlay.isVisible());
    EXPECT_FALSE (editor->animator.isAnimating());
}

TEST_F (LinksPanel, ReopeningWithinTheFadeKeepsTheDismissLayer)
{
    clickLogo();
    waitMs (300);
    clickLogo();
    waitMs (100);
    clickLogo();
    EXPECT_TRUE (editor->linksPanel.isVisible());

    waitMs (450);
    EXPECT_TRUE (editor->linksPanel.isVisible());
    EXPECT_EQ (editor->linksPanel.getAlpha(), 1.0f);
    EXPECT_TRUE (editor->clickDismissOverlay.isVisible());
}

TEST_F (LinksPanel, APanelReopenedJustBeforeTheLayerWouldGoKeepsIt)
{
    clickLogo();
    waitMs (300);
    clickLogo();
    clickLogo();
    // Its fade has not moved yet when the delayed check comes.
    editor->animator.cancelAllAnimations (false);
    ASSERT_TRUE (editor->linksPanel.isVisible());
    ASSERT_LT (editor->linksPanel.getAlpha(), 0.01f);

    waitMs (450);
    EXPECT_TRUE (editor->clickDismissOverlay.isVisible());
}

TEST_F (LinksPanel, APressOnAKnobOnlyClosesThePanel)
{
    const auto before = editor->clarityKnob.getValue();
    clickLogo();
    waitMs (300);

    // The clarity knob lies outside the panel, under the dismiss layer.
    events->press (editor->clarityKnob);
    EXPECT_FALSE (editor->linksPanel.isVisible());
    events->dragTo (editor->clarityKnob, { 32.0f, -60.0f });
    events->release();
    EXPECT_EQ (editor->clarityKnob.getValue(), before);

    // Once the layer has gone the knob takes presses again.
    waitMs (400);
    ASSERT_FALSE (editor->clickDismissOverlay.isVisible());
    events->press (editor->clarityKnob);
    events->dragTo (editor->clarityKnob, { 32.0f, -60.0f });
    events->release();
    EXPECT_NE (editor->clarityKnob.getValue(), before);
}

TEST_F (LinksPanel, APressOnThePanelsEmptyAreaKeepsItOpen)
{
    clickLogo();
    waitMs (300);
    events->click (editor->linksPanel, { 120.0f, 60.0f });
    EXPECT_TRUE (editor->linksPanel.isVisible());
}

TEST_F (LinksPanel, ManualAndWebsiteOpenTheMakersPages)
{
    const auto base = WebLinks::websiteBaseAddress();
    EXPECT_TRUE (base.startsWith ("https://")) << base;
    EXPECT_FALSE (base.endsWith ("/")) << base;

    clickLogo();
    waitMs (300);
    events->click (editor->manualButton);
    events->click (editor->websiteButton);
    EXPECT_EQ (launcher.pages, (std::vector<juce::String> { base + "/manuals", base + "/" }));
    EXPECT_TRUE (editor->linksPanel.isVisible());
}

TEST_F (LinksPanel, ADialogStaysInFrontOfThePanel)
{
    auto host = std::make_unique<juce::Component>();
    host->setWantsKeyboardFocus (true);
    auto* dialog = editor->pushDialog (std::move (host));

    editor->logoHitArea.onClick();
    EXPECT_TRUE (editor->linksPanel.isVisible());
    EXPECT_EQ (editor->getChildComponent (editor->getNumChildComponents() - 1), dialog);
    EXPECT_TRUE (dialog->hasKeyboardFocus (false));
}

TEST_F (LinksPanel, TheDelayedCheckFindsNoWindowAfterItClosed)
{
    clickLogo();
    clickLogo();
    closeWindow();
    waitMs (400);
    SUCCEED();
}
} // namespace
