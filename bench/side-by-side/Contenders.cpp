/*
 * Defines what is measured: TOLV with its fixed and user-given settings, and the peers with
 * matching ones. Each setting is a parameter name, a text for the plug-in to parse and a remark
 * for the report. The run later compares the text with what the plug-in shows, so the text has to
 * be in the unit that the plug-in displays.
 */
#include "side-by-side/Contenders.h"

namespace
{
// -30 dBFS as a linear gain, for plug-ins whose thresholds are amplitudes.
const juce::String minus30DbAsGain = "0.0316228";
} // namespace

Contender makeTolvContender (const juce::String& bundlePath, const juce::StringArray& extraSettings)
{
    Contender tolv { "TOLV", bundlePath, true,
                     { { "Threshold", "-30 dB", "threshold -30 dB" }, { "Release", "100 ms", "release 100 ms" } },
                     "no ratio or attack control" };

    // Splits at the first "=" only, so "Name=a=b" sets "Name" to "a=b". The parser has already
    // made sure that a name is present.
    for (const auto& assignment : extraSettings)
        tolv.settings.push_back ({ assignment.upToFirstOccurrenceOf ("=", false, false),
                                   assignment.fromFirstOccurrenceOf ("=", false, false), "from --set" });
    return tolv;
}

// The match is exact, case included. An unknown text gives an empty string, which the caller takes
// as a sign to leave the explanation out.
juce::String describeTolvCompressorType (const juce::String& typeText)
{
    // The ratio grows with the level over the threshold; the attack of the first three types is
    // halved by the peak detector.
    if (typeText == "three")
        return "ratio 5:1 to 6.5:1, attack 3 ms (1.5 ms with the Peak detector)";
    if (typeText == "two")
        return "ratio 3.5:1 to 5:1 (feedback), attack 18 ms (9 ms with the Peak detector)";
    if (typeText == "one")
        return "ratio 4.5:1 to 4.9:1, attack 6 ms (3 ms with the Peak detector)";
    if (typeText == "zero")
        return "ratio 2.5:1 to 4.25:1, attack 30 ms";
    return {};
}

std::vector<Contender> makePeerContenders()
{
    // The same target is written in each plug-in's own scale. A linear threshold is 10^(-30/20) =
    // 0.0316228; a ratio of 4:1 as a slope is 1 - 1/4 = 0.75; 5 ms in seconds is 0.005. Changing
    // one target means changing it in every entry, or the comparison is no longer like for like.
    return {
        { "LSP Compressor Stereo", "http://lsp-plug.in/plugins/lv2/compressor_stereo", false,
          { { "Attack threshold", minus30DbAsGain, "threshold -30 dB (linear gain)" },
            { "Ratio", "4", "4:1" },
            { "Attack time", "5", "attack 5 ms" },
            { "Release time", "100", "release 100 ms" } },
          "" },
        { "x42 darc", "http://gareus.org/oss/lv2/darc#stereo", false,
          { { "Threshold", "-30", "threshold -30 dB" },
            { "Ratio", "0.75", "4:1 (slope 1 - 1/4 in dB/dB)" },
            { "Attack Time", "0.005", "attack 5 ms (seconds)" },
            { "Release Time", "0.1", "release 100 ms (seconds)" } },
          "keeps unity gain at -10 dBFS (its own make-up)" },
        { "Calf Compressor", "http://calf.sourceforge.net/plugins/Compressor", false,
          { { "Threshold", minus30DbAsGain, "threshold -30 dB (linear gain)" },
            { "Ratio", "4", "4:1" },
            { "Attack", "5", "attack 5 ms" },
            { "Release", "100", "release 100 ms" } },
          "" },
        { "ZamCompX2", "urn:zamaudio:ZamCompX2", false,
          { { "Threshold", "-30", "threshold -30 dB" },
            { "Ratio", "4", "4:1" },
            { "Attack", "5", "attack 5 ms" },
            { "Release", "100", "release 100 ms" } },
          "" },
    };
}
