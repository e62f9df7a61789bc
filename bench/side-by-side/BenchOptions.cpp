/*
 * Turns an argument list into a BenchOptions, or into an error text for the caller to print.
 * Arguments are read left to right and parsing stops at the first bad one, returning an empty
 * optional with `error` set. Each option except --list takes the argument after it as its value,
 * and range checks happen here, so later code can rely on the limits.
 */
#include "side-by-side/BenchOptions.h"

namespace
{
constexpr double minSeconds = 10.0, maxSeconds = 600.0;
constexpr int minRepetitions = 5, maxRepetitions = 1000;

// Accepts digits and dots only, so "-5", "1e3" and "10s" are refused instead of being read in
// part; `value` is left untouched on refusal.
bool readNumber (const juce::String& text, double& value)
{
    if (text.isEmpty() || ! text.containsOnly ("0123456789."))
        return false;
    value = text.getDoubleValue();
    return true;
}
} // namespace

juce::String benchUsage()
{
    return "usage: tolv-bench-peers [--tolv PATH/TOLV.vst3] [--set \"Name=text\"]... [--seconds S] [--repetitions N]\n"
           "                        [--list]\n"
           "  Times TOLV and four LV2 compressors on the same stereo noise and drum loop (48 kHz, 512-frame\n"
           "  blocks) and prints nanoseconds per channel-sample. --set adds a TOLV setting (repeatable);\n"
           "  --seconds of audio per repetition (at least 10, default 10); --repetitions timed runs after one\n"
           "  warm-up (at least 5, default 9); --list prints each plug-in's parameters and exits.\n"
           "  Missing peers: run scripts/install-peers.";
}

std::optional<BenchOptions> parseBenchOptions (const juce::StringArray& arguments, const juce::String& defaultBundle,
                                               juce::String& error)
{
    BenchOptions options;
    // Set before the loop so that --tolv replaces it.
    options.tolvBundle = defaultBundle;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (argument == "--list")
        {
            options.listParameters = true;
            continue;
        }

        if (! juce::StringArray { "--tolv", "--set", "--seconds", "--repetitions" }.contains (argument))
        {
            error = "unknown argument: " + argument;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size())
        {
            error = argument + " needs a value";
            return std::nullopt;
        }

        // Advancing `i` here keeps the loop from reading the value as an option.
        const auto value = arguments[++i];
        double number = 0.0;

        if (argument == "--tolv")
            options.tolvBundle = value;
        else if (argument == "--set")
        {
            // Only the part before the first "=" must be non-empty: "Name=" passes with an empty
            // text, "=text" does not.
            if (! value.containsChar ('=') || value.upToFirstOccurrenceOf ("=", false, false).isEmpty())
            {
                error = "--set wants Name=text, got: " + value;
                return std::nullopt;
            }
            options.tolvSettings.add (value);
        }
        else if (argument == "--seconds")
        {
            if (! readNumber (value, number) || number < minSeconds || number > maxSeconds)
            {
                error = "bad --seconds (10 to 600): " + value;
                return std::nullopt;
            }
            options.seconds = number;
        }
        else if (argument == "--repetitions")
        {
            // An empty value passes containsOnly, but getIntValue reads it as 0, which the minimum
            // then refuses.
            if (! value.containsOnly ("0123456789") || value.getIntValue() < minRepetitions
                || value.getIntValue() > maxRepetitions)
            {
                error = "bad --repetitions (5 to 1000): " + value;
                return std::nullopt;
            }
            options.repetitions = value.getIntValue();
        }
    }
    return options;
}
