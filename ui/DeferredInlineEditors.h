#pragma once

#include <juce_events/juce_events.h>

#include <memory>
#include <vector>

class InlineEditLabel;

namespace QelUI
{
/** Deletes a knob's finished inline value editors one message-loop turn later, so that
    no editor is deleted from inside one of its own callbacks (its editor-hidden
    callback is where the knob hands it over). Message thread only. */
class DeferredInlineEditors : private juce::AsyncUpdater
{
public:
    DeferredInlineEditors();

    /** Deletes whatever is still queued, at once: a label queued just before the knob
        goes dies with it. */
    ~DeferredInlineEditors() override;

    /** Takes a finished label into the queue (call `triggerAsyncUpdate` afterwards). */
    void add (std::unique_ptr<InlineEditLabel> label);

    using juce::AsyncUpdater::triggerAsyncUpdate;

    /** Empties the callbacks of every queued label, then deletes them all in queue order. */
    void deletePending();

    size_t getNumPending() const noexcept { return queue.size(); }

    DeferredInlineEditors (const DeferredInlineEditors&) = delete;
    DeferredInlineEditors& operator= (const DeferredInlineEditors&) = delete;

private:
    void handleAsyncUpdate() override;

    std::vector<std::unique_ptr<InlineEditLabel>> queue;
};
} // namespace QelUI
