#pragma once

#include "ui/AnimationTimer.h"
#include "ui/CornerRadii.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The three colours of a role-coloured bar button. */
struct BarButtonColours
{
    juce::Colour base;
    juce::Colour text;
    juce::Colour hover;
};

/** The toolkit's flat text button: top-bar and panel buttons, the A/B slot buttons, the
    preset name display, links, menu items and dialog buttons. A body with per-corner
    rounding, a label in the owner's font, a hover that fades over 250 ms, a plain grey
    style or role colours from component properties, and right presses reported through
    `onRightClick` instead of clicking.

    The flags are public; only the setters repaint, so an owner that changes a flag on a
    shown button repaints it. Reads the properties "isPresetDisplay", "presetName",
    "role", "modeIndex" and "qelStateMenuButton". */
class BarButton : public juce::Button, public AnimationTimer
{
public:
    BarButton (const juce::String& buttonName, const juce::Font& labelFont);
    ~BarButton() override;

    std::function<void (const juce::MouseEvent&)> onRightClick;

    juce::Font font;
    bool selected = false;
    bool innerBorder = false;
    bool lightText = false;
    bool roleColours = false;
    bool pinkHover = false;
    bool hoverFill = false;
    bool hoverOutline = true;
    bool hoverLocked = false;
    juce::Justification justification = juce::Justification::centred;
    int textPadding = 0;

    void setFont (const juce::Font& newFont);
    void setCornerRadius (float radius);
    void setCornerRadii (float topLeft, float topRight, float bottomRight, float bottomLeft);
    void hideInnerBorder();
    void setSelected (bool shouldBeSelected);
    const CornerRadii& getCornerRadii() const noexcept { return cornerRadii; }

    /** True while a click by the mouse or a key runs the button's callbacks; false while
        a toggle set from outside (an attachment following its parameter) notifies them. */
    bool isRunningUserClick() const noexcept { return runningUserClick; }

    /** Fades the hover level from where it is to `target` (0..1) over 250 ms. */
    void setHoverTarget (float target);
    float getHoverLevel() const noexcept { return hoverLevel; }

    /** 0 for an empty text, else the text's one-line width in `font`, rounded up. */
    static int measureLabelWidth (const juce::Font& font, const juce::String& text);

    /** `text` when it fits `maxWidth`, else its longest prefix (trailing spaces dropped)
        that fits with "..." after it; "..." alone when not even that fits; empty for an
        empty text or a width below 1. */
    static juce::String shortenToWidth (const juce::Font& font, const juce::String& text, float maxWidth);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

protected:
    void internalClickCallback (const juce::ModifierKeys& modifiers) override;

private:
    void timerCallback() override;

    void fillBody (juce::Graphics&, juce::Colour colour) const;
    void strokeOutline (juce::Graphics&, juce::Rectangle<float> area, juce::Colour colour, float thickness) const;
    void paintDisabled (juce::Graphics&);
    BarButtonColours roleColourSet() const;
    void drawPresetLabel (juce::Graphics&, juce::Rectangle<int> area) const;
    bool isPresetDisplay() const;

    CornerRadii cornerRadii = CornerRadii::all (12.0f);
    bool rightClickPending = false;
    bool runningUserClick = false;
    float hoverLevel = 0.0f;
    float hoverStartLevel = 0.0f;
    float hoverTarget = 0.0f;
    juce::uint32 hoverStartTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarButton)
};
