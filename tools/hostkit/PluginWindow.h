#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace hostkit
{
/** The plug-in's own window as a host shows it: the editor that the plug-in makes
    through `createEditorIfNeeded` (for a VST3, JUCE's view of the plug-in's X window)
    in a desktop window of the host. The editor is deleted with this object, so this
    must go before the plug-in does. */
class PluginWindow
{
public:
    /** Opens the window with its top-left corner at `topLeft`. It has no buttons: its
        owner closes it by deleting it. Null when the plug-in has no editor. */
    static std::unique_ptr<PluginWindow> open (juce::AudioPluginInstance& plugin, juce::Point<int> topLeft);
    ~PluginWindow();

    /** The editor's area on the screen, in physical pixels (where the X server has it). */
    juce::Rectangle<int> editorScreenArea() const;

    PluginWindow (const PluginWindow&) = delete;
    PluginWindow& operator= (const PluginWindow&) = delete;

private:
    class Frame;
    explicit PluginWindow (std::unique_ptr<Frame> frame);

    std::unique_ptr<Frame> frame;
};
} // namespace hostkit
