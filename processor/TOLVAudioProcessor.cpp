/*
 * Connects the host to the compressor engine: the constructor builds the preset library and the
 * engine on one parameter tree, and each audio block draws a drift frame and then hands the buffer
 * to the engine. Switches and requests set on other threads arrive as atomics, so processBlock
 * takes no lock of its own. preparedBlockSize is the gate: prepareToPlay opens it,
 * releaseResources closes it, and processBlock outputs silence while it is 0.
 */
#include "processor/TOLVAudioProcessor.h"

#include "parameters/ParameterIds.h"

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

    // Looked up once, so the audio thread reads two atomics instead of searching by id in each
    // block.
    rawDualMono = parameterState.getRawParameterValue (ParameterIds::dualMono);
    rawDrive = parameterState.getRawParameterValue (ParameterIds::drive);
    listenToTrackedParameters();

    engine = std::make_unique<CompressorEngine> (parameterState);
    captureLiveStateIntoBothSlots();

    parameterState.state.setProperty ("isStateA", true, nullptr);
    poller.startTimer (pollerIntervalMs);
}

// The poller and the parameter listener both call into this object, so they are stopped before the
// engine and the library go. Those two were built on parameterState and are released while it is
// still alive.
TOLVAudioProcessor::~TOLVAudioProcessor()
{
    poller.stopTimer();
    poller.clearPending();
    cancelPendingUpdate();
    notifyPending.store (false);
    stopListeningToTrackedParameters();
    engine.reset();
    presetLibrary.reset();
}

const juce::String TOLVAudioProcessor::getName() const { return "TOLV"; }

void TOLVAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const juce::ScopedLock lock (stateLock);
    engineSnapRequested.store (false);
    if (engine != nullptr)
        engine->prepare (sampleRate, maximumExpectedSamplesPerBlock);
    driftGenerator.prepare (sampleRate);
    // At least 1, because 0 means "not prepared" and would keep processBlock silent.
    preparedBlockSize.store (juce::jmax (1, maximumExpectedSamplesPerBlock), std::memory_order_relaxed);
}

void TOLVAudioProcessor::releaseResources()
{
    preparedBlockSize.store (0, std::memory_order_relaxed);
    cancelPendingUpdate();
    notifyPending.store (false);
    if (engine != nullptr)
        engine->meters.reset();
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

    // Leaves before the exchange below, so an empty block doesn't use up a pending snap request.
    if (buffer.getNumSamples() == 0)
        return;

    if (engine == nullptr)
        return;

    // Read and cleared in one step: several requests between two blocks give one snap, and one
    // that arrives after the exchange waits for the next block.
    if (engineSnapRequested.exchange (false))
        engine->snapToParameters();

    const auto dualMono = rawDualMono != nullptr && rawDualMono->load (std::memory_order_relaxed) > 0.5f;
    const auto drive = rawDrive != nullptr ? juce::jlimit (0.0f, 1.0f, rawDrive->load (std::memory_order_relaxed)) : 0.0f;
    driftGenerator.nextFrame (engine->driftFrame, dualMono, drive, buffer.getNumSamples());

    const auto v3 = v3Enabled.load (std::memory_order_relaxed);
    // setV3Enabled already writes both flags; this brings the engine's into line if they differ
    // and skips the write when they agree.
    if (engine->v3Enabled.load (std::memory_order_relaxed) != v3)
        engine->v3Enabled.store (v3, std::memory_order_relaxed);

    engine->process (buffer);
}

double TOLVAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TOLVAudioProcessor::acceptsMidi() const { return false; }
bool TOLVAudioProcessor::producesMidi() const { return false; }
bool TOLVAudioProcessor::isMidiEffect() const { return false; }

bool TOLVAudioProcessor::hasEditor() const { return true; }

int TOLVAudioProcessor::getNumPrograms() { return 1; }
int TOLVAudioProcessor::getCurrentProgram() { return 0; }
void TOLVAudioProcessor::setCurrentProgram (int) {}
const juce::String TOLVAudioProcessor::getProgramName (int) { return {}; }
void TOLVAudioProcessor::changeProgramName (int, const juce::String&) {}

bool TOLVAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    // Mono to mono and stereo to stereo pass; mono in with stereo out is refused.
    return layouts.getMainInputChannelSet() == output;
}

float TOLVAudioProcessor::getOutputLevelDb (int channel) const
{
    // Channel 0 reads the first meter and any other number the second, so 5 reads the same meter
    // as 1.
    return engine != nullptr ? engine->meters.outputLevelDb (channel == 0 ? 0 : 1) : meterFloorDb;
}

float TOLVAudioProcessor::getGainReductionDb (int channel) const
{
    return engine != nullptr ? engine->meters.gainReductionDb (channel == 0 ? 0 : 1) : 0.0f;
}

juce::uint32 TOLVAudioProcessor::getMeterResetCount() const
{
    return engine != nullptr ? engine->meters.count() : 0;
}

bool TOLVAudioProcessor::setV3Enabled (bool on)
{
    v3Enabled.store (on, std::memory_order_relaxed);
    if (engine != nullptr)
        engine->v3Enabled.store (on, std::memory_order_relaxed);
    return on;
}

juce::String TOLVAudioProcessor::getAutoGainDebugText() const
{
    return engine != nullptr ? engine->getAutoGainDebugText() : "AG dbg\nnot ready";
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TOLVAudioProcessor();
}
