// Every bar button style and state side by side, hovered ones at full hover.

#include "SnapshotRegistry.h"

#include "ui/BarButton.h"
#include "ui/FontMakers.h"
#include "ui/Palette.h"
#include "ui/UiClock.h"

namespace
{
// A grid of buttons, each put into its state by a small function passed to add. Hover states need
// time to pass, so the constructor swaps the shared UI clock for a held one and moves it by hand.
class BarButtonSheet : public juce::Component
{
public:
    BarButtonSheet()
    {
        const juce::uint32 start = 1000;
        // Holds the time still while the buttons are set up, so every hover begins at the same
        // instant, and keeps the earlier source for putting back.
        auto previousClock = UiClock::setSource ([&] { return start; });

        add ("PLAIN", [] (BarButton&) {});
        add ("SELECTED", [] (BarButton& b) { b.setSelected (true); });
        add ("HOVERED", [] (BarButton& b) { b.setHoverTarget (1.0f); });
        add ("HOVER FILL", [] (BarButton& b) { b.hoverFill = true; b.setHoverTarget (1.0f); });
        add ("BORDER", [] (BarButton& b) { b.innerBorder = true; });
        add ("DISABLED", [] (BarButton& b) { b.setEnabled (false); });
        add ("MENU ITEM OFF", [] (BarButton& b) { b.getProperties().set ("qelStateMenuButton", true); b.setEnabled (false); });
        add ("TOP 12", [] (BarButton& b) { b.setCornerRadii (12.0f, 12.0f, 0.0f, 0.0f); b.innerBorder = true; });
        for (int mode = 0; mode < 3; ++mode)
            add ("CLIP " + juce::String (mode), [mode] (BarButton& b) { role (b, "clip"); b.getProperties().set ("modeIndex", mode); });
        add ("CLEAN 2 HOVER", [] (BarButton& b) { role (b, "clean"); b.getProperties().set ("modeIndex", 2); b.setHoverTarget (1.0f); });
        add ("MANUAL", [] (BarButton& b) { role (b, "manual"); });
        add ("WEBSITE ON", [] (BarButton& b) { role (b, "website"); b.setSelected (true); });
        add ("SLOT A", [] (BarButton& b) { role (b, "slot"); b.setToggleState (true, juce::dontSendNotification); });
        add ("SLOT B", [] (BarButton& b) { role (b, "slot"); });
        add ("PINK HOVER", [] (BarButton& b) { role (b, "slot"); b.pinkHover = true; b.setHoverTarget (1.0f); });
        // No button text here: the preset display takes its name from a property, and a long one
        // shows how it is fitted into a cell 150 wide.
        add ("", [] (BarButton& b)
        {
            b.getProperties().set ("isPresetDisplay", true);
            b.getProperties().set ("presetName", "User/Perfect Voice Leveler for long sessions");
        });

        // Jumps 250 past the start, so a single tick brings the running hover animations to their
        // end without waiting.
        UiClock::setSource ([&] { return start + 250; });
        for (auto& button : buttons)
            if (button->isAnimating())
                button->tickAnimation();
        // The clock source is shared by the whole program, so it has to be restored before the
        // constructor returns; otherwise later scenes would read a frozen time.
        UiClock::setSource (std::move (previousClock));

        // The row count rounds up: 18 buttons in 4 columns give (18 + 3) / 4 = 5 rows, so the
        // sheet is 660 x 242. Comes last because it triggers resized, which places the buttons
        // that exist by then.
        setSize (columns * (cellWidth + gap) + gap, ((buttons.size() + columns - 1) / columns) * (cellHeight + gap) + gap);
    }

    void resized() override
    {
        // Index 5 is column 1, row 1, so its button goes to x = 12 + 162 = 174 and y = 12 + 46 =
        // 58.
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setBounds (gap + (i % columns) * (cellWidth + gap), gap + (i / columns) * (cellHeight + gap),
                                   cellWidth, cellHeight);
    }

private:
    static void role (BarButton& b, const char* name)
    {
        b.roleColours = true;
        b.getProperties().set ("role", name);
    }

    void add (const juce::String& text, const std::function<void (BarButton&)>& configure)
    {
        // The array owns the button; the raw pointer stays good while the sheet lives.
        auto* button = buttons.add (std::make_unique<BarButton> (text, makeMontserratFont (15.0f)));
        configure (*button);
        addAndMakeVisible (*button);
    }

    static constexpr int columns = 4, cellWidth = 150, cellHeight = 34, gap = 12;
    juce::OwnedArray<BarButton> buttons;
};

const SnapshotRegistration barButtons { "bar-buttons", "every bar button style and state",
                                        [] { return SnapshotScene { std::make_unique<BarButtonSheet>(), Palette::background }; } };
} // namespace
