#pragma once

#include <algorithm>
#include <cmath>

/** The compressor's intended behaviour, written out in double precision with
    exact exponentials and logarithms: what the engine's results are checked
    against. */
namespace compressorModel
{
inline double clamp01 (double x) { return std::clamp (x, 0.0, 1.0); }

inline double smoothStep (double x)
{
    x = clamp01 (x);
    return (3.0 - 2.0 * x) * x * x;
}

/** Ratio of each type at `o` dB above the threshold. */
inline double ratio (int type, double o)
{
    o = std::max (o, 0.0);
    const auto o12 = std::min (o, 12.0) / 12.0;
    switch (type)
    {
        case 0: return 5.0 + 1.5 * o12;
        case 1: return 3.5 + 1.5 * o12;
        case 2: return 4.5 + 0.4 * o12;
        default: return 2.5 + 0.5 * smoothStep ((o - 8.0) / 6.0) + 1.25 * smoothStep ((o - 14.0) / 10.0);
    }
}

/** The static curve: gain in dB (0 or negative) for an envelope level in dB.
    `hardness` 1 is the hard knee, 0 the soft one. */
inline double staticGainDb (double levelDb, double thresholdDb, int type, double hardness)
{
    const auto over = levelDb - thresholdDb;
    const auto width = (std::max (-thresholdDb, 0.0) * 0.35 + 2.5) * (1.0 - hardness);
    const auto half = width / 2.0;
    const auto slope = 1.0 - 1.0 / ratio (type, over);

    double g = 0.0;
    if (width < 1.0e-6)
        g = over > 0.0 ? -slope * over : 0.0;
    else if (over >= half)
        g = -slope * over;
    else if (over > -half)
        g = -slope * (over + half) * (over + half) / (2.0 * width);

    g = std::max (g, -48.0);
    return g * std::clamp (1.0 - 0.01 * std::abs (g), 0.85, 1.0);
}

inline double toDb (double level) { return 20.0 * std::log10 (level); }
inline double toLevel (double db) { return std::pow (10.0, db / 20.0); }

/** The envelope level (dB) at which the curve gives `gainDb` (< 0): the inverse of staticGainDb. */
inline double levelDbForGain (double gainDb, double thresholdDb, int type, double hardness)
{
    auto low = thresholdDb - 30.0, high = thresholdDb + 150.0;
    for (int i = 0; i < 100; ++i)
    {
        const auto middle = 0.5 * (low + high);
        (staticGainDb (middle, thresholdDb, type, hardness) > gainDb ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

/** The gain in dB of type 1 on a steady level: it weighs its sidechain by its
    own gain, so the envelope settles where it equals the level times the gain
    of the envelope itself. */
inline double feedbackGainDb (double levelDb, double thresholdDb, double hardness)
{
    auto envelopeDb = levelDb;
    for (int i = 0; i < 200; ++i)
        envelopeDb = levelDb + staticGainDb (envelopeDb, thresholdDb, 1, hardness);
    return envelopeDb - levelDb;
}

/** Where the engine puts its threshold: type 1 works 2 dB lower. */
inline double effectiveThresholdDb (double thresholdDb, int type) { return thresholdDb - (type == 1 ? 2.0 : 0.0); }

/** Per-sample coefficient of a time constant. */
inline double onePole (double sampleRate, double ms) { return std::exp (-1.0 / (std::max (ms * 0.001, 5.0e-5) * sampleRate)); }

/** Per-sample coefficient of a 60 dB decay in `ms`. */
inline double decay60 (double sampleRate, double ms) { return std::exp (-6.907755 / std::max (ms * 0.001 * sampleRate, 1.0)); }

/** The manual-mode attack time of a type: peak detection halves it, except for type 3. */
inline double attackMs (int type, double detector)
{
    if (type == 3)
        return 30.0;
    return (type == 0 ? 3.0 : type == 1 ? 18.0 : 6.0) * (1.0 - 0.5 * detector);
}

/** The manual-mode compressor on a steady level (DC), one channel: detector
    (RMS and the 2 ms "peak" average, blended), envelope (level-dependent attack,
    release shortened within 6 dB of the threshold) and the static curve, with
    the feedback of type 1. */
class ManualCompressor
{
public:
    ManualCompressor (double rate, int compressorType, double detectorBlend, double hardness, double thresholdDb,
                      double releaseMs)
        : sampleRate (rate), type (compressorType), detector (detectorBlend), knee (hardness),
          threshold (effectiveThresholdDb (thresholdDb, compressorType)), release (releaseMs),
          peakCoefficient (std::exp (-1.0 / (0.002 * rate))),
          rmsCoefficient (std::exp (-1.0 / (rate * std::clamp (0.12 * releaseMs, 3.0, 24.0) / 1000.0))),
          attackCoefficient (onePole (rate, attackMs (compressorType, detectorBlend)))
    {
    }

    /** One sample of a DC input; returns this sample's gain in dB. */
    double step (double input)
    {
        auto s = input;
        if (type == 1)
            s *= toLevel (staticGainDb (toDb (envelope + 1.0e-20), threshold, type, knee));
        const auto v = std::abs (s);
        m1 = (m1 - v * v) * rmsCoefficient + v * v;
        m2 = (m2 - m1) * rmsCoefficient + m1;
        peak = (peak - v) * peakCoefficient + v;
        const auto level = std::clamp ((1.0 - detector) * std::sqrt (m2) + detector * peak, 0.0, 10.0);

        if (level > envelope)
        {
            const auto w = (1.0 - attackCoefficient) * (0.1 + 1.8 * (level - envelope));
            envelope = level + (envelope - level) * (1.0 - w);
        }
        else
        {
            const auto shortening = clamp01 (1.0 - std::abs (toDb (envelope + 1.0e-20) - threshold) / 6.0) * 0.15;
            const auto ms = std::clamp ((1.0 - shortening) * release, 10.0, 1500.0);
            envelope = level + (envelope - level) * decay60 (sampleRate, ms);
        }
        envelope = std::max (envelope, 1.0e-9);
        return staticGainDb (toDb (envelope + 1.0e-20), threshold, type, knee);
    }

private:
    double sampleRate;
    int type;
    double detector, knee, threshold, release;
    double peakCoefficient, rmsCoefficient, attackCoefficient;
    double m1 = 0.0, m2 = 0.0, peak = 0.0, envelope = 0.0;
};
} // namespace compressorModel
