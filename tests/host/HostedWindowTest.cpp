// The plug-in's window as a host opens it, with audio playing, driven by real X mouse
// and key events, through the built tolv-host on an X server of each test's own.

#include "host/HostToolRun.h"
#include "host/PrivateDisplay.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
/** A control of the plug-in's window: the parameter it drives and a point on it, in
    the editor's own pixels (832 x 480), where one click changes that parameter from its
    default: the "BYP" button of the top bar, the knee and release-mode buttons and the
    detail fader, which jumps to the pressed point. */
struct WindowControl
{
    const char* parameter;
    juce::Point<int> point;
};

const WindowControl controls[] = {
    { "Bypass", { 759, 32 } },
    { "Knee Mode", { 576, 144 } },
    { "Release Mode", { 576, 288 } },
    { "Detail", { 447, 160 } },
};

/** A point of the same editor where no control lies. */
constexpr juce::Point<int> pointOnNoControl { 20, 80 };

/** A key that the control focused by a click on it acts on. */
struct KeyOnControl
{
    WindowControl control;
    const char* key;
};

const KeyOnControl keyedControls[] = {
    { controls[1], "Return" },
};

juce::String pointText (juce::Point<int> point)
{
    return juce::String (point.x) + "," + juce::String (point.y);
}

class HostedWindow : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (display.name().isNotEmpty()) << "Xvfb did not start"; }

    ToolResult runWithWindow (juce::StringArray arguments)
    {
        arguments.insert (0, TOLV_VST3_BUNDLE);
        auto result = runHostTool (arguments, { "DISPLAY=" + display.name() });
        EXPECT_FALSE (result.output.contains ("JUCE Assertion failure")) << result.output;
        EXPECT_EQ (linesStartingWith (result.output, "audio: ").size(), 1) << result.output;
        EXPECT_FALSE (result.output.contains ("audio: 0 blocks")) << result.output;
        return result;
    }

    PrivateDisplay display;
};

/** The editor size the tool reports, from its "window: editor WxH" line. */
juce::Rectangle<int> reportedEditorSize (const juce::String& output)
{
    const auto lines = linesStartingWith (output, "window: editor ");
    if (lines.size() != 1)
        return {};
    const auto size = lines[0].fromFirstOccurrenceOf ("window: editor ", false, false);
    return { size.upToFirstOccurrenceOf ("x", false, false).getIntValue(),
             size.fromFirstOccurrenceOf ("x", false, false).getIntValue() };
}
} // namespace

TEST_F (HostedWindow, OpensAndClosesFiftyTimesWhileAudioPlays)
{
    const auto result = runWithWindow ({ "--open-close", "50" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("window: opened and closed 50 times")) << result.output;
}

TEST_F (HostedWindow, AClickOnAControlChangesOnlyItsParameterInTheHost)
{
    juce::StringArray arguments { "--click", pointText (pointOnNoControl) };
    for (const auto& control : controls)
        arguments.addArray ({ "--click", pointText (control.point) });

    const auto result = runWithWindow (arguments);
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_EQ (linesStartingWith (result.output, "click " + pointText (pointOnNoControl) + ": "),
               juce::StringArray ("click " + pointText (pointOnNoControl) + ": no change"))
        << result.output;

    for (const auto& control : controls)
    {
        const auto changes = linesStartingWith (result.output, "click " + pointText (control.point) + ": ");
        ASSERT_EQ (changes.size(), 1) << control.parameter << "\n" << result.output;
        EXPECT_TRUE (changes[0].contains (juce::String (": ") + control.parameter + " ")) << result.output;
    }
}

TEST_F (HostedWindow, AKeyReachesTheControlThatAClickFocused)
{
    for (const auto& keyed : keyedControls)
    {
        const auto click = pointText (keyed.control.point);
        const auto result = runWithWindow ({ "--click", click, "--key", keyed.key });
        ASSERT_EQ (result.exitCode, 0) << result.output;

        // The focused control takes the key: its parameter changes once more.
        const auto changes = linesStartingWith (result.output, juce::String ("key ") + keyed.key + ": ");
        ASSERT_EQ (changes.size(), 1) << result.output;
        EXPECT_TRUE (changes[0].contains (juce::String (": ") + keyed.control.parameter + " ")) << result.output;
    }
}

TEST_F (HostedWindow, ShortcutKeysAndTheTypeButtonChangeWhatTheHostSees)
{
    // "b" twice around a click on the compressor type button "3A", then "m" for the next type.
    const auto typeButton = pointText ({ 576, 240 });
    const auto result = runWithWindow ({ "--key", "b", "--click", typeButton, "--key", "b", "--key", "m" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto bypassKeys = linesStartingWith (result.output, "key b: ");
    ASSERT_EQ (bypassKeys.size(), 2) << result.output;
    for (const auto& line : bypassKeys)
    {
        EXPECT_TRUE (line.contains (": Bypass ")) << result.output;
        EXPECT_EQ (line.upToFirstOccurrenceOf (": Bypass ", false, false), "key b") << "only bypass changes";
    }
    EXPECT_NE (bypassKeys[0], bypassKeys[1]) << "on, then off again";

    const auto clicks = linesStartingWith (result.output, "click " + typeButton + ": ");
    ASSERT_EQ (clicks.size(), 1) << result.output;
    EXPECT_TRUE (clicks[0].contains (": Compressor Type three -> two")) << result.output;

    const auto typeKey = linesStartingWith (result.output, "key m: ");
    ASSERT_EQ (typeKey.size(), 1) << result.output;
    EXPECT_TRUE (typeKey[0].contains (": Compressor Type two -> one")) << result.output;
}

TEST_F (HostedWindow, TheSlotButtonsAndTheAKeySwitchBetweenTheTwoSettings)
{
    // Slot A holds a changed threshold, slot B the one both started from.
    const auto slotB = pointText ({ 659, 32 });
    const auto slotA = pointText ({ 625, 32 });
    const auto result = runWithWindow ({ "--set", "Threshold=-30", "--click", slotB, "--click", slotA, "--key", "a" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto toB = linesStartingWith (result.output, "click " + slotB + ": ");
    const auto toA = linesStartingWith (result.output, "click " + slotA + ": ");
    const auto byKey = linesStartingWith (result.output, "key a: ");
    ASSERT_EQ (toB.size(), 1) << result.output;
    ASSERT_EQ (toA.size(), 1) << result.output;
    ASSERT_EQ (byKey.size(), 1) << result.output;
    EXPECT_TRUE (toB[0].contains (": Threshold -30.00 dB -> ")) << result.output;
    EXPECT_TRUE (toA[0].endsWith (" -> -30.00 dB")) << result.output;
    EXPECT_EQ (byKey[0].fromFirstOccurrenceOf (": ", false, false), toB[0].fromFirstOccurrenceOf (": ", false, false))
        << result.output;
}

TEST_F (HostedWindow, ScreenshotHasTheEditorsSizeAndShowsIt)
{
    const juce::TemporaryFile shot (".png");
    const auto result = runWithWindow ({ "--screenshot", shot.getFile().getFullPathName(), "--window-seconds", "0.5" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto editorSize = reportedEditorSize (result.output);
    ASSERT_FALSE (editorSize.isEmpty()) << result.output;

    const auto image = juce::ImageFileFormat::loadFrom (shot.getFile());
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getBounds(), editorSize);

    // Drawn: many colours (text, controls, their edges), not one fill.
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            colours.insert (image.getPixelAt (x, y).getARGB());
    EXPECT_GT (colours.size(), 16u);
}

TEST_F (HostedWindow, EachCompressorTypeShowsABackgroundOfItsOwn)
{
    // The logo takes the type's accent colour; the default type keeps the plain background.
    const juce::Rectangle<int> logo { 52, 15, 86, 26 };
    std::vector<juce::Colour> logoColours;

    for (const char* type : { "three", "two", "one", "zero" })
    {
        const juce::TemporaryFile shot (".png");
        const auto result = runWithWindow ({ "--set", juce::String ("Compressor Type=") + type, "--screenshot",
                                             shot.getFile().getFullPathName(), "--window-seconds", "0.5" });
        ASSERT_EQ (result.exitCode, 0) << result.output;
        const auto image = juce::ImageFileFormat::loadFrom (shot.getFile());
        ASSERT_TRUE (image.isValid()) << type;

        // The brightest pixel of the logo: its letters, in the accent colour.
        juce::Colour brightest;
        for (int y = logo.getY(); y < logo.getBottom(); ++y)
            for (int x = logo.getX(); x < logo.getRight(); ++x)
                if (image.getPixelAt (x, y).getPerceivedBrightness() > brightest.getPerceivedBrightness())
                    brightest = image.getPixelAt (x, y);
        logoColours.push_back (brightest);
    }

    for (size_t i = 0; i < logoColours.size(); ++i)
        for (size_t j = i + 1; j < logoColours.size(); ++j)
            EXPECT_NE (logoColours[i].getARGB(), logoColours[j].getARGB()) << "types " << i << " and " << j;
}

namespace
{
/** The width of the text that the preset display shows: from the first to the last
    column of its middle band holding a light pixel. */
int presetDisplayTextWidth (const juce::Image& shot)
{
    const juce::Rectangle<int> display { 206, 22, 356, 20 };   // between "<" and ">"
    int first = -1, last = -1;
    for (int x = display.getX() + 24; x < display.getRight() - 24; ++x)
        for (int y = display.getY(); y < display.getBottom(); ++y)
            if (shot.getPixelAt (x, y).getPerceivedBrightness() > 0.7f)
            {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}
} // namespace

TEST_F (HostedWindow, APresetIsSavedThroughTheMenuAndTheNameDialog)
{
    // A preset folder of this run's own; its User folder starts empty.
    const juce::TemporaryFile configHome;
    ASSERT_TRUE (configHome.getFile().createDirectory().wasOk());
    const juce::TemporaryFile menuShot (".png"), dialogShot (".png"), finalShot (".png");

    // The display opens the menu; the "Factory" header folds its section, which brings
    // "Save Preset" up to the third row; the name is typed over the proposed one.
    const auto presetDisplay = pointText ({ 384, 32 });
    const auto factoryHeader = pointText ({ 300, 73 });
    const auto saveRow = pointText ({ 300, 129 });
    const auto result = runHostTool (
        { TOLV_VST3_BUNDLE, "--click", presetDisplay, "--shot", menuShot.getFile().getFullPathName(), "--click", factoryHeader,
          "--click", saveRow, "--shot", dialogShot.getFile().getFullPathName(), "--type", "Hosted Bus", "--key",
          "Return", "--window-seconds", "0.8", "--screenshot", finalShot.getFile().getFullPathName() },
        { "DISPLAY=" + display.name(), "XDG_CONFIG_HOME=" + configHome.getFile().getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_FALSE (result.output.contains ("JUCE Assertion failure")) << result.output;

    const auto saved = configHome.getFile().getChildFile ("Qelvar/TOLV/Presets/User/Hosted Bus.qel");
    ASSERT_TRUE (saved.existsAsFile()) << result.output;
    EXPECT_TRUE (saved.loadFileAsString().contains ("<PARAMETERS_TOLV")) << saved.loadFileAsString();

    // Before: " Default " under the open menu; after: " Hosted Bus ", wider.
    const auto before = juce::ImageFileFormat::loadFrom (menuShot.getFile());
    const auto after = juce::ImageFileFormat::loadFrom (finalShot.getFile());
    ASSERT_TRUE (before.isValid() && after.isValid());
    EXPECT_GT (presetDisplayTextWidth (after), presetDisplayTextWidth (before) + 20)
        << presetDisplayTextWidth (before) << " -> " << presetDisplayTextWidth (after);
    ASSERT_TRUE (juce::ImageFileFormat::loadFrom (dialogShot.getFile()).isValid());
}

TEST_F (HostedWindow, APresetIsLoadedFromTheMenuAndSteppedWithTheKeysAndTheArrows)
{
    // A preset folder of this run's own, with the shipped presets only.
    const juce::TemporaryFile configHome;
    ASSERT_TRUE (configHome.getFile().createDirectory().wasOk());

    // The menu's second factory row is "808 Texture"; Shift+Right steps to the next
    // preset ("Acoustic Guitar Juice") and "<" back again.
    const auto presetDisplay = pointText ({ 384, 32 });
    const auto secondFactoryRow = pointText ({ 300, 129 });
    const auto previousButton = pointText ({ 189, 32 });
    const auto result = runHostTool ({ TOLV_VST3_BUNDLE, "--click", presetDisplay, "--click", secondFactoryRow,
                                       "--key", "shift+Right", "--click", previousButton },
                                     { "DISPLAY=" + display.name(),
                                       "XDG_CONFIG_HOME=" + configHome.getFile().getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_FALSE (result.output.contains ("JUCE Assertion failure")) << result.output;

    const auto loaded = linesStartingWith (result.output, "click " + secondFactoryRow + ": ");
    EXPECT_TRUE (loaded.contains ("click " + secondFactoryRow + ": Threshold -18.00 dB -> -19.83 dB")) << result.output;
    const auto stepped = linesStartingWith (result.output, "key shift+Right: ");
    EXPECT_TRUE (stepped.contains ("key shift+Right: Threshold -19.83 dB -> -31.57 dB")) << result.output;
    const auto back = linesStartingWith (result.output, "click " + previousButton + ": ");
    EXPECT_TRUE (back.contains ("click " + previousButton + ": Threshold -31.57 dB -> -19.83 dB")) << result.output;

    // A preset never touches the bypass.
    EXPECT_FALSE (result.output.contains (": Bypass ")) << result.output;
}

TEST_F (HostedWindow, TheRightButtonOnBOpensTheStateMenuThatCopiesBToA)
{
    // Slot A (active) holds a changed threshold, slot B the default; the menu of "B" opens
    // under it, its first item "Copy B to A" right there.
    const auto slotB = pointText ({ 659, 32 });
    const auto copyBToA = pointText ({ 659, 53 });
    const auto result = runWithWindow ({ "--set", "Threshold=-30", "--right-click", slotB, "--click", copyBToA });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    EXPECT_EQ (linesStartingWith (result.output, "right-click " + slotB + ": "),
               juce::StringArray ("right-click " + slotB + ": no change"))
        << "the right button switches no slot\n" << result.output;
    EXPECT_EQ (linesStartingWith (result.output, "click " + copyBToA + ": "),
               juce::StringArray ("click " + copyBToA + ": Threshold -30.00 dB -> -18.00 dB"))
        << result.output;
}

TEST_F (HostedWindow, TheStateMenuShowsItsFourItemsUnderB)
{
    const juce::TemporaryFile shot (".png");
    const auto result = runWithWindow ({ "--right-click", pointText ({ 659, 32 }), "--screenshot",
                                         shot.getFile().getFullPathName(), "--window-seconds", "0.5" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    const auto image = juce::ImageFileFormat::loadFrom (shot.getFile());
    ASSERT_TRUE (image.isValid());
    if (const auto keep = juce::SystemStats::getEnvironmentVariable ("TOLV_HOST_TEST_PNG_DIR", {}); keep.isNotEmpty())
        shot.getFile().copyFileTo (juce::File (keep).getChildFile ("state-menu-b.png"));

    // The menu covers 160 x 128 below "B" (its top 12 pixels over the button's lower
    // edge): four items on one body colour, each with its text; "Paste state" dimmed, as
    // nothing was copied in this process.
    const juce::Rectangle<int> menu { 579, 37, 160, 128 };
    const auto body = image.getPixelAt (menu.getX() + 150, menu.getY() + 48);
    for (int item = 0; item < 4; ++item)
    {
        const auto row = juce::Rectangle<int> (menu.getX() + 16, menu.getY() + item * 32 + 8, 120, 16);
        int light = 0, text = 0;
        for (int y = row.getY(); y < row.getBottom(); ++y)
            for (int x = row.getX(); x < row.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                light += pixel.getPerceivedBrightness() > 0.7f ? 1 : 0;
                text += std::abs (pixel.getPerceivedBrightness() - body.getPerceivedBrightness()) > 0.1f ? 1 : 0;
            }
        EXPECT_GT (text, 20) << "no text on item " << item;
        if (item == 2)
            EXPECT_EQ (light, 0) << "paste is not dimmed";
        else
            EXPECT_GT (light, 20) << "no light text on item " << item;
        EXPECT_EQ (image.getPixelAt (menu.getX() + 150, menu.getY() + item * 32 + 16).getARGB(), body.getARGB())
            << "item " << item << " has another body colour";
    }
}
