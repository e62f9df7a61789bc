#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Counts the repaint requests of one component while it lives, with no window needed:
    JUCE hands every `repaint` of a visible component to the component's cached image,
    and this stands in as one that keeps nothing and passes the request on. The component
    must be visible (`setVisible (true)`), as JUCE drops repaints of hidden ones. */
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& c) : component (c)
    {
        component.setCachedComponentImage (new Counting (*this, component));
        requests = 0;   // attaching the image repaints once
    }

    ~RepaintCounter() { component.setCachedComponentImage (nullptr); }

    int count() const noexcept { return requests; }
    void reset() noexcept { requests = 0; }

    RepaintCounter (const RepaintCounter&) = delete;
    RepaintCounter& operator= (const RepaintCounter&) = delete;

private:
    struct Counting final : juce::CachedComponentImage
    {
        Counting (RepaintCounter& o, juce::Component& c) : owner (o), target (c) {}
        void paint (juce::Graphics& g) override { target.paintEntireComponent (g, false); }
        bool invalidateAll() override { ++owner.requests; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++owner.requests; return true; }
        void releaseResources() override {}

        RepaintCounter& owner;
        juce::Component& target;
    };

    juce::Component& component;
    int requests = 0;
};
