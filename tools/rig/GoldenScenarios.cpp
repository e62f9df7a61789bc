/*
 * Builds the table of engine renders and computes any one of them on demand. makeScenarios fills
 * the table through the chained calls of Make, and scenarios() hands it out. render makes the
 * input signal, sets up a new rig and sends the signal through it in place, call by call: due
 * events first, then a new drift frame, then the audio. Call lengths, drift and signals come from
 * generators with fixed seeds that start over for each render, so a new seed or a different order
 * of draws alters the renders and breaks the match with stored references.
 */
#include "rig/GoldenScenarios.h"

#include "parameters/ParameterIds.h"
#include "signals/SignalBuffers.h"

#include <cmath>

namespace golden
{
namespace
{
namespace id = ParameterIds;
using Kind = Event::Kind;

// Also the block size given to the rig and to prepare in every scenario, whatever call lengths the
// scenario then uses.
constexpr int regularBlock = 512;
// Far above the prepared 512: one call holds 19 full blocks of 512 and a rest of 272 samples.
constexpr int oversizedBlock = 10000;
// Above the prepared 512 as well, so irregular calls fall on both sides of that size.
constexpr int largestIrregularBlock = 1500;

/** Every stage of the chain at work: drive, transformer, sidechain high-pass,
    program-dependent release, detail, the character equaliser, automatic gain,
    both output filters, mix and the limiter. */
const EngineSettings allStages {
    { id::drive, 0.6f },      { id::trafoOn, 1.0f },       { id::scHpf, 100.0f },    { id::autoRelease, 1.0f },
    { id::threshold, -24.0f }, { id::detail, 6.0f },       { id::depth, 4.0f },      { id::tilt, 3.0f },
    { id::clarity, -2.0f },   { id::autoGainOn, 1.0f },    { id::outputHpf, 40.0f }, { id::outputLpf, 15000.0f },
    { id::mix, 0.8f },        { id::safeMode, 1.0f },      { id::inputGain, 2.0f },
};

// Kept apart so that scenarios can add it to their own settings or to allStages with +.
const EngineSettings dualMono { { id::dualMono, 1.0f } };

// Makes parameter events only; snap and v3 events are written out in braces with a null id, which
// apply doesn't read for them. The id is kept as a pointer, so it must outlive the table.
Event at (double seconds, const char* parameterId, float value) { return { seconds, Kind::parameter, parameterId, value }; }

/** A scenario at 44.1 kHz in stereo, regular calls, neutral drift and v3 off, unless told otherwise. */
class Make
{
public:
    // Without settings the scenario runs on whatever values the rig starts with.
    explicit Make (const char* name, EngineSettings settings = {})
    {
        // Only the pointer is kept: a name must be a literal or something else that lives as long
        // as the table.
        scenario.name = name;
        scenario.settings = std::move (settings);
    }

    // Each setter returns the object itself, so calls chain on a temporary Make. That temporary
    // lives until the end of the full expression, long enough for add to copy its scenario.
    Make& rate (double sampleRate) { scenario.sampleRate = sampleRate; return *this; }
    Make& mono() { scenario.numChannels = 1; return *this; }
    Make& v3() { scenario.v3 = true; return *this; }
    Make& drift (Drift drift) { scenario.drift = drift; return *this; }
    Make& blocks (Blocks blocks) { scenario.blocks = blocks; return *this; }
    Make& events (std::vector<Event> events) { scenario.events = std::move (events); return *this; }

    Scenario scenario;
};

std::vector<Scenario> makeScenarios()
{
    std::vector<Scenario> s;
    const auto add = [&s] (const Make& made) { s.push_back (made.scenario); };

    add (Make ("default"));
    add (Make ("type_1", { { id::mode, 1.0f } }));
    add (Make ("type_2", { { id::mode, 2.0f } }));
    // Type 3 attacks slowly: it takes a low threshold to compress the drum loop.
    add (Make ("type_3", { { id::mode, 3.0f }, { id::threshold, -30.0f } }));
    add (Make ("type_0_soft_knee_deep", { { id::kneeHard, 1.0f }, { id::threshold, -34.0f } }));
    add (Make ("rms_detector_type_2", { { id::detectorPeak, 0.0f }, { id::mode, 2.0f } }));
    add (Make ("rms_detector_type_3_auto_release",
               { { id::detectorPeak, 0.0f }, { id::mode, 3.0f }, { id::autoRelease, 1.0f } }));
    add (Make ("long_release_type_1", { { id::mode, 1.0f }, { id::releaseMs, 900.0f } }));

    // Written out as literals because Scenario stores a bare pointer: a string put together inside
    // the loop would be gone before the table is used.
    const char* const autoReleaseNames[] { "auto_release_type_0", "auto_release_type_1", "auto_release_type_2",
                                           "auto_release_type_3" };
    // The index picks both the name and the mode value, so the names must stay in type order:
    // index 2 gives auto_release_type_2 with mode 2.
    for (int type = 0; type < 4; ++type)
        add (Make (autoReleaseNames[type], { { id::autoRelease, 1.0f }, { id::mode, (float) type }, { id::threshold, -26.0f } }));
    add (Make ("auto_release_dual_mono_type_1", dualMono + EngineSettings { { id::autoRelease, 1.0f }, { id::mode, 1.0f } }));
    add (Make ("auto_release_mono_type_3", { { id::autoRelease, 1.0f }, { id::mode, 3.0f } }).mono());

    add (Make ("dual_mono", dualMono));
    add (Make ("dual_mono_type_1", dualMono + EngineSettings { { id::mode, 1.0f }, { id::threshold, -28.0f } }));

    add (Make ("drive_and_transformer", { { id::drive, 0.7f } }).drift (Drift::linked));
    add (Make ("drive_dual_mono_no_transformer",
               dualMono + EngineSettings { { id::drive, 0.4f }, { id::trafoOn, 0.0f }, { id::mode, 2.0f } })
             .drift (Drift::perChannel));
    add (Make ("transformer_off", { { id::trafoOn, 0.0f } }));
    add (Make ("sidechain_hpf_type_3", { { id::scHpf, 150.0f }, { id::mode, 3.0f }, { id::threshold, -36.0f } }));

    add (Make ("detail", { { id::detail, 7.0f }, { id::threshold, -24.0f } }));
    add (Make ("detail_dual_mono", dualMono + EngineSettings { { id::detail, 10.0f } }));
    add (Make ("character_eq", { { id::depth, 6.0f }, { id::tilt, -4.0f }, { id::clarity, 5.0f } }));

    add (Make ("auto_gain", { { id::autoGainOn, 1.0f } }));
    add (Make ("auto_gain_input_up", { { id::autoGainOn, 1.0f }, { id::inputGain, 6.0f } }));
    add (Make ("auto_gain_input_down_dual_mono",
               dualMono + EngineSettings { { id::autoGainOn, 1.0f }, { id::inputGain, -6.0f } }));
    add (Make ("auto_gain_input_up_dual_mono",
               dualMono + EngineSettings { { id::autoGainOn, 1.0f }, { id::inputGain, 9.0f }, { id::threshold, -30.0f } }));

    add (Make ("v3").v3());

    // These three share an outputGain of 9 and differ in safeMode: 0 here, the rig's starting
    // value in the second, which leaves it unset, and 2 in the third.
    add (Make ("limiter_off_hot", { { id::safeMode, 0.0f }, { id::outputGain, 9.0f } }));
    add (Make ("limiter_safe_hot", { { id::outputGain, 9.0f } }));
    add (Make ("limiter_aggro_hot", { { id::safeMode, 2.0f }, { id::outputGain, 9.0f } }));
    add (Make ("output_filters_and_mix", { { id::outputHpf, 120.0f }, { id::outputLpf, 6000.0f }, { id::mix, 0.6f } }));

    add (Make ("mono").mono());
    add (Make ("mono_all_stages", allStages).mono().v3().drift (Drift::linked));

    add (Make ("all_stages", allStages).v3().drift (Drift::linked));
    add (Make ("all_stages_dual_mono", allStages + dualMono).v3().drift (Drift::perChannel));
    add (Make ("all_stages_manual_release", allStages + EngineSettings { { id::autoRelease, 0.0f } })
             .rate (48000.0)
             .v3()
             .drift (Drift::linked));
    add (Make ("rate_96k").rate (96000.0));
    add (Make ("rate_96k_all_stages_dual_mono", allStages + dualMono).rate (96000.0).v3().drift (Drift::perChannel));

    add (Make ("irregular_blocks_all_stages", allStages + dualMono).v3().drift (Drift::perChannel).blocks (Blocks::irregular));
    // At 96 kHz the render has 192000 samples, which makes 19 calls of 10000 and a last one of
    // 2000. Drift moves once per call, so this scenario sees just 20 drift frames.
    add (Make ("oversized_blocks_all_stages", allStages).rate (96000.0).v3().drift (Drift::linked).blocks (Blocks::oversized));

    // Controls that ramp while the audio runs.
    add (Make ("automated_controls", { { id::autoGainOn, 1.0f } })
             .drift (Drift::linked)
             .events ({ at (0.15, id::threshold, -32.0f), at (0.3, id::drive, 0.5f), at (0.45, id::detail, 5.0f),
                        at (0.6, id::detectorPeak, 0.0f), at (0.75, id::kneeHard, 1.0f), at (0.9, id::trafoOn, 0.0f),
                        at (1.0, id::mix, 0.5f), at (1.1, id::outputGain, -4.0f), at (1.2, id::inputGain, 4.0f),
                        at (1.3, id::releaseMs, 400.0f), at (1.4, id::drive, 0.0f), at (1.5, id::detail, 0.0f),
                        at (1.6, id::trafoOn, 1.0f), at (1.7, id::detectorPeak, 1.0f), at (1.8, id::threshold, -10.0f) }));

    // Switches that cross-fade or change modes while the audio runs.
    add (Make ("automated_modes", { { id::detail, 4.0f } })
             .events ({ at (0.2, id::mode, 2.0f), at (0.205, id::mode, 3.0f), at (0.4, id::dualMono, 1.0f),
                        at (0.6, id::autoRelease, 1.0f), at (0.8, id::safeMode, 2.0f), at (0.9, id::outputGain, 10.0f),
                        at (1.0, id::dualMono, 0.0f), at (1.003, id::dualMono, 1.0f), at (1.2, id::mode, 1.0f),
                        at (1.3, id::dualMono, 0.0f), at (1.4, id::safeMode, 0.0f), at (1.5, id::autoRelease, 0.0f),
                        at (1.6, id::bypassOn, 1.0f), at (1.8, id::bypassOn, 0.0f) }));

    // The character equaliser retuned faster than its crossfade, the filters switched and moved.
    add (Make ("automated_character")
             .rate (48000.0)
             .events ({ at (0.1, id::depth, 8.0f), at (0.11, id::depth, 2.0f), at (0.12, id::tilt, -6.0f),
                        at (0.3, id::clarity, 6.0f), at (0.5, id::outputHpf, 200.0f), at (0.6, id::outputLpf, 4000.0f),
                        at (0.8, id::outputHpf, 60.0f), at (0.9, id::outputLpf, 20001.0f), at (1.0, id::scHpf, 120.0f),
                        at (1.2, id::scHpf, 30.0f), at (1.3, id::autoGainOn, 1.0f), at (1.5, id::autoGainOn, 0.0f),
                        at (1.6, id::scHpf, 0.0f), at (1.7, id::outputHpf, 0.0f) }));

    // A slot switch or preset load: new settings applied at once, then the snap.
    add (Make ("snap_and_v3_switch", { { id::drive, 0.3f } })
             .drift (Drift::linked)
             .events ({ at (0.5, id::threshold, -30.0f), at (0.5, id::mode, 2.0f), at (0.5, id::depth, -5.0f),
                        at (0.5, id::outputHpf, 90.0f), at (0.5, id::safeMode, 2.0f), { 0.5, Kind::snap, nullptr, 0.0f },
                        { 0.9, Kind::v3, nullptr, 1.0f }, { 1.4, Kind::v3, nullptr, 0.0f } }));
    // With irregular calls an event takes effect at the first call that starts at or after its
    // time, so the delay varies from event to event but is the same on every run.
    add (Make ("mono_automated", { { id::autoRelease, 1.0f } })
             .mono()
             .drift (Drift::linked)
             .blocks (Blocks::irregular)
             .events ({ at (0.3, id::mode, 1.0f), at (0.6, id::detail, 6.0f), at (0.9, id::drive, 0.8f),
                        at (1.2, id::autoRelease, 0.0f), at (1.5, id::outputHpf, 100.0f) }));
    return s;
}

//==============================================================================
/** The drum loop with a second, different loop on the right channel (its kicks
    fall between the left ones), so that the channels never agree. */
juce::AudioBuffer<float> makeDrums (int numChannels, int numSamples, double sampleRate)
{
    // The new buffer's contents are undefined, so every sample has to be written below. Only
    // channels 0 and 1 are, which makes 1 and 2 the valid channel counts.
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    const auto left = testSignals::makeDrums (1, numSamples, sampleRate, 7);
    audio.copyFrom (0, 0, left, 0, 0, numSamples);
    if (numChannels > 1)
    {
        // At 44.1 kHz this is 6615 samples. The left kicks come every 0.5 s from 0, the right ones
        // at 0.15 s, 0.65 s and so on. The render must be longer than the offset, or the copy
        // length below would be negative.
        const auto offset = (int) (0.15 * sampleRate);
        const auto right = testSignals::makeDrums (1, numSamples, sampleRate, 11);
        // Silence before the right loop enters; without it the undefined start of the buffer would
        // reach the engine and differ between runs.
        audio.clear (1, 0, offset);
        audio.copyFrom (1, offset, right, 0, 0, numSamples - offset);
        audio.applyGain (1, offset, numSamples - offset, 0.8f);
    }
    return audio;
}

/** Noise at -24 dB RMS, then at -10 dB: the compressor attacks into the loud half. */
juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples)
{
    // Made at the loud level; the first half is then turned down by 14 dB, from -10 to -24 dB RMS.
    // The channels are filled one after the other from one sequence, so left and right differ.
    auto audio = testSignals::makeNoise (numChannels, numSamples, -10.0f, 5);
    const auto quiet = juce::Decibels::decibelsToGain (-14.0f);
    for (int ch = 0; ch < numChannels; ++ch)
        audio.applyGain (ch, 0, numSamples / 2, quiet);
    return audio;
}

/** Call lengths for a scenario, the same on every run. */
class BlockSequence
{
public:
    explicit BlockSequence (Blocks blocks) : kind (blocks) {}

    // Returns at least 1, which render relies on to move forward. It may go past the end of the
    // render; the caller cuts it. Only the irregular kind draws from the generator.
    int next() noexcept
    {
        switch (kind)
        {
            case Blocks::regular: return regularBlock;
            case Blocks::oversized: return oversizedBlock;
            case Blocks::irregular: break;
        }
        // Now and then a single sample, otherwise anything up to the largest size.
        return random.nextInt (8) == 0 ? 1 : 1 + random.nextInt (largestIrregularBlock);
    }

private:
    Blocks kind;
    // A member with a fixed seed: each render makes its own BlockSequence and so gets the same
    // lengths from the start.
    juce::Random random { 1234 };
};

/** Drift frames within the ranges the drift generator keeps at full drive. */
class DriftSequence
{
public:
    explicit DriftSequence (Drift drift) : kind (drift) {}

    // Fills one frame per call of the engine. Neutral draws nothing, linked draws four values and
    // perChannel five, in the order written here; moving a draw shifts every later value.
    void next (DriftFrame& frame) noexcept
    {
        frame.setNeutral();
        if (kind == Drift::neutral)
            return;

        // One value per channel, between 0.988 and 1.012, shared by all four gain stages. Linked
        // drift reuses the left value for the right and takes no second draw.
        const auto left = around (1.0f, 0.012f);
        const auto right = kind == Drift::perChannel ? around (1.0f, 0.012f) : left;
        for (auto slot : { DriftFrame::inputGainLeft, DriftFrame::driveGainLeft, DriftFrame::sidechainGainLeft,
                           DriftFrame::transformerGainLeft })
        {
            frame[slot] = left;
            // Relies on each right slot coming directly after its left slot in DriftFrame::Slot.
            frame[(DriftFrame::Slot) (slot + 1)] = right;
        }
        frame[DriftFrame::outputLevel] = around (1.0f, 0.01f);
        // The power of 0.3 narrows the spread: 0.993 to 1.007 becomes about 0.998 to 1.002.
        frame[DriftFrame::releaseTimeFactor] = std::pow (around (1.0f, 0.007f), 0.3f);
        frame[DriftFrame::thresholdOffsetDb] = around (0.0f, 0.02f);
    }

private:
    // Uniform from centre - spread up to centre + spread, as nextFloat lies in 0 to 1 with 1 left
    // out.
    float around (float centre, float spread) noexcept { return centre + spread * (2.0f * random.nextFloat() - 1.0f); }

    Drift kind;
    juce::Random random { 99 };
};

// Called between two calls of the engine, on the thread that renders. A snap ignores the event's
// value; a v3 event reads it as a switch, with 1 for on and 0 for off.
void apply (const Event& event, EngineRig& rig)
{
    switch (event.kind)
    {
        case Kind::parameter: rig.set (event.parameterId, event.value); break;
        case Kind::snap: rig.engine->snapToParameters(); break;
        case Kind::v3: rig.engine->v3Enabled.store (event.value > 0.5f); break;
    }
}
} // namespace

const std::vector<Scenario>& scenarios()
{
    // Built on the first call and kept until the program ends, so references to its scenarios stay
    // valid.
    static const auto table = makeScenarios();
    return table;
}

const char* signalName (Signal signal) noexcept
{
    return signal == Signal::drums ? "drums" : "noise";
}

juce::AudioBuffer<float> render (const Scenario& scenario, Signal signal)
{
    const auto rate = scenario.sampleRate;
    // Two seconds: 88200 samples at 44.1 kHz, 192000 at 96 kHz.
    const auto numSamples = (int) std::lround (renderSeconds * rate);
    auto audio = signal == Signal::drums ? makeDrums (scenario.numChannels, numSamples, rate)
                                         : makeNoise (scenario.numChannels, numSamples);

    EngineRig rig (rate, regularBlock);
    applySettings (rig, scenario.settings);
    rig.prepare (rate, regularBlock);
    rig.engine->v3Enabled.store (scenario.v3);

    BlockSequence blocks (scenario.blocks);
    DriftSequence drift (scenario.drift);
    size_t nextEvent = 0;

    for (int start = 0; start < numSamples;)
    {
        // The index only moves forward, so a scenario's events must be listed in time order; a
        // late one listed early would hold back those behind it. Equal times run in list order,
        // which puts the snap after the settings it belongs to. At 44.1 kHz with 512-sample calls,
        // an event at 0.15 s (sample 6615) is applied before the call that starts at 6656.
        while (nextEvent < scenario.events.size() && scenario.events[nextEvent].seconds * rate <= (double) start)
            apply (scenario.events[nextEvent++], rig);

        // Cuts the last call to what is left: 88200 samples make 172 calls of 512 and one of 136.
        const auto length = juce::jmin (blocks.next(), numSamples - start);
        drift.next (rig.engine->driftFrame);
        // A view into audio, not a copy: the engine's output replaces the input there, and the
        // finished buffer is the render.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        rig.processBlock (block);
        start += length;
    }
    return audio;
}
} // namespace golden
