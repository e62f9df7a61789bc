#include "ui/TransparentCalloutLaf.h"

std::unique_ptr<juce::LookAndFeel> makeTransparentCalloutLookAndFeel()
{
    return std::make_unique<QelDialog::TransparentCalloutLaf>();
}
