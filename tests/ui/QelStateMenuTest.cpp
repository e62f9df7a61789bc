// The slot menu: four stacked items, their look, the disabled paste item, and a click
// on an item (through JUCE's mouse event path) running its action, then the dismiss
// callback, also when the action destroys the menu.

#include "ui/FontMakers.h"
#include "ui/Palette.h"
#include "ui/QelStateMenu.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Pixels the menu leaves unpainted keep this opaque magenta, so a cut-away corner can be told from
// a square one.
const juce::Colour backdrop { 0xffff00ffu };

// Each test builds its menu with makeMenu and reads the order of callbacks from the log. Tests
// that click also open a DesktopWindow on holder as a local, so it is gone before the members
// below are destroyed.
class StateMenu : public WindowTest
{
protected:
    StateMenu() { holder.setSize (240, 200); }

    using Action = QelDialog::QelStateMenu::Action;

    /** An action that notes `entry` in the log. */
    Action logging (const char* entry)
    {
        // The lambda keeps the pointer, not the text, so pass string literals; the std::string is
        // made only when the action runs.
        return [this, entry] { log.push_back (entry); };
    }

    /** A menu whose actions log their names, unless one is given here. */
    void makeMenu (bool pasteEnabled, Action first = {}, Action copy = {}, Action dismiss = {})
    {
        // An empty Action compares equal to nullptr and is swapped for a logging one. Paste and
        // reset have no parameter here and log in every menu.
        menu = std::make_unique<QelDialog::QelStateMenu> (
            "Copy A to B", pasteEnabled, first != nullptr ? first : logging ("first"),
            copy != nullptr ? copy : logging ("copy"), logging ("paste"), logging ("reset"),
            dismiss != nullptr ? dismiss : logging ("dismiss"));
        // 128 is exactly four rows of 32, so no item is cut short and no space is left over.
        menu->setBounds (20, 20, 160, 128);
        // holder does not own the menu. When the unique_ptr deletes it, the component takes itself
        // out of its parent, which lets a callback call menu.reset() while holder is on screen.
        holder.addAndMakeVisible (*menu);
    }

    // The items from top to bottom. The pointers lead into the current menu, so fetch them again
    // after makeMenu and drop them once menu is reset.
    std::vector<BarButton*> items() const
    {
        return { &menu->firstItemButton, &menu->copyButton, &menu->pasteButton, &menu->resetButton };
    }

    // Declared before menu and so destroyed after it: the menu still has a living parent to leave.
    juce::Component holder;
    std::unique_ptr<QelDialog::QelStateMenu> menu;
    std::vector<std::string> log;
};
} // namespace

TEST_F (StateMenu, FourItemsInOrderWithTheItemSetUp)
{
    makeMenu (true);
    EXPECT_FALSE (menu->isOpaque());

    const char* texts[] = { "Copy A to B", "Copy state", "Paste state", "Reset to default" };
    // Only the first item's top corners and the last item's bottom corners are rounded, so that
    // the stack reads as one rounded block.
    const CornerRadii radii[] = { { 12, 12, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 12, 12 } };
    const auto font = makeMontserratFont (18.0f);

    const auto buttons = items();
    // Fatal, because the loop pairs child i with item i; it also catches a fifth child, which the
    // loop would never look at.
    ASSERT_EQ (menu->getNumChildComponents(), 4);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& b = *buttons[i];
        SCOPED_TRACE (texts[i]);
        EXPECT_EQ (menu->getChildComponent ((int) i), &b);
        EXPECT_TRUE (b.isVisible());
        EXPECT_EQ (b.getButtonText(), texts[i]);
        EXPECT_EQ (b.font.getTypefaceName(), font.getTypefaceName());
        EXPECT_EQ (b.font.getTypefaceStyle(), font.getTypefaceStyle());
        EXPECT_EQ (b.font.getHeight(), 18.0f);
        EXPECT_FALSE (b.innerBorder);
        EXPECT_TRUE (b.lightText);
        EXPECT_TRUE (b.hoverFill);
        EXPECT_EQ (b.justification, juce::Justification (juce::Justification::centredLeft));
        EXPECT_EQ (b.textPadding, 16);
        // A property that was never set reads as a void var, which converts to false, so this
        // fails for a missing mark as well as for a false one.
        EXPECT_TRUE ((bool) b.getProperties()["qelStateMenuButton"]);
        const auto& r = b.getCornerRadii();
        // Joining the radii into one string checks all four at once and prints them all on a
        // failure.
        EXPECT_EQ (juce::String (r.topLeft) + " " + juce::String (r.topRight) + " " + juce::String (r.bottomRight) + " "
                       + juce::String (r.bottomLeft),
                   juce::String (radii[i].topLeft) + " " + juce::String (radii[i].topRight) + " "
                       + juce::String (radii[i].bottomRight) + " " + juce::String (radii[i].bottomLeft));
        EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (0, 32 * (int) i, 160, 32));
        EXPECT_TRUE (b.isEnabled());
    }
}

TEST_F (StateMenu, ItemsStackFromTheTopWithinTheHeight)
{
    struct Case
    {
        int height;
        int itemHeights[4];
    };
    // Each item takes 32 or whatever is left. At 100 the first three use 96 and the last gets 4;
    // at 40 the second gets 8 and the others nothing; at 200 the spare 72 stay empty below.
    const Case cases[] = { { 128, { 32, 32, 32, 32 } }, { 100, { 32, 32, 32, 4 } }, { 40, { 32, 8, 0, 0 } },
                           { 200, { 32, 32, 32, 32 } } };

    makeMenu (true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        // The first case repeats the size makeMenu gave, so it checks the initial layout; the
        // later ones check the layout after a resize.
        menu->setSize (160, c.height);
        int y = 0;
        const auto buttons = items();
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            EXPECT_EQ (buttons[i]->getBounds(), juce::Rectangle<int> (0, y, 160, c.itemHeights[i])) << "item " << i;
            // An item without height still has a defined place: at height 40 the last two both sit
            // at y 40.
            y += c.itemHeights[i];
        }
    }
}

TEST_F (StateMenu, DrawsOnlyItsItemsWithTheOuterCornersRounded)
{
    makeMenu (true);
    // With the items hidden, anything still drawn must come from the menu itself. Zero tolerance
    // on every pixel rules out even a faint background or border.
    for (auto* b : items())
        b->setVisible (false);
    const auto bare = renderComponent (*menu);
    EXPECT_EQ (countPixelsNear (bare, bare.getBounds(), juce::Colours::transparentBlack, 0),
               bare.getWidth() * bare.getHeight()) << "nothing of the menu's own";

    for (auto* b : items())
        b->setVisible (true);
    const auto image = renderOver (*menu, backdrop);
    keepForLooking (image, "state-menu");

    const auto body = Palette::buttonHighlight;   // a hover-filled item at rest
    EXPECT_TRUE (pixelNear (image, 0, 0, backdrop, 2)) << "top-left rounded";
    EXPECT_TRUE (pixelNear (image, 159, 0, backdrop, 2)) << "top-right rounded";
    EXPECT_TRUE (pixelNear (image, 0, 127, backdrop, 2)) << "bottom-left rounded";
    EXPECT_TRUE (pixelNear (image, 159, 127, backdrop, 2)) << "bottom-right rounded";
    // These are the rows on either side of each join: 31 ends the first item and 32 starts the
    // second. A rounded corner there would let the backdrop through.
    for (int y : { 31, 32, 63, 64, 95, 96 })
    {
        EXPECT_TRUE (pixelNear (image, 0, y, body, 2)) << "square inner corner at " << y;
        EXPECT_TRUE (pixelNear (image, 159, y, body, 2)) << "square inner corner at " << y;
    }

    // Every label starts 16 pixels in, in the light text colour.
    for (auto* b : items())
    {
        const auto row = b->getBounds();
        // The wide tolerance of 60 makes absence strict, catching faint antialiased edges too. The
        // check for presence below uses a tighter 40, so that only clear text pixels count.
        EXPECT_EQ (countPixelsNear (image, row.withWidth (15), Palette::textCream, 60), 0) << b->getButtonText();
        EXPECT_GT (countPixelsNear (image, row.withTrimmedLeft (16).withWidth (60), Palette::textCream, 40), 10)
            << b->getButtonText();
    }
}

TEST_F (StateMenu, PasteIsDisabledInTheStateMenuColoursUnlessAllowed)
{
    makeMenu (false);
    EXPECT_FALSE (menu->pasteButton.isEnabled());
    for (auto* b : { &menu->firstItemButton, &menu->copyButton, &menu->resetButton })
        EXPECT_TRUE (b->isEnabled());

    const auto image = renderOver (*menu, backdrop);
    keepForLooking (image, "state-menu-paste-disabled");
    const auto paste = menu->pasteButton.getBounds();
    // The right-hand 30 columns, less 2 on each side, hold no text, so the whole area must be the
    // plain body colour.
    EXPECT_TRUE (areaNear (image, paste.withTrimmedLeft (130).reduced (2), Palette::buttonHighlight, 2));
    EXPECT_EQ (countPixelsNear (image, paste, Palette::textCream, 60), 0) << "not the enabled text colour";
    EXPECT_GT (countPixelsNear (image, paste.withTrimmedLeft (16).withWidth (90), Palette::buttonFill, 10), 40)
        << "dark text on the lighter body";

    DesktopWindow shown (holder);
    InputEvents events (shown);
    events.click (menu->pasteButton);
    EXPECT_TRUE (log.empty()) << "a disabled item does not click, and nothing closes";
}

TEST_F (StateMenu, AClickRunsTheItemsActionThenDismisses)
{
    makeMenu (true);
    DesktopWindow shown (holder);
    InputEvents events (shown);

    const char* actions[] = { "first", "copy", "paste", "reset" };
    const auto buttons = items();
    // One menu serves all four clicks, since the dismiss callback here only logs. Comparing the
    // whole log fixes the order and shows that neither callback ran twice.
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        log.clear();
        events.click (*buttons[i]);
        EXPECT_EQ (log, (std::vector<std::string> { actions[i], "dismiss" }));
    }

    log.clear();
    events.click (menu->copyButton, InputEvents::right);
    EXPECT_TRUE (log.empty()) << "the right button does not click";
}

TEST_F (StateMenu, AnActionThatDestroysTheMenuLeavesTheDismissOut)
{
    // As closing its call-out box from an action would: the menu, the clicked button and
    // its click function all go while that function runs.
    makeMenu (true, [this] { log.push_back ("first"); menu.reset(); });

    DesktopWindow shown (holder);
    InputEvents events (shown);
    events.click (menu->firstItemButton);

    EXPECT_EQ (menu, nullptr);
    EXPECT_EQ (log, (std::vector<std::string> { "first" }));
    events.click (holder);   // the mouse goes on working
}

TEST_F (StateMenu, TheDismissCallbackMayDestroyTheMenu)
{
    // The empty actions fall back to logging ones, so only the dismiss callback is special. It
    // runs last, which is why "copy" is already in the log when the menu goes.
    makeMenu (true, {}, {}, [this] { log.push_back ("dismiss"); menu.reset(); });

    DesktopWindow shown (holder);
    InputEvents events (shown);
    events.click (menu->copyButton);

    EXPECT_EQ (menu, nullptr);
    EXPECT_EQ (log, (std::vector<std::string> { "copy", "dismiss" }));
}
