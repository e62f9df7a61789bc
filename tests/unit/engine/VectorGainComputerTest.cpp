// The gain computer's four-lane pass against the scalar computer it stands in
// for: the same bits for every lane, or the engine's output would drift from
// its references.

#include "engine/GainConversions.h"
#include "engine/VectorGainComputer.h"
#include "engine/VectorLog.h"
#include "engine/WidePath.h"

#include "FloatBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
using floatBits::bitsOf;
using floatBits::floatOf;

/** Counts the floats of magnitude 0 ... `largest` and sign `sign` (+1 or -1) on which
    `vector` differs from `scalar` in any bit. */
template <typename Vector, typename Scalar>
std::uint64_t mismatchesUpTo (float largest, float sign, Vector&& vector, Scalar&& scalar)
{
    const std::uint64_t count = bitsOf (largest) + 1u;
    const auto workers = std::clamp (std::thread::hardware_concurrency(), 1u, 8u);
    std::atomic<std::uint64_t> mismatches { 0 };
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back ([&, w] {
            std::uint64_t found = 0;
            const auto end = count * (w + 1) / workers;
            for (auto magnitude = count * w / workers; magnitude < end; magnitude += 4)
            {
                alignas (16) float in[4], out[4];
                for (std::uint64_t lane = 0; lane < 4; ++lane)
                    in[lane] = sign * floatOf ((std::uint32_t) std::min (magnitude + lane, end - 1));
                _mm_store_ps (out, vector (_mm_load_ps (in)));
                for (int lane = 0; lane < 4; ++lane)
                    found += bitsOf (out[lane]) != bitsOf (scalar (in[lane])) ? 1u : 0u;
            }
            mismatches += found;
        });
    for (auto& thread : threads)
        thread.join();
    return mismatches;
}
} // namespace

TEST (VectorExp, IsTheLibrarysExpForEveryGainTheComputerProduces)
{
    // The gains in dB run from 0 down to -48, times ln 10 / 20: every float from -5.6 to 0.
    EXPECT_EQ (mismatchesUpTo (5.6f, -1.0f, [] (__m128 x) { return Qelvar::dsp::vectorExp::exp (x); },
                               [] (float x) { return std::exp (x); }),
               0u);
}

TEST (VectorExp, TheStretchPassIsTheLibrarysExpForEveryGainTheComputerProduces)
{
    // expOf takes the wide build where the processor has it, the four-lane exp elsewhere.
    const auto stretchPass = [] (__m128 x) {
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, x);
        Qelvar::dsp::vectorExp::expOf (lanes, lanes, 4);
        return _mm_load_ps (lanes);
    };
    EXPECT_EQ (mismatchesUpTo (5.6f, -1.0f, stretchPass, [] (float x) { return std::exp (x); }), 0u);
}

TEST (VectorExp, IsTheLibrarysPowerOfTenForEveryDetailLevel)
{
    // The detail stage's levels run from 0 to 10 dB: every float from 0 to 16.
    EXPECT_EQ (mismatchesUpTo (16.0f, 1.0f, [] (__m128 x) { return Qelvar::dsp::vectorExp::decibelsToGain (x); },
                               [] (float x) { return Qelvar::dsp::decibelsToGain (x); }),
               0u);
}

TEST (VectorLog, IsTheLibrarysLogForEveryLevelTheComputerSees)
{
    // The gain computer takes the logarithm of its levels raised by 1e-20: every float
    // from 1e-20 to 16, and below it the unusual inputs (zero, subnormals, the smallest
    // normals) that the four-lane path hands to the library.
    const auto vectorLog = [] (__m128 x) {
        alignas (16) float in[4], out[4];
        _mm_store_ps (in, x);
        Qelvar::dsp::vectorLog::logOf (in, out, 4);
        return _mm_load_ps (out);
    };
    const auto libraryLog = [] (float x) { return std::log (x); };
    EXPECT_EQ (mismatchesUpTo (16.0f, 1.0f, vectorLog, libraryLog), 0u);

    alignas (16) float unusual[] { -1.0f, -0.0f, INFINITY, NAN, 1.0f, -INFINITY, 1.0e-40f, 0.5f };
    alignas (16) float out[8];
    Qelvar::dsp::vectorLog::logOf (unusual, out, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (bitsOf (out[i]), bitsOf (std::log (unusual[i]))) << unusual[i];
}

TEST (VectorLog, TakesTheWidePathWhereTheProcessorHasItUnlessSse2IsForced)
{
    const auto wide = __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
    EXPECT_EQ (Qelvar::dsp::vectorLog::usesWidePath(), wide && ! Qelvar::dsp::widePath::sse2Forced());
    EXPECT_EQ (Qelvar::dsp::widePath::chosen(), wide && ! Qelvar::dsp::widePath::sse2Forced());
}

TEST (VectorGainComputer, EveryLaneIsTheScalarComputersAnswer)
{
    std::vector<float> levels { 0.0f, 1.0e-9f, 1.0e-5f, 0.7f, 1.0f, 3.0f, 10.0f };
    for (auto db = -110.0f; db <= 20.0f; db += 0.37f)
        levels.push_back (std::pow (10.0f, db / 20.0f));
    const float thresholds[] { 0.0f, -0.5f, -12.0f, -18.3f, -30.0f, -47.9f, -60.0f };
    const float hardnesses[] { 0.0f, 0.25f, 0.999999f, 1.0f };

    for (int t = 0; t < numCompressorTypes; ++t)
    {
        const auto type = (CompressorType) t;
        for (const auto thresholdDb : thresholds)
            for (const auto hardness : hardnesses)
                for (size_t i = 0; i < levels.size(); i += 4)
                {
                    alignas (16) float in[4], gains[4], decibels[4];
                    for (size_t lane = 0; lane < 4; ++lane)
                        in[lane] = levels[std::min (i + lane, levels.size() - 1)];
                    const auto readings = vectorGainComputer::readingsOf (
                        _mm_load_ps (in), Qelvar::dsp::StereoFloat (thresholdDb), Qelvar::dsp::StereoFloat (hardness),
                        traitsOf (type));
                    _mm_store_ps (gains, readings.gain);
                    _mm_store_ps (decibels, readings.decibels);

                    for (int lane = 0; lane < 4; ++lane)
                    {
                        const auto expected = computeGainReading (in[lane], thresholdDb, type, hardness);
                        EXPECT_EQ (bitsOf (gains[lane]), bitsOf (expected.gain))
                            << "type " << t << ", level " << in[lane] << ", threshold " << thresholdDb << ", hardness "
                            << hardness;
                        EXPECT_EQ (bitsOf (decibels[lane]), bitsOf (expected.decibels))
                            << "type " << t << ", level " << in[lane] << ", threshold " << thresholdDb << ", hardness "
                            << hardness;
                    }
                }
    }
}
