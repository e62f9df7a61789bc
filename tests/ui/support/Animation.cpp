/*
 * Drives widget timers from a test clock instead of the message loop. Each 1 ms step collects the
 * animated widgets afresh, then ticks those that are due. Safe pointers cover a callback that
 * deletes a widget or the root.
 */
#include "ui/support/Animation.h"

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
    const juce::Component::SafePointer<juce::Component> safeRoot (&root);

    for (int step = 0; step < ms && safeRoot != nullptr; ++step)
    {
        clock.advance (1);

        std::vector<juce::Component::SafePointer<juce::Component>> widgets;
        collectAnimated (*safeRoot, widgets);

        for (auto& widget : widgets)
        {
            if (widget == nullptr)
                continue;

            auto* timer = dynamic_cast<AnimationTimer*> (widget.getComponent());
            // The signed difference survives a wrap of the 32-bit clock: now 5 and due 0xfffffffb
            // give 10, so the tick is due.
            if (timer->isAnimating() && (juce::int32) (clock.now() - timer->getNextTickDue()) >= 0)
                timer->tickAnimation();
        }
    }
}

void tickAnimation (AnimationTimer& widget, TestClock& clock, int ms)
{
    clock.advance ((juce::uint32) ms);
    if (widget.isAnimating())
        widget.tickAnimation();
}
