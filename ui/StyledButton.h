#pragma once

#include "ui/AnimationTimer.h"
#include "ui/ColourFade.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The rounded toggle button of the compressor settings. Its body and text colours follow
    its state (off, hovered, pressed, on) with a 250 ms crossfade; it animates only while a
    fade runs. With the component property "invertToggleVisual" set it looks on while its
    toggle state is off, for switches whose parameter reads the other way round. */
class StyledButton : public juce::Button, public AnimationTimer
{
public:
    explicit StyledButton (const juce::String& buttonName);
    ~StyledButton() override;

    struct StateColours
    {
        juce::Colour body;
        juce::Colour text;
    };

    /** The colours the button fades to in the given state, for its toggle state now. */
    StateColours stateColours (bool highlighted, bool down) const;

    /** The deep teal of a hovered "on" button: every channel a little nearer white. */
    static juce::Colour hoveredOnColour();

    juce::Colour getCurrentBodyColour() const noexcept { return body.getCurrent(); }
    juce::Colour getCurrentTextColour() const noexcept { return text.getCurrent(); }

    /** True while a click by the mouse or a key runs the button's callbacks; false while
        a toggle set from outside (an attachment following its parameter) notifies them. */
    bool isRunningUserClick() const noexcept { return runningUserClick; }

    static constexpr int intervalMs = 16;
    static constexpr float cornerSize = 12.0f;
    static constexpr float fontHeight = 18.0f;

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void internalClickCallback (const juce::ModifierKeys& modifiers) override;

private:
    void timerCallback() override;
    void followState (bool highlighted, bool down);
    void advanceColours();

    ColourFade body;
    ColourFade text;
    bool initialised = false;
    bool runningUserClick = false;
};
