#pragma once

#include "ui/BarButton.h"

#include <functional>

namespace QelDialog
{
/** The slot menu that the "A" and "B" buttons open with the right button: four stacked
    items (the owner's first text, "Copy state", "Paste state", "Reset to default"),
    each running its action and then the dismiss callback. It knows nothing of slots:
    the owner gives the texts' first item, whether pasting is possible and the
    callbacks. Not opaque, and paints nothing of its own. Message thread only. */
class QelStateMenu : public juce::Component
{
public:
    using Action = std::function<void()>;

    static constexpr int itemHeight = 32;

    /** Takes the callbacks over; "Paste state" is enabled only with `pasteEnabled`. */
    QelStateMenu (const juce::String& firstItemText, bool pasteEnabled, Action firstAction, Action copyAction,
                  Action pasteAction, Action resetAction, Action dismissAction);

    void resized() override;

    BarButton firstItemButton, copyButton, pasteButton, resetButton;
    Action dismiss;

private:
    void addItem (BarButton& button, Action action, bool topLeft, bool topRight, bool bottomRight, bool bottomLeft);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelStateMenu)
};
} // namespace QelDialog
