#include "tolv-host/HostOptions.h"

namespace
{
bool readPositiveNumber (const juce::String& text, double& value)
{
    if (text.isEmpty() || ! text.containsOnly ("0123456789."))
        return false;
    value = text.getDoubleValue();
    return value > 0.0;
}
} // namespace

juce::String hostUsage()
{
    return "usage: tolv-host PLUGIN.vst3 [--list] [--set \"Name=text\"]... [--in FILE.wav | --signal SPEC]\n"
           "                 [--out FILE.wav] [--rate HZ] [--block N] [--channels 1|2] [--seconds S]\n"
           "  SPEC: sine:FREQ:DB, noise:DB or drums";
}

std::optional<HostOptions> parseHostOptions (const juce::StringArray& arguments, juce::String& error)
{
    HostOptions options;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        const auto takesValue = argument.startsWith ("--") && argument != "--list";

        if (takesValue && i + 1 >= arguments.size())
        {
            error = argument + " needs a value";
            return std::nullopt;
        }

        const auto value = takesValue ? arguments[i + 1] : juce::String();
        if (takesValue)
            ++i;

        double number = 0.0;

        if (argument == "--list")
            options.listParameters = true;
        else if (argument == "--set")
        {
            if (! value.containsChar ('=') || value.upToFirstOccurrenceOf ("=", false, false).isEmpty())
            {
                error = "--set wants Name=text, got: " + value;
                return std::nullopt;
            }
            options.assignments.add (value);
        }
        else if (argument == "--in")
            options.inputFile = value;
        else if (argument == "--signal")
            options.signalSpec = value;
        else if (argument == "--out")
            options.outputFile = value;
        else if (argument == "--rate")
        {
            if (! readPositiveNumber (value, number) || number < 8000.0 || number > 768000.0)
            {
                error = "bad --rate: " + value;
                return std::nullopt;
            }
            options.sampleRate = number;
        }
        else if (argument == "--block")
        {
            if (! value.containsOnly ("0123456789") || value.getIntValue() < 1 || value.getIntValue() > 65536)
            {
                error = "bad --block: " + value;
                return std::nullopt;
            }
            options.blockSize = value.getIntValue();
        }
        else if (argument == "--channels")
        {
            if (value != "1" && value != "2")
            {
                error = "bad --channels (1 or 2): " + value;
                return std::nullopt;
            }
            options.numChannels = value.getIntValue();
        }
        else if (argument == "--seconds")
        {
            if (! readPositiveNumber (value, number) || number > 3600.0)
            {
                error = "bad --seconds: " + value;
                return std::nullopt;
            }
            options.seconds = number;
        }
        else if (argument.startsWith ("-") || options.pluginPath.isNotEmpty())
        {
            error = "unknown argument: " + argument;
            return std::nullopt;
        }
        else
            options.pluginPath = argument;
    }

    if (options.pluginPath.isEmpty())
    {
        error = "no plug-in given";
        return std::nullopt;
    }
    return options;
}
