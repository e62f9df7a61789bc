#include "processor/ParameterIds.h"
#include "processor/ParameterRanges.h"
#include "processor/ParameterTexts.h"
#include "processor/TOLVAudioProcessor.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using Group = juce::AudioProcessorParameterGroup;

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const char* id, const char* name,
                                                      juce::NormalisableRange<float> range, float defaultValue,
                                                      const char* label, const ParameterTexts::FloatRule& rule)
{
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 0 }, name, std::move (range), defaultValue,
                                                        juce::AudioParameterFloatAttributes()
                                                            .withLabel (label)
                                                            .withStringFromValueFunction (rule.toText)
                                                            .withValueFromStringFunction (rule.fromText));
}

std::unique_ptr<juce::AudioParameterFloat> makeLinearFloat (const char* id, const char* name, float start, float end,
                                                            float interval, float defaultValue, const char* label,
                                                            const ParameterTexts::FloatRule& rule)
{
    return makeFloat (id, name, { start, end, interval }, defaultValue, label, rule);
}

std::unique_ptr<juce::AudioParameterBool> makeSwitch (const char* id, const char* name, bool defaultValue,
                                                      const ParameterTexts::BoolRule& rule)
{
    return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 0 }, name, defaultValue,
                                                       juce::AudioParameterBoolAttributes()
                                                           .withStringFromValueFunction (rule.toText)
                                                           .withValueFromStringFunction (rule.fromText));
}

std::unique_ptr<juce::AudioParameterChoice> makeChoice (const char* id, const char* name,
                                                        const juce::StringArray& choices, int defaultIndex)
{
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 0 }, name, choices, defaultIndex);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout TOLVAudioProcessor::createParameterLayout()
{
    namespace id = ParameterIds;
    namespace text = ParameterTexts;

    auto general = std::make_unique<Group> ("general", "General", "/",
        makeSwitch (id::bypassOn, "Bypass", false, text::onOff()),
        makeLinearFloat (id::inputGain, "Input", -45.0f, 45.0f, 0.01f, 0.0f, "dB", text::decibel()),
        makeLinearFloat (id::outputGain, "Output", -30.0f, 30.0f, 0.01f, 0.0f, "dB", text::decibel()));

    auto compressor = std::make_unique<Group> ("compressor", "Compressor", "/",
        makeFloat (id::releaseMs, "Release", makeReleaseRange (makeSkewedReleaseBase()), 100.0f, "ms", text::milliseconds()),
        makeLinearFloat (id::threshold, "Threshold", -40.0f, 0.0f, 0.01f, -18.0f, "dB", text::decibel()),
        makeSwitch (id::kneeHard, "Knee Mode", false, text::knee()),
        makeSwitch (id::detectorPeak, "Detector", true, text::detector()),
        makeSwitch (id::autoRelease, "Release Mode", false, text::releaseMode()));

    auto advanced = std::make_unique<Group> ("advanced", "Advanced", "/",
        makeSwitch (id::autoGainOn, "Auto Gain", false, text::onOff()),
        makeSwitch (id::dualMono, "Channel Mode (ignored in mono)", false, text::channelMode()),
        makeLinearFloat (id::mix, "Global Mix", 0.0f, 1.0f, 0.001f, 1.0f, "%", text::mixPercent()),
        makeFloat (id::outputHpf, "Output HPF", makeOutputHpfRange(), id::outputHpfOff, "Hz", text::highPassFrequency()),
        makeFloat (id::outputLpf, "Output LPF", makeOutputLpfRange(), id::outputLpfOff, "Hz", text::lowPassFrequency()),
        makeChoice (id::mode, "Compressor Type", { "three", "two", "one", "zero" }, 0),
        makeChoice (id::safeMode, "Limiter Mode", { "Off", "Safe", "Aggro" }, 1),
        makeLinearFloat (id::scHpf, "Sidechain HPF", 0.0f, 241.0f, 1.0f, 0.0f, "Hz", text::sidechainFrequency()));

    auto character = std::make_unique<Group> ("character", "Character", "/",
        makeLinearFloat (id::depth, "Depth", -24.0f, 24.0f, 0.01f, 0.0f, "dB", text::decibel()),
        makeLinearFloat (id::tilt, "Tone", -12.0f, 12.0f, 0.01f, 0.0f, "dB", text::decibel()),
        makeLinearFloat (id::clarity, "Clarity", -12.0f, 12.0f, 0.01f, 0.0f, "dB", text::decibel()),
        makeLinearFloat (id::drive, "Drive", 0.0f, 1.0f, 0.001f, 0.0f, "%", text::drivePercent()),
        makeLinearFloat (id::detail, "Detail", 0.0f, 10.0f, 0.01f, 0.0f, "dB", text::detail()),
        makeSwitch (id::trafoOn, "Transformer", true, text::onOff()));

    Layout layout;
    layout.add (std::move (general), std::move (compressor), std::move (advanced), std::move (character));
    return layout;
}
