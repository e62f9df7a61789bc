#pragma once

#include "rig/EngineSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** The fixed set of engine renders that every change of the engine's code must
    reproduce: the scenarios, the two test signals and the render itself. The
    reference tool and the golden test share this one table. */
namespace golden
{
/** Something that happens to the engine at a time into the render, before the
    block that starts there: a parameter change, a snap or a v3 switch. */
struct Event
{
    enum class Kind
    {
        parameter,
        snap,
        v3
    };

    double seconds = 0.0;
    Kind kind = Kind::parameter;
    const char* parameterId = nullptr;
    float value = 0.0f;
};

/** How the host cuts the render into calls. */
enum class Blocks
{
    regular,   // 512 samples
    irregular, // 1 ... 1500 samples from a fixed sequence
    oversized  // 10000 samples: each call splits inside the engine
};

/** The drift frames the processor would hand over: none (neutral), one value for
    both channels (linked stereo) or one per channel (dual mono). */
enum class Drift
{
    neutral,
    linked,
    perChannel
};

struct Scenario
{
    const char* name;
    double sampleRate = 44100.0;
    int numChannels = 2;
    EngineSettings settings;
    bool v3 = false;
    Drift drift = Drift::neutral;
    Blocks blocks = Blocks::regular;
    std::vector<Event> events;
};

const std::vector<Scenario>& scenarios();

enum class Signal
{
    drums,
    noise
};

inline constexpr Signal allSignals[] { Signal::drums, Signal::noise };

const char* signalName (Signal signal) noexcept;

/** The length of every render, per signal. */
inline constexpr double renderSeconds = 2.0;

/** `signal` through a fresh engine set up and driven as `scenario` says. */
juce::AudioBuffer<float> render (const Scenario& scenario, Signal signal);
} // namespace golden
