#pragma once

#include "ui/TextInputContent.h"

namespace QelDialog
{
/** The question for a preset's name: a 640 x 224 text input with a SAVE button, the
    message and the field centred in the space between header and buttons. */
class PresetNameContent : public TextInputContent
{
public:
    PresetNameContent (const juce::String& title, const juce::String& message, const juce::String& initialName);

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNameContent)
};
} // namespace QelDialog
