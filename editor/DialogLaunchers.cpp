/*
 * Opens dialogs inside the editor window and passes the user's answer back to the caller at most
 * once. A factory makes the content, a host takes ownership of it, the editor takes the host, and
 * only then are the buttons wired. Buttons, the submit key handler and the host's own result
 * callback all lead to finishContentModal, which starts the closing and then forwards the choice.
 * The copies of the answer closure share one flag, so the first answer wins.
 */
#include "editor/DialogLaunchers.h"

#include "editor/TOLVAudioProcessorEditor.h"

namespace
{
/** The host and everything in it are drawn with the content's own look-and-feel. */
void lendLookAndFeel (QelDialog::QelModalContent& content, juce::Component& host)
{
    // The host only refers to this look-and-feel and does not own it; the object belongs to the
    // content.
    if (&host.getLookAndFeel() != &content.dialogLookAndFeel)
        host.setLookAndFeel (&content.dialogLookAndFeel);
}

// Replaces any earlier click handler. The closure keeps its own copy of `result`, so it does not
// depend on the caller's variable.
void answerOnClick (juce::Button& button, const DialogResultFunction& result, int choice)
{
    button.onClick = [result, choice] { result (choice); };
}
} // namespace

// Any return before the wiring means no buttons are connected. A null editor, or a factory that
// gives null, ends quietly without calling `forward`.
template <typename Content>
void showContentModal (TOLVAudioProcessorEditor* editor, ContentFactory<Content> make, ContentWiring<Content> wire,
                       ContentForwarder<Content> forward)
{
    if (editor == nullptr)
        return;

    // A missing factory is a programming error; calling it would throw out of a click
    // handler and end the host's process.
    if (make == nullptr)
    {
        jassertfalse;
        return;
    }

    auto made = make();
    if (made == nullptr)
        return;

    // Taken before the move below, which leaves `made` empty; the wiring and the answer state
    // still need the content.
    auto* content = made.get();
    auto host = std::make_unique<QelDialog::EmbeddedDialogHost> (std::move (made), nullptr);

    DialogAnswerState<Content> state;
    // The state is copied into the closure, and the closure into each button. A plain bool would
    // be copied too, and each button could then answer once; the shared flag counts for them all.
    state.done = std::make_shared<std::atomic<bool>> (false);
    state.editor = editor;
    state.content = content;
    state.host = host.get();
    state.forward = std::move (forward);

    const DialogResultFunction result = [state] (int choice) { finishContentModal (state, choice); };
    host->setResultCallback (result);

    // The cast relies on pushDialog returning the host it was given. `host` is empty after this,
    // so the code goes on with `shown`.
    auto* shown = static_cast<QelDialog::EmbeddedDialogHost*> (editor->pushDialog (std::move (host)));
    if (shown == nullptr)
        return;
    shown->beginOpen();

    // Wiring comes last, when the host is already in the editor, because the name dialog takes the
    // keyboard focus only if its field is showing.
    if (wire != nullptr)
        wire (content, shown, result);
}

template <typename Content>
void finishContentModal (const DialogAnswerState<Content>& state, int choice)
{
    // exchange returns the old value: the first answer reads false and goes on, while a second
    // click, or a click after a submit, reads true and stops here.
    if (state.done->exchange (true))
        return;

    auto* host = state.host.getComponent();
    auto* editor = dynamic_cast<TOLVAudioProcessorEditor*> (state.editor.getComponent());
    // With the window or the dialog gone there is nothing to close, and the caller is not told of
    // the choice.
    if (host == nullptr || editor == nullptr)
        return;

    // Local copies: the caller's callback may do anything, including closing the window,
    // which destroys the closure that holds `state`.
    const auto forward = state.forward;
    const auto content = state.content;
    // Closing starts before the caller hears the answer, since the callback may destroy the editor
    // and host used here.
    host->beginClose (releaseDialogHostCallback (editor, host));

    // Checked again after beginClose: the forwarder runs only while the content exists, so that it
    // can still read the text field.
    if (forward != nullptr && content != nullptr)
        forward (content.getComponent(), choice);
}

void showConfirmContentModal (TOLVAudioProcessorEditor* editor, ContentFactory<QelDialog::ConfirmContent> make,
                              ContentWiring<QelDialog::ConfirmContent> wire,
                              ContentForwarder<QelDialog::ConfirmContent> forward)
{
    showContentModal (editor, std::move (make), std::move (wire), std::move (forward));
}

void finishConfirmContentModal (const DialogAnswerState<QelDialog::ConfirmContent>& state, int choice)
{
    finishContentModal (state, choice);
}

void showPresetNameContentModal (TOLVAudioProcessorEditor* editor, ContentFactory<QelDialog::PresetNameContent> make,
                                 ContentWiring<QelDialog::PresetNameContent> wire,
                                 ContentForwarder<QelDialog::PresetNameContent> forward)
{
    showContentModal (editor, std::move (make), std::move (wire), std::move (forward));
}

void finishPresetNameContentModal (const DialogAnswerState<QelDialog::PresetNameContent>& state, int choice)
{
    finishContentModal (state, choice);
}

// The returned closure may run after the window or the host has gone, so it holds safe pointers
// and then does nothing.
std::function<void()> releaseDialogHostCallback (TOLVAudioProcessorEditor* editor, juce::Component* host)
{
    return [safeEditor = juce::Component::SafePointer<TOLVAudioProcessorEditor> (editor),
            safeHost = juce::Component::SafePointer<juce::Component> (host)] {
        if (auto* e = safeEditor.getComponent(); e != nullptr && safeHost != nullptr)
            e->popDialog (safeHost.getComponent());
    };
}

// The texts are captured by value, since the factory closure outlives this call's references. The
// confirm button gives 1 and the cancel button 0; an empty callback is allowed.
void showConfirmDialog (TOLVAudioProcessorEditor* editor, const juce::String& title, const juce::String& message,
                        const juce::String& confirmLabel, const juce::String& cancelLabel,
                        std::function<void (int)> callback)
{
    showConfirmContentModal (
        editor,
        [title, message, confirmLabel, cancelLabel] {
            return std::make_unique<QelDialog::ConfirmContent> (title, message, confirmLabel, cancelLabel);
        },
        wireConfirmButtons,
        [answered = std::move (callback)] (QelDialog::ConfirmContent*, int choice) {
            if (answered != nullptr)
                answered (choice);
        });
}

void showPresetNameDialog (TOLVAudioProcessorEditor* editor, const juce::String& title, const juce::String& message,
                           const juce::String& initialName, std::function<void (int, const juce::String&)> callback)
{
    showPresetNameContentModal (
        editor,
        [title, message, initialName] {
            return std::make_unique<QelDialog::PresetNameContent> (title, message, initialName);
        },
        wirePresetNameButtons,
        [answered = std::move (callback)] (QelDialog::PresetNameContent* content, int choice) {
            // The text is read at answer time and handed over for a cancel (0) as well as an
            // accept (1), so the caller must look at the choice before using the name.
            if (answered != nullptr)
                answered (choice, content != nullptr ? content->textField.getText() : juce::String());
        });
}

void wireConfirmButtons (QelDialog::ConfirmContent* content, juce::Component* host, DialogResultFunction result)
{
    if (content == nullptr || host == nullptr)
        return;

    answerOnClick (content->confirmButton, result, 1);
    answerOnClick (content->cancelButton, result, 0);
    lendLookAndFeel (*content, *host);
}

void wirePresetNameButtons (QelDialog::PresetNameContent* content, juce::Component* host,
                            DialogResultFunction result)
{
    if (content == nullptr || host == nullptr)
        return;

    answerOnClick (content->acceptButton, result, 1);
    answerOnClick (content->cancelButton, result, 0);
    lendLookAndFeel (*content, *host);

    auto& field = content->textField;
    // JUCE focuses only a showing component; a window not on screen yet has no focus to give.
    if (field.isShowing())
        field.grabKeyboardFocus();
    field.setCaretPosition (0);
    // Selects the whole name, so the first key typed replaces it: a four-letter name gives the
    // range 0 to 4.
    field.setHighlightedRegion ({ 0, field.getText().length() });

    // Submitting from the content counts as the accept button, with the same choice, 1.
    content->onSubmit = [result] { result (1); };
}
