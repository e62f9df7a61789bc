#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Qelvar::ui
{
/** A centred message that wraps at any character and, when taller than the label,
    scrolls: a thin scroll bar at the right edge appears only while needed and the
    mouse wheel moves the text. A short text sits in the vertical middle. */
class ModalMessageLabel : public juce::Label, private juce::ScrollBar::Listener
{
public:
    ModalMessageLabel();
    ~ModalMessageLabel() override;

    /** The height the text needs at a label width of `width` (the scroll bar's strip
        and a small margin included). */
    int getTextHeightForWidth (int width) const;

    const juce::ScrollBar& getScrollBar() const noexcept { return scrollBar; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    void textWasChanged() override;
    void colourChanged() override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;

    juce::TextLayout layoutForWidth (int width) const;

    juce::TextLayout layout;
    juce::ScrollBar scrollBar { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModalMessageLabel)
};
} // namespace Qelvar::ui
