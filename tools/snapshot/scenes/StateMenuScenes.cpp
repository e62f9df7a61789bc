// The slot menu as a right press on "A" or "B" opens it: paste allowed with one item
// under the mouse, and paste not allowed (an empty clipboard).

#include "SnapshotRegistry.h"

#include "ui/QelStateMenu.h"
#include "ui/UiClock.h"

#include <memory>

namespace
{
class StateMenuSheet : public juce::Component
{
public:
    StateMenuSheet()
    {
        // The clock sources below hold a reference to this local, so the previous source must be
        // back in place before the constructor returns.
        const juce::uint32 start = 1000;
        auto previousClock = UiClock::setSource ([&] { return start; });

        pasteAllowed.copyButton.setHoverTarget (1.0f);
        for (auto* menu : { &pasteAllowed, &pasteRefused })
            addAndMakeVisible (*menu);

        // The hover starts at 1000 and is ticked once at 1250, so the look depends on these two
        // numbers and not on how fast the program runs.
        UiClock::setSource ([&] { return start + 250; });
        if (pasteAllowed.copyButton.isAnimating())
            pasteAllowed.copyButton.tickAnimation();
        UiClock::setSource (std::move (previousClock));

        // 380 by 168: the second menu starts at 200 and ends at 360, leaving the same gap of 20 as
        // on the left.
        setSize (2 * (menuWidth + gap) + gap, menuHeight + 2 * gap);
    }

    void resized() override
    {
        pasteAllowed.setBounds (gap, gap, menuWidth, menuHeight);
        pasteRefused.setBounds (2 * gap + menuWidth, gap, menuWidth, menuHeight);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1b2a30u)); }

private:
    static constexpr int menuWidth = 160, menuHeight = 128, gap = 20;
    QelDialog::QelStateMenu pasteAllowed { "Copy A to B", true, {}, {}, {}, {}, {} };
    QelDialog::QelStateMenu pasteRefused { "Copy B to A", false, {}, {}, {}, {}, {} };
};

const SnapshotRegistration scene { "state-menu", "the slot menu with paste allowed (copy hovered) and refused",
                                   [] { return SnapshotScene { std::make_unique<StateMenuSheet>(), {} }; } };
} // namespace
