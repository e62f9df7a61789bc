#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

/** What a host hears of a processor's parameters while it is attached: per parameter
    index, the gestures begun and ended and the value changes, with the last value. */
class HostRecorder : public juce::AudioProcessorListener
{
public:
    struct Heard
    {
        int begins = 0;
        int ends = 0;
        int changes = 0;
        float lastValue = -1.0f;
    };

    explicit HostRecorder (juce::AudioProcessor& p)
        : processor (p)
    {
        processor.addListener (this);
    }
    ~HostRecorder() override { processor.removeListener (this); }

    /** What was heard of the parameter with this id (nothing for an unknown id). */
    Heard of (const juce::AudioProcessorValueTreeState& state, const juce::String& id) const
    {
        auto* parameter = state.getParameter (id);
        if (parameter == nullptr)
            return {};
        const auto found = heard.find (parameter->getParameterIndex());
        return found != heard.end() ? found->second : Heard {};
    }

    /** Parameters that had a gesture or a change. */
    int parametersTouched() const noexcept { return (int) heard.size(); }

    int gesturesBegun() const noexcept
    {
        int total = 0;
        for (const auto& entry : heard)
            total += entry.second.begins;
        return total;
    }

    void clear() { heard.clear(); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        auto& h = heard[index];
        ++h.changes;
        h.lastValue = value;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++heard[index].begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++heard[index].ends; }

    HostRecorder (const HostRecorder&) = delete;
    HostRecorder& operator= (const HostRecorder&) = delete;

private:
    juce::AudioProcessor& processor;
    std::map<int, Heard> heard;
};
