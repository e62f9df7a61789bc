#pragma once

#include "ui/BarButton.h"
#include "ui/ModalMessageLabel.h"
#include "ui/QelDialogTextEditor.h"
#include "ui/QelModalContent.h"

#include <functional>

namespace QelDialog
{
/** A question answered with a line of text: brand and title, the message, a centred
    single-line field and accept and cancel buttons. Return in the field runs
    `onSubmit`. A subclass names the accept button and lays the parts out. */
class TextInputContent : public QelModalContent
{
public:
    TextInputContent (const juce::String& title, const juce::String& message, const juce::String& initialText);

    bool acceptsReturnKey (const juce::KeyPress&) const override { return true; }

    std::function<void()> onSubmit;

    juce::Label brandLabel;
    juce::Label titleLabel;
    Qelvar::ui::ModalMessageLabel messageLabel;
    QelDialogTextEditor textField;
    BarButton acceptButton;
    BarButton cancelButton;

private:
    void setUpTextField (const juce::String& initialText);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputContent)
};
} // namespace QelDialog
