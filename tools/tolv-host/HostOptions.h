#pragma once

#include <juce_core/juce_core.h>

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

/** A real X input event for the plug-in's window, in the editor's coordinates, or a
    screenshot of the window at that point of the sequence. */
struct WindowAction
{
    enum class Kind
    {
        click,
        rightClick,
        key,
        type,
        shot
    };

    Kind kind = Kind::click;
    juce::Point<int> point; // click, rightClick
    juce::String key;       // key: xdotool's key name; type: the text; shot: the PNG file

    /** As given on the command line, e.g. "click 120,40", "right-click 120,40", "key Return" or "type Bus 2". */
    juce::String describe() const;
};

/** The command line of tolv-host. */
struct HostOptions
{
    juce::String pluginPath;
    bool listParameters = false;
    juce::StringArray assignments; // "Name=text"
    juce::String inputFile;
    juce::String signalSpec = "drums";
    juce::String outputFile;
    double sampleRate = 48000.0;
    int blockSize = 512;
    int numChannels = 2;
    double seconds = 4.0;

    // The plug-in's window: opened and closed `openCloseCycles` times, then, with
    // `holdWindow`, held open for the actions, `windowSeconds` and the screenshot.
    int openCloseCycles = 0;
    bool holdWindow = false;
    std::vector<WindowAction> windowActions;
    double windowSeconds = 1.0;
    juce::String screenshotFile;

    bool usesWindow() const { return holdWindow || openCloseCycles > 0; }
};

/** Parses argv (without the program name); empty with `error` set on bad arguments. */
std::optional<HostOptions> parseHostOptions (const juce::StringArray& arguments, juce::String& error);

juce::String hostUsage();
