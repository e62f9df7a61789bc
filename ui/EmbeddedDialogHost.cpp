/*
 * Centres the hosted content and turns key presses into answers. `keyPressed` picks the choice and
 * `answer` passes it to the callback; closing the dialog is left to whoever receives it.
 */
#include "ui/EmbeddedDialogHost.h"

namespace QelDialog
{
// The content pointer is read back from the base, since `contentToHost` has already been moved
// from.
EmbeddedDialogHost::EmbeddedDialogHost (std::unique_ptr<QelModalContent> contentToHost, ResultCallback resultCallback)
    : ModalTransitionHost (std::move (contentToHost)),
      dialogContent (static_cast<QelModalContent*> (getContent())),
      onResult (std::move (resultCallback))
{
    // The base takes clicks on itself only; a dialog's own controls take theirs too.
    setInterceptsMouseClicks (true, true);
}

void EmbeddedDialogHost::setResultCallback (ResultCallback resultCallback)
{
    onResult = std::move (resultCallback);
}

void EmbeddedDialogHost::resized()
{
    auto* hosted = getContent();
    if (hosted == nullptr)
        return;

    const auto w = hosted->getWidth() > 0 ? hosted->getWidth() : defaultContentWidth;
    const auto h = hosted->getHeight() > 0 ? hosted->getHeight() : defaultContentHeight;
    // A 480 x 180 content in a 1000 x 700 host lands at 260, 260.
    hosted->setBounds ((getWidth() - w) / 2, (getHeight() - h) / 2, w, h);
}

bool EmbeddedDialogHost::keyPressed (const juce::KeyPress& key)
{
    // Swallowing every key while closing prevents a second answer.
    if (isClosing())
        return true;

    if (key.getKeyCode() == juce::KeyPress::escapeKey)
        return answer (0);

    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        if (dialogContent == nullptr)
            return false;
        // Ctrl+Return answers even when the content declines a plain Return.
        if (! dialogContent->acceptsReturnKey (key) && ! key.getModifiers().isCtrlDown())
            return false;
        return answer (1);
    }

    return false;
}

bool EmbeddedDialogHost::answer (int choice)
{
    // A copy: the answer may replace the callback or end this host.
    if (auto callback = onResult; callback != nullptr)
        callback (choice);
    // The key counts as handled even when no callback is set.
    return true;
}
} // namespace QelDialog
