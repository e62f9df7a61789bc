#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A shadowed dark panel that holds controls. A click inside it that misses its controls
    stops at the panel instead of reaching what lies behind. */
class InfoPanel : public juce::Component
{
public:
    InfoPanel() = default;

    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPanel)
};
