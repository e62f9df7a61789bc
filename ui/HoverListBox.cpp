/*
 * Tracks the row under the mouse by listening to the list's row content as well as to the list
 * itself. Move and drag events go through updateHoverRow, which repaints only the rows whose
 * highlight changes, and mouseExit clears the highlight. The listener is attached once, from the
 * constructor or from a later resize, and removed in the destructor.
 */
#include "ui/HoverListBox.h"

namespace QelDialog
{
HoverListBox::HoverListBox (const juce::String& listName, juce::ListBoxModel* listModel)
    : juce::ListBox (listName, listModel)
{
    attachRowListener();
}

HoverListBox::~HoverListBox()
{
    // The base class still holds the content at this point; left registered, the content would
    // keep a pointer to a destroyed listener.
    if (auto* content = rowContent(); content != nullptr && rowListenerAttached)
        content->removeMouseListener (this);
}

juce::Component* HoverListBox::rowContent() const
{
    auto* listViewport = getViewport();
    return listViewport != nullptr ? listViewport->getViewedComponent() : nullptr;
}

void HoverListBox::attachRowListener()
{
    // Both the constructor and resized() come here, and the flag keeps the list from being
    // registered more than once.
    if (rowListenerAttached)
        return;
    if (auto* content = rowContent())
    {
        content->addMouseListener (this, true);
        rowListenerAttached = true;
    }
}

void HoverListBox::repaintRowIfAny (int row)
{
    if (row >= 0)
        repaintRow (row);
}

void HoverListBox::updateHoverRow (const juce::MouseEvent& e)
{
    // The event may come from a nested row component, with coordinates relative to that component,
    // so it is converted to the list's own first.
    const auto position = e.getEventRelativeTo (this).getPosition();
    const auto row = getRowContainingPosition (position.x, position.y);
    if (row == hoverRow)
        return;

    const auto previous = hoverRow;
    hoverRow = row;
    // The old row must be repainted too, or its highlight would stay on screen. Either row can be
    // -1, which repaintRowIfAny ignores.
    repaintRowIfAny (previous);
    repaintRowIfAny (row);
}

void HoverListBox::mouseMove (const juce::MouseEvent& e) { updateHoverRow (e); }

void HoverListBox::mouseDrag (const juce::MouseEvent& e) { updateHoverRow (e); }

void HoverListBox::mouseExit (const juce::MouseEvent&)
{
    if (hoverRow == -1)
        return;
    const auto previous = hoverRow;
    hoverRow = -1;
    repaintRowIfAny (previous);
}

void HoverListBox::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A wheel over the rows reaches the viewport first, which scrolls for it; hearing it
    // again as the rows' listener must not scroll a second time.
    auto* content = rowContent();
    if (content != nullptr && (e.eventComponent == content || content->isParentOf (e.eventComponent)))
        return;

    juce::ListBox::mouseWheelMove (e, wheel);
}

void HoverListBox::resized()
{
    juce::ListBox::resized();
    attachRowListener();
}
} // namespace QelDialog
