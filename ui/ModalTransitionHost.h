#pragma once

#include "ui/AnimationTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Qelvar::ui
{
/** A layer over the whole window that holds one dialog content: it dims what lies
    behind it and fades the content in and out over 250 ms along a smoothstep curve.

    Several hosts may share a parent (a message raised while another dialog is still
    fading out, or a question asked from another's answer); only one of them paints the
    dim layer at a time. A host that opens takes the layer over from the one that has it,
    starting from its level; a host that closes hands it to the topmost host below it that
    is not closing, at the level it has at that moment. Message thread only. */
class ModalTransitionHost : public juce::Component, public AnimationTimer
{
public:
    explicit ModalTransitionHost (std::unique_ptr<juce::Component> contentToHost);
    ~ModalTransitionHost() override;

    /** Starts the fade-in, taking the dim layer over from any sibling that paints it. */
    void beginOpen();

    /** Starts the fade-out once: `completion` runs when it has ended (it may destroy the
        host). A second call drops its completion and changes nothing. */
    void beginClose (std::function<void()> completion);

    void paint (juce::Graphics& g) override;

    juce::Component* getContent() const noexcept { return content.get(); }
    float getDimLevel() const noexcept { return dimLevel; }
    bool isDimming() const noexcept { return dimming; }
    bool isClosing() const noexcept { return closing; }

    static constexpr int fadeMs = 250;
    static constexpr int tickMs = 16;
    static constexpr float fullDimAlpha = 0.55f;

private:
    void timerCallback() override;
    void takeDimLayerFromSiblings();
    void handDimLayerToHostBelow();
    void startFade();

    std::unique_ptr<juce::Component> content;
    std::function<void()> onClosed;
    juce::uint32 startTimeMs = 0;
    float startAlpha = 0.0f;
    float dimStart = 0.0f;
    float dimLevel = 0.0f;
    bool closing = false;
    bool dimming = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModalTransitionHost)
};
} // namespace Qelvar::ui
