#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** One parameter set through the plug-in's own text parsing, and what the value means. */
struct Setting
{
    juce::String parameterName;
    juce::String text;
    juce::String meaning;
};

/** A plug-in in the side-by-side run: TOLV (VST3) or a peer compressor (LV2 URI). */
struct Contender
{
    juce::String label;
    juce::String identifier; // the VST3 bundle path, or the LV2 URI
    bool isVst3 = false;
    std::vector<Setting> settings;
    juce::String note;
};

/** TOLV at threshold -30 dB and release 100 ms, plus any extra "Name=text" settings. */
Contender makeTolvContender (const juce::String& bundlePath, const juce::StringArray& extraSettings);

/** What TOLV's compressor type (the "Compressor Type" text) gives in place of ratio and attack
    controls; empty for an unknown text. */
juce::String describeTolvCompressorType (const juce::String& typeText);

/** The four LV2 compressors, each set to threshold -30 dB, 4:1, attack 5 ms, release 100 ms
    in its own units. */
std::vector<Contender> makePeerContenders();
