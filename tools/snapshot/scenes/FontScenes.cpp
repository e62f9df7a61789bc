// The embedded typefaces as the window draws them: the three font makers, a label that
// keeps JUCE's default font, and a dialog text field.

#include "SnapshotRegistry.h"

#include "ui/FontMakers.h"
#include "ui/Palette.h"
#include "ui/QelDialogLookAndFeel.h"

namespace
{
// Painted lines fill the upper part, down to y = 140; below them sit two real child components,
// which pick their fonts by their own route.
class FontSheet : public juce::Component
{
public:
    FontSheet()
    {
        defaultLabel.setText ("Label in the default font: Threshold -18.00 dB", juce::dontSendNotification);
        defaultLabel.setColour (juce::Label::textColourId, Palette::textCream);
        addAndMakeVisible (defaultLabel);

        // The field only refers to this look-and-feel, so the destructor has to detach it again.
        field.setLookAndFeel (&dialogLookAndFeel);
        field.setColour (juce::TextEditor::backgroundColourId, Palette::controlGrey);
        // Set before the text, because a TextEditor gives inserted text the colour that is current
        // at that moment.
        field.setColour (juce::TextEditor::textColourId, Palette::textCream);
        field.setText ("Preset name in a dialog field");
        addAndMakeVisible (field);

        setSize (520, 250);
    }

    ~FontSheet() override { field.setLookAndFeel (nullptr); }

    void resized() override
    {
        defaultLabel.setBounds (16, 150, 488, 24);
        field.setBounds (16, 190, 488, 36);
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (Palette::textCream);
        g.setFont (makeMontserratFont (18.0f));
        g.drawText ("Montserrat Medium 18: TOLV 1.5.0", 16, 10, 488, 26, juce::Justification::centredLeft);
        g.setFont (makeMontserratBoldFont (18.0f));
        g.drawText ("Montserrat Bold 18: COMPRESSOR", 16, 44, 488, 26, juce::Justification::centredLeft);
        g.setFont (makeJostFont (24.0f));
        g.drawText ("Jost Black 24: -12.50", 16, 78, 488, 32, juce::Justification::centredLeft);
        // Unlike the makers above, this asks for a typeface by name. JUCE resolves it through the
        // default look-and-feel, so the line depends on which one is installed while the scene is
        // rendered.
        g.setFont (juce::Font ("Montserrat Light", 16.0f, juce::Font::plain));
        g.drawText ("Named Montserrat Light 16: by name through the look-and-feel", 16, 116, 488, 24,
                    juce::Justification::centredLeft);
    }

private:
    // Declared before the field so that it is destroyed after it.
    QelDialogLookAndFeel dialogLookAndFeel;
    juce::Label defaultLabel;
    juce::TextEditor field;
};

const SnapshotRegistration fonts { "fonts", "the embedded typefaces through the makers and the look-and-feel",
                                   [] { return SnapshotScene { std::make_unique<FontSheet>(), Palette::background }; } };
} // namespace
