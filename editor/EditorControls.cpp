#include "editor/TOLVAudioProcessorEditor.h"

#include "parameters/ParameterIds.h"
#include "processor/TOLVAudioProcessor.h"
#include "ui/ControlAttachments.h"

namespace
{
constexpr int highestScHpfIndex = 241;
constexpr int scHpfIndexOffsetHz = 9;

int scHpfIndexForHz (float hz)
{
    if (hz < ScHpfControl::offBelowHz)
        return 0;
    return juce::jlimit (1, highestScHpfIndex, juce::roundToInt (hz) - scHpfIndexOffsetHz);
}

float scHpfHzForIndex (float rawIndex)
{
    const auto index = juce::jlimit (0, highestScHpfIndex, juce::jmax (0, juce::roundToInt (rawIndex)));
    return index > 0 ? (float) (index + scHpfIndexOffsetHz) : 0.0f;
}
} // namespace

void TOLVAudioProcessorEditor::setupSidechainControl()
{
    infoPanel.addAndMakeVisible (scHpfControl);

    // Each callback finds the parameter again, so a tree without it leaves them inert.
    auto findScHpf = [this] { return parameter (ParameterIds::scHpf); };
    scHpfControl.setParameterCallbacks (
        [this, findScHpf] {
            return findScHpf() != nullptr ? scHpfHzForIndex (rawValue (ParameterIds::scHpf, 0.0f)) : 0.0f;
        },
        [findScHpf] (float hz) {
            if (auto* scHpf = findScHpf())
            {
                const auto& range = scHpf->getNormalisableRange();
                scHpf->setValueNotifyingHost (
                    range.convertTo0to1 (range.snapToLegalValue ((float) scHpfIndexForHz (hz))));
            }
        },
        [findScHpf] {
            if (auto* scHpf = findScHpf())
                scHpf->beginChangeGesture();
        },
        [findScHpf] {
            if (auto* scHpf = findScHpf())
                scHpf->endChangeGesture();
        });

    auto& state = processor.parameterState;
    const std::array<std::tuple<InteractiveSlider*, const char*, AttachmentSlot, juce::Label*, const char*>, 3> knobs {
        { { &outputHpfKnob, ParameterIds::outputHpf, outputHpfSlot, &hpfLabel, "hpf" },
          { &mixKnob, ParameterIds::mix, mixSlot, &mixLabel, "mix" },
          { &outputLpfKnob, ParameterIds::outputLpf, outputLpfSlot, &lpfLabel, "lpf" } }
    };
    for (auto [knob, id, slot, label, caption] : knobs)
    {
        setupInfoPanelKnob (*knob);
        attachments[slot] = makeSliderAttachment (state, id, *knob);
        setupPanelLabel (*label, caption);
    }
}

