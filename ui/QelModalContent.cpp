/*
 * Gives dialog contents their shared look: the panel behind them, the styling of buttons and
 * labels, and the header's layout. A derived content passes its own labels to addTexts() first and
 * to layOutHeader() on resizing, because the layout measures the text that the brand label already
 * holds. The labels stay members of the derived class; here they are just added as children and
 * styled.
 */
#include "ui/QelModalContent.h"

#include "ui/BarButton.h"
#include "ui/DialogTextWidth.h"
#include "ui/FontMakers.h"
#include "ui/PanelPainting.h"

namespace QelDialog
{
namespace
{
const juce::Colour headerText { 0xfff2f0e9u };
const juce::Colour dialogBackground { 0xff4c4c4cu };
} // namespace

QelModalContent::QelModalContent()
{
    dialogLookAndFeel.setColour (juce::ResizableWindow::backgroundColourId, dialogBackground);
    // The rounded corners leave parts of the rectangle unpainted, so whatever lies behind has to
    // be drawn first.
    setOpaque (false);
}

QelModalContent::~QelModalContent() = default;

void QelModalContent::paint (juce::Graphics& g)
{
    auto style = PanelStyle::standard();
    style.cornerRadius = 12.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

void QelModalContent::setUpDialogButton (BarButton& button)
{
    button.innerBorder = false;
    button.lightText = true;
    button.roleColours = true;
    button.pinkHover = true;
}

void QelModalContent::setUpHeaderLabel (juce::Label& label, const juce::String& text, const juce::Font& font)
{
    // No notification is sent, so setting up a text doesn't reach label listeners as if it were an
    // edit.
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setColour (juce::Label::textColourId, headerText);
    label.setJustificationType (juce::Justification::centredLeft);
}

void QelModalContent::addTexts (juce::Label& brand, const juce::String& brandText, juce::Label& title,
                                const juce::String& titleText, juce::Label& message, const juce::String& messageText)
{
    addAndMakeVisible (brand);
    setUpHeaderLabel (brand, brandText, makeMontserratBoldFont (16.0f));
    addAndMakeVisible (title);
    setUpHeaderLabel (title, titleText, makeMontserratFont (16.0f));

    addAndMakeVisible (message);
    message.setText (messageText, juce::dontSendNotification);
    message.setFont (makeMontserratFont (16.0f));
    message.setColour (juce::Label::textColourId, juce::Colours::white);
    message.setJustificationType (juce::Justification::centred);
}

void QelModalContent::layOutHeader (juce::Label& brand, juce::Label& title, int width, int headerHeight)
{
    const auto innerWidth = juce::jmax (0, width - 24);
    // The measuring font must match the one addTexts() gives the brand, or the width won't fit the
    // text. The limit to innerWidth keeps the title's width from going negative. For example, at a
    // width of 640 a brand measured at 90 gets 100, and the title runs from 112 to 628.
    const auto brandWidth = juce::jmin (measureDialogTextWidth (brand.getText(), makeMontserratBoldFont (16.0f)) + 10,
                                        innerWidth);
    const auto labelHeight = juce::jmax (0, headerHeight - 12);
    brand.setBounds (12, 6, brandWidth, labelHeight);
    title.setBounds (12 + brandWidth, 6, innerWidth - brandWidth, labelHeight);
}
} // namespace QelDialog
