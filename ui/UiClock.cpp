#include "ui/UiClock.h"

namespace
{
UiClock::Source& currentSource()
{
    static UiClock::Source source;
    return source;
}
} // namespace

namespace UiClock
{
juce::uint32 now()
{
    const auto& source = currentSource();
    return source != nullptr ? source() : juce::Time::getMillisecondCounter();
}

Source setSource (Source source)
{
    std::swap (currentSource(), source);
    return source;
}
} // namespace UiClock
