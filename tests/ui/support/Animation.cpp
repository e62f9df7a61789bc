#include "ui/support/Animation.h"

#include <map>
#include <vector>

namespace
{
void collectAnimated (juce::Component& c, std::vector<juce::Component::SafePointer<juce::Component>>& out)
{
    if (dynamic_cast<AnimationTimer*> (&c) != nullptr)
        out.emplace_back (&c);

    for (auto* child : c.getChildren())
        collectAnimated (*child, out);
}
} // namespace

void runAnimations (juce::Component& root, TestClock& clock, int ms)
{
    std::map<juce::Component*, juce::uint32> dueAt;
    const juce::Component::SafePointer<juce::Component> safeRoot (&root);

    for (int step = 0; step < ms && safeRoot != nullptr; ++step)
    {
        std::vector<juce::Component::SafePointer<juce::Component>> widgets;
        collectAnimated (*safeRoot, widgets);
        clock.advance (1);

        for (auto& widget : widgets)
        {
            if (widget == nullptr)
                continue;

            auto* timer = dynamic_cast<AnimationTimer*> (widget.getComponent());
            if (! timer->isAnimating())
            {
                dueAt.erase (widget.getComponent());
                continue;
            }

            // First seen running: its interval counts from the step before this one
            // (the start of this call, or the step in which it was started).
            auto due = dueAt.find (widget.getComponent());
            if (due == dueAt.end())
                due = dueAt.emplace (widget.getComponent(),
                                     clock.now() - 1u + (juce::uint32) timer->getAnimationIntervalMs()).first;

            if ((juce::int32) (clock.now() - due->second) < 0)
                continue;

            auto* key = widget.getComponent();
            timer->tickAnimation();

            if (widget != nullptr && timer->isAnimating())
                dueAt[key] = clock.now() + (juce::uint32) timer->getAnimationIntervalMs();
            else
                dueAt.erase (key);
        }
    }
}

void tickAnimation (AnimationTimer& widget, TestClock& clock, int ms)
{
    clock.advance ((juce::uint32) ms);
    if (widget.isAnimating())
        widget.tickAnimation();
}
