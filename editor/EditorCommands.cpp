#include "ui/EditorCommand.h"
#include "editor/TOLVAudioProcessorEditor.h"

#include "parameters/ParameterIds.h"
#include "processor/TOLVAudioProcessor.h"

namespace
{
constexpr float channelModeFlashLevel = 0.4f;
constexpr int typesOfANonChoiceMode = 4;
} // namespace

void TOLVAudioProcessorEditor::handleCommandMessage (int commandId)
{
    if (isClosing)
        return;

    switch (commandId)
    {
        case EditorCommand::toggleInfoPanel:
            // As a click on "+": the click handling shows or hides the panel and flashes.
            infoButton.setToggleState (! infoButton.getToggleState(), juce::sendNotificationSync);
            break;
        case EditorCommand::swapStates:
            selectSlot (processor.getActiveSlot() == 0 ? 1 : 0);
            break;
        case EditorCommand::toggleBypass:
            if (auto* bypass = parameter (ParameterIds::bypassOn))
                setAsGesture (*bypass, bypass->getValue() < 0.5f ? 1.0f : 0.0f);
            break;
        case EditorCommand::copyStateToOther:
            copyActiveSlotToOther();
            break;
        case EditorCommand::cycleCompressorType:
            cycleCompressorType();
            break;
        case EditorCommand::toggleChannelMode:
            toggleChannelMode();
            break;
        case EditorCommand::togglePresetMenu:
            togglePresetMenu();
            break;
        case EditorCommand::nextPreset:
            buttonClicked (&nextButton);
            break;
        case EditorCommand::previousPreset:
            buttonClicked (&previousButton);
            break;
        case EditorCommand::toggleV3Panel:
            toggleV3Panel();
            break;
        default:
            break;
    }
}

void TOLVAudioProcessorEditor::copyActiveSlotToOther()
{
    startSlotQuietPeriod();
    const auto from = processor.getActiveSlot();
    const auto to = 1 - from;
    if (! processor.copySlot (from, to))
        return;

    refreshSlotFromProcessor (to);
    flashStateButton (to);
}

void TOLVAudioProcessorEditor::cycleCompressorType()
{
    auto* mode = parameter (ParameterIds::mode);
    if (mode == nullptr)
        return;

    // The button's text and the background follow through the parameter.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (mode))
    {
        setAsGesture (*mode, choiceValue (*choice, nextChoiceIndex (*choice)));
        return;
    }

    const auto last = typesOfANonChoiceMode - 1;
    const auto next = (juce::roundToInt (rawValue (ParameterIds::mode, 0.0f) * (float) last) + 1) % typesOfANonChoiceMode;
    setAsGesture (*mode, (float) next / (float) last);
}

void TOLVAudioProcessorEditor::toggleChannelMode()
{
    if (! isStereoLayout())
        return;

    flipSwitchParameter (ParameterIds::dualMono);
    flashButton (channelModeButton, channelModeFlashLevel);
}

void TOLVAudioProcessorEditor::toggleV3Panel()
{
    v3PanelShown = ! v3PanelShown;
    updateV3PanelVisibility();
    if (v3PanelShown)
        v3Panel.toFront (false);
}
