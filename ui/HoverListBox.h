#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QelDialog
{
/** A list box that knows which row the mouse is over, for a hover highlight that its
    model paints. It listens to its row content (nested children included), so it
    hears the mouse over every row. */
class HoverListBox : public juce::ListBox
{
public:
    HoverListBox (const juce::String& listName, juce::ListBoxModel* listModel);
    ~HoverListBox() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void resized() override;

    /** The row under the mouse, -1 when none. */
    int getHoverRow() const noexcept { return hoverRow; }

private:
    juce::Component* rowContent() const;
    void attachRowListener();
    void updateHoverRow (const juce::MouseEvent& e);
    void repaintRowIfAny (int row);

    bool rowListenerAttached = false;
    int hoverRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverListBox)
};
} // namespace QelDialog
