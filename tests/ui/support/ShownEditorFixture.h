#pragma once

#include "ui/EmbeddedDialogHost.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/EditorFixture.h"
#include "ui/support/InputEvents.h"

#include <memory>

/** The real window on screen (under the virtual display), for real clicks and keys, with
    the dialogs it shows at hand. The window leaves the screen before the editor dies. */
class ShownEditorFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        shown = std::make_unique<DesktopWindow> (*editor);
        events = std::make_unique<InputEvents> (*shown);
    }

    void TearDown() override
    {
        closeWindow();
        // Calls the window posted for a little later (the preset menu's placements) run
        // and find it gone, as in a host that goes on running; left pending at the exit
        // they would be reported as leaks.
        pumpMessages (50);
    }

    /** Takes the window off the screen and destroys it, as a host closing it does. */
    void closeWindow()
    {
        events.reset();
        shown.reset();
        editor.reset();
    }

    QelDialog::EmbeddedDialogHost* topHost() const
    {
        return editor != nullptr ? dynamic_cast<QelDialog::EmbeddedDialogHost*> (editor->getTopmostDialog()) : nullptr;
    }

    template <typename Content>
    Content* topContent() const
    {
        auto* host = topHost();
        return host != nullptr ? dynamic_cast<Content*> (host->getDialogContent()) : nullptr;
    }

    /** Runs every fade of the window (dialogs included) for `ms` on the test clock. */
    void runFades (int ms) { runAnimations (*editor, clock, ms); }

    std::unique_ptr<DesktopWindow> shown;
    std::unique_ptr<InputEvents> events;
};
