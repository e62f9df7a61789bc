// The compressor core: the main loop in stretches, each through the input stages
// and detector, the envelope and gain computer, and the gains applied.

#include "engine/CompressorEngine.h"

#include "engine/DetailStretch.h"
#include "engine/FastMath.h"
#include "engine/ProgramStretch.h"
#include "engine/StereoFloat.h"
#include "engine/VectorGainComputer.h"
#include "engine/VectorLog.h"
#include "engine/WidePath.h"

#include <type_traits>

namespace
{
/** Four frames' left samples and right samples, each in the lanes of one register. */
struct FourFrames
{
    // Here a StereoFloat is not a left and right pair: its four lanes are four consecutive frames
    // of one channel.
    Qelvar::dsp::StereoFloat left, right;
};

// Transposes four frames stored as left/right pairs. Its inverse is done by hand in
// applyDetailGains.
FourFrames channelsOf (const Qelvar::dsp::StereoFloat* frames) noexcept
{
    // With frames (L0, R0) and (L1, R1) in the low lanes, this gives L0 L1 R0 R1. The low halves
    // of the two registers then join to L0 L1 L2 L3 and the high halves to R0 R1 R2 R3; movehl
    // takes its low half from the second argument, hence the reversed order there.
    const auto frames01 = _mm_unpacklo_ps (frames[0].v, frames[1].v);
    const auto frames23 = _mm_unpacklo_ps (frames[2].v, frames[3].v);
    return { _mm_movelh_ps (frames01, frames23), _mm_movehl_ps (frames23, frames01) };
}
} // namespace

// Called at the frame where dualMonoLink.advance() reports a relink, so envelope and detail stage
// switch at the same sample. The detail stage is touched for stereo only, and completeRelink
// closes the change after both have been switched.
void CompressorEngine::relinkChannels (bool stereo) noexcept
{
    envelope.relink (! dualMonoLink.isDualMono(), stereo);
    if (stereo)
    {
        if (dualMonoLink.isDualMono())
            detail.mergeChannels();
        else
            detail.splitChannels();
    }
    dualMonoLink.completeRelink();
}

// Collects one frame's values from the control tracks. While no control moves, the tracks hold a
// valid value at index 0 alone, so resting loops have to ask for index 0 and reuse the answer for
// the whole stretch.
CompressorEngine::SampleControls CompressorEngine::sampleControls (int i) const noexcept
{
    const auto& c = chunkControls;
    SampleControls controls;
    controls.inputGain = c.inputGain[i];
    controls.thresholdDb = c.thresholdDb[i];
    controls.releaseMs = c.releaseMs[i];
    controls.detector = c.detector[i];
    controls.kneeHardness = c.kneeHardness[i];
    controls.transformer = c.transformer[i];
    controls.drive = c.drive[i];
    controls.detail = c.detail[i];
    controls.sidechainHpfOn = c.sidechainHpfOn[i];
    return controls;
}

// For types whose peak detector halves the attack, the detector position blends the time: an
// attack of 10 ms stays 10 ms at 0, becomes 7.5 ms at 0.5 and 5 ms at 1. The result goes through a
// memo because moving stretches ask for it frame by frame.
float CompressorEngine::manualAttackCoefficient (CompressorType type, float detector) noexcept
{
    const auto& traits = traitsOf (type);
    const auto ms = traits.peakDetectorHalvesAttack ? traits.attackMs * (1.0f - 0.5f * detector) : traits.attackMs;
    return attackMemo.get (ms, [this] (float attackMs) {
        return Qelvar::dsp::timeConstantToCoefficient (sampleRate, attackMs);
    });
}

// Mono always counts as per channel, whatever the link switch says, because linking needs two
// channels. The loops rely on this when they treat manualPerChannel without stereo as a single
// envelope.
CompressorEngine::EnvelopeMode CompressorEngine::envelopeMode (const BlockSettings& block) const noexcept
{
    const auto linked = block.stereo && ! dualMonoLink.isDualMono();
    if (block.autoRelease)
        return linked ? EnvelopeMode::programLinked : EnvelopeMode::programPerChannel;
    return linked ? EnvelopeMode::manualLinked : EnvelopeMode::manualPerChannel;
}

// Turns the mode known at run time into a compile-time constant: apply is instantiated for the
// four modes and reads the mode from its argument's type. Called around a whole stretch it costs
// one switch; called per frame it allows the mode to change inside the stretch.
template <typename Apply>
void CompressorEngine::inEnvelopeMode (const BlockSettings& block, Apply&& apply) noexcept
{
    using Mode = EnvelopeMode;
    switch (envelopeMode (block))
    {
        case Mode::manualLinked: apply (std::integral_constant<Mode, Mode::manualLinked> {}); break;
        case Mode::manualPerChannel: apply (std::integral_constant<Mode, Mode::manualPerChannel> {}); break;
        case Mode::programLinked: apply (std::integral_constant<Mode, Mode::programLinked> {}); break;
        case Mode::programPerChannel: apply (std::integral_constant<Mode, Mode::programPerChannel> {}); break;
    }
}

// The mode is looked up anew for each frame, which runEnvelopeStretch needs because a relink can
// fall between two of its frames. Loops with a fixed mode call followEnvelopeIn directly.
template <bool stereo>
void CompressorEngine::followEnvelope (const DetectorReading (&readings)[2], const SampleControls& controls,
                                       const BlockSettings& block, float releaseMs) noexcept
{
    inEnvelopeMode (block, [&] (auto mode) {
        followEnvelopeIn<stereo, decltype (mode)::value> (readings, controls, block, releaseMs);
    });
}

// Moves the envelopes on by one frame. The program modes receive the complete readings and the
// release time; the manual modes work with the level, an attack coefficient and the threshold.
template <bool stereo, CompressorEngine::EnvelopeMode mode>
void CompressorEngine::followEnvelopeIn (const DetectorReading (&readings)[2], const SampleControls& controls,
                                         const BlockSettings& block, float releaseMs) noexcept
{
    if constexpr (mode == EnvelopeMode::programLinked)
    {
        envelope.followProgramLinked (readings, releaseMs);
    }
    else if constexpr (mode == EnvelopeMode::programPerChannel)
    {
        envelope.followProgramChannel (0, readings[0], releaseMs, ! stereo);
        if constexpr (stereo)
            envelope.followProgramChannel (1, readings[1], releaseMs, false);
    }
    else
    {
        // The detector position can shorten the attack, so while it glides the coefficient is
        // derived per frame; otherwise the call's value serves.
        const auto attack = block.detectorMoving ? manualAttackCoefficient (block.type, controls.detector)
                                                 : block.attackCoefficient;
        const auto thresholdDb = controls.thresholdDb + block.thresholdOffsetDb;
        if constexpr (mode == EnvelopeMode::manualLinked)
        {
            // Linked channels share one envelope driven by the louder side: levels of 0.3 and 0.5
            // make both follow 0.5.
            envelope.followManualLinked (juce::jmax (readings[0].level, readings[1].level), attack, thresholdDb, releaseMs);
        }
        else
        {
            envelope.followManualChannel (0, readings[0].level, attack, thresholdDb, releaseMs);
            if constexpr (stereo)
                envelope.followManualChannel (1, readings[1].level, attack, thresholdDb, releaseMs);
        }
    }
}

// Looks up the gain for each envelope, with one memory per channel. If the envelopes are exactly
// equal, the right channel copies the left answer and leaves its memory alone; rightComputed tells
// the detail stage and the statistics which case applied.
template <bool stereo>
CompressorEngine::ChannelGains CompressorEngine::computeGains (float left, float right, const SampleControls& controls,
                                                               const BlockSettings& block, float thresholdDb) noexcept
{
    ChannelGains gains;
    const auto& leftReading = gainMemory[0].get (left, thresholdDb, block.type, controls.kneeHardness);
    gains.linear[0] = leftReading.gain;
    gains.decibels[0] = leftReading.decibels;

    gains.rightComputed = stereo && right != left;
    if (gains.rightComputed)
    {
        const auto& rightReading = gainMemory[1].get (right, thresholdDb, block.type, controls.kneeHardness);
        gains.linear[1] = rightReading.gain;
        gains.decibels[1] = rightReading.decibels;
    }
    else
    {
        gains.linear[1] = gains.linear[0];
        gains.decibels[1] = gains.decibels[0];
    }
    return gains;
}

template <bool stereo>
Qelvar::dsp::StereoFloat CompressorEngine::appliedGain (const ChannelGains& gains, float leftEnvelope, float rightEnvelope,
                                                        const SampleControls& controls, const BlockSettings& block,
                                                        float thresholdDb) noexcept
{
    using Qelvar::dsp::StereoFloat;
    // Starts at 1 so that an inactive detail stage leaves the product below as compressor gain
    // times drift.
    float detailGains[2] { 1.0f, 1.0f };
    if (block.detailActive)
        detail.process (controls.detail,
                        { { leftEnvelope, rightEnvelope }, { gains.decibels[0], gains.decibels[1] }, gains.rightComputed, thresholdDb },
                        stereo, ! dualMonoLink.isDualMono(), detailGains);

    // The gain applied, with the detail stage's gain and the output-level drift.
    return StereoFloat (gains.linear[0], gains.linear[1]) * StereoFloat (detailGains[0], detailGains[1])
           * StereoFloat (block.outputDrift);
}

//==============================================================================
void CompressorEngine::runCompressor (float* const* channels, const BlockSettings& block, BlockStatistics& statistics) noexcept
{
    // The channel count becomes a template argument here for all the loops below. The mono version
    // does not read channels[1].
    if (block.stereo)
        runMainLoop<true> (channels, block, statistics);
    else
        runMainLoop<false> (channels, block, statistics);
}

// Splits the call into stretches. Each one fills the control tracks, runs the input stages and
// detector, the envelope, the gains and the output stage, and writes its result back over its own
// input. Control periods can span calls, so a call may begin in the middle of one.
template <bool stereo>
void CompressorEngine::runMainLoop (float* const* wet, const BlockSettings& block, BlockStatistics& statistics) noexcept
{
    for (int start = 0; start < block.numSamples;)
    {
        // The period starts before the tracks are filled, so beginControlPeriod sees the release
        // smoother at the first sample of the stretch and not at its end.
        if (controlPeriods.startsNow())
        {
            beginControlPeriod (block);
            controlPeriods.begin();
        }

        // A stretch never crosses into the next control period.
        const auto n = controlPeriods.samplesInPeriod (juce::jmin (chunkLength, block.numSamples - start));
        // The output overwrites these frames in place. In mono the right pointer aliases the left
        // one, so the shared loops can load two lanes without reading a second channel.
        auto* left = wet[0] + start;
        auto* right = (stereo ? wet[1] : wet[0]) + start;

        // Mono stretches may run the voicing filter over the next stretch's input early. The
        // length noted here has to equal the n of the next pass through the loop, because
        // runInputStretch expects exactly that many voiced frames. After the last stretch of the
        // call it is 0: the following input has not arrived yet.
        if constexpr (! stereo)
        {
            const auto after = start + n;
            voicedAhead.wanted = after < block.numSamples
                                     ? controlPeriods.samplesInPeriodAfter (n, juce::jmin (chunkLength, block.numSamples - after))
                                     : 0;
        }

        // While no control moves, every sample of the stretch sees the same values.
        const auto moving = fillChunkControls (block, n);
        // Both the processor path and the moving state are settled once per stretch and turned
        // into separate functions, so the sample loops inside carry no test for either.
        if (Qelvar::dsp::widePath::chosen())
            moving ? runWideStretch<stereo, true> (left, right, block, n, statistics)
                   : runWideStretch<stereo, false> (left, right, block, n, statistics);
        else
            moving ? runPlainStretch<stereo, true> (left, right, block, n, statistics)
                   : runPlainStretch<stereo, false> (left, right, block, n, statistics);

        // The period's position moves only after the stretch is done; samplesInPeriodAfter above
        // takes n as an argument because this step is still to come.
        controlPeriods.advance (n);
        start += n;
    }
}

// Reads the period's length and hands it to both stages, so sidechain and envelope work with the
// same span. The sidechain gets the release time as it is now and where it is heading.
void CompressorEngine::beginControlPeriod (const BlockSettings& block) noexcept
{
    const auto periodLength = controlPeriods.length();
    sidechain.beginPeriod (periodLength, smoothers.release.getCurrentValue(), smoothers.release.getTargetValue());
    envelope.beginPeriod (block.type, periodLength, block.autoRelease);
}

// This wrapper and the plain one below hold the same body and differ in the macro that marks them,
// so a change to the processing belongs in runStretch.
template <bool stereo, bool moving>
TOLV_WIDE_PASS void CompressorEngine::runWideStretch (float* left, float* right, const BlockSettings& block, int numSamples,
                                                      BlockStatistics& statistics) noexcept
{
    runStretch<stereo, moving> (left, right, block, numSamples, statistics);
}

template <bool stereo, bool moving>
TOLV_PLAIN_PASS void CompressorEngine::runPlainStretch (float* left, float* right, const BlockSettings& block, int numSamples,
                                                        BlockStatistics& statistics) noexcept
{
    runStretch<stereo, moving> (left, right, block, numSamples, statistics);
}

// Chooses one of four routes for the stretch. Types that detect their own output and stretches
// with a pending relink go frame by frame; a resting manual envelope shared by both channels, or
// in mono, runs beside the detector; the remaining cases run detector, envelope and gains one
// after another. All routes leave gains for runOutputStretch.
template <bool stereo, bool moving>
void CompressorEngine::runStretch (float* left, float* right, const BlockSettings& block, int numSamples,
                                   BlockStatistics& statistics) noexcept
{
    // Says how many leading frames have their gains in the per-channel arrays appliedGain. The
    // frame-by-frame routes write signals.gain instead and depend on this being 0, as a count left
    // from the previous stretch would make the output read old gains.
    chunkSignals.appliedGainFrames = 0;
    if (traitsOf (block.type).detectsOwnOutput)
    {
        // A mono stretch ends by handing its frames to deferredEnd, so those of the previous
        // stretch have to be taken first. This route and two others do it up front; the resting
        // manual route takes them inside its own loops.
        if constexpr (! stereo)
            takeWaitingFrames();
        // Detection is left out here: this type's detector hears the signal after the gain, and
        // that gain exists only once the previous frame's envelope is known.
        runInputStretch<stereo, false, moving> (left, right, block, numSamples);
        runEnvelopeStretch<stereo, true, moving> (block, numSamples, statistics);
    }
    else if (dualMonoLink.isRelinkPending())
    {
        if constexpr (! stereo)
            takeWaitingFrames();
        // The relink can come at any frame of this stretch, so the envelope loop has to test for
        // it per frame. The detector does not depend on the link and can still run ahead over the
        // whole stretch.
        runInputStretch<stereo, true, moving> (left, right, block, numSamples);
        runEnvelopeStretch<stereo, false, moving> (block, numSamples, statistics);
    }
    else if (! moving && envelopeFollowsDetector<stereo> (block))
    {
        runInputStretch<stereo, false, false> (left, right, block, numSamples);
        // The last argument points at the next stretch's input for voicing ahead. Those samples
        // are still untouched, because the output stage writes no further than the end of the
        // current stretch. They may be read only as far as voicedAhead.wanted says.
        if (Qelvar::dsp::widePath::chosen())
            runDetectorAndEnvelopeWide<stereo> (block, numSamples, left + numSamples);
        else
            runDetectorAndEnvelopePlain<stereo> (block, numSamples, left + numSamples);
        runGainStretch<stereo, false> (block, numSamples, statistics);
    }
    else
    {
        // With the link mode fixed for the stretch, the envelope runs alone (a
        // short recurrence) and the gain computer follows over the whole stretch.
        if constexpr (! stereo)
            takeWaitingFrames();
        runInputStretch<stereo, true, moving> (left, right, block, numSamples);
        runEnvelopeOnlyStretch<stereo, moving> (block, numSamples);
        runGainStretch<stereo, moving> (block, numSamples, statistics);
    }
    // Runs last in each route because it writes over left and right, from which the input stage
    // read.
    runOutputStretch<stereo, moving> (left, right, numSamples);
    if constexpr (! stereo)
    {
        // This stretch's frames wait for the next stretch's loop (or the end of the call).
        deferredEnd.wait (left, numSamples);
    }
}

// Colours the input into signals.input and, if detects is set, fills level, rms and rectified for
// the stretch. With detects false a later loop does the detection: the feedback loop, or the one
// that runs detector and envelope together.
template <bool stereo, bool detects, bool moving>
void CompressorEngine::runInputStretch (float* left, float* right, const BlockSettings& block, int numSamples) noexcept
{
    using Qelvar::dsp::StereoFloat;
    // In mono both lanes refer to channel 0, matching the aliased right pointer.
    constexpr int second = stereo ? 1 : 0;
    auto& signals = chunkSignals;

    InputStage::Runner colour (inputStage, 0, second);
    SidechainDetector::Runner detector (sidechain, 0, second);
    const StereoFloat inputDrift (driftFrame[DriftFrame::inputGainLeft], driftFrame[DriftFrame::inputGainRight]);
    const StereoFloat sidechainDrift (block.sidechainDrift[0], block.sidechainDrift[second]);
    const auto resting = sampleControls (0);
    const auto fastFollower = block.fastFollower;

    // Two loops, each with few enough filters to keep its state in registers.
    if constexpr (moving)
    {
        // Frames are voiced ahead only from a stretch at rest, and the controls' targets
        // hold for the whole call, so the stretch after one at rest rests too.
        jassert (voicedAhead.ready == 0);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto ctl = sampleControls (i);
            auto x = StereoFloat::load (left, right, i) * StereoFloat (ctl.inputGain);
            // The input drift reaches the signal only while the drive is above the threshold; with
            // the drive at rest near zero the frame keeps the plain input gain.
            if (ctl.drive > activeThreshold)
                x = x * inputDrift;
            signals.input[i] = colour.process (x, ctl.drive, ctl.transformer);
        }
    }
    else
    {
        // Three cases in order of priority. Frames already voiced need shaping only, and running
        // the full stage on them would filter them twice. Otherwise waiting output frames are
        // finished alongside the colouring, and with neither, the stage runs alone. When voiced
        // frames are used, any waiting output stays for the detector loop.
        auto fused = false;
        if constexpr (! stereo)
            fused = deferredEnd.hasWaitingFrames();
        if (! stereo && voicedAhead.ready > 0)
        {
            // The previous stretch's detector loop voiced this stretch's frames.
            jassert (voicedAhead.ready == numSamples);
            colour.shapeVoiced (voicedAhead.frames, signals.input, numSamples, resting.drive, resting.transformer);
            // The voiced frames are used up once. Left set, the count would make a later stretch
            // shape old frames in place of its own input.
            voicedAhead.ready = 0;
        }
        else if (fused)
        {
            // The previous stretch's output end, frame by frame beside the voicing filter's
            // recurrence: the loop with the fewest values to hold.
            auto frames = deferredEnd.open();
            colour.processStretch (left, right, signals.input, numSamples, resting.inputGain, inputDrift, resting.drive,
                                   resting.transformer, [&frames] (int i) { frames.takeIfWaiting (i); });
            // Covers a previous stretch longer than this one: with 32 frames waiting and 20
            // processed here, the loop takes frames 0 to 19 and this call takes 20 to 31.
            frames.takeFrom (numSamples);
            deferredEnd.close (frames);
        }
        else
        {
            colour.processStretch (left, right, signals.input, numSamples, resting.inputGain, inputDrift, resting.drive,
                                   resting.transformer);
        }
    }
    // Closes this Runner before the detector loop, which may open another Runner on the same input
    // stage to voice the next stretch.
    colour.finish (stereo);

    if constexpr (detects)
    {
        if constexpr (moving)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto ctl = sampleControls (i);
                const auto reading = detector.process (signals.input[i], ctl.sidechainHpfOn, sidechainDrift, ctl.detector,
                                                       fastFollower);
                signals.level[i] = reading.level;
                signals.rms[i] = reading.rms;
                signals.rectified[i] = reading.rectified;
            }
        }
        else
        {
            detector.processStretch (signals.input, signals.level, signals.rms, signals.rectified, numSamples,
                                     resting.sidechainHpfOn, sidechainDrift, resting.detector, fastFollower);
        }
        detector.finish (stereo);
    }
}

// True when one manual envelope serves the whole signal, that is linked stereo or mono, and the
// link is at rest. Dual mono would need two followers and the program modes need more than the
// level, so both take the route with a separate envelope loop.
template <bool stereo>
bool CompressorEngine::envelopeFollowsDetector (const BlockSettings& block) const noexcept
{
    const auto mode = envelopeMode (block);
    const auto manualAlone = mode == EnvelopeMode::manualLinked || (mode == EnvelopeMode::manualPerChannel && ! stereo);
    return manualAlone && dualMonoLink.rests();
}

template <bool stereo>
TOLV_WIDE_INNER_PASS void CompressorEngine::runDetectorAndEnvelopeWide (const BlockSettings& block, int numSamples,
                                                                        const float* next) noexcept
{
    runDetectorAndEnvelope<stereo> (block, numSamples, next);
}

template <bool stereo>
TOLV_PLAIN_INNER_PASS void CompressorEngine::runDetectorAndEnvelopePlain (const BlockSettings& block, int numSamples,
                                                                          const float* next) noexcept
{
    runDetectorAndEnvelope<stereo> (block, numSamples, next);
}

template <bool stereo>
void CompressorEngine::runDetectorAndEnvelope (const BlockSettings& block, int numSamples, const float* next) noexcept
{
    // Work from neighbouring stretches is added in mono only; stereo goes straight to the plain
    // loop at the end.
    if constexpr (! stereo)
    {
        const auto resting = sampleControls (0);
        InputStage::Runner colour (inputStage, 0, 0);
        // Voicing ahead needs both sides to agree: the input stage has to allow it at this drive,
        // and the main loop has to have a next stretch in the same call. Otherwise the count is 0
        // and the loop may still run just to take waiting output.
        const auto voiced = colour.voicesAhead (resting.drive) ? voicedAhead.wanted : 0;
        const auto taking = deferredEnd.hasWaitingFrames();
        if (voiced > 0 || taking)
        {
            // Three recurrences side by side: this stretch's detector and envelope, the next
            // stretch's voicing filter and the previous stretch's output end, both partners
            // ahead of the envelope's branch in each frame's work.
            InputStage::Runner::VoicingAhead voicing (colour, next, voicedAhead.frames, resting.inputGain);
            auto frames = deferredEnd.open();
            // The voicing filter rides in the detector's idle lane where it can: its values
            // then take no registers of their own.
            SidechainDetector::Runner::Rider rider { voicing.section(), voicing.input(), voicing.inputGain(),
                                                     voicing.frames(), voiced };
            // The voicing can ride along in the detector only if it filters every frame and the
            // detector can carry it at this high-pass setting. With a rider, the callback must
            // leave the voicing out, or frames would be filtered twice.
            const auto rides = voiced > 0 && voicing.filtersEveryFrame()
                               && SidechainDetector::Runner::carriesRider (resting.sidechainHpfOn);
            if (rides)
                runDetectorAndEnvelopeWith<stereo> (
                    block, numSamples,
                    [&] (int i) { frames.takeIfWaiting (i); }, &rider);
            else
                runDetectorAndEnvelopeWith<stereo> (block, numSamples, [&] (int i) {
                    // The next stretch may be shorter than this one, so the voicing stops at its
                    // own count while the detector goes on.
                    if (i < voiced)
                        voicing.frame (i);
                    frames.takeIfWaiting (i);
                });
            // The opposite case: if this stretch has 20 frames and the next 32, frames 20 to 31
            // are voiced here after the shared loop, with or without a rider.
            for (int i = numSamples; i < voiced; ++i)
                voicing.frame (i);
            frames.takeFrom (numSamples);
            if (taking)
                deferredEnd.close (frames);
            // The filter's progress goes back to the input stage before the count is published. A
            // ready count above 0 tells the next runInputStretch that its frames are voiced and
            // that the filter has already moved past them.
            if (voiced > 0)
            {
                colour.take (voicing);
                colour.finish (false);
                voicedAhead.ready = voiced;
            }
            return;
        }
    }
    runDetectorAndEnvelopeWith<stereo> (block, numSamples, NothingAlongside {});
}

// Runs the detector over the stretch and steps the envelope from its callback. In each frame the
// alongside work comes first, then the envelope step for an earlier frame whose level is already
// stored.
template <bool stereo, typename Alongside>
void CompressorEngine::runDetectorAndEnvelopeWith (const BlockSettings& block, int numSamples, Alongside&& alongside,
                                                   SidechainDetector::Runner::Rider* rider) noexcept
{
    using Qelvar::dsp::StereoFloat;
    constexpr int second = stereo ? 1 : 0;
    auto& signals = chunkSignals;
    const auto resting = sampleControls (0);

    SidechainDetector::Runner detector (sidechain, 0, second);
    // detectorMoving was noted when the call began. The control may have come to rest since then,
    // leaving the call's coefficient out of date for this resting stretch, so the coefficient is
    // taken from the detector's present value.
    const auto attack = block.detectorMoving ? manualAttackCoefficient (block.type, resting.detector) : block.attackCoefficient;
    EnvelopeFollower::ManualStretch<stereo> follower (envelope, attack, resting.thresholdDb + block.thresholdOffsetDb,
                                                      resting.releaseMs, block.releaseDrift);
    const StereoFloat drift (block.sidechainDrift[0], block.sidechainDrift[second]);
    // The envelope follows `lag` frames behind the detector: its attack or release branch,
    // which the processor often mispredicts, then waits on no value of the detector's long
    // chain, and the detector's work already under way is not thrown away with it.
    constexpr int lag = 4;
    // With a lag of 4, the callback of frame 4 steps the envelope of frame 0. In a stretch of 20
    // frames it covers envelopes 0 to 15.
    const auto onLevel = [&] (int i, StereoFloat) {
        alongside (i);
        if (i >= lag)
            signals.envelope[i - lag] = follower.step (signals.level[i - lag]);
    };
    // The carrying version takes no high-pass amount; the caller has already tested that setting
    // with carriesRider before passing a rider.
    if (rider != nullptr)
        detector.processStretchCarrying (signals.input, signals.level, signals.rms, signals.rectified, numSamples, drift,
                                         resting.detector, block.fastFollower, *rider, onLevel);
    else
        detector.processStretch (signals.input, signals.level, signals.rms, signals.rectified, numSamples,
                                 resting.sidechainHpfOn, drift, resting.detector, block.fastFollower, onLevel);
    // Makes up the lag: after 20 frames it steps envelopes 16 to 19. A stretch of 3 frames never
    // reaches the lag, and the lower limit of 0 makes this loop do all three.
    for (int i = juce::jmax (0, numSamples - lag); i < numSamples; ++i)
        signals.envelope[i] = follower.step (signals.level[i]);
    follower.finish();
    detector.finish (stereo);
}

// Does the complete work of one frame before starting the next: link, detector reading, envelope,
// gain, statistics and detail. It is the route for cases where a frame depends on the outcome of
// the one before it, or where the link may change on the way.
template <bool stereo, bool feedback, bool moving>
void CompressorEngine::runEnvelopeStretch (const BlockSettings& block, int numSamples, BlockStatistics& statistics) noexcept
{
    using Qelvar::dsp::StereoFloat;
    constexpr int second = stereo ? 1 : 0;
    auto& signals = chunkSignals;
    SidechainDetector::Runner detector (sidechain, 0, second);
    const StereoFloat sidechainDrift (block.sidechainDrift[0], block.sidechainDrift[second]);

    const auto resting = sampleControls (0);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto controls = moving ? sampleControls (i) : resting;
        // Comes before the envelope step, so the frame at which the link changes is already
        // followed in the new mode.
        if (dualMonoLink.advance())
            relinkChannels (stereo);

        const auto thresholdDb = controls.thresholdDb + block.thresholdOffsetDb;
        const auto releaseMs = envelope.nextReleaseMs (controls.releaseMs, block.releaseDrift);

        DetectorReading readings[2];
        if constexpr (feedback)
        {
            // The gain of the previous sample's envelope weighs the sidechain.
            const auto leftEnvelope = envelope.envelope (0);
            // The envelope has not been stepped for this frame yet, so the feedback runs one
            // sample behind. With resting controls this asks the memory for the same envelope and
            // settings as computeGains did at the end of the previous frame.
            const auto leftGain = gainMemory[0].get (leftEnvelope, thresholdDb, block.type, controls.kneeHardness).gain;
            auto rightGain = leftGain;
            if constexpr (stereo)
            {
                const auto rightEnvelope = envelope.envelope (1);
                if (rightEnvelope != leftEnvelope)
                    rightGain = gainMemory[1].get (rightEnvelope, thresholdDb, block.type, controls.kneeHardness).gain;
            }
            // The coloured input times the compressor's gain. The detail gain and the output drift
            // are not part of what this detector hears.
            const auto sidechainIn = signals.input[i] * StereoFloat (leftGain, rightGain);
            const auto reading = detector.process (sidechainIn, controls.sidechainHpfOn, sidechainDrift, controls.detector,
                                                   block.fastFollower);
            readings[0] = { reading.level.left(), reading.rms.left(), reading.rectified.left() };
            // In mono the right reading repeats the left one, so the statistics always get two
            // filled entries.
            readings[1] = stereo ? DetectorReading { reading.level.right(), reading.rms.right(), reading.rectified.right() }
                                 : readings[0];
        }
        else
        {
            readChunkDetector<stereo> (i, readings);
        }

        followEnvelope<stereo> (readings, controls, block, releaseMs);
        const auto leftEnvelope = envelope.envelope (0);
        const auto rightEnvelope = envelope.envelope (1);
        const auto gains = computeGains<stereo> (leftEnvelope, rightEnvelope, controls, block, thresholdDb);
        statistics.record (readings, gains);
        // The stored value already contains the detail gain and the output drift, so the output
        // stage has only to multiply.
        signals.gain[i] = appliedGain<stereo> (gains, leftEnvelope, rightEnvelope, controls, block, thresholdDb);
    }

    // Without feedback this loop does not use its detector Runner; the readings came from
    // runInputStretch, which finished its own.
    if constexpr (feedback)
        detector.finish (stereo);
}

// Rebuilds one frame's readings from the tracks a detector pass has filled, so that pass has to
// come first. Mono repeats the left reading on the right.
template <bool stereo>
void CompressorEngine::readChunkDetector (int i, DetectorReading (&readings)[2]) const noexcept
{
    const auto& signals = chunkSignals;
    readings[0] = { signals.level[i].left(), signals.rms[i].left(), signals.rectified[i].left() };
    readings[1] = stereo ? DetectorReading { signals.level[i].right(), signals.rms[i].right(), signals.rectified[i].right() }
                         : readings[0];
}

// The mode is chosen once for the stretch. That holds because the settings are fixed for the call
// and a stretch with a pending relink has gone to runEnvelopeStretch.
template <bool stereo, bool moving>
void CompressorEngine::runEnvelopeOnlyStretch (const BlockSettings& block, int numSamples) noexcept
{
    inEnvelopeMode (block, [&] (auto mode) { runEnvelopes<stereo, moving, decltype (mode)::value> (block, numSamples); });
}

// Writes the envelopes of both channels into signals.envelope, from which computeStretchGains
// continues. Two resting cases have loops of their own in the follower; the others go frame by
// frame below. In all cases the detector tracks must already be filled.
template <bool stereo, bool moving, CompressorEngine::EnvelopeMode mode>
void CompressorEngine::runEnvelopes (const BlockSettings& block, int numSamples) noexcept
{
    using Qelvar::dsp::StereoFloat;
    auto& signals = chunkSignals;
    const auto resting = sampleControls (0);

    // The manual envelope of linked stereo or mono, at rest: one short loop.
    constexpr auto manualAlone = mode == EnvelopeMode::manualLinked || (mode == EnvelopeMode::manualPerChannel && ! stereo);
    if constexpr (! moving && manualAlone)
    {
        if (dualMonoLink.rests())
        {
            // As in the loop beside the detector, a call that began with a gliding detector
            // control cannot rely on its stored coefficient.
            const auto attack = block.detectorMoving ? manualAttackCoefficient (block.type, resting.detector)
                                                     : block.attackCoefficient;
            envelope.followManualStretch<mode == EnvelopeMode::manualLinked> (
                signals.level, signals.envelope, numSamples, attack, resting.thresholdDb + block.thresholdOffsetDb,
                resting.releaseMs, block.releaseDrift);
            return;
        }
    }

    // The program-dependent release of dual mono or mono, at rest: the material's part
    // over the stretch first, then the envelopes' short chains.
    if constexpr (! moving && mode == EnvelopeMode::programPerChannel)
    {
        // The stretch loop does not advance the link, so it is used only when the link is at rest;
        // otherwise the loop below runs and moves it on.
        if (dualMonoLink.rests())
        {
            envelope.followProgramStretch<stereo> (signals.level, signals.rms, signals.rectified, signals.envelope,
                                                   numSamples, resting.releaseMs, block.releaseDrift);
            return;
        }
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto controls = moving ? sampleControls (i) : resting;
        // The returned flag is not needed: a stretch in which a relink is still pending does not
        // come here. The call keeps the link moving in step with the samples.
        dualMonoLink.advance();

        const auto releaseMs = envelope.nextReleaseMs (controls.releaseMs, block.releaseDrift);
        DetectorReading readings[2];
        readChunkDetector<stereo> (i, readings);
        followEnvelopeIn<stereo, mode> (readings, controls, block, releaseMs);

        signals.envelope[i] = StereoFloat (envelope.envelope (0), envelope.envelope (1));
    }
}

// Computes gains from signals.envelope into computedGainDb and computedGain, four frames at a
// time. Returns whether the right channel has results of its own. If false, only the arrays of
// channel 0 were written, and callers have to read those for both sides.
template <bool stereo, bool moving>
bool CompressorEngine::computeStretchGains (const BlockSettings& block, int numSamples) noexcept
{
    using vectorGainComputer::Lanes;
    auto& signals = chunkSignals;
    auto& c = chunkControls;

    // Four frames at a time: the last group repeats the stretch's last frame.
    const auto rounded = (numSamples + 3) & ~3;
    // For 13 frames, rounded is 16 and frames 13 to 15 repeat frame 12. The padding lets the last
    // group be computed like the others without unset values entering the logarithm or the
    // comparison of the channels.
    for (int i = numSamples; i < rounded; ++i)
    {
        signals.envelope[i] = signals.envelope[numSamples - 1];
        // Moving stretches load four control values per group, so these tracks need the same
        // padding. At rest the first value is spread over the lanes instead.
        if constexpr (moving)
        {
            c.thresholdDb[i] = c.thresholdDb[numSamples - 1];
            c.kneeHardness[i] = c.kneeHardness[numSamples - 1];
        }
    }

    // The levels of each channel in dB first, with one call of the vector logarithm for the
    // stretch. Linked stereo and equal envelopes give the right channel the left one's answer
    // (the padding repeats the last frame, so the whole groups may be compared).
    auto& raisedLevels = signals.raisedLevel;
    auto& logarithms = signals.levelLogarithm;
    auto differs = _mm_setzero_ps();
    for (int i = 0; i < rounded; i += 4)
    {
        const auto envelopes = channelsOf (signals.envelope + i);
        // Collects over the whole stretch: a single frame with unequal envelopes is enough to have
        // the right channel computed throughout. In mono the mask stays zero.
        if constexpr (stereo)
            differs = _mm_or_ps (differs, _mm_cmpneq_ps (envelopes.left.v, envelopes.right.v));
        _mm_store_ps (raisedLevels + i, vectorGainComputer::detail::raised (envelopes.left).v);
        // The right channel occupies the second half of the buffer, from chunkLength on; the
        // logarithms use the same layout.
        _mm_store_ps (raisedLevels + chunkLength + i, vectorGainComputer::detail::raised (envelopes.right).v);
    }
    const auto rightDiffers = _mm_movemask_ps (differs) != 0;
    const auto channels = rightDiffers ? 2 : 1;
    Qelvar::dsp::vectorLog::logOf (raisedLevels, logarithms, rounded);
    if (channels == 2)
        Qelvar::dsp::vectorLog::logOf (raisedLevels + chunkLength, logarithms + chunkLength, rounded);

    // Built once per stretch, since the type is fixed for the call.
    const vectorGainComputer::Curve curve (traitsOf (block.type));
    const Lanes thresholdOffset (block.thresholdOffsetDb);
    for (int i = 0; i < rounded; i += 4)
    {
        // At rest the tracks hold their first value alone.
        const auto thresholdDb = Lanes (moving ? _mm_loadu_ps (c.thresholdDb + i) : _mm_set1_ps (c.thresholdDb[0]))
                                 + thresholdOffset;
        const Lanes hardness (moving ? _mm_loadu_ps (c.kneeHardness + i) : _mm_set1_ps (c.kneeHardness[0]));

        for (int ch = 0; ch < channels; ++ch)
        {
            const auto levelDb = vectorGainComputer::detail::decibelsOfRaised (_mm_load_ps (raisedLevels + ch * chunkLength + i),
                                                                               _mm_load_ps (logarithms + ch * chunkLength + i));
            const auto decibels = vectorGainComputer::decibelsOfLevels (levelDb, thresholdDb, hardness, curve);
            _mm_store_ps (signals.computedGainDb[ch] + i, decibels);
            // computedGain holds exponents for the moment. The last pass turns them into linear
            // gains in place, so the array is not usable as gains before then.
            _mm_store_ps (signals.computedGain[ch] + i, vectorGainComputer::exponentsOfDecibels (decibels));
        }
    }
    // The exponentials in a pass of their own: one frame's long chain of steps does
    // not hold up the next frames'.
    for (int ch = 0; ch < channels; ++ch)
        Qelvar::dsp::vectorExp::expOf (signals.computedGain[ch], signals.computedGain[ch], rounded);
    return rightDiffers;
}

// Records and applies the gains of whole groups of four and returns how many frames that covered.
// For 13 frames it returns 12, and the caller finishes from there. learns adds what the
// program-dependent release collects; detailFollows leaves the output drift for applyDetailGains
// to multiply in.
template <bool stereo, bool learns, bool detailFollows>
int CompressorEngine::applyStretchGains (const BlockSettings& block, int numSamples, bool rightDiffers,
                                         BlockStatistics& statistics) noexcept
{
    using Qelvar::dsp::StereoFloat;
    namespace q = Qelvar::dsp;
    auto& signals = chunkSignals;
    // If the detail stage follows, the drift is 1 here, because applyDetailGains applies the real
    // one. Otherwise it would count twice.
    const StereoFloat zero (0.0f), drift (detailFollows ? 1.0f : block.outputDrift);
    // Each lane starts from the minimum recorded so far and tracks its own frames; the four lanes
    // are folded into one value after the loop.
    StereoFloat deepest[2] { statistics.minimumGainDb[0], statistics.minimumGainDb[1] };
    // What the program-dependent release learns, per channel (in mono both the left one).
    StereoFloat largestLevel[2], deepestGainDb[2];

    // Whole groups of four frames; the caller takes the rest one by one.
    const auto groups = numSamples & ~3;
    for (int i = 0; i < groups; i += 4)
    {
        StereoFloat leftDb = _mm_load_ps (signals.computedGainDb[0] + i), rightDb = leftDb;
        StereoFloat leftGain = _mm_load_ps (signals.computedGain[0] + i), rightGain = leftGain;
        if (rightDiffers)
        {
            // Where a frame's envelopes are equal, the right channel repeats the left one.
            const auto envelopes = channelsOf (signals.envelope + i);
            const q::StereoMask differs { _mm_cmpneq_ps (envelopes.left.v, envelopes.right.v) };
            // The right channel's arrays hold results for all frames once any frame differs.
            // Selecting the left result where envelopes are equal matches what stretchGains gives
            // for single frames.
            rightDb = q::select (differs, _mm_load_ps (signals.computedGainDb[1] + i), leftDb);
            rightGain = q::select (differs, _mm_load_ps (signals.computedGain[1] + i), leftGain);
        }

        // The statistics as recordGains keeps them, four frames at once.
        deepest[0] = q::jmin (deepest[0], leftDb);
        deepest[1] = q::jmin (deepest[1], rightDb);
        const auto position = statistics.position;
        // Reductions are stored as positive dB: a gain of -6 dB is written as 6, and a gain above
        // 0 dB as 0. The third row keeps the larger reduction of the two channels.
        _mm_storeu_ps (statistics.reductionDb[0] + position, q::jmax (-leftDb, zero).v);
        _mm_storeu_ps (statistics.reductionDb[1] + position, q::jmax (-rightDb, zero).v);
        _mm_storeu_ps (statistics.reductionDb[2] + position, q::jmax (q::jmax (-leftDb, -rightDb), zero).v);
        // The position moves by a whole group, so the frames recorded one by one afterwards
        // continue directly behind these.
        statistics.position += 4;
        if constexpr (learns)
        {
            const auto levels = signals.level + i;
            const auto channelLevels = channelsOf (levels);
            const auto leftLevels = channelLevels.left.v;
            const auto rightLevels = stereo ? channelLevels.right.v : leftLevels;
            // Larger or smaller only: a NaN level or gain is passed over, as juce::jmax and jmin pass it.
            largestLevel[0] = _mm_max_ps (leftLevels, largestLevel[0].v);
            // The running value has to stay the second operand: these instructions return the
            // second one when either is NaN, and swapping them would let a NaN replace the maximum
            // or minimum.
            largestLevel[1] = _mm_max_ps (rightLevels, largestLevel[1].v);
            deepestGainDb[0] = _mm_min_ps (leftDb.v, deepestGainDb[0].v);
            deepestGainDb[1] = _mm_min_ps (rightDb.v, deepestGainDb[1].v);
        }

        // Each channel's gains (no detail gain: it would be 1) with the output-level drift.
        _mm_store_ps (signals.appliedGain[0] + i, (leftGain * drift).v);
        _mm_store_ps (signals.appliedGain[1] + i, (rightGain * drift).v);
    }
    // Tells the output stage which frames to read from the per-channel arrays. The count is a
    // multiple of four, so no group of four there is split between the two storage forms.
    signals.appliedGainFrames = groups;

    const auto eachLane = [] (StereoFloat lanes, auto&& take) {
        alignas (16) float values[4];
        _mm_store_ps (values, lanes.v);
        for (const auto value : values)
            take (value);
    };
    for (int ch = 0; ch < 2; ++ch)
        eachLane (deepest[ch], [&] (float lane) { statistics.minimumGainDb[ch] = juce::jmin (statistics.minimumGainDb[ch], lane); });

    if constexpr (learns)
    {
        // With fewer than four frames the loop has measured nothing, and the starting values of
        // the lanes must not enter the learned statistics.
        if (groups > 0)
        {
            auto& learned = *statistics.autoRelease;
            // The linked entry collects both channels next to each path's own value, so it ends
            // with the largest level and the deepest gain of the two.
            constexpr int linked = AutoReleaseStatistics::linked;
            for (int path = 0; path < 2; ++path)
            {
                eachLane (largestLevel[path], [&] (float lane) {
                    learned.largestLevel[path] = juce::jmax (learned.largestLevel[path], lane);
                    learned.largestLevel[linked] = juce::jmax (learned.largestLevel[linked], lane);
                });
                eachLane (deepestGainDb[path], [&] (float lane) {
                    learned.deepestGainDb[path] = juce::jmin (learned.deepestGainDb[path], lane);
                    learned.deepestGainDb[linked] = juce::jmin (learned.deepestGainDb[linked], lane);
                });
            }
        }
    }
    return groups;
}

// Reads one frame back from the computed arrays in the form computeGains returns. The right index
// falls back to 0 for equal envelopes, which also keeps it off the second arrays when
// computeStretchGains did not fill them.
template <bool stereo>
CompressorEngine::ChannelGains CompressorEngine::stretchGains (int i) const noexcept
{
    const auto& signals = chunkSignals;
    ChannelGains gains;
    gains.rightComputed = stereo && signals.envelope[i].right() != signals.envelope[i].left();
    const auto right = gains.rightComputed ? 1 : 0;
    gains.linear[0] = signals.computedGain[0][i];
    gains.decibels[0] = signals.computedGainDb[0][i];
    gains.linear[1] = signals.computedGain[right][i];
    gains.decibels[1] = signals.computedGainDb[right][i];
    return gains;
}

// Computes the gains for the stretch, applies whole groups, then finishes the remaining frames
// singly. The detail stage comes last because it needs the envelopes and the gains in dB of the
// complete stretch.
template <bool stereo, bool moving>
void CompressorEngine::runGainStretch (const BlockSettings& block, int numSamples, BlockStatistics& statistics) noexcept
{
    auto& signals = chunkSignals;

    // The gains are computed, recorded and applied four frames at a time; the frames
    // of the last incomplete group go one by one.
    const auto rightDiffers = computeStretchGains<stereo, moving> (block, numSamples);
    const auto apply = [&] (auto learns, auto detailFollows) {
        return applyStretchGains<stereo, decltype (learns)::value, decltype (detailFollows)::value> (block, numSamples,
                                                                                                     rightDiffers, statistics);
    };
    using Yes = std::true_type;
    using No = std::false_type;
    // Turns the two run-time settings into one of four compiled versions, so the group loop tests
    // neither. The result is the first frame still to be done.
    const auto start = block.autoRelease ? (block.detailActive ? apply (Yes {}, Yes {}) : apply (Yes {}, No {}))
                                         : (block.detailActive ? apply (No {}, Yes {}) : apply (No {}, No {}));

    const Qelvar::dsp::StereoFloat drift (block.detailActive ? 1.0f : block.outputDrift);
    for (int i = start; i < numSamples; ++i)
    {
        const auto gains = stretchGains<stereo> (i);
        if (block.autoRelease)
        {
            // Only the level is filled in, as the group loop also learns from levels and gains
            // alone.
            const DetectorReading readings[2] { { signals.level[i].left(), 0.0f, 0.0f },
                                                { (stereo ? signals.level[i].right() : signals.level[i].left()), 0.0f, 0.0f } };
            statistics.record (readings, gains);
        }
        else
        {
            statistics.recordGains (gains);
        }
        // As appliedGain forms it without the detail stage (whose gain would be 1), or
        // the compressor's gain alone while the detail stage follows.
        signals.gain[i] = Qelvar::dsp::StereoFloat (gains.linear[0], gains.linear[1]) * drift;
    }

    if (block.detailActive)
    {
        followDetailStretch<stereo, moving> (block, numSamples, rightDiffers);
        applyDetailGains (block, numSamples);
    }
}

// Stores the detail stage's level in dB for each frame and channel; applyDetailGains turns the
// levels into gains afterwards. Splitting the two lets the conversion run four frames at a time.
template <bool stereo, bool moving>
void CompressorEngine::followDetailStretch (const BlockSettings& block, int numSamples, bool rightDiffers) noexcept
{
    auto& signals = chunkSignals;
    const auto resting = sampleControls (0);
    if constexpr (stereo && ! moving)
    {
        // Resting dual mono can go through one stretch loop if the detail amount allows it. Where
        // the envelopes did not differ, the right channel is given the left gains, since its own
        // array was not written.
        if (dualMonoLink.isDualMono() && DetailStage::followsAsStretch (resting.detail))
        {
            detail.followDualMonoStretch (signals.envelope, signals.computedGainDb[0], signals.computedGainDb[rightDiffers ? 1 : 0],
                                          numSamples, resting.detail, resting.thresholdDb + block.thresholdOffsetDb,
                                          signals.detailLevel[0], signals.detailLevel[1]);
            return;
        }
    }

    // The general route follows the levels frame by frame, with the control values of each frame
    // while something moves.
    for (int i = 0; i < numSamples; ++i)
    {
        const auto controls = moving ? sampleControls (i) : resting;
        const auto thresholdDb = controls.thresholdDb + block.thresholdOffsetDb;
        const auto gains = stretchGains<stereo> (i);
        float levels[2];
        detail.followLevels (controls.detail,
                             { { signals.envelope[i].left(), signals.envelope[i].right() },
                               { gains.decibels[0], gains.decibels[1] },
                               gains.rightComputed,
                               thresholdDb },
                             stereo, ! dualMonoLink.isDualMono(), levels);
        signals.detailLevel[0][i] = levels[0];
        signals.detailLevel[1][i] = levels[1];
    }
}

// Converts the detail levels to gains and multiplies them, with the output drift, into
// signals.gain. It expects followDetailStretch to have filled both channels' levels.
void CompressorEngine::applyDetailGains (const BlockSettings& block, int numSamples) noexcept
{
    using Qelvar::dsp::StereoFloat;
    auto& signals = chunkSignals;
    const auto rounded = (numSamples + 3) & ~3;
    // The conversion loads four levels at once, so an incomplete last group is filled up with the
    // last level.
    for (int i = numSamples; i < rounded; ++i)
        for (auto& levels : signals.detailLevel)
            levels[i] = levels[numSamples - 1];

    const auto gainsOf = [] (const float* levelsDb) {
        // DetailStage::gainOfLevel on four levels.
        const auto levels = _mm_load_ps (levelsDb);
        // Without a boost the gain is 10^0, exactly 1: most of the time above the threshold.
        if (_mm_movemask_ps (_mm_cmpeq_ps (levels, _mm_setzero_ps())) == 0xf)
            return _mm_set1_ps (1.0f);
        // Levels at or below -100 dB give a gain of exactly 0 instead of a tiny number; a level of
        // 6 dB gives about 2.
        const auto silent = _mm_cmple_ps (levels, _mm_set1_ps (-100.0f));
        return _mm_andnot_ps (silent, Qelvar::dsp::vectorExp::decibelsToGain (levels));
    };

    // The detail gain multiplies each frame's gain: the four-frame pass's per-channel
    // gains become frames first, and the output stretch then reads the frames.
    gatherAppliedGains (0);
    // From here on signals.gain is the valid copy for all frames. With the count left standing,
    // the output stage would read the per-channel gains, which lack detail gain and drift.
    signals.appliedGainFrames = 0;

    const StereoFloat drift (block.outputDrift);
    for (int i = 0; i < numSamples; i += 4)
    {
        const auto left = gainsOf (signals.detailLevel[0] + i);
        const auto right = gainsOf (signals.detailLevel[1] + i);
        // Goes back from channels to frames: the first register holds L0 R0 L1 R1, the second L2
        // R2 L3 R3.
        const __m128 frames[2] { _mm_unpacklo_ps (left, right), _mm_unpackhi_ps (left, right) };
        // The second condition stops at the real end of the stretch, so the gains computed for
        // padded frames are not used.
        for (int j = 0; j < 4 && i + j < numSamples; ++j)
        {
            const auto pair = frames[j / 2];
            // Even frames sit in the lower half and odd ones in the upper half; frame 3 is the
            // upper half of the second register. The pair is repeated in both halves of the
            // result.
            const StereoFloat detailGain = (j % 2 == 0) ? _mm_movelh_ps (pair, pair) : _mm_movehl_ps (pair, pair);
            // As appliedGain forms it: the compressor's gain, the detail gain, the output-level drift.
            signals.gain[i + j] = signals.gain[i + j] * detailGain * drift;
        }
    }
    detail.settleGains();
}

// Rewrites gains from the per-channel arrays as left/right frames, for loops that work frame by
// frame. The start index skips frames already sent out in fours; if it lies at or beyond the
// count, nothing happens.
void CompressorEngine::gatherAppliedGains (int start) noexcept
{
    auto& signals = chunkSignals;
    for (int i = start; i < signals.appliedGainFrames; ++i)
        signals.gain[i] = Qelvar::dsp::StereoFloat (signals.appliedGain[0][i], signals.appliedGain[1][i]);
}

// Multiplies the coloured input by the gains, applies the soft clip and the character equaliser
// and writes over left and right. At rest it works in fours for as long as the equaliser would
// pass the samples unchanged, then frame by frame from the first group that it would not.
template <bool stereo, bool moving>
void CompressorEngine::runOutputStretch (float* left, float* right, int numSamples) noexcept
{
    using Qelvar::dsp::StereoFloat;
    const auto& signals = chunkSignals;
    InputStage::SoftClipper clipper (inputStage);
    const auto resting = sampleControls (0);
    // A crossfade in the equaliser changes its step from frame to frame, so it rules out the
    // resting route even if no control moves.
    const auto atRest = ! moving && ! characterEq.isCrossfading();
    const auto transformer = resting.transformer;

    // At rest every frame takes the same soft-clip constants and the same bank; while that
    // bank passes the frames as they are, four at a time, it need not be loaded at all.
    const auto inFours = [&] (auto clipping, const InputStage::SoftClipConstants& c, int start, auto&& passes) {
        const auto clipped = [&] (StereoFloat x) {
            if constexpr (decltype (clipping)::value)
                return InputStage::SoftClipper::clip (x, transformer, c);
            else
                return x;
        };
        // Both forms yield gains per channel. The count and the group index are multiples of four,
        // so a group lies wholly in one form.
        const auto gainsAt = [&] (int i) {
            if (i < signals.appliedGainFrames)
                return FourFrames { _mm_load_ps (signals.appliedGain[0] + i), _mm_load_ps (signals.appliedGain[1] + i) };
            return channelsOf (signals.gain + i);
        };
        auto i = start;
        if constexpr (stereo)
        {
            for (; i + 4 <= numSamples; i += 4)
            {
                const auto inputs = channelsOf (signals.input + i);
                const auto gains = gainsAt (i);
                const auto x = clipped (inputs.left * gains.left);
                const auto y = clipped (inputs.right * gains.right);
                // Tested before anything is stored: if either channel fails, the group is left
                // unwritten and is processed again from signals.input by the caller. Both channels
                // have to pass because the equaliser takes them together.
                if (! (passes (x) && passes (y)))
                    break;
                _mm_storeu_ps (left + i, x.v);
                _mm_storeu_ps (right + i, y.v);
            }
        }
        else
        {
            for (; i + 4 <= numSamples; i += 4)
            {
                const auto x = clipped (channelsOf (signals.input + i).left * gainsAt (i).left);
                // Mono needs the test and the store for the left channel alone, since the right
                // pointer aliases it.
                if (! passes (x))
                    break;
                _mm_storeu_ps (left + i, x.v);
            }
        }
        return i;
    };
    const auto clipsAtRest = InputStage::SoftClipper::clips (transformer);
    const auto inFoursAtRest = [&] (int start, auto&& passes) {
        return clipsAtRest ? inFours (std::true_type {}, clipper.constantsFor (resting.drive, transformer), start, passes)
                           : inFours (std::false_type {}, {}, start, passes);
    };

    auto start = 0;
    // First attempt, before a Runner exists. If the groups cover the whole stretch, the method
    // returns without loading the equaliser at all. For 13 frames the last one remains, so the
    // Runner is still needed.
    if (atRest && characterEq.runningBankRests (0, stereo ? 1 : 0))
    {
        start = inFoursAtRest (0, CharacterEqualiser::Runner::lanesBeyondSnap);
        if (start == numSamples)
            return;
    }

    CharacterEqualiser::Runner equaliser (characterEq, 0, stereo ? 1 : 0);
    if (atRest)
    {
        // At rest one step serves the whole stretch; the other branch asks for a new one with each
        // frame.
        const auto step = characterEq.nextStep();
        const auto run = [&] (auto clipping, const InputStage::SoftClipConstants& c) {
            // Tries fours again from where the first attempt stopped, now with the loaded bank's
            // own test. After the first group that fails, the rest of the stretch stays in the
            // frame loop.
            int i = inFours (clipping, c, start, [&equaliser] (StereoFloat x) { return equaliser.passesAsTheyAre (x); });
            // signals.gain has no values yet for frames whose gains are still in the per-channel
            // arrays, so they are copied over before the frame loop reads them.
            gatherAppliedGains (i);
            for (; i < numSamples; ++i)
            {
                auto x = signals.input[i] * signals.gain[i];
                if constexpr (decltype (clipping)::value)
                    x = InputStage::SoftClipper::clip (x, transformer, c);
                x = equaliser.process (x, step);
                x.storeFrame<stereo> (left, right, i);
            }
        };
        if (clipsAtRest)
            run (std::true_type {}, clipper.constantsFor (resting.drive, transformer));
        else
            run (std::false_type {}, {});
    }
    else
    {
        // This branch reads signals.gain from the first frame on, so all per-channel gains are
        // brought over first.
        gatherAppliedGains (0);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto ctl = moving ? sampleControls (i) : resting;
            auto x = signals.input[i] * signals.gain[i];
            // Drive and transformer may differ from frame to frame here, so the clipper is given
            // both values each time instead of constants prepared for the stretch.
            x = clipper.process (x, ctl.drive, ctl.transformer);
            x = equaliser.process (x, characterEq.nextStep());
            x.storeFrame<stereo> (left, right, i);
        }
    }

    // Closes the Runner for both routes that opened it; the early return above has none to close.
    equaliser.finish (stereo);
}
