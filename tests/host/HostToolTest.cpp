/*
 * Runs the built command-line host as a separate process and checks what a user or script would
 * see: exit codes, printed lines and the written WAV file. Each test starts the tool afresh
 * through runHostTool, so nothing carries over between calls.
 */
#include "host/HostToolRun.h"
#include "hostkit/WavFiles.h"

#include <gtest/gtest.h>

namespace
{
// One call that the tool has to refuse. The environment stays empty except where the refusal
// depends on it, as for a window without a display.
struct BadCall
{
    const char* what;
    juce::StringArray arguments;
    juce::StringArray environment = {};
};
} // namespace

TEST (HostTool, RefusesBadCallsWithOneLineAndExitCodeTwo)
{
    const juce::String bundle = TOLV_VST3_BUNDLE;
    const BadCall cases[] = {
        { "no arguments", {} },
        { "unknown option", { bundle, "--frobnicate" } },
        { "missing value", { bundle, "--rate" } },
        { "bad rate", { bundle, "--rate", "fast" } },
        { "bad block", { bundle, "--block", "0" } },
        { "bad channel count", { bundle, "--channels", "3" } },
        { "bad signal", { bundle, "--signal", "square:100" } },
        { "set without name", { bundle, "--set", "=3" } },
        { "unknown parameter", { bundle, "--set", "Nonsense=3" } },
        { "missing input file", { bundle, "--in", "/nonexistent/input.wav" } },
        { "missing plug-in", { "/nonexistent/TOLV.vst3" } },
        { "not a plug-in", { "/etc/hostname" } },
        { "click without a point", { bundle, "--click", "12" } },
        { "click at a negative point", { bundle, "--click", "-3,4" } },
        { "right click without a point", { bundle, "--right-click", "12" } },
        { "key with a space", { bundle, "--key", "a b" } },
        { "no window time", { bundle, "--window-seconds", "0" } },
        { "screenshot not a png", { bundle, "--screenshot", "shot.jpg" } },
        { "shot not a png", { bundle, "--shot", "menu.jpg" } },
        { "nothing to type", { bundle, "--type", "" } },
        { "no open-close count", { bundle, "--open-close", "0" } },
        { "window with an output file", { bundle, "--window", "--out", "x.wav" } },
        { "window without a display", { bundle, "--window" }, { "-u", "DISPLAY" } },
    };

    for (const auto& c : cases)
    {
        const auto result = runHostTool (c.arguments, c.environment);
        // The checks go on after a failure, so one run shows every call that misbehaves. Each
        // message carries the tool's output.
        EXPECT_EQ (result.exitCode, 2) << c.what << ": " << result.output;
        EXPECT_TRUE (result.output.startsWith ("tolv-host: ")) << c.what << ": " << result.output;
        // trim removes the line break at the end first, so any break still found means a second
        // line.
        EXPECT_FALSE (result.output.trim().containsChar ('\n')) << c.what << ": " << result.output;
    }
}

TEST (HostTool, ListsEveryParameterWithGroupLabelAndDefault)
{
    const auto result = runHostTool ({ TOLV_VST3_BUNDLE, "--list" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    // Without the trim, the final line break would add an empty line to the count.
    const auto lines = juce::StringArray::fromLines (result.output.trim());
    EXPECT_EQ (lines.size(), 23);
    // The fields are separated by tabs: name, group, unit label, normalised default, and the
    // default as text. Position matters too, as this must be the fifth line.
    EXPECT_EQ (lines[4], "Threshold\tCompressor\tdB\t0.550000\t-18.00 dB");
    // A parameter without a unit keeps its empty field, hence the two tabs in a row.
    EXPECT_EQ (lines[13], "Compressor Type\tAdvanced\t\t0.000000\tthree");
}

TEST (HostTool, RendersAGeneratedSignalToAWavFile)
{
    // Deletes the file when the test ends, also after a failed assertion.
    const juce::TemporaryFile out (".wav");
    const auto result = runHostTool ({ TOLV_VST3_BUNDLE, "--signal", "sine:1000:-12", "--seconds", "0.5", "--rate",
                                   "44100", "--channels", "1", "--set", "Threshold=-24", "--out",
                                   out.getFile().getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("in  M  peak -12.00 dBFS")) << result.output;
    // Only the presence of the output peak is checked, since its level depends on the processing;
    // the input peak is fixed by the requested signal.
    EXPECT_TRUE (result.output.contains ("out M  peak")) << result.output;

    juce::String error;
    const auto written = hostkit::readWav (out.getFile(), error);
    ASSERT_TRUE (written.has_value()) << error;
    EXPECT_EQ (written->audio.getNumChannels(), 1);
    // Half a second at 44100 Hz is 22050 samples.
    EXPECT_EQ (written->audio.getNumSamples(), 22050);
    EXPECT_DOUBLE_EQ (written->sampleRate, 44100.0);
}
