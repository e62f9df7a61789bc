/*
 * Supplies the wording for loading, saving, overwriting and deleting presets, either as a title
 * with its text or as a finished question. Nothing here shows a window or keeps state: each
 * function builds a new value from constants and its argument. Only a failed save has to choose,
 * by mapping the result code to a message.
 */
#include "editor/PresetFlowMessages.h"

#include "processor/PresetResult.h"

namespace
{
const juce::String tryAgainSaving { "We couldn't save your preset. Please try again." };
const juce::String deleteTitle { PresetFlowTexts::deleteTitle };
} // namespace

PresetFlowMessage loadFailedMessage()
{
    return { "Preset not loaded", "We couldn't load this preset. Please try again." };
}

PresetFlowMessage invalidNameMessage()
{
    return { "Invalid Name", "This preset name can't be used. Please choose another name." };
}

PresetFlowMessage saveFailedMessage (int code)
{
    // The library's own text is for the developer; the user reads these.
    if (code == PresetResult::unusableName)
        return invalidNameMessage();
    // Both ends are inclusive, so this relies on the numeric order in PresetResult: a code
    // inserted between the two gets this message as well.
    if (code >= PresetResult::folderNotCreated && code <= PresetResult::notReplaced)
        return { "Preset not saved", tryAgainSaving };
    if (code == PresetResult::notSerialised)
        return { "Save Failed", tryAgainSaving };
    // A code with no case above yields a title with an empty text.
    return { "Save Failed", {} };
}

PresetFlowMessage nothingToDeleteMessage() { return { deleteTitle, "No preset selected. Select a preset to delete." }; }

PresetFlowMessage factoryPresetMessage() { return { deleteTitle, "Factory presets cannot be deleted." }; }

PresetFlowMessage deleteFailedMessage() { return { deleteTitle, "We couldn't delete this preset. Please try again." }; }

juce::String overwriteQuestion (const juce::String& cleanName)
{
    return "\"" + cleanName + "\" already exists. Overwrite it?";
}

juce::String deleteQuestion (const juce::String& presetName)
{
    return "Are you sure you want to permanently delete\n\"" + presetName + "\"?";
}
