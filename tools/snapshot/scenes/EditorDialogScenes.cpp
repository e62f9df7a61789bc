// The window with its dialogs and its links panel: a question over the dimmed window,
// and the links panel open. Each scene holds its own processor and window.

#include "SnapshotRegistry.h"

#include "editor/DialogLaunchers.h"
#include "editor/TOLVAudioProcessorEditor.h"
#include "processor/TOLVAudioProcessor.h"
#include "rig/TestClock.h"

#include <memory>

namespace
{
class WindowScene : public juce::Component
{
public:
    WindowScene() : editor (dynamic_cast<TOLVAudioProcessorEditor*> (processor.createEditor()))
    {
        addAndMakeVisible (*editor);
        setSize (editor->getWidth(), editor->getHeight());
    }

    /** Opens the links panel and ends its fade-in at once. */
    void openLinksPanel()
    {
        editor->logoHitArea.onClick();
        editor->animator.cancelAllAnimations (true);
    }

    /** Asks a question and runs its fade-in to the end. */
    void askQuestion()
    {
        TestClock clock;
        showConfirmDialog (editor.get(), "Delete Preset",
                           "Delete the preset \"Warm Bus\"? This cannot be undone.", "Delete", "Cancel", nullptr);
        if (auto* host = dynamic_cast<Qelvar::ui::ModalTransitionHost*> (editor->getTopmostDialog()))
        {
            clock.advance (Qelvar::ui::ModalTransitionHost::fadeMs);
            host->tickAnimation();
        }
    }

private:
    TOLVAudioProcessor processor;
    std::unique_ptr<TOLVAudioProcessorEditor> editor;
};

SnapshotScene makeScene (bool withQuestion)
{
    auto scene = std::make_unique<WindowScene>();
    scene->openLinksPanel();
    if (withQuestion)
        scene->askQuestion();
    return SnapshotScene { std::move (scene), {} };
}

const SnapshotRegistration linksScene { "window-links-panel", "the window with its links panel open",
                                        [] { return makeScene (false); } };
const SnapshotRegistration questionScene { "window-question", "a question over the dimmed window, links panel open",
                                           [] { return makeScene (true); } };
} // namespace
