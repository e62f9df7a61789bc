/*
 * Turns the raw program arguments into JUCE strings, read as UTF-8, and spots a request for help
 * at any position among them.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace hostkit
{
/** The program's arguments, without its name. */
inline juce::StringArray commandLineArguments (int argc, char* argv[])
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));
    return arguments;
}

inline bool asksForHelp (const juce::StringArray& arguments)
{
    return arguments.contains ("--help") || arguments.contains ("-h");
}
} // namespace hostkit
