/*
 * Checks, completes and applies the trees that carry parameter values, taking each legal value
 * from the parameter's own range. Validation and normalisation are strict: both send numbers
 * through parseStrictNumber, and one failure refuses the document. Collecting and applying are
 * lenient: they pass over entries without a known id or a value. Trees hold plain values such as
 * milliseconds, while the host is given normalised ones, so the conversion happens last, in
 * collectParamValues.
 */
#include "processor/ParameterDocument.h"

#include <cmath>
#include <limits>
#include <map>

namespace
{
const juce::Identifier paramType { "PARAM" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

constexpr int maxExponentDigits = 4;

bool isAsciiDigit (juce::juce_wchar c) noexcept { return c >= '0' && c <= '9'; }
bool isSign (juce::juce_wchar c) noexcept { return c == '+' || c == '-'; }

/** Skips a run of digits; answers how many there were. */
int skipDigits (juce::String::CharPointerType& p) noexcept
{
    int count = 0;
    while (isAsciiDigit (*p))
    {
        ++p;
        ++count;
    }
    return count;
}

// One pass from left to right. ".5", "5." and "-1.5e-3" pass; ".", "1e", "1,5" and "0x10" do not.
// At the end of the string *p is 0, which matches no test, so no length check is needed.
bool matchesStrictGrammar (const juce::String& trimmed) noexcept
{
    auto p = trimmed.getCharPointer();

    if (isSign (*p))
        ++p;

    auto mantissaDigits = skipDigits (p);
    if (*p == '.')
    {
        ++p;
        mantissaDigits += skipDigits (p);
    }

    if (mantissaDigits == 0)
        return false;

    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (isSign (*p))
            ++p;
        if (! isAsciiDigit (*p))
            return false;
        // Leading zeros do not count towards the limit: "1e0005" leaves one digit and passes,
        // "1e12345" leaves five and fails. The digit test above comes first so that "1e0" is
        // accepted although nothing remains after its zero.
        while (*p == '0')
            ++p;
        // JUCE's reader gathers the exponent in an int, which longer ones wrap;
        // four digits already go far beyond any float.
        if (skipDigits (p) > maxExponentDigits)
            return false;
    }

    return p.isEmpty();
}

float snappedPlainValue (const juce::RangedAudioParameter& parameter, double value)
{
    return parameter.getNormalisableRange().snapToLegalValue ((float) value);
}

// The parameter gives its default as a 0 to 1 proportion, so it has to pass through the range to
// become the plain value that documents store.
double defaultPlainValue (const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    const auto normalised = juce::jlimit (0.0f, 1.0f, parameter.getDefaultValue());
    return (double) range.snapToLegalValue (range.convertFrom0to1 (normalised));
}

// `firstValues` is shared by all siblings of one document and remembers the first number seen for
// each id.
bool isValidParamElement (const juce::XmlElement& element, const juce::AudioProcessorValueTreeState& parameters,
                          std::map<juce::String, double>& firstValues)
{
    if (! element.getTagName().equalsIgnoreCase (paramType.toString()))
        return false;
    if (element.getFirstChildElement() != nullptr)
        return false;
    if (! element.hasAttribute (idProperty.toString()) || ! element.hasAttribute (valueProperty.toString()))
        return false;

    const auto id = element.getStringAttribute (idProperty.toString());
    if (id.isEmpty() || parameters.getParameter (id) == nullptr)
        return false;

    double value = 0.0;
    if (! parseStrictNumber (element.getStringAttribute (valueProperty.toString()), value))
        return false;

    // emplace leaves an existing entry alone and returns it, so a repeat is compared with the
    // first value. Numbers are compared, not spellings: "1.0" and "1e0" agree.
    const auto [earlier, isFirst] = firstValues.emplace (id, value);
    return isFirst || earlier->second == value;
}
} // namespace

bool parseStrictNumber (const juce::String& text, double& value)
{
    const auto trimmed = text.trim();
    if (! matchesStrictGrammar (trimmed))
        return false;

    // Values are snapped as floats: one beyond the float range has no value there.
    value = trimmed.getDoubleValue();
    // 1e39 is finite as a double but above the largest float, about 3.4e38, so it is refused;
    // `value` has been written by then.
    return std::isfinite (value) && std::abs (value) <= (double) std::numeric_limits<float>::max();
}

bool validatePresetXml (const juce::XmlElement& document, const juce::AudioProcessorValueTreeState& parameters)
{
    if (! document.getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return false;

    std::map<juce::String, double> firstValues;
    for (auto* child = document.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (! isValidParamElement (*child, parameters, firstValues))
            return false;

    return true;
}

bool normalisePresetTree (juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& parameters,
                          const juce::StringArray& ignoredIds)
{
    if (! tree.isValid() || tree.getType() != parameters.state.getType())
        return false;

    // A ValueTree is a handle to shared data, so editing `tree` itself would show a half-finished
    // result to its other holders and could not be taken back on failure.
    auto copy = tree.createCopy();
    juce::StringArray keptIds;

    // The index advances only when a child stays, since removing one moves the next into its
    // place.
    for (int index = 0; index < copy.getNumChildren();)
    {
        auto child = copy.getChild (index);
        if (child.getType() != paramType)
        {
            ++index;
            continue;
        }

        const auto id = child.getProperty (idProperty).toString();
        auto* parameter = parameters.getParameter (id);
        // The first of several equal ids wins. A dropped element's number is not parsed, so bad
        // text under an ignored id does not fail the document.
        if (parameter == nullptr || ignoredIds.contains (id) || keptIds.contains (id))
        {
            copy.removeChild (index, nullptr);
            continue;
        }

        double value = 0.0;
        if (! parseStrictNumber (child.getProperty (valueProperty).toString(), value))
            return false;

        child.setProperty (valueProperty, (double) snappedPlainValue (*parameter, value), nullptr);
        keptIds.add (id);
        ++index;
    }

    // Missing parameters are appended after the kept children, in the processor's order. Those
    // that are not ranged are passed over, as they have no range to take a default from.
    for (auto* each : parameters.processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (each);
        if (parameter == nullptr)
            continue;

        const auto id = parameter->getParameterID();
        if (! ignoredIds.contains (id) && ! keptIds.contains (id))
            setOrAddParamElement (copy, id, defaultPlainValue (*parameter));
    }

    // Points the caller's handle at the new data; other handles to the old tree keep the old
    // content.
    tree = copy;
    return true;
}

// No undo manager is passed, so these changes cannot be undone through one.
void setOrAddParamElement (juce::ValueTree& tree, const juce::String& id, double value)
{
    auto element = tree.getChildWithProperty (idProperty, id);
    if (! element.isValid())
    {
        element = juce::ValueTree (paramType);
        element.setProperty (idProperty, id, nullptr);
        tree.appendChild (element, nullptr);
    }
    element.setProperty (valueProperty, value, nullptr);
}

// The array receives handles, not copies: changing an element in it changes the tree.
void collectParamElements (const juce::ValueTree& tree, juce::Array<juce::ValueTree>& elements)
{
    if (tree.hasType (paramType))
        elements.add (tree);

    for (const auto& child : tree)
        collectParamElements (child, elements);
}

std::vector<ParamValue> collectParamValues (const juce::AudioProcessorValueTreeState& parameters,
                                            const juce::ValueTree& document)
{
    juce::Array<juce::ValueTree> elements;
    collectParamElements (document, elements);

    std::vector<ParamValue> values;
    for (const auto& element : elements)
    {
        const auto id = element.getProperty (idProperty).toString().trim();
        auto* parameter = id.isEmpty() ? nullptr : parameters.getParameter (id);
        if (parameter == nullptr)
            continue;

        // A missing property also gives an empty string. Without this test it would be read as 0
        // and move the parameter.
        const auto valueText = element.getProperty (valueProperty).toString().trim();
        if (valueText.isEmpty())
            continue;

        const auto plain = snappedPlainValue (*parameter, valueText.getDoubleValue());
        values.push_back ({ parameter, parameter->getNormalisableRange().convertTo0to1 (plain) });
    }
    return values;
}

bool applyParamValues (juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& document)
{
    // The list is complete before the first parameter is set, so a listener that reacts by
    // changing the document cannot disturb the walk through it. If an id occurs twice, both values
    // are sent and the later one stays.
    const auto values = collectParamValues (parameters, document);
    for (const auto& value : values)
        value.parameter->setValueNotifyingHost (value.normalised);
    return ! values.empty();
}
