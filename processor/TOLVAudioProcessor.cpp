#include "processor/TOLVAudioProcessor.h"

#include "processor/ParameterIds.h"

namespace
{
constexpr int pollerIntervalMs = 16;
constexpr float meterFloorDb = -100.0f;
} // namespace

TOLVAudioProcessor::TOLVAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameterState (*this, nullptr, "PARAMETERS_TOLV", createParameterLayout()),
      poller ([this] { handleAsyncUpdate(); })
{
    parameterState.state.setProperty ("filterOffSentinelsVersion", 1, nullptr);
    presetLibrary = std::make_unique<PresetLibrary> (parameterState, "TOLV");

    rawDualMono = parameterState.getRawParameterValue (ParameterIds::dualMono);
    rawDrive = parameterState.getRawParameterValue (ParameterIds::drive);

    parameterState.state.setProperty ("isStateA", true, nullptr);
    poller.startTimer (pollerIntervalMs);
}

TOLVAudioProcessor::~TOLVAudioProcessor()
{
    poller.stopTimer();
    poller.clearPending();
    cancelPendingUpdate();
    presetLibrary.reset();
}

const juce::String TOLVAudioProcessor::getName() const { return "TOLV"; }

void TOLVAudioProcessor::prepareToPlay (double, int maximumExpectedSamplesPerBlock)
{
    const juce::ScopedLock lock (stateLock);
    engineSnapRequested.store (false);
    preparedBlockSize.store (juce::jmax (1, maximumExpectedSamplesPerBlock), std::memory_order_relaxed);
}

void TOLVAudioProcessor::releaseResources()
{
    preparedBlockSize.store (0, std::memory_order_relaxed);
    cancelPendingUpdate();
}

void TOLVAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    const auto numChannels = buffer.getNumChannels();
    if (preparedBlockSize.load (std::memory_order_relaxed) <= 0 || numChannels < 1 || numChannels > 2)
    {
        buffer.clear();
        return;
    }

    if (buffer.getNumSamples() == 0)
        return;

    // Until the engine runs here, audio passes through unchanged.
}

double TOLVAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TOLVAudioProcessor::acceptsMidi() const { return false; }
bool TOLVAudioProcessor::producesMidi() const { return false; }
bool TOLVAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* TOLVAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool TOLVAudioProcessor::hasEditor() const { return true; }

int TOLVAudioProcessor::getNumPrograms() { return 1; }
int TOLVAudioProcessor::getCurrentProgram() { return 0; }
void TOLVAudioProcessor::setCurrentProgram (int) {}
const juce::String TOLVAudioProcessor::getProgramName (int) { return {}; }
void TOLVAudioProcessor::changeProgramName (int, const juce::String&) {}

void TOLVAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void TOLVAudioProcessor::setStateInformation (const void*, int) {}

bool TOLVAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == output;
}

float TOLVAudioProcessor::getOutputLevelDb (int) const { return meterFloorDb; }
float TOLVAudioProcessor::getGainReductionDb (int) const { return 0.0f; }
juce::uint32 TOLVAudioProcessor::getMeterResetCount() const { return 0; }

bool TOLVAudioProcessor::setV3Enabled (bool on)
{
    v3Enabled.store (on, std::memory_order_relaxed);
    return on;
}

juce::String TOLVAudioProcessor::getAutoGainDebugText() const { return "AG dbg\nnot ready"; }

void TOLVAudioProcessor::handleAsyncUpdate() {}
void TOLVAudioProcessor::parameterChanged (const juce::String&, float) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TOLVAudioProcessor();
}
