// The dialog contents as the window shows them: a question, a long message that
// scrolls, a one-button message with one long word, and the preset-name question,
// each drawn with its own dialog look-and-feel as its host installs it.

#include "SnapshotRegistry.h"

#include "ui/ConfirmContent.h"
#include "ui/PresetNameContent.h"

#include <memory>
#include <vector>

namespace
{
class DialogSheet : public juce::Component
{
public:
    DialogSheet()
    {
        add (std::make_unique<QelDialog::ConfirmContent> ("Delete Preset", "Delete the preset \"Warm Bus\"? This cannot be undone.",
                                                          "Delete", "Cancel"),
             { 20, 20 });
        add (std::make_unique<QelDialog::ConfirmContent> (
                 "Error", juce::String::repeatedString ("The preset file could not be written to its folder. ", 30), "OK", ""),
             { 520, 20 });
        add (std::make_unique<QelDialog::ConfirmContent> ("Message", juce::String::repeatedString ("W", 90), "OK", ""),
             { 20, 420 });
        add (std::make_unique<QelDialog::PresetNameContent> ("Save Preset", "Name the preset.", "Warm Bus"), { 520, 420 });
        setSize (1180, 664);
    }

    ~DialogSheet() override
    {
        for (auto& content : contents)
            content->setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1b2a30u)); }

private:
    void add (std::unique_ptr<QelDialog::QelModalContent> content, juce::Point<int> topLeft)
    {
        content->setLookAndFeel (&content->dialogLookAndFeel);
        content->setTopLeftPosition (topLeft);
        addAndMakeVisible (*content);
        contents.push_back (std::move (content));
    }

    std::vector<std::unique_ptr<QelDialog::QelModalContent>> contents;
};

const SnapshotRegistration scene { "dialogs", "question, scrolling message, long word, preset name",
                                   [] { return SnapshotScene { std::make_unique<DialogSheet>(), {} }; } };
} // namespace
