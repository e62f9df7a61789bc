/*
 * Compares the plug-in's parameters with tables of expected names, groups, defaults and texts. The
 * first test walks the list by index, so the order counts; the other two look parameters up by
 * name and check both directions of the conversion, from normalised value to text and from typed
 * text to value. Everything is read through the loaded instance, as a host reads it.
 */
#include "HostedTolv.h"

namespace
{
// normalisedDefault lies on the host's scale of 0 to 1 and defaultText is how that value reads.
// Threshold runs from -40 to 0 dB, so 0.55 gives -40 + 0.55 * 40 = -18 dB.
struct ParameterRow
{
    const char* name;
    const char* group;
    const char* label;
    float normalisedDefault;
    const char* defaultText;
};

// Every parameter in the order a host lists them, with the client's own bypass last.
const ParameterRow expectedParameters[] = {
    { "Bypass", "General", "", 0.0f, "Off" },
    { "Input", "General", "dB", 0.5f, "0.00 dB" },
    { "Output", "General", "dB", 0.5f, "0.00 dB" },
    { "Release", "Compressor", "ms", 0.5f, "100 ms" },
    { "Threshold", "Compressor", "dB", 0.55f, "-18.00 dB" },
    { "Knee Mode", "Compressor", "", 0.0f, "Hard" },
    { "Detector", "Compressor", "", 1.0f, "Peak" },
    { "Release Mode", "Compressor", "", 0.0f, "Manual" },
    { "Auto Gain", "Advanced", "", 0.0f, "Off" },
    { "Channel Mode (ignored in mono)", "Advanced", "", 0.0f, "Stereo" },
    { "Global Mix", "Advanced", "%", 1.0f, "100%" },
    { "Output HPF", "Advanced", "Hz", 0.0f, "Off" },
    { "Output LPF", "Advanced", "Hz", 1.0f, "Off" },
    { "Compressor Type", "Advanced", "", 0.0f, "three" },
    { "Limiter Mode", "Advanced", "", 0.5f, "Safe" },
    { "Sidechain HPF", "Advanced", "Hz", 0.0f, "Off" },
    { "Depth", "Character", "dB", 0.5f, "0.00 dB" },
    { "Tone", "Character", "dB", 0.5f, "0.00 dB" },
    { "Clarity", "Character", "dB", 0.5f, "0.00 dB" },
    { "Drive", "Character", "%", 0.0f, "0.00%" },
    { "Detail", "Character", "dB", 0.0f, "0.00 dB" },
    { "Transformer", "Character", "", 1.0f, "On" },
    { "Bypass", "", "", 0.0f, "" },
};

// normalised goes straight to getText(), which leaves the parameter's current value alone, so the
// order of these cases does not matter.
struct TextAtValue
{
    const char* name;
    float normalised;
    const char* text;
};

// shownAfterwards is the text after parsing, limiting and rounding, so it may differ from what was
// typed.
struct TypedText
{
    const char* name;
    const char* typed;
    const char* shownAfterwards;
};
} // namespace

TEST_F (HostedTolv, OffersTheParametersInGroupsWithLabelsAndDefaults)
{
    const auto& parameters = plugin->getParameters();
    // The loop indexes expectedParameters with the plug-in's own count, so a longer list would
    // read past the end of the table. Hence an assertion that stops the test.
    ASSERT_EQ (parameters.size(), (int) std::size (expectedParameters));

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        auto* p = parameters[i];
        SCOPED_TRACE (expected.name);
        EXPECT_EQ (p->getName (1024), expected.name);
        EXPECT_EQ (hostkit::groupNameOf (*plugin, *p), expected.group);
        EXPECT_EQ (p->getLabel(), expected.label);
        EXPECT_NEAR (p->getDefaultValue(), expected.normalisedDefault, 1.0e-6f);
        // The last entry is the client's bypass, whose value text is not compared; its row leaves
        // defaultText empty.
        if (i + 1 < parameters.size())
        {
            EXPECT_EQ (p->getText (p->getDefaultValue(), 1024), expected.defaultText);
        }
    }
}

TEST_F (HostedTolv, ShowsValueTextsAtNormalisedValues)
{
    // Both output filters keep one end of their scale for Off: the HPF is off at 0.0199 and reads
    // 10 Hz at 0.02, the LPF reads 20000 Hz at 0.98 and is off at 0.99. In the middle of the
    // remaining range, (0.51 - 0.02) / 0.98 = 0.5 gives 200 Hz for the HPF and 0.49 / 0.98 = 0.5
    // gives 2000 Hz for the LPF. Release covers 10 to 100 ms in its lower half, so 0.25 reads 55
    // ms.
    const TextAtValue cases[] = {
        { "Release", 0.25f, "55 ms" },
        { "Release", 1.0f, "1500 ms" },
        { "Release", 0.0f, "10 ms" },
        { "Threshold", 1.0f, "0.00 dB" },
        { "Threshold", 0.0f, "-40.00 dB" },
        { "Input", 1.0f, "45.00 dB" },
        { "Global Mix", 0.5f, "50%" },
        { "Drive", 1.0f, "100.00%" },
        { "Detail", 1.0f, "6.00 dB" },
        { "Output HPF", 0.0199f, "Off" },
        { "Output HPF", 0.02f, "10 Hz" },
        { "Output HPF", 0.51f, "200 Hz" },
        { "Output HPF", 1.0f, "20000 Hz" },
        { "Output LPF", 0.0f, "10 Hz" },
        { "Output LPF", 0.49f, "2000 Hz" },
        { "Output LPF", 0.98f, "20000 Hz" },
        { "Output LPF", 0.99f, "Off" },
        { "Sidechain HPF", 1.0f, "250 Hz" },
        { "Knee Mode", 1.0f, "Soft" },
        { "Detector", 0.0f, "RMS" },
        { "Release Mode", 1.0f, "Auto" },
        { "Channel Mode (ignored in mono)", 1.0f, "Dual Mono" },
        { "Compressor Type", 1.0f, "zero" },
        { "Limiter Mode", 1.0f, "Aggro" },
        { "Limiter Mode", 0.0f, "Off" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parameter (c.name).getText (c.normalised, 1024), c.text) << c.name << " at " << c.normalised;
}

TEST_F (HostedTolv, ReadsTypedTextThroughItsOwnParsing)
{
    // Numbers beyond the range end at its limit, as 12 dB becomes 0.00 dB for Threshold. For the
    // output filters, values are rounded before the range decides on Off: 20000.4 stays at 20000
    // Hz, 20000.5 switches the LPF off, and 9.5 just reaches 10 Hz on the HPF. Drive has a coarser
    // step than its two decimals suggest, so 12.34 becomes 12.30. A word that a switch does not
    // know, such as "yes", reads as Off.
    const TypedText cases[] = {
        { "Threshold", " -3.5 dB", "-3.50 dB" },
        { "Threshold", "-0.004", "0.00 dB" },
        { "Threshold", "12 dB!", "0.00 dB" },
        { "Input", "3.456", "3.46 dB" },
        { "Release", "150.6 ms", "151 ms" },
        { "Release", "55.004", "55 ms" },
        { "Global Mix", "50%", "50%" },
        { "Drive", "12.34%", "12.30%" },
        { "Detail", "3 dB", "3.00 dB" },
        { "Detail", "7 dB", "6.00 dB" },
        { "Output LPF", "OFF", "Off" },
        { "Output LPF", "1.5 kHz", "1500 Hz" },
        { "Output LPF", "20.5k", "10 Hz" },
        { "Output LPF", "20000.4", "20000 Hz" },
        { "Output LPF", "20000.5", "Off" },
        { "Output LPF", "3 Hz", "10 Hz" },
        { "Output HPF", "9.4", "Off" },
        { "Output HPF", "9.5", "10 Hz" },
        { "Sidechain HPF", "  off ", "Off" },
        { "Sidechain HPF", "100 Hz", "100 Hz" },
        { "Sidechain HPF", "9 Hz", "Off" },
        { "Sidechain HPF", "500", "250 Hz" },
        { "Auto Gain", "TRUE", "On" },
        { "Auto Gain", "yes", "Off" },
        { "Transformer", "1", "On" },
        { "Channel Mode (ignored in mono)", "mono", "Dual Mono" },
        { "Knee Mode", "soft knee", "Soft" },
        { "Detector", "rms", "RMS" },
        { "Release Mode", "auto", "Auto" },
        { "Compressor Type", "one", "one" },
    };

    for (const auto& c : cases)
    {
        auto& p = parameter (c.name);
        // The typed text becomes a normalised value, is set as a host would set it and is then
        // read back, so parsing, rounding and display all have to agree.
        p.setValueNotifyingHost (p.getValueForText (c.typed));
        EXPECT_EQ (p.getCurrentValueAsText(), c.shownAfterwards) << c.name << " typed \"" << c.typed << "\"";
    }
}
