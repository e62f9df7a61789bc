#pragma once

#include "ui/QelDialogLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class BarButton;

namespace QelDialog
{
/** The base of every dialog's content: a dark rounded panel that owns the dialog
    look-and-feel its host draws it with. */
class QelModalContent : public juce::Component
{
public:
    QelModalContent();
    ~QelModalContent() override;

    void paint (juce::Graphics&) override;

    /** Asked by the host when Return is pressed: false keeps Return from answering. */
    virtual bool acceptsReturnKey (const juce::KeyPress&) const { return true; }

    QelDialogLookAndFeel dialogLookAndFeel;

    /** The look every dialog button shares: light text on the role colours, a pink
        hover and no inner border. */
    static void setUpDialogButton (BarButton&);

    /** Adds the header's brand and title labels (cream, centred left) and the message
        label (white, centred) as visible children with their texts. */
    void addTexts (juce::Label& brand, const juce::String& brandText, juce::Label& title, const juce::String& titleText,
                   juce::Label& message, const juce::String& messageText);

    /** Places the brand label at its measured width and the title beside it in a
        header `headerHeight` tall. */
    static void layOutHeader (juce::Label& brand, juce::Label& title, int width, int headerHeight);

private:
    static void setUpHeaderLabel (juce::Label&, const juce::String& text, const juce::Font& font);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelModalContent)
};
} // namespace QelDialog
