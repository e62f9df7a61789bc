/*
 * Adapts a general text question to naming a preset. The constructor hands the texts to the base
 * and then changes the size, the message font and the button's text; resized() places the
 * inherited parts, working inwards from the header and the button row.
 */
#include "ui/PresetNameContent.h"

#include "ui/FontMakers.h"

namespace QelDialog
{
PresetNameContent::PresetNameContent (const juce::String& title, const juce::String& message,
                                      const juce::String& initialName)
    : TextInputContent (title, message, initialName)
{
    setSize (640, 224);
    messageLabel.setFont (makeMontserratFont (16.0f));
    messageLabel.resized();
    messageLabel.repaint();
    acceptButton.setButtonText ("SAVE");
}

void PresetNameContent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto headerHeight = juce::jmin (48, height);
    layOutHeader (brandLabel, titleLabel, width, headerHeight);

    // 276 is two buttons of 128 with 20 between them, so at a width of 640 the row starts at 182.
    const auto x0 = (width - 276) / 2;
    const auto buttonsY = height - 54;
    auto available = buttonsY - headerHeight;
    const auto messageHeight = juce::jlimit (36, 48, messageLabel.getTextHeightForWidth (width - 24) + 12);
    available -= messageHeight;
    // At a height of 224 with a message height of 36, 170 - 48 - 36 leaves 86, and the gap is (86
    // - 40) / 2 = 23. In a low window it stops at 0.
    const auto gap = juce::jmax (0, (available - 40) / 2);

    messageLabel.setBounds (12, headerHeight + 6 + gap, juce::jmax (0, width - 24), juce::jmax (0, messageHeight - 12));
    textField.setBounds (24, headerHeight + 8 + gap + messageHeight, juce::jmax (0, width - 48), 32);
    acceptButton.setBounds (x0, buttonsY, 128, 32);
    cancelButton.setBounds (x0 + 148, buttonsY, 128, 32);
}
} // namespace QelDialog
