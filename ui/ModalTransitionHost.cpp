/*
 * Fades a hosted component in and out above a black dim layer, and runs a completion once the
 * closing fade has ended. Sibling hosts under one parent pass the dim layer between them: an
 * opening host takes over the level of those that dim, and a closing one gives its layer to
 * another open host. Both fades share one timer and start from stored levels. A host must already
 * be in its parent when beginOpen runs, or it finds no siblings.
 */
#include "ui/ModalTransitionHost.h"

namespace Qelvar::ui
{
namespace
{
// Expects t within 0..1, which timerCallback ensures; 0.25 gives about 0.16 and 0.5 gives 0.5.
float smoothstep (float t) noexcept
{
    return t * t * (3.0f - 2.0f * t);
}

ModalTransitionHost* asHost (juce::Component* component) noexcept
{
    return dynamic_cast<ModalTransitionHost*> (component);
}
} // namespace

ModalTransitionHost::ModalTransitionHost (std::unique_ptr<juce::Component> contentToHost)
    : content (std::move (contentToHost))
{
    if (content != nullptr)
    {
        // Transparent from the start, so the content does not flash up before the first tick.
        content->setAlpha (0.0f);
        addAndMakeVisible (*content);
    }

    setOpaque (false);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    setInterceptsMouseClicks (true, false);
}

ModalTransitionHost::~ModalTransitionHost()
{
    stopTimer();
    // The look-and-feel was lent by the content, which goes next.
    setLookAndFeel (nullptr);
    // A host destroyed during its closing fade drops the completion without calling it.
    onClosed = nullptr;
    content.reset();
}

void ModalTransitionHost::beginOpen()
{
    takeDimLayerFromSiblings();
    dimLevel = dimStart;
    startFade();
}

void ModalTransitionHost::beginClose (std::function<void()> completion)
{
    // A second close leaves the running fade alone and drops its own completion.
    if (closing)
        return;

    closing = true;
    onClosed = std::move (completion);
    // Closing during the opening fade continues from the opacity reached: from 0.6, halfway
    // through, it shows 0.3.
    startAlpha = content != nullptr ? content->getAlpha() : 0.0f;
    dimStart = dimLevel;
    handDimLayerToHostBelow();

    // Its buttons and its field stop reacting; JUCE moves a focus inside it to us.
    if (content != nullptr)
        content->setEnabled (false);

    startFade();
}

void ModalTransitionHost::takeDimLayerFromSiblings()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    for (auto* child : parent->getChildren())
    {
        auto* other = asHost (child);
        if (other == nullptr || other == this || ! other->dimming)
            continue;

        // Taking over the level avoids a jump in darkness: from 0.7 the new host reaches 0.85
        // halfway through its fade.
        dimStart = other->dimLevel;
        other->dimming = false;
        other->repaint();
    }
}

void ModalTransitionHost::handDimLayerToHostBelow()
{
    auto* parent = getParentComponent();
    if (! dimming || parent == nullptr)
        return;

    // Children are searched from the front, so the frontmost host that is not closing gets the
    // layer. If there is none, this host keeps it and fades it out.
    for (int i = parent->getNumChildComponents(); --i >= 0;)
    {
        auto* other = asHost (parent->getChildComponent (i));
        if (other == nullptr || other == this || other->closing)
            continue;

        other->dimming = true;
        other->dimLevel = dimLevel;
        // An opening fade still running in the other host computes from this value, so its layer
        // does not fall below the level handed over.
        other->dimStart = dimLevel;
        dimming = false;
        other->repaint();
        return;
    }
}

void ModalTransitionHost::startFade()
{
    startTimeMs = UiClock::now();
    startTimer (tickMs);
}

void ModalTransitionHost::timerCallback()
{
    const auto elapsed = (double) UiClock::elapsedSince (startTimeMs);
    const auto t = juce::jlimit (0.0f, 1.0f, (float) (elapsed / (double) fadeMs));
    const auto s = smoothstep (t);

    if (content != nullptr)
        content->setAlpha (closing ? (1.0f - s) * startAlpha : s);
    dimLevel = closing ? (1.0f - s) * dimStart : dimStart + (1.0f - dimStart) * s;
    repaint();

    if (t < 1.0f)
        return;

    stopTimer();
    if (closing)
    {
        // The completion may destroy this host: nothing of it is touched afterwards.
        auto completion = std::move (onClosed);
        // A moved-from std::function has an unspecified state, so it is cleared explicitly.
        onClosed = nullptr;
        if (completion != nullptr)
            completion();
    }
}

void ModalTransitionHost::paint (juce::Graphics& g)
{
    if (dimming)
        g.fillAll (juce::Colours::black.withAlpha (fullDimAlpha * dimLevel));
}
} // namespace Qelvar::ui
