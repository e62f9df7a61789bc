#include "processor/UserConfigFolder.h"

namespace
{
/** JUCE counts a leading "~" as absolute too; only a real absolute path counts here. */
bool isAbsoluteFolderPath (const juce::String& path)
{
    return path.startsWithChar ('/');
}
} // namespace

juce::File userConfigFolder()
{
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    if (isAbsoluteFolderPath (configHome))
        return juce::File (configHome);

    const auto home = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    if (isAbsoluteFolderPath (home))
        return juce::File (home).getChildFile (".config");

    return {};
}
