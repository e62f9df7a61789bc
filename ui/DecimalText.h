#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Reads a typed number: an optional leading sign, digits and at most one decimal
    separator, either '.' or ',' (so "1,5" reads as 1.5). Surrounding white space is
    ignored; anything else (spaces inside, letters, units, exponents, both separators)
    gives no value, and so does a number too large for a double.

    The conversion does not depend on the C locale, so a host that switched LC_NUMERIC to
    a comma locale reads "1.5" as 1.5 all the same. */
std::optional<double> parseDecimalText (const juce::String& text);

/** The same reading, with the fraction cut after `decimals` digits as typed, before
    the conversion: "2.3" gives the double nearest 2.3 and "-3.456" that nearest -3.45,
    where truncating the product with 10^decimals in binary would give 2.29. */
std::optional<double> parseTruncatedDecimalText (const juce::String& text, int decimals);
