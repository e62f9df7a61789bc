/*
 * Turns a slot's baseline into text and back. The text is a run of pieces that both readers split
 * at ';' and look up by name through TrackedParameters, so the pieces may come in another order
 * than format writes. The lenient reader writes straight into the caller's values, while the
 * strict one works on a copy and hands it over at the end.
 */
#include "processor/BaselineText.h"

#include "processor/ParameterDocument.h"

#include <cmath>

namespace BaselineText
{
namespace
{
constexpr int decimals = 9;

/** Limited to 0..1; a value that is not finite counts as unreadable, 0. */
float limitedToUnit (double value)
{
    return std::isfinite (value) ? (float) juce::jlimit (0.0, 1.0, value) : 0.0f;
}

juce::StringArray piecesOf (const juce::String& text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, ";", "");
    return pieces;
}
} // namespace

juce::String format (const Values& values)
{
    juce::String text;
    text.preallocateBytes (TrackedParameters::count * 32);
    for (int i = 0; i < TrackedParameters::count; ++i)
        text << TrackedParameters::ids[(size_t) i] << "=" << juce::String ((double) values[(size_t) i], decimals) << ";";
    return text;
}

bool parseLenient (const juce::String& text, Values& values)
{
    // Cleared before the empty check, so a false result leaves zeros, not the caller's old values.
    values.fill (0.0f);
    if (text.trim().isEmpty())
        return false;

    bool anyGiven = false;
    for (const auto& piece : piecesOf (text))
    {
        const auto equals = piece.indexOfChar ('=');
        if (equals < 1)
            continue;

        const auto index = TrackedParameters::indexOf (piece.substring (0, equals).trim());
        if (index < 0)
            continue;

        values[(size_t) index] = limitedToUnit (piece.substring (equals + 1).trim().getFloatValue());
        anyGiven = true;
    }
    return anyGiven;
}
bool parseStrict (const juce::String& text, Values& values)
{
    Values given = values;
    std::array<bool, TrackedParameters::count> seen {};
    bool anyGiven = false;

    for (const auto& untrimmed : piecesOf (text))
    {
        const auto piece = untrimmed.trim();
        // The ';' that format puts after the last value leaves an empty last piece, which would
        // otherwise be rejected for having no '='.
        if (piece.isEmpty())
            continue;

        const auto equals = piece.indexOfChar ('=');
        double number = 0.0;
        if (equals < 1 || ! parseStrictNumber (piece.substring (equals + 1), number))
            return false;

        const auto index = TrackedParameters::indexOf (piece.substring (0, equals).trim());
        if (index < 0)
            continue;

        const auto value = (float) juce::jlimit (0.0, 1.0, number);
        // Compared after limiting, so a repeat of 1 as 1.5 agrees, while 0.2 and 0.3 reject the
        // text.
        if (seen[(size_t) index] && given[(size_t) index] != value)
            return false;

        given[(size_t) index] = value;
        seen[(size_t) index] = true;
        anyGiven = true;
    }

    if (anyGiven)
        values = given;
    return anyGiven;
}
} // namespace BaselineText
