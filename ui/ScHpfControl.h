#pragma once

#include "ui/AnimationTimer.h"
#include "ui/ColourFade.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The sidechain high-pass control: a rounded pill reading "SC HPF: OFF" or the frequency,
    changed by dragging from the press point (right or up raises it; Shift halves the rate),
    by the wheel in 1 Hz steps and by a double-click, which turns the filter off. It reaches
    the parameter only through the four callbacks, in hertz; below 10 Hz means off.

    It listens to nothing itself: its owner calls `valueChanged` when the value changed
    elsewhere (host automation, a preset load), and the control reads the getter again on
    every mouse event and paint. Fill and text crossfade over 250 ms; the 16 ms timer runs
    only while a fade does, so an idle control neither wakes the message loop nor repaints. */
class ScHpfControl : public juce::Component, public AnimationTimer
{
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void (float)>;
    using Gesture = std::function<void()>;

    ScHpfControl();
    ~ScHpfControl() override;

    void setParameterCallbacks (Getter getter, Setter setter, Gesture beginGesture, Gesture endGesture);

    /** Reads the getter again and starts the fades towards what it shows now. */
    void valueChanged();

    /** "SC HPF: OFF" below 10 Hz, else "SC HPF: " with the rounded frequency and "hz". */
    static juce::String formatLabel (float hz);

    /** What the fill fades to for the current value and press. */
    juce::Colour fillColourFor() const;

    juce::Colour getCurrentFillColour() const noexcept { return fill.getCurrent(); }
    const juce::String& getTargetLabel() const noexcept { return targetLabel; }
    bool isFading() const noexcept { return fill.isFading() || textFading; }

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    static constexpr float offBelowHz = 10.0f;
    static constexpr float highestHz = 250.0f;
    static constexpr float hzPerPixel = 0.4f;
    static constexpr float hzPerPixelFine = 0.2f;
    static constexpr int intervalMs = 16;
    static constexpr float fontHeight = 15.0f;
    static constexpr float cornerSize = 12.0f;

private:
    void timerCallback() override;
    float currentHz() const;
    /** Starts a fade towards what the value and press call for; true when one started. */
    bool refreshFromValue();
    void advanceAnimations();
    void setValueFromUser (float hz);
    void beginGesture();
    void endGesture();

    Getter getter;
    Setter setter;
    Gesture onBeginGesture, onEndGesture;
    bool pressed = false;
    float pressValueHz = 0.0f;
    ColourFade fill;
    juce::String displayedLabel, previousLabel, targetLabel;
    juce::uint32 textFadeStartMs = 0;
    float textFade = 1.0f;
    bool textFading = false;
};
