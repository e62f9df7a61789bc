#include "engine/InputStage.h"

#include "engine/GainConversions.h"
#include "engine/PeakVoicing.h"

namespace
{
// Types 0 and 1 colour their input slightly; types 2 and 3 pass it unchanged.
PeakVoicing inputVoicingFor (int type) noexcept
{
    switch (type)
    {
        case 0: return { 1500.0, 0.3, 0.53f };
        case 1: return { 100.0, 0.4, 0.45f };
        default: return { 1000.0, 0.707, 0.0f };
    }
}

// +3 dB at 60 Hz under the drive.
constexpr PeakVoicing lowBump { 60.0, 0.707, 3.0f };
} // namespace

TypeVoicingFactors typeVoicingFactors (int type) noexcept
{
    switch (type)
    {
        case 0: return { 1.07f, 1.07f, 1.06f, 1.0f };
        case 1: return { 1.08f, 1.06f, 1.05f, 1.0f };
        case 2: return { 0.75f, 0.8f, 0.7f, 0.95f };
        case 3: return { 0.6f, 0.7f, 0.6f, 0.75f };
        default: return {};
    }
}

void InputStage::prepare (double newSampleRate, int type)
{
    sampleRate = newSampleRate;
    const std::array<juce::IIRFilter*, 2> bumps { &channels[0].lowBump, &channels[1].lowBump };
    lowBump.applyTo (bumps, sampleRate);
    setInputVoicing (type);
}

void InputStage::setInputVoicing (int type) noexcept
{
    const std::array<juce::IIRFilter*, 2> filters { &channels[0].voicing, &channels[1].voicing };
    inputVoicingFor (type).applyTo (filters, sampleRate);
}

void InputStage::beginBlock (int type, float drive, float transformer, bool driveMoving, bool transformerMoving,
                             const DriftFrame& drift) noexcept
{
    factors = typeVoicingFactors (type);
    driveDrift = { drift[DriftFrame::driveGainLeft], drift[DriftFrame::driveGainRight] };
    transformerDrift = { drift[DriftFrame::transformerGainLeft], drift[DriftFrame::transformerGainRight] };

    restingDriveValue = drive;
    softClipConstants = softClipConstantsFor (drive, transformer);

    recomputeDrive = driveMoving;
    recomputeSoftClip = driveMoving || transformerMoving;
}

void InputStage::computeDrive (DriveConstants& constants, float drive, StereoFloat drift) noexcept
{
    const auto d2 = drive * drive;
    constants.preGain = StereoFloat (6.825f * d2 + 1.0f) * drift;
    constants.inversePreGain = StereoFloat (1.0f) / (constants.preGain + StereoFloat (1.0e-9f));
    constants.wet = juce::jlimit (0.0f, 1.0f, factors.driveWet * d2);
    constants.makeUp = makeUpMemo.get (1.5f * drive, Qelvar::dsp::decibelsToGain);
}

const InputStage::SoftClipConstants& InputStage::softClipConstantsFor (float drive, float transformer) noexcept
{
    movingSoftClip.amount = factors.softClipAmount * (0.15f + 0.45f * drive);
    const auto lift = transformerGainMemo.get (0.7f * transformer, Qelvar::dsp::decibelsToGain);
    const auto clipLoss = softClipGainMemo.get (-0.3f * movingSoftClip.amount, Qelvar::dsp::decibelsToGain);
    movingSoftClip.compensation = lift * (1.0f + (clipLoss - 1.0f) * transformer);
    return movingSoftClip;
}

//==============================================================================
InputStage::Runner::Runner (InputStage& stage, int first, int second) noexcept
    : owner (stage),
      factors (stage.factors),
      recomputeDrive (stage.recomputeDrive),
      voicing (stage.channels[(size_t) first].voicing, stage.channels[(size_t) second].voicing),
      lowBump (stage.channels[(size_t) first].lowBump, stage.channels[(size_t) second].lowBump),
      voicingUnchanged (voicing.passesUnchanged()),
      transformerDrift (stage.transformerDrift[(size_t) first], stage.transformerDrift[(size_t) second]),
      driveDrift (stage.driveDrift[(size_t) first], stage.driveDrift[(size_t) second])
{
    owner.computeDrive (restingDrive, owner.restingDriveValue, driveDrift);
}

const InputStage::DriveConstants& InputStage::Runner::driveConstantsFor (float drive) noexcept
{
    owner.computeDrive (movingDrive, drive, driveDrift);
    return movingDrive;
}

void InputStage::Runner::finish (bool both) noexcept
{
    voicing.store (both);
    lowBump.store (both);
}
