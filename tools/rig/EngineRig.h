#pragma once

#include "engine/CompressorEngine.h"
#include "processor/TOLVAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in's real parameter layout in a bare processor, without presets or
    slots: what the engine binds to, for tests and benchmarks. */
class ParameterHost final : public juce::AudioProcessor
{
public:
    explicit ParameterHost (juce::AudioProcessorValueTreeState::ParameterLayout layout)
        : state (*this, nullptr, "PARAMETERS_TOLV", std::move (layout))
    {
    }

    const juce::String getName() const override { return "ParameterHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState state;
};

/** A CompressorEngine bound to the plug-in's parameters, driven as the processor
    drives it (neutral drift unless a test sets the frame). */
class EngineRig
{
public:
    explicit EngineRig (double sampleRate = 48000.0, int maximumBlockSize = 512,
                        juce::AudioProcessorValueTreeState::ParameterLayout layout
                        = TOLVAudioProcessor::createParameterLayout())
        : host (std::move (layout)),
          engine (std::make_unique<CompressorEngine> (host.state))
    {
        prepare (sampleRate, maximumBlockSize);
    }

    void prepare (double sampleRate, int maximumBlockSize)
    {
        rate = sampleRate;
        engine->prepare (sampleRate, maximumBlockSize);
    }

    /** Sets a parameter's plain value as a host would: through its normalised value. */
    void set (const char* parameterId, float plainValue)
    {
        auto* parameter = host.state.getParameter (parameterId);
        jassert (parameter != nullptr);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    /** The plain value the engine reads for a parameter. */
    float value (const char* parameterId) const
    {
        return host.state.getRawParameterValue (parameterId)->load();
    }

    void processBlock (juce::AudioBuffer<float>& block)
    {
        engine->process (block);
    }

    /** Runs `audio` in place in consecutive blocks of `blockSize` samples. */
    void process (juce::AudioBuffer<float>& audio, int blockSize)
    {
        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            const auto length = juce::jmin (blockSize, audio.getNumSamples() - start);
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
            processBlock (block);
        }
    }

    double sampleRate() const noexcept { return rate; }

    ParameterHost host;
    std::unique_ptr<CompressorEngine> engine;

private:
    double rate = 48000.0;
};
