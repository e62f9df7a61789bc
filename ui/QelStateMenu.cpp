/*
 * Builds a column of four buttons and wires each to a callback from the owner. A click runs the
 * item's action first and the dismiss callback second, and either may delete the menu, so the
 * click handler works on local copies. Which items are rounded and whether pasting is enabled are
 * fixed in the constructor.
 */
#include "ui/QelStateMenu.h"

#include "ui/FontMakers.h"

namespace
{
constexpr float itemFontHeight = 18.0f;
constexpr float roundedCorner = 12.0f;
constexpr int itemTextPadding = 16;

float cornerRadius (bool rounded)
{
    return rounded ? roundedCorner : 0.0f;
}
} // namespace

namespace QelDialog
{
QelStateMenu::QelStateMenu (const juce::String& firstItemText, bool pasteEnabled, Action firstAction,
                            Action copyAction, Action pasteAction, Action resetAction, Action dismissAction)
    : firstItemButton (firstItemText, makeMontserratFont (itemFontHeight)),
      copyButton ("Copy state", makeMontserratFont (itemFontHeight)),
      pasteButton ("Paste state", makeMontserratFont (itemFontHeight)),
      resetButton ("Reset to default", makeMontserratFont (itemFontHeight)),
      dismiss (std::move (dismissAction))
{
    setOpaque (false);
    // The four flags go clockwise from the top left: the first item rounds its upper corners and
    // the last its lower ones, so the stack has the outline of one rounded panel.
    addItem (firstItemButton, std::move (firstAction), true, true, false, false);
    addItem (copyButton, std::move (copyAction), false, false, false, false);
    addItem (pasteButton, std::move (pasteAction), false, false, false, false);
    addItem (resetButton, std::move (resetAction), false, false, true, true);
    pasteButton.setEnabled (pasteEnabled);
}

void QelStateMenu::addItem (BarButton& button, Action action, bool topLeft, bool topRight, bool bottomRight,
                            bool bottomLeft)
{
    addAndMakeVisible (button);
    button.innerBorder = false;
    button.lightText = true;
    button.hoverFill = true;
    button.justification = juce::Justification::centredLeft;
    button.textPadding = itemTextPadding;
    button.getProperties().set ("qelStateMenuButton", true);
    button.setCornerRadii (cornerRadius (topLeft), cornerRadius (topRight), cornerRadius (bottomRight),
                           cornerRadius (bottomLeft));

    // The SafePointer turns null when the menu is deleted, which is how the handler learns after
    // the action whether there is still a menu to dismiss.
    button.onClick = [self = SafePointer<QelStateMenu> (this), itemAction = std::move (action)]
    {
        // The action may destroy the menu, and with it this button and this very function
        // object: nothing of it may be read once the action has run, so both go into locals.
        const auto menu = self;
        const auto run = itemAction;
        // An item without an action still dismisses the menu.
        if (run != nullptr)
            run();

        // The action has deleted the menu itself, so dismiss is gone with it and is not called.
        if (menu == nullptr)
            return;

        // A copy, so that the dismiss callback may destroy the menu too.
        const auto close = menu->dismiss;
        if (close != nullptr)
            close();
    };
}

void QelStateMenu::resized()
{
    int y = 0;
    for (auto* item : { &firstItemButton, &copyButton, &pasteButton, &resetButton })
    {
        // Items too low to fit are cut down to zero height, never below. At a height of 100 the
        // items get 32, 32, 32 and 4; the full menu needs 128.
        const auto height = juce::jmax (0, juce::jmin (itemHeight, getHeight() - y));
        item->setBounds (0, y, getWidth(), height);
        y += height;
    }
}
} // namespace QelDialog
