/*
 * Paints the standard panel style with a corner radius of 12 and claims each point it is asked
 * about.
 */
#include "ui/InfoPanel.h"

#include "ui/PanelPainting.h"

void InfoPanel::paint (juce::Graphics& g)
{
    auto style = PanelStyle::standard();
    style.cornerRadius = 12.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

bool InfoPanel::hitTest (int, int)
{
    return true;
}
