/*
 * Sets up the filters and derives the constants that the runners and the soft clipper work from.
 * prepare stores the sample rate that later voicing changes reuse. beginBlock must run before a
 * Runner or SoftClipper is built, since both copy its results; while a control moves, they call
 * back into the two constant functions with current values.
 */
#include "engine/InputStage.h"

#include "engine/GainConversions.h"
#include "engine/PeakVoicing.h"

namespace
{
// +3 dB at 60 Hz under the drive.
constexpr PeakVoicing lowBump { 60.0, 0.707, 3.0f };
} // namespace

void InputStage::prepare (double newSampleRate, CompressorType type)
{
    sampleRate = newSampleRate;
    const std::array<juce::IIRFilter*, 2> bumps { &channels[0].lowBump, &channels[1].lowBump };
    lowBump.applyTo (bumps, sampleRate);
    setInputVoicing (type);
}

void InputStage::setInputVoicing (CompressorType type) noexcept
{
    const std::array<juce::IIRFilter*, 2> filters { &channels[0].voicing, &channels[1].voicing };
    traitsOf (type).inputVoicing.applyTo (filters, sampleRate);
}

void InputStage::beginBlock (CompressorType type, float drive, float transformer, bool driveMoving, bool transformerMoving,
                             const DriftFrame& drift) noexcept
{
    // Must precede softClipConstantsFor below, which reads these factors.
    factors = traitsOf (type).voicingFactors;
    driveDrift = { drift[DriftFrame::driveGainLeft], drift[DriftFrame::driveGainRight] };
    transformerDrift = { drift[DriftFrame::transformerGainLeft], drift[DriftFrame::transformerGainRight] };

    restingDriveValue = drive;
    softClipConstants = softClipConstantsFor (drive, transformer);

    recomputeDrive = driveMoving;
    recomputeSoftClip = driveMoving || transformerMoving;
}

InputStage::DriveConstants InputStage::driveConstants (float drive, StereoFloat drift) noexcept
{
    DriveConstants constants;
    const auto d2 = drive * drive;
    // Drive 0 gives 1 and drive 1 gives 7.825, each times the lane's drift.
    constants.preGain = StereoFloat (6.825f * d2 + 1.0f) * drift;
    constants.inversePreGain = StereoFloat (1.0f) / (constants.preGain + StereoFloat (1.0e-9f));
    constants.wet = juce::jlimit (0.0f, 1.0f, factors.driveWet * d2);
    constants.makeUp = makeUpMemo.get (1.5f * drive, Qelvar::dsp::decibelsToGain);
    return constants;
}

// The result refers to movingSoftClip, which the next call overwrites, so beginBlock keeps a copy
// for samples at rest.
const InputStage::SoftClipConstants& InputStage::softClipConstantsFor (float drive, float transformer) noexcept
{
    movingSoftClip.amount = factors.softClipAmount * (0.15f + 0.45f * drive);
    const auto lift = transformerGainMemo.get (0.7f * transformer, Qelvar::dsp::decibelsToGain);
    const auto clipLoss = softClipGainMemo.get (-0.3f * movingSoftClip.amount, Qelvar::dsp::decibelsToGain);
    // At transformer 0 both terms are 1 and the level stays; at 1 the 0.7 dB lift meets the whole
    // clip loss.
    movingSoftClip.compensation = lift * (1.0f + (clipLoss - 1.0f) * transformer);
    return movingSoftClip;
}
