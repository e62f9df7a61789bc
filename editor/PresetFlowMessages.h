#pragma once

#include <juce_core/juce_core.h>

/** The title and text of a message of the preset flows (shown with the single "OK"). */
struct PresetFlowMessage
{
    juce::String title;
    juce::String message;
};

namespace PresetFlowTexts
{
inline constexpr const char* saveTitle = "Save Preset";
inline constexpr const char* saveMessage = "Enter a name for the new preset";
inline constexpr const char* firstName = "My Preset";
inline constexpr const char* overwriteTitle = "Overwrite Preset";
inline constexpr const char* overwriteLabel = "OVERWRITE";
inline constexpr const char* cancelLabel = "CANCEL";
inline constexpr const char* deleteTitle = "Delete Preset";
inline constexpr const char* deleteLabel = "Delete";
inline constexpr const char* keepLabel = "Cancel";
} // namespace PresetFlowTexts

PresetFlowMessage loadFailedMessage();
PresetFlowMessage invalidNameMessage();
/** The message for a save that ended with a code other than 0. */
PresetFlowMessage saveFailedMessage (int code);
PresetFlowMessage nothingToDeleteMessage();
PresetFlowMessage factoryPresetMessage();
PresetFlowMessage deleteFailedMessage();

/** The question before a preset with that cleaned name is replaced. */
juce::String overwriteQuestion (const juce::String& cleanName);
/** The question before a preset of that name is deleted, on two lines. */
juce::String deleteQuestion (const juce::String& presetName);
