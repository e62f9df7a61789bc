/*
 * Turns the rows of ParameterTable into the parameters that JUCE shows to the host. A row's kind
 * selects the parameter class and, for floats, the range; its text value selects the pair of
 * functions that turn a value into text and back. createParameterLayout goes through the groups in
 * table order, fills each from makeParameter, and passes ownership from parameter to group to
 * layout.
 */
#include "parameters/ParameterTable.h"
#include "processor/ParameterRanges.h"
#include "processor/ParameterTexts.h"
#include "processor/TOLVAudioProcessor.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using Group = juce::AudioProcessorParameterGroup;
using ParameterTable::Kind;
using ParameterTable::Text;

// There is no default label, so a compiler that checks switches can point out a Text value added
// later. The values listed before the break have no float rule of their own and share the decibel
// one.
ParameterTexts::FloatRule floatRuleFor (Text text)
{
    namespace t = ParameterTexts;
    switch (text)
    {
        case Text::milliseconds: return t::milliseconds();
        case Text::mixPercent: return t::mixPercent();
        case Text::drivePercent: return t::drivePercent();
        case Text::detail: return t::detail();
        case Text::highPassFrequency: return t::highPassFrequency();
        case Text::lowPassFrequency: return t::lowPassFrequency();
        case Text::sidechainFrequency: return t::sidechainFrequency();
        case Text::decibel:
        case Text::onOff:
        case Text::knee:
        case Text::detector:
        case Text::releaseMode:
        case Text::channelMode:
        case Text::choiceName: break;
    }
    return t::decibel();
}

// The counterpart for toggles: here the float texts are the ones that fall through, and they end
// with the on/off rule.
ParameterTexts::BoolRule boolRuleFor (Text text)
{
    namespace t = ParameterTexts;
    switch (text)
    {
        case Text::knee: return t::knee();
        case Text::detector: return t::detector();
        case Text::releaseMode: return t::releaseMode();
        case Text::channelMode: return t::channelMode();
        case Text::onOff:
        case Text::decibel:
        case Text::milliseconds:
        case Text::mixPercent:
        case Text::drivePercent:
        case Text::detail:
        case Text::highPassFrequency:
        case Text::lowPassFrequency:
        case Text::sidechainFrequency:
        case Text::choiceName: break;
    }
    return t::onOff();
}

// The three special kinds bring their own limits, so start, end and interval in such a row have no
// effect on its range. Toggles and choices are listed only to complete the switch, as
// makeParameter returns before it asks for their range.
juce::NormalisableRange<float> rangeFor (const ParameterTable::Row& row)
{
    switch (row.kind)
    {
        case Kind::release: return makeReleaseRange (makeSkewedReleaseBase());
        case Kind::outputHighPass: return makeOutputHpfRange();
        case Kind::outputLowPass: return makeOutputLpfRange();
        case Kind::linear:
        case Kind::toggle:
        case Kind::choice: break;
    }
    return { row.start, row.end, row.interval };
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterTable::Row& row)
{
    const juce::ParameterID id { row.id, 0 };
    if (row.kind == Kind::toggle)
    {
        const auto rule = boolRuleFor (row.text);
        // The table keeps each default as a float, so a toggle is on by default when its row says
        // 1 and off when it says 0.
        return std::make_unique<juce::AudioParameterBool> (id, row.name, row.defaultValue > 0.5f,
                                                           juce::AudioParameterBoolAttributes()
                                                               .withStringFromValueFunction (rule.toText)
                                                               .withValueFromStringFunction (rule.fromText));
    }
    // "A|B|C" becomes three entries, and the default is an index from 0: 1.0 selects B. The row's
    // text value is not used here, because the entries themselves are the texts.
    if (row.kind == Kind::choice)
        return std::make_unique<juce::AudioParameterChoice> (id, row.name, juce::StringArray::fromTokens (row.choices, "|", ""),
                                                             (int) row.defaultValue);

    const auto rule = floatRuleFor (row.text);
    return std::make_unique<juce::AudioParameterFloat> (id, row.name, rangeFor (row), row.defaultValue,
                                                        juce::AudioParameterFloatAttributes()
                                                            .withLabel (row.label)
                                                            .withStringFromValueFunction (rule.toText)
                                                            .withValueFromStringFunction (rule.fromText));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout TOLVAudioProcessor::createParameterLayout()
{
    Layout layout;
    // Every group goes through all the rows, so rows of one group need not stand together in the
    // table. Within a group they keep their table order, and a row's group value must equal the
    // group's index here.
    for (size_t g = 0; g < ParameterTable::groups.size(); ++g)
    {
        const auto& info = ParameterTable::groups[g];
        auto group = std::make_unique<Group> (info.id, info.name, "/");
        for (const auto& row : ParameterTable::rows)
            if ((size_t) row.group == g)
                group->addChild (makeParameter (row));
        layout.add (std::move (group));
    }
    return layout;
}
