#pragma once

#include "engine/CompressorEngine.h"
#include "engine/DriftGenerator.h"
#include "processor/MessageThreadPoller.h"
#include "processor/MeterSource.h"
#include "processor/PresetLibrary.h"
#include "processor/BaselineText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

class TOLVAudioProcessor : public juce::AudioProcessor,
                           public juce::ChangeBroadcaster,
                           public MeterSource,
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
    float getOutputLevelDb (int channel) const override;
    float getGainReductionDb (int channel) const override;
    juce::uint32 getMeterResetCount() const override;
    int getMeterChannelCount() const override { return getTotalNumOutputChannels(); }
    void requestEngineSnap() noexcept { engineSnapRequested.store (true); }
    bool isEngineSnapRequested() const noexcept { return engineSnapRequested.load(); }
    bool isV3Enabled() const noexcept { return v3Enabled.load (std::memory_order_relaxed); }
    bool setV3Enabled (bool on);
    juce::String getAutoGainDebugText() const;

    bool isPrepared() const noexcept { return preparedBlockSize.load (std::memory_order_relaxed) > 0; }

    //============================================================================== change tracking
    // Slot arguments: 0 = A, 1 = B (others are clamped). Message thread unless noted.
    void recomputeSlotDirty (int slot);
    void captureSlotBase (int slot);
    void ensureSlotBase (int slot);
    void parseSlotBase (int slot, const juce::String& text);
    void setSlotBaseText (int slot, const juce::String& text);
    juce::String getSlotBaseText (int slot) const;
    float getSlotBaseValue (int slot, int index) const noexcept;   // any thread
    void getSlotBaseValues (int slot, std::vector<float>& out) const;
    bool hasSlotBase (int slot) const noexcept;                     // any thread
    void setSlotDirty (int slot, bool isDirty);
    bool isSlotDirty (int slot) const noexcept;                     // any thread
    void setTrackingHold (int ms);
    bool isTrackingHeld() const noexcept;                           // any thread
    void clearTrackingHold() noexcept;
    void requestStateNotification() noexcept;                       // any thread

    //============================================================================== A/B slots
    void captureLiveState (juce::MemoryBlock& out);
    bool applyStateBlock (const juce::MemoryBlock& block);
    bool isCompatibleStateBlock (const juce::MemoryBlock& block) const;
    bool exportSlotState (int slot, juce::MemoryBlock& out);
    bool loadSlotState (int slot, const juce::MemoryBlock& block);
    void switchToSlotA();
    void switchToSlotB();
    bool copySlot (int fromSlot, int toSlot);
    bool resetSlotToDefault (int slot);
    void assignSlotInfo (int slot, const juce::String& path, bool isDirty, bool withBase,
                         const std::vector<float>& values);
    void setSlotPresetPath (int slot, const juce::String& path);
    juce::String getSlotPresetPath (int slot) const;
    int getActiveSlot() const noexcept { return isStateA.load() ? 0 : 1; } // any thread

    /** Guards the slots and the saved state; the editor holds it around preset
        loading and saving. Never taken on the audio thread. */
    juce::CriticalSection& getStateLock() noexcept { return stateLock; }

    juce::AudioProcessorValueTreeState parameterState;

    // The preset folder and its files; the editor loads, saves and deletes through it.
    std::unique_ptr<PresetLibrary> presetLibrary;

    // The editor's own switches. A state restore on the host's thread writes them,
    // so they are atomics.
    std::atomic<bool> uiShortcutsEnabled { true };
    std::atomic<bool> uiInfoPanelVisible { false };

private:
    void handleAsyncUpdate() override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;

    static int clampSlot (int slot) noexcept;
    void listenToTrackedParameters();
    void stopListeningToTrackedParameters();
    void captureLiveStateIntoBothSlots();

    void markTrackedChange (const juce::String& parameterId) noexcept;
    bool trackedValueDiffers (int slot, int index) const noexcept;
    void updateDirtyFlag (int slot, bool isDirty) noexcept;
    BaselineText::Values liveTrackedValues() const;
    BaselineText::Values snapshotTrackedValues (int slot) const;
    void storeBaseValues (int slot, const BaselineText::Values& values) noexcept;

    juce::MemoryBlock copyOfSnapshot (int slot) const;
    void storeSnapshot (int slot, juce::MemoryBlock bytes);
    juce::ValueTree readStateTree (const juce::MemoryBlock& block) const;
    void applyStateTree (juce::ValueTree tree);
    void switchToSlot (int slot);
    bool isBypassOn() const;

    static constexpr int numSlots = 2;
    static constexpr int numTracked = TrackedParameters::count;
    template <typename T>
    using PerSlot = std::array<T, numSlots>;

    // Change tracking: the listener (any thread) writes these with atomic operations only.
    PerSlot<std::atomic<juce::uint32>> dirtyMask {};
    std::atomic<bool> parametersChanged { false };

    Qelvar::rt::MessageThreadPoller poller;
    PerSlot<juce::MemoryBlock> slotState;   // guarded by slotLock
    juce::CriticalSection stateLock;        // taken before slotLock and the tree's own lock
    juce::SpinLock slotLock;
    std::atomic<bool> isStateA { true };
    PerSlot<juce::String> presetPath { { "Factory/Default", "Factory/Default" } }; // guarded by stateLock
    PerSlot<std::atomic<bool>> dirty {};
    PerSlot<juce::String> baseText;         // guarded by stateLock
    std::array<juce::String, numTracked> trackedParameterIds;
    std::array<juce::RangedAudioParameter*, numTracked> trackedParameters {};
    PerSlot<std::array<std::atomic<float>, numTracked>> baseValues {};
    PerSlot<std::atomic<bool>> hasBase {};
    std::atomic<juce::uint32> trackingHoldUntilMs { 0 };
    std::atomic<bool> notifyPending { false };
    std::atomic<bool> engineSnapRequested { false };

    // Read by the audio thread, written by prepare and release on the host's thread.
    std::atomic<int> preparedBlockSize { 0 };
    // Written on the message thread, read once per block by the audio thread.
    std::atomic<bool> v3Enabled { false };

    std::atomic<float>* rawDualMono = nullptr;
    std::atomic<float>* rawDrive = nullptr;

    // The signal path and its per-block drift source; both run on the audio thread.
    std::unique_ptr<CompressorEngine> engine;
    DriftGenerator driftGenerator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TOLVAudioProcessor)
};
