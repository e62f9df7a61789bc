#include "editor/TOLVAudioProcessorEditor.h"

#include "editor/WebLinks.h"
#include "ui/EmbeddedDialogHost.h"

#include <algorithm>

namespace
{
constexpr int panelFadeMs = 250;
// A little longer than the fade, so that the press that closed the panel cannot reach
// the controls below while the panel's image is still fading out.
constexpr int dismissOverlayHoldMs = 310;

void closeLinksPanel (TOLVAudioProcessorEditor& editor)
{
    auto& panel = editor.linksPanel;
    // The proxy image carries the fade; the panel itself is hidden at once.
    if (panel.isShowing())
        editor.animator.animateComponent (&panel, panel.getBounds(), 0.0f, panelFadeMs, true, 1.0, 1.0);
    panel.setVisible (false);

    juce::Timer::callAfterDelay (dismissOverlayHoldMs,
                                 [safeEditor = juce::Component::SafePointer<TOLVAudioProcessorEditor> (&editor)] {
                                     auto* e = safeEditor.getComponent();
                                     if (e == nullptr || e->isClosing)
                                         return;
                                     // Reopened meanwhile: the panel keeps its overlay.
                                     if (! e->linksPanel.isVisible())
                                         e->clickDismissOverlay.setVisible (false);
                                     e->restackOverlays();
                                 });
}

void openLinksPanel (TOLVAudioProcessorEditor& editor)
{
    auto& overlay = editor.clickDismissOverlay;
    overlay.setBounds (editor.getLocalBounds());
    overlay.setVisible (true);
    overlay.toFront (false);

    editor.linksPanel.toFront (false);
    editor.animator.fadeIn (&editor.linksPanel, panelFadeMs);
}

/** Unhooks a host from the window before it is destroyed: the look-and-feel it was lent
    and its answer's receiver go, so destroying it answers nothing. */
void detachDialogHost (TOLVAudioProcessorEditor& editor, juce::Component& host)
{
    host.setLookAndFeel (nullptr);
    if (auto* dialogHost = dynamic_cast<QelDialog::EmbeddedDialogHost*> (&host))
        dialogHost->setResultCallback (nullptr);
    editor.removeChildComponent (&host);
}
} // namespace

//============================================================================== links panel
void TOLVAudioProcessorEditor::toggleLinksPanel()
{
    if (isClosing)
        return;

    if (linksPanel.isVisible())
        closeLinksPanel (*this);
    else
        openLinksPanel (*this);

    if (auto* dialog = topmostDialog.getComponent())
        bringToFrontWithFocus (*dialog);
    restackOverlays();
}

void TOLVAudioProcessorEditor::openManualPage()
{
    WebLinks::open (WebLinks::manualPage());
}

void TOLVAudioProcessorEditor::openWebsitePage()
{
    WebLinks::open (WebLinks::websitePage());
}

//============================================================================== dialog stack
juce::Component* TOLVAudioProcessorEditor::pushDialog (std::unique_ptr<juce::Component> host)
{
    if (host == nullptr)
        return nullptr;

    closePresetMenu();
    dismissStateMenu();

    auto* pushed = host.get();
    dialogStack.push_back (std::move (host));
    addAndMakeVisible (*pushed);
    pushed->setBounds (getLocalBounds());

    topmostDialog = pushed;
    ++openDialogCount;

    refreshBypassOverlay();
    restackOverlays();

    // JUCE focuses only a showing component; a window not on screen has none to give.
    if (pushed->isShowing())
        pushed->grabKeyboardFocus();
    return pushed;
}

void TOLVAudioProcessorEditor::popDialog (juce::Component* host)
{
    const auto entry = std::find_if (dialogStack.begin(), dialogStack.end(),
                                     [host] (const auto& dialog) { return host != nullptr && dialog.get() == host; });
    if (entry == dialogStack.end())
        return;

    detachDialogHost (*this, *host);
    dialogStack.erase (entry);

    if (openDialogCount.fetch_sub (1) < 2)
        openDialogCount.store (0);
    topmostDialog = dialogStack.empty() ? nullptr : dialogStack.back().get();

    refreshBypassOverlay();
    restackOverlays();
}

bool TOLVAudioProcessorEditor::isDialogOpen() const noexcept
{
    return openDialogCount.load() > 0;
}

juce::Component* TOLVAudioProcessorEditor::getTopmostDialog() const noexcept
{
    return topmostDialog.getComponent();
}

void TOLVAudioProcessorEditor::clearDialogStack()
{
    for (auto& dialog : dialogStack)
        detachDialogHost (*this, *dialog);
    dialogStack.clear();
    topmostDialog = nullptr;
    openDialogCount.store (0);
}
