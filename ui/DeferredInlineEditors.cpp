#include "ui/DeferredInlineEditors.h"

#include "ui/InlineEditLabel.h"

namespace QelUI
{
DeferredInlineEditors::DeferredInlineEditors() = default;

DeferredInlineEditors::~DeferredInlineEditors()
{
    cancelPendingUpdate();
    deletePending();
}

void DeferredInlineEditors::add (std::unique_ptr<InlineEditLabel> label)
{
    if (label != nullptr)
        queue.push_back (std::move (label));
}

void DeferredInlineEditors::deletePending()
{
    // Every label is silenced before any is deleted: a label dying can make another
    // lose focus or hide its editor, which must not call back into the knob.
    for (auto& label : queue)
    {
        label->onEditorShow = nullptr;
        label->onEditorHide = nullptr;
    }

    auto dying = std::move (queue);
    queue.clear();
    for (auto& label : dying)
        label.reset();
}

void DeferredInlineEditors::handleAsyncUpdate()
{
    deletePending();
}
} // namespace QelUI
