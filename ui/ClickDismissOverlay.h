#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** An invisible layer over the whole window whose press closes something (the owner
    decides what, in `onDismiss`). */
class ClickDismissOverlay : public juce::Component
{
public:
    ClickDismissOverlay();

    std::function<void (const juce::MouseEvent&)> onDismiss;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickDismissOverlay)
};
