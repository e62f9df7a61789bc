#pragma once

#include "ui/BarButton.h"
#include "ui/ModalMessageLabel.h"
#include "ui/QelModalContent.h"

namespace QelDialog
{
/** A message or a yes/no question: brand and title, the message, and a confirm
    button with a cancel button beside it (none for an empty cancel label). 480 wide,
    as tall as the message needs within 180..360. */
class ConfirmContent : public QelModalContent
{
public:
    ConfirmContent (const juce::String& title, const juce::String& message, const juce::String& confirmLabel,
                    const juce::String& cancelLabel);

    void resized() override;

    juce::Label brandLabel;
    juce::Label titleLabel;
    Qelvar::ui::ModalMessageLabel messageLabel;
    BarButton confirmButton;
    BarButton cancelButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmContent)
};
} // namespace QelDialog
