// tolv-bench-engine: the compressor engine in-process on pre-generated noise,
// reported as time per channel-sample (the time_per_channel_sample counter;
// items are frames x channels).

#include "parameters/ParameterIds.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"
#include "signals/SignalBuffers.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace id = ParameterIds;

namespace
{
constexpr double defaultRate = 48000.0;
constexpr int defaultBlock = 512;
constexpr float noisePeak = 0.7f;

const EngineSettings cleanSettings { { id::trafoOn, 0.0f }, { id::safeMode, 0.0f } };

/** TOLV's settings in the side-by-side benchmark: a -30 dB threshold keeps the
    compressor working on every sample. */
const EngineSettings peerSettings { { id::threshold, -30.0f }, { id::releaseMs, 100.0f } };

/** Every stage of the chain at work (and the v3 stage on): drive, transformer,
    sidechain high-pass, program-dependent release in dual mono, detail, the
    character equaliser, automatic gain, both output filters, mix and the limiter. */
const EngineSettings allStagesSettings {
    { id::drive, 0.6f },      { id::trafoOn, 1.0f },      { id::scHpf, 100.0f },     { id::autoRelease, 1.0f },
    { id::dualMono, 1.0f },   { id::threshold, -24.0f },  { id::detail, 6.0f },      { id::depth, 4.0f },
    { id::tilt, 3.0f },       { id::clarity, -2.0f },     { id::autoGainOn, 1.0f },  { id::outputHpf, 40.0f },
    { id::outputLpf, 15000.0f }, { id::mix, 0.8f },       { id::safeMode, 1.0f },
};

/** An engine prepared on the settings, fed blocks of a long noise recording. */
class BenchEngine
{
public:
    BenchEngine (const EngineSettings& settings, int numChannels, double sampleRate, int blockSize, bool v3 = false,
                 bool drums = false)
        : rig (sampleRate, blockSize),
          source (drums ? testSignals::makeDrums (numChannels, (int) sampleRate * 4, sampleRate)
                        : engineSignals::noise (numChannels, (int) sampleRate, noisePeak, 17)),
          block (numChannels, blockSize),
          size (blockSize)
    {
        applySettings (rig, settings);
        rig.prepare (sampleRate, blockSize);
        rig.engine->v3Enabled.store (v3);
    }

    void processNextBlock()
    {
        if (position + size > source.getNumSamples())
            position = 0;
        for (int ch = 0; ch < block.getNumChannels(); ++ch)
            block.copyFrom (ch, 0, source, ch, position, size);
        position += size;
        rig.processBlock (block);
    }

    void processSilentBlock()
    {
        block.clear();
        rig.processBlock (block);
    }

    int samplesPerBlock() const noexcept { return size * block.getNumChannels(); }

private:
    EngineRig rig;
    juce::AudioBuffer<float> source, block;
    int size = 0;
    int position = 0;
};

void reportPerChannelSample (benchmark::State& state, int channelSamplesPerIteration)
{
    state.SetItemsProcessed (state.iterations() * channelSamplesPerIteration);
    // Seconds per channel-sample: printed with its SI prefix (for example 12.1ns).
    state.counters["time_per_channel_sample"] = benchmark::Counter (
        channelSamplesPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void runEngine (benchmark::State& state, const EngineSettings& settings, int numChannels, double sampleRate, int blockSize,
                bool v3 = false)
{
    BenchEngine engine (settings, numChannels, sampleRate, blockSize, v3);
    for (auto _ : state)
        engine.processNextBlock();
    reportPerChannelSample (state, engine.samplesPerBlock());
}

void defaultSettings (benchmark::State& state) { runEngine (state, {}, 2, defaultRate, defaultBlock); }

/** The side-by-side settings on the side-by-side benchmark's drum loop (four seconds of it). */
void sideBySideDrums (benchmark::State& state)
{
    BenchEngine engine (peerSettings, 2, defaultRate, defaultBlock, false, true);
    for (auto _ : state)
        engine.processNextBlock();
    reportPerChannelSample (state, engine.samplesPerBlock());
}
void cleanSetting (benchmark::State& state) { runEngine (state, cleanSettings, 2, defaultRate, defaultBlock); }
void mono (benchmark::State& state) { runEngine (state, {}, 1, defaultRate, defaultBlock); }
void sideBySideSettings (benchmark::State& state) { runEngine (state, peerSettings, 2, defaultRate, defaultBlock); }
void allStagesActive (benchmark::State& state) { runEngine (state, allStagesSettings, 2, defaultRate, defaultBlock, true); }

void blockSizeAndRate (benchmark::State& state)
{
    runEngine (state, {}, 2, (double) state.range (1), (int) state.range (0));
}

/** Noise, then ten seconds of silence: the per-block time of the last second
    of silence must not exceed that of the first (no denormal slow-down). */
void silentTail (benchmark::State& state)
{
    BenchEngine engine ({}, 2, defaultRate, defaultBlock);
    const auto blocksPerSecond = (int) defaultRate / defaultBlock;
    double firstSecondNs = 0.0, lastSecondNs = 0.0;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < blocksPerSecond; ++i)
            engine.processNextBlock();
        state.ResumeTiming();

        for (int second = 0; second < 10; ++second)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < blocksPerSecond; ++i)
                engine.processSilentBlock();
            const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
            if (second == 0)
                firstSecondNs += elapsed.count();
            if (second == 9)
                lastSecondNs += elapsed.count();
        }
    }

    reportPerChannelSample (state, 10 * blocksPerSecond * engine.samplesPerBlock());
    const auto perBlock = [&] (double ns) { return ns / ((double) state.iterations() * blocksPerSecond); };
    state.counters["first_second_ns_per_block"] = perBlock (firstSecondNs);
    state.counters["last_second_ns_per_block"] = perBlock (lastSecondNs);
}
} // namespace

BENCHMARK (defaultSettings);
BENCHMARK (cleanSetting);
BENCHMARK (mono);
BENCHMARK (sideBySideSettings);
BENCHMARK (sideBySideDrums);
BENCHMARK (allStagesActive);
BENCHMARK (blockSizeAndRate)->ArgNames ({ "block", "rate" })->ArgsProduct ({ { 32, 512, 4096 }, { 48000, 192000 } });
BENCHMARK (silentTail)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
