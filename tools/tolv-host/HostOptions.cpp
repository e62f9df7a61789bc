/*
 * Turns the command line into a HostOptions by looking each argument up in two tables, one for
 * options that stand alone and one for options followed by a value. A value option's entry holds a
 * reader that both checks the text and stores it, so adding an option means adding a table entry
 * and its usage text. Readers may store a value before refusing it; parseHostOptions() then drops
 * the whole result, so no half-read options reach the caller. Rules that involve several options
 * are checked after the last argument, which keeps the order of options free.
 */
#include "tolv-host/HostOptions.h"

#include <functional>
#include <map>

namespace
{
// The permitted characters leave out signs and exponents, so "-1" and "1e3" are refused. "0" is
// refused too, but only after `value` has been overwritten.
bool readPositiveNumber (const juce::String& text, double& value)
{
    if (text.isEmpty() || ! text.containsOnly ("0123456789."))
        return false;
    value = text.getDoubleValue();
    return value > 0.0;
}

bool readCount (const juce::String& text, int lowest, int highest, int& value)
{
    // Nine digits at most keeps the number below 1,000,000,000, which fits an int, so the range
    // test below sees the true value.
    if (text.isEmpty() || text.length() > 9 || ! text.containsOnly ("0123456789"))
        return false;
    value = text.getIntValue();
    return value >= lowest && value <= highest;
}

/** "X,Y" with both non-negative whole numbers. */
std::optional<juce::Point<int>> readPoint (const juce::String& text)
{
    constexpr int largest = 100000;
    int x = 0, y = 0;

    // Splits at the first comma: "120,40" gives 120 and 40. In "1,2,3" the second part is "2,3",
    // which readCount() refuses because of its comma; a missing number on either side fails as
    // empty.
    if (! text.containsChar (',')
        || ! readCount (text.upToFirstOccurrenceOf (",", false, false), 0, largest, x)
        || ! readCount (text.fromFirstOccurrenceOf (",", false, false), 0, largest, y))
        return std::nullopt;
    return juce::Point<int> (x, y);
}

// Lets through names such as "Return" and "ctrl+z"; an empty text or one with a space in it is
// refused.
bool isKeyName (const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_+");
}

// More than four characters, so that a bare ".png" does not count as a name.
bool isPngName (const juce::String& text) { return text.length() > 4 && text.endsWithIgnoreCase (".png"); }

/** Reads an option's value into `options`; false when the value is bad. */
using ValueReader = std::function<bool (const juce::String& value, HostOptions& options)>;

/** The options that take a value; an unaccepted value gives "bad OPTION: value" unless
    the reader's entry names the form it wants. */
struct ValueOption
{
    ValueReader read;
    juce::String wanted; // e.g. "X,Y", shown in the error
};

/** A click of the given kind at "X,Y", holding the window open for it. */
ValueReader clickReader (WindowAction::Kind kind)
{
    return [kind] (const juce::String& v, HostOptions& o)
    {
        const auto point = readPoint (v);
        // The action is added even when the point is bad, with 0,0 in its place; the false
        // returned below makes the parser throw the options away.
        o.windowActions.push_back ({ kind, point.value_or (juce::Point<int>()), {} });
        o.holdWindow = true;
        return point.has_value();
    };
}

// The table is built on the first call and lives until the program ends. Every call returns the
// same map, which the parser needs when it compares an iterator from one call with end() from
// another.
const std::map<juce::String, ValueOption>& valueOptions()
{
    static const std::map<juce::String, ValueOption> table {
        { "--set",
          { [] (const juce::String& v, HostOptions& o)
            {
                // "Gain=" is accepted and means an empty text, while "=3" is refused for want of a
                // name. The name is not checked against the plug-in until one is loaded.
                o.assignments.add (v);
                return v.containsChar ('=') && v.upToFirstOccurrenceOf ("=", false, false).isNotEmpty();
            },
            "Name=text" } },
        { "--in", { [] (const juce::String& v, HostOptions& o) { o.inputFile = v; return true; }, {} } },
        { "--signal", { [] (const juce::String& v, HostOptions& o) { o.signalSpec = v; return true; }, {} } },
        { "--out", { [] (const juce::String& v, HostOptions& o) { o.outputFile = v; return true; }, {} } },
        { "--rate",
          { [] (const juce::String& v, HostOptions& o)
            { return readPositiveNumber (v, o.sampleRate) && o.sampleRate >= 8000.0 && o.sampleRate <= 768000.0; },
            {} } },
        { "--block", { [] (const juce::String& v, HostOptions& o) { return readCount (v, 1, 65536, o.blockSize); }, {} } },
        { "--channels",
          { [] (const juce::String& v, HostOptions& o) { return readCount (v, 1, 2, o.numChannels); }, "1 or 2" } },
        { "--seconds",
          { [] (const juce::String& v, HostOptions& o) { return readPositiveNumber (v, o.seconds) && o.seconds <= 3600.0; },
            {} } },
        { "--click", { clickReader (WindowAction::Kind::click), "X,Y" } },
        { "--right-click", { clickReader (WindowAction::Kind::rightClick), "X,Y" } },
        { "--key",
          { [] (const juce::String& v, HostOptions& o)
            {
                o.windowActions.push_back ({ WindowAction::Kind::key, {}, v });
                o.holdWindow = true;
                return isKeyName (v);
            },
            {} } },
        { "--type",
          { [] (const juce::String& v, HostOptions& o)
            {
                o.windowActions.push_back ({ WindowAction::Kind::type, {}, v });
                o.holdWindow = true;
                return v.isNotEmpty();
            },
            "TEXT" } },
        { "--shot",
          { [] (const juce::String& v, HostOptions& o)
            {
                // Goes into the same list as clicks and keys, so the screenshot is taken at its
                // place in the command line.
                o.windowActions.push_back ({ WindowAction::Kind::shot, {}, v });
                o.holdWindow = true;
                return isPngName (v);
            },
            "FILE.png" } },
        { "--window-seconds",
          { [] (const juce::String& v, HostOptions& o)
            {
                o.holdWindow = true;
                return readPositiveNumber (v, o.windowSeconds) && o.windowSeconds <= 3600.0;
            },
            {} } },
        { "--screenshot",
          { [] (const juce::String& v, HostOptions& o)
            {
                // Unlike --shot this is a single name: a second --screenshot replaces the first,
                // and its place among the actions has no effect.
                o.screenshotFile = v;
                o.holdWindow = true;
                return isPngName (v);
            },
            "FILE.png" } },
        { "--open-close",
          { [] (const juce::String& v, HostOptions& o) { return readCount (v, 1, 100000, o.openCloseCycles); }, {} } },
    };
    return table;
}

/** The options that stand alone. */
const std::map<juce::String, std::function<void (HostOptions&)>>& flagOptions()
{
    static const std::map<juce::String, std::function<void (HostOptions&)>> table {
        { "--list", [] (HostOptions& o) { o.listParameters = true; } },
        { "--window", [] (HostOptions& o) { o.holdWindow = true; } },
    };
    return table;
}

// For "--click 12" this gives "bad --click (X,Y): 12"; an entry without a wanted form gives, for
// example, "bad --rate: 0".
juce::String badValueError (const juce::String& option, const ValueOption& entry, const juce::String& value)
{
    return "bad " + option + (entry.wanted.isNotEmpty() ? " (" + entry.wanted + ")" : juce::String()) + ": " + value;
}
} // namespace

juce::String WindowAction::describe() const
{
    const auto at = juce::String (point.x) + "," + juce::String (point.y);
    switch (kind)
    {
        case Kind::click:      return "click " + at;
        case Kind::rightClick: return "right-click " + at;
        case Kind::key:        return "key " + key;
        case Kind::type:       return "type " + key;
        case Kind::shot:       return "shot " + key;
    }
    // Reached only if `kind` holds something other than the five enumerators.
    return {};
}

juce::String hostUsage()
{
    return "usage: tolv-host PLUGIN.vst3 [--list] [--set \"Name=text\"]... [--in FILE.wav | --signal SPEC]\n"
           "                 [--out FILE.wav] [--rate HZ] [--block N] [--channels 1|2] [--seconds S]\n"
           "                 [--window] [--click X,Y]... [--right-click X,Y]... [--key KEY]... [--type TEXT]...\n"
           "                 [--shot FILE.png]... [--window-seconds S] [--screenshot FILE.png] [--open-close N]\n"
           "  SPEC: sine:FREQ:DB, noise:DB or drums\n"
           "  X,Y: in the editor's pixels; KEY: an xdotool key name (Return, space, ctrl+z);\n"
           "  TEXT: typed key by key; --shot: a screenshot at that point of the clicks and keys";
}

std::optional<HostOptions> parseHostOptions (const juce::StringArray& arguments, juce::String& error)
{
    HostOptions options;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (const auto flag = flagOptions().find (argument); flag != flagOptions().end())
        {
            flag->second (options);
            continue;
        }

        // Flags have been tried by now, so a name present in both tables would be taken as a flag.
        if (const auto entry = valueOptions().find (argument); entry != valueOptions().end())
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like and steps past it: "--in --list"
            // reads "--list" as the file name and does not list.
            const auto& value = arguments[++i];
            if (! entry->second.read (value, options))
            {
                error = badValueError (argument, entry->second, value);
                return std::nullopt;
            }
            continue;
        }

        // One plug-in path is accepted; a second plain argument ends up here like an unknown
        // option does.
        if (argument.startsWith ("-") || options.pluginPath.isNotEmpty())
        {
            error = "unknown argument: " + argument;
            return std::nullopt;
        }
        options.pluginPath = argument;
    }

    if (options.pluginPath.isEmpty())
    {
        error = "no plug-in given";
        return std::nullopt;
    }
    // Checked after the loop because --out may come before or after the option that calls for the
    // window.
    if (options.usesWindow() && options.outputFile.isNotEmpty())
    {
        error = "--out does not go with the window options (the audio then plays in real time)";
        return std::nullopt;
    }
    return options;
}
