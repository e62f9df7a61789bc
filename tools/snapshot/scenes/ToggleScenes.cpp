// The styled toggle in its looks and the sidechain high-pass control at a few values.

#include "SnapshotRegistry.h"

#include "ui/Palette.h"
#include "ui/ScHpfControl.h"
#include "ui/StyledButton.h"

#include <array>
#include <memory>

namespace
{
class ToggleSheet : public juce::Component
{
public:
    ToggleSheet()
    {
        const std::array<const char*, buttonCount> names { "SOFT", "HARD", "PEAK", "AUTO" };
        for (size_t i = 0; i < buttonCount; ++i)
        {
            buttons[i] = std::make_unique<StyledButton> (names[i]);
            buttons[i]->setButtonText (names[i]);
            addAndMakeVisible (*buttons[i]);
        }
        // Set without notification, since only the look of the button matters here.
        buttons[1]->setToggleState (true, juce::dontSendNotification);
        buttons[2]->getProperties().set ("invertToggleVisual", true);   // looks on while off
        // Replaces the "AUTO" text set in the loop above.
        buttons[3]->setButtonText ("A LABEL FAR TOO LONG FOR IT");

        for (size_t i = 0; i < controlCount; ++i)
        {
            controls[i] = std::make_unique<ScHpfControl>();
            // Points into the member array, and the callbacks copy the pointer, so every control
            // reads and writes its own frequency. The array must not move or be resized while the
            // controls live.
            auto* hz = &frequencies[i];
            controls[i]->setParameterCallbacks ([hz] { return *hz; }, [hz] (float v) { *hz = v; }, [] {}, [] {});
            addAndMakeVisible (*controls[i]);
        }
        // Must follow both loops: it calls resized(), which dereferences all the buttons and
        // controls, and these are null until created.
        setSize (560, 120);
    }

    void resized() override
    {
        // The step of 134 leaves 14 between buttons; the last one runs from 418 to 538 within the
        // 560.
        for (size_t i = 0; i < buttonCount; ++i)
            buttons[i]->setBounds (16 + (int) i * 134, 16, 120, 36);
        for (size_t i = 0; i < controlCount; ++i)
            controls[i]->setBounds (16 + (int) i * 134, 70, 120, 30);
    }

private:
    static constexpr size_t buttonCount = 4;
    static constexpr size_t controlCount = 4;
    // Declared before `controls`, so it is destroyed after the callbacks that point into it.
    std::array<float, controlCount> frequencies { 0.0f, 10.0f, 91.0f, 250.0f };
    std::array<std::unique_ptr<StyledButton>, buttonCount> buttons;
    std::array<std::unique_ptr<ScHpfControl>, controlCount> controls;
};

const SnapshotRegistration toggles { "styled-toggles",
                                     "styled buttons off, on, inverted (looks on while off), too long; "
                                     "SC HPF at off, 10, 91 and 250 Hz",
                                     [] { return SnapshotScene { std::make_unique<ToggleSheet>(), Palette::background }; } };
} // namespace
