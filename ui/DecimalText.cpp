#include "ui/DecimalText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
/** The trimmed text when it passes the grammar, with ',' made '.' and a leading '+'
    dropped (the conversion below accepts neither); nothing otherwise. */
std::optional<std::string> normalisedDecimalText (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return std::nullopt;

    std::string normalised;
    bool seenPoint = false, seenComma = false;
    int index = 0;

    for (auto it = trimmed.getCharPointer(); ! it.isEmpty(); ++index)
    {
        const auto c = it.getAndAdvance();

        if (c >= '0' && c <= '9')
            normalised += (char) c;
        else if (c == '.' && ! seenPoint)
        {
            seenPoint = true;
            normalised += '.';
        }
        else if (c == ',' && ! seenComma)
        {
            seenComma = true;
            normalised += '.';
        }
        else if ((c == '+' || c == '-') && index == 0)
        {
            if (c == '-')
                normalised += '-';
        }
        else
            return std::nullopt;
    }

    if (seenPoint && seenComma)
        return std::nullopt;

    return normalised;
}

/** Converts the whole of a normalised text, or nothing. */
std::optional<double> convertDecimal (const std::string& normalised)
{
    double value = 0.0;
    const auto* first = normalised.data();
    const auto* last = first + normalised.size();
    const auto [end, error] = std::from_chars (first, last, value);

    if (error != std::errc() || end == first || end != last || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

std::string withFractionCut (std::string normalised, int decimals)
{
    const auto point = normalised.find ('.');
    if (point != std::string::npos && normalised.size() > point + 1 + (size_t) decimals)
        normalised.resize (point + 1 + (size_t) decimals);

    return normalised;
}
} // namespace

std::optional<double> parseDecimalText (const juce::String& text)
{
    if (const auto normalised = normalisedDecimalText (text))
        return convertDecimal (*normalised);

    return std::nullopt;
}

std::optional<double> parseTruncatedDecimalText (const juce::String& text, int decimals)
{
    const auto normalised = normalisedDecimalText (text);

    // The whole text must read as a number: "5x" or "1.2.3" is no value even though
    // a cut could drop the offending part.
    if (! normalised || ! convertDecimal (*normalised))
        return std::nullopt;

    return convertDecimal (withFractionCut (*normalised, juce::jmax (0, decimals)));
}
