/*
 * Prints the finished results as text, first the settings and level changes of each contender,
 * then a table of times and ratios. Both functions rely on `timings` following the order of
 * `signals`, and both skip the figures of an unmeasured contender, whose `timings` is empty. The
 * table also needs TOLV as the first result, and measured.
 */
#include "side-by-side/ResultTable.h"

namespace
{
constexpr int labelWidth = 24;
constexpr int timingWidth = 22;
constexpr int ratioWidth = 9;

// A longer text is not cut; the space added after the padding still separates it from the next
// column.
juce::String padded (const juce::String& text, int width)
{
    return text.paddedRight (' ', width) + " ";
}

// Negative numbers bring their own sign, so only the plus is added: 1.26 becomes "+1.3 dB".
juce::String signedDb (float db)
{
    return (db >= 0.0f ? "+" : "") + juce::String (db, 1) + " dB";
}

juce::String describeTiming (const SignalTiming& timing)
{
    return juce::String (timing.medianNs, 2) + " (" + juce::String (timing.fastestNs, 2) + "-"
           + juce::String (timing.slowestNs, 2) + ")";
}
juce::String describeRatio (double ratio)
{
    // Small ratios get a third decimal to keep two significant digits: 0.083 instead of 0.08.
    return juce::String (ratio, ratio < 0.1 ? 3 : 2);
}
} // namespace

void printSettings (std::ostream& out, const std::vector<ContenderResult>& results,
                    const std::vector<BenchSignal>& signals)
{
    for (const auto& result : results)
    {
        out << result.contender.label << ": ";
        if (! result.measured)
        {
            out << "not measured: " << result.problem << "\n";
            continue;
        }

        out << result.description << "\n";
        for (const auto& applied : result.settings)
            out << "  " << padded ("\"" + applied.setting.parameterName + "\"", 20)
                << padded ("= " + applied.setting.text, 14) << padded ("shows " + applied.readBack, 18)
                << (applied.taken ? "ok   " : "NOT TAKEN ") << applied.setting.meaning << "\n";
        if (result.contender.note.isNotEmpty())
            out << "  note: " << result.contender.note << "\n";

        out << "  output minus input RMS:";
        // The index pairs each name with its timing; the comma is left out after the last signal.
        for (size_t i = 0; i < signals.size(); ++i)
            out << " " << signals[i].name << " " << signedDb (result.timings[i].levelChangeDb)
                << (i + 1 < signals.size() ? "," : "");
        out << "\n";
    }
}

void printTimings (std::ostream& out, const std::vector<ContenderResult>& results,
                   const std::vector<BenchSignal>& signals, int repetitions)
{
    out << "ns per channel-sample, median of " << repetitions
        << " (fastest-slowest); TOLV/x = TOLV's median divided by x's\n\n";

    juce::String header = padded ("plug-in", labelWidth);
    for (const auto& signal : signals)
        header << padded (signal.name, timingWidth);
    // A second loop, so that all time columns come before all ratio columns; the rows below must
    // keep this order and these widths.
    for (const auto& signal : signals)
        header << padded ("TOLV/x " + signal.name, ratioWidth + 6);
    // Trimmed in both places, so the rule is exactly as long as the visible header.
    out << header.trimEnd() << "\n" << juce::String::repeatedString ("-", header.trimEnd().length()) << "\n";

    // Divided by itself, TOLV's own row shows 1.00.
    const auto& tolv = results.front();
    for (const auto& result : results)
    {
        juce::String line = padded (result.contender.label, labelWidth);
        if (! result.measured)
            line << "not measured: " << result.problem;
        else
        {
            for (const auto& timing : result.timings)
                line << padded (describeTiming (timing), timingWidth);
            // Below 1 means TOLV is faster: medians of 12 ns for TOLV and 24 ns for a peer give
            // 0.50.
            for (size_t i = 0; i < signals.size(); ++i)
                line << padded (describeRatio (tolv.timings[i].medianNs / result.timings[i].medianNs), ratioWidth + 6);
        }
        out << line.trimEnd() << "\n";
    }
}
