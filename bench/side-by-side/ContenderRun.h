#pragma once

#include "side-by-side/BlockTimer.h"
#include "side-by-side/Contenders.h"

#include <vector>

/** A test signal of the run, the same for every plug-in. */
struct BenchSignal
{
    juce::String name;
    juce::AudioBuffer<float> audio;
};

struct RunPlan
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    int repetitions = 9;
};

/** A setting as the plug-in shows it after it was set. */
struct AppliedSetting
{
    Setting setting;
    juce::String readBack;
    bool taken = false;
};

struct ContenderResult
{
    Contender contender;
    bool measured = false;
    bool missing = false;     // an LV2 peer that is not installed
    juce::String problem;     // why it was not measured
    juce::String description; // name and version as the plug-in reports them, and its format
    std::vector<AppliedSetting> settings;
    std::vector<SignalTiming> timings; // one per signal, in the order of the signals
};

/** Loads the contender, applies and checks its settings and times it on every signal. A plug-in
    that cannot be loaded or refuses stereo comes back unmeasured, with the reason. */
ContenderResult runContender (const Contender& contender, const std::vector<BenchSignal>& signals, const RunPlan& plan);

/** Prints every parameter of the contender: name and current text. False when it cannot be loaded. */
bool listContenderParameters (const Contender& contender, const RunPlan& plan, juce::String& error);

/** True when `readBack` shows the value that `requested` asks for: equal numbers within 1 %
    (units after the number are ignored), or equal texts when the request is not a number. */
bool settingTook (const juce::String& requested, const juce::String& readBack);
