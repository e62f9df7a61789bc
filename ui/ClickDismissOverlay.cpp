/*
 * Paints nothing yet claims every point it is tested for, and hands each press to `onDismiss` when
 * one is set.
 */
#include "ui/ClickDismissOverlay.h"

ClickDismissOverlay::ClickDismissOverlay()
{
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
}

bool ClickDismissOverlay::hitTest (int, int)
{
    return true;
}

void ClickDismissOverlay::paint (juce::Graphics&)
{
}

void ClickDismissOverlay::mouseDown (const juce::MouseEvent& e)
{
    if (onDismiss != nullptr)
        onDismiss (e);
}
