/*
 * Shows a plug-in's editor in a desktop window and reports where it lies on the screen.
 */
#include "hostkit/PluginWindow.h"

namespace hostkit
{
class PluginWindow::Frame : public juce::DocumentWindow
{
public:
    explicit Frame (const juce::String& title) : juce::DocumentWindow (title, juce::Colours::darkgrey, 0) {}

    ~Frame() override
    {
        // The editor goes first, while the window that holds it still exists.
        clearContentComponent();
    }
};

std::unique_ptr<PluginWindow> PluginWindow::open (juce::AudioPluginInstance& plugin, juce::Point<int> topLeft)
{
    auto* editor = plugin.createEditorIfNeeded();
    if (editor == nullptr)
        return nullptr;

    auto frame = std::make_unique<Frame> (plugin.getName());
    frame->setUsingNativeTitleBar (false);
    // The frame now owns the editor and deletes it; `true` makes the window follow the editor's
    // size.
    frame->setContentOwned (editor, true);
    frame->setTopLeftPosition (topLeft);
    frame->setVisible (true);
    return std::unique_ptr<PluginWindow> (new PluginWindow (std::move (frame)));
}

PluginWindow::PluginWindow (std::unique_ptr<Frame> f) : frame (std::move (f)) {}

// Defined here because deleting the frame needs the complete Frame type, which the header only
// declares.
PluginWindow::~PluginWindow() = default;

juce::Rectangle<int> PluginWindow::editorScreenArea() const
{
    auto* editor = frame->getContentComponent();
    if (editor == nullptr)
        return {};

    const auto* peer = frame->getPeer();
    // Converts JUCE's logical units to physical pixels, rounding outwards: at scale 1.5 a span
    // from 3 to 8 becomes 4.5 to 12, and so 4 to 12.
    const auto scale = peer != nullptr ? peer->getPlatformScaleFactor() : 1.0;
    return (editor->getScreenBounds().toDouble() * scale).getSmallestIntegerContainer();
}
} // namespace hostkit
