/*
 * Builds and lays out a dialog of brand, title, message and one or two buttons. The constructor
 * fills in the texts, settles whether the cancel button shows, and last sizes the box from the
 * message height. `resized` then places the parts from that size and the cancel button's
 * visibility.
 */
#include "ui/ConfirmContent.h"

#include "ui/FontMakers.h"

namespace QelDialog
{
namespace
{
constexpr int contentWidth = 480;
constexpr int buttonWidth = 128;
constexpr int buttonHeight = 32;
constexpr int buttonStride = 148;

juce::String orDefault (const juce::String& label, const char* fallback)
{
    return label.isEmpty() ? juce::String (fallback) : label;
}
} // namespace

ConfirmContent::ConfirmContent (const juce::String& title, const juce::String& message,
                                const juce::String& confirmLabel, const juce::String& cancelLabel)
    : confirmButton (orDefault (confirmLabel, "OK"), makeMontserratFont (16.0f)),
      cancelButton (orDefault (cancelLabel, "CANCEL"), makeMontserratFont (16.0f))
{
    addTexts (brandLabel, "Qelvar  |", titleLabel, title, messageLabel, message);

    addAndMakeVisible (confirmButton);
    confirmButton.setButtonText (orDefault (confirmLabel, "OK").toUpperCase());
    setUpDialogButton (confirmButton);

    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText (orDefault (cancelLabel, "CANCEL").toUpperCase());
    setUpDialogButton (cancelButton);
    // Comes after addAndMakeVisible, which would show the button again, and before setBounds,
    // because `resized` reads the visibility.
    cancelButton.setVisible (cancelLabel.isNotEmpty());

    // The 112 is what `resized` takes off the height for the message label, so a text 100 high
    // gives a box of 212 and a label of 100. The 28 is its two side margins of 14.
    const auto height = juce::jlimit (180, 360, messageLabel.getTextHeightForWidth (contentWidth - 28) + 112);
    setBounds (getX(), getY(), contentWidth, height);
}

void ConfirmContent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto headerHeight = juce::jmin (40, height);
    layOutHeader (brandLabel, titleLabel, width, headerHeight);

    const auto messageBlock = juce::jmin (height - headerHeight, juce::jmax (0, height - 100));
    messageLabel.setBounds (14, headerHeight + 6, juce::jmax (0, width - 28), juce::jmax (0, messageBlock - 12));

    const auto total = cancelButton.isVisible() ? buttonStride + buttonWidth : buttonWidth;
    // At width 480, two buttons span 276 and start at 102 and 250; a single one starts at 176.
    const auto x0 = (width - total) / 2;
    const auto y = height - 54;
    confirmButton.setBounds (x0, y, buttonWidth, buttonHeight);
    if (cancelButton.isVisible())
        cancelButton.setBounds (x0 + buttonStride, y, buttonWidth, buttonHeight);
}
} // namespace QelDialog
