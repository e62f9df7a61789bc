/*
 * Stamps a time 220 ms ahead when the bar closes its menu, and frees the bar's buttons from their
 * locked hover once no menu shows, each falling back to where the pointer is.
 */
#include "editor/TOLVAudioProcessorEditor.h"

namespace
{
constexpr juce::uint32 presetMenuReopenBlockMs = 220;
}

void TOLVAudioProcessorEditor::blockPresetMenuReopen()
{
    presetMenuReopenTime = juce::Time::getMillisecondCounter() + presetMenuReopenBlockMs;
}

void TOLVAudioProcessorEditor::releasePresetBarHighlight()
{
    if (auto* callout = presetMenuCallout.getComponent(); callout != nullptr && callout->isShowing())
        return;

    for (auto* button : presetBarButtons())
    {
        if (button->hoverLocked)
        {
            button->hoverLocked = false;
            button->setHoverTarget (button->isMouseOver (true) ? 1.0f : 0.0f);
        }
    }
}
