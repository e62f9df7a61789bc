#pragma once

#include "ui/ModalTransitionHost.h"
#include "ui/QelModalContent.h"

#include <functional>

namespace QelDialog
{
/** The host of one dialog inside the window: the content centred at its own size
    (640 x 384 when it has none), Escape answering 0 and Return 1, and every click outside
    the content swallowed, so that the dialog closes only through an answer. Keys it does
    not take travel on to the window's key listeners. */
class EmbeddedDialogHost : public Qelvar::ui::ModalTransitionHost
{
public:
    using ResultCallback = std::function<void (int)>;

    EmbeddedDialogHost (std::unique_ptr<QelModalContent> contentToHost, ResultCallback resultCallback);

    /** Replaces the answer's receiver; an empty function disconnects it. */
    void setResultCallback (ResultCallback resultCallback);

    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

    QelModalContent* getDialogContent() const noexcept { return dialogContent; }

    static constexpr int defaultContentWidth = 640;
    static constexpr int defaultContentHeight = 384;

private:
    bool answer (int choice);

    QelModalContent* dialogContent = nullptr;
    ResultCallback onResult;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedDialogHost)
};
} // namespace QelDialog
