#pragma once

#include "ui/QelGlobalLNF.h"

#include <memory>

namespace QelDialog
{
/** The look-and-feel of the preset list callout: the box itself draws nothing and has
    no border, so only the content's own panel is seen. */
class TransparentCalloutLaf : public QelGlobalLNF
{
public:
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override {}
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override { return 0; }
};
} // namespace QelDialog

/** A new `QelDialog::TransparentCalloutLaf`, for the window to keep while it lives and
    hand to each preset callout. */
std::unique_ptr<juce::LookAndFeel> makeTransparentCalloutLookAndFeel();
