#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Makes processors constructed on this thread while it lives believe they run in the
    given plug-in client. A processor takes its wrapper type from JUCE's per-thread
    "type of the next new plug-in" when it is constructed; PluginHostType's notion of the
    client follows too. Afterwards both are back to "undefined", as in a test program. */
class ScopedWrapperType
{
public:
    explicit ScopedWrapperType (juce::AudioProcessor::WrapperType type)
    {
        set (type);
    }

    ~ScopedWrapperType() { set (juce::AudioProcessor::wrapperType_Undefined); }

    ScopedWrapperType (const ScopedWrapperType&) = delete;
    ScopedWrapperType& operator= (const ScopedWrapperType&) = delete;

private:
    static void set (juce::AudioProcessor::WrapperType type)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = type;
    }
};
