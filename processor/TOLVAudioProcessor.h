#pragma once

#include "processor/MessageThreadPoller.h"
#include "processor/PresetLibrary.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class TOLVAudioProcessor : public juce::AudioProcessor,
                           public juce::ChangeBroadcaster,
                           private juce::AsyncUpdater,
                           private juce::AudioProcessorValueTreeState::Listener
{
public:
    TOLVAudioProcessor();
    ~TOLVAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    float getOutputLevelDb (int channel) const;
    float getGainReductionDb (int channel) const;
    juce::uint32 getMeterResetCount() const;
    void requestEngineSnap() noexcept { engineSnapRequested.store (true); }
    bool isV3Enabled() const noexcept { return v3Enabled.load (std::memory_order_relaxed); }
    bool setV3Enabled (bool on);
    juce::String getAutoGainDebugText() const;

    bool isPrepared() const noexcept { return preparedBlockSize.load (std::memory_order_relaxed) > 0; }

    juce::AudioProcessorValueTreeState parameterState;

    // The preset folder and its files; the editor loads, saves and deletes through it.
    std::unique_ptr<PresetLibrary> presetLibrary;

    // The editor's own switches; message thread only.
    bool uiShortcutsEnabled = true;
    bool uiInfoPanelVisible = false;

private:
    void handleAsyncUpdate() override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;

    Qelvar::rt::MessageThreadPoller poller;
    juce::CriticalSection stateLock;
    std::atomic<bool> engineSnapRequested { false };

    // Read by the audio thread, written by prepare and release on the host's thread.
    std::atomic<int> preparedBlockSize { 0 };
    // Written on the message thread, read once per block by the audio thread.
    std::atomic<bool> v3Enabled { false };

    std::atomic<float>* rawDualMono = nullptr;
    std::atomic<float>* rawDrive = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TOLVAudioProcessor)
};
