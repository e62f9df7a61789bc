/*
 * Draws its own wrapped text layout in place of the label's normal painting and scrolls it when it
 * is too tall. The layout is cached: resized rebuilds it and sets the scroll range from it, and
 * changes of text or colour go through resized as well. The scroll bar holds the only scroll
 * position; paint reads it, and the bar's listener callback asks for the repaint.
 */
#include "ui/ModalMessageLabel.h"

#include <cmath>

namespace Qelvar::ui
{
namespace
{
constexpr int scrollStrip = 14;
constexpr int scrollBarWidth = 10;
constexpr int heightMargin = 4;
constexpr float unlimitedHeight = 10000000.0f;

// The strip is taken off even while the bar is hidden. Otherwise showing the bar would narrow the
// text, change its height and so affect whether the bar is needed.
int layoutWidthFor (int labelWidth) { return juce::jmax (1, labelWidth - scrollStrip); }

/** The text with every word wider than `maxWidth` cut into lines that fit: the text
    layout here breaks lines only between words, so a long word would run out of the
    label. Words that fit are left to the layout's own wrapping. */
juce::String breakOverlongWords (const juce::String& text, const juce::Font& font, float maxWidth)
{
    juce::String result;
    juce::String word;

    auto flushWord = [&]
    {
        if (font.getStringWidthFloat (word) <= maxWidth)
        {
            result << word;
        }
        else
        {
            juce::String line;
            for (auto c : word)
            {
                const auto extended = line + juce::String::charToString (c);
                // A line takes at least one character, so a character wider than maxWidth still
                // gets a line and no empty lines arise. With characters 10 px wide and a limit of
                // 30, "abcdefg" becomes "abc", "def" and "g".
                if (line.isNotEmpty() && font.getStringWidthFloat (extended) > maxWidth)
                {
                    result << line << "\n";
                    line = juce::String::charToString (c);
                }
                else
                {
                    line = extended;
                }
            }
            result << line;
        }
        word.clear();
    };

    for (auto c : text)
    {
        if (juce::CharacterFunctions::isWhitespace (c))
        {
            flushWord();
            // Whitespace is copied as it is, so line breaks in the message survive.
            result << juce::String::charToString (c);
        }
        else
        {
            word << juce::String::charToString (c);
        }
    }
    // The last word has no whitespace after it to trigger the flush.
    flushWord();
    return result;
}
} // namespace

ModalMessageLabel::ModalMessageLabel()
{
    setEditable (false, false);
    setMinimumHorizontalScale (1.0f);
    setWantsKeyboardFocus (false);
    setFocusContainerType (juce::Component::FocusContainerType::none);

    // Added hidden; resized shows it once the text is known not to fit.
    addChildComponent (scrollBar);
    scrollBar.setAutoHide (true);
    scrollBar.setColour (juce::ScrollBar::thumbColourId, juce::Colours::white.withAlpha ((juce::uint8) 128));
    scrollBar.setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    scrollBar.setSingleStepSize (20.0);
    scrollBar.addListener (this);
}

ModalMessageLabel::~ModalMessageLabel() { scrollBar.removeListener (this); }

juce::TextLayout ModalMessageLabel::layoutForWidth (int width) const
{
    const auto maxWidth = (float) layoutWidthFor (width);
    const auto labelFont = getFont();

    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centred);
    attributed.setWordWrap (juce::AttributedString::byChar);
    attributed.append (breakOverlongWords (getText(), labelFont, maxWidth), labelFont, findColour (juce::Label::textColourId));

    juce::TextLayout result;
    result.createLayout (attributed, maxWidth, unlimitedHeight);
    return result;
}

// Builds a separate layout, so an owner can ask before the label has a size. The result is rounded
// up and uses the same margin as resized: a text 50.3 px high gives 55, above the 54.3 that
// resized needs, so a label of that height shows no bar.
int ModalMessageLabel::getTextHeightForWidth (int width) const
{
    return (int) std::ceil (layoutForWidth (width).getHeight()) + heightMargin;
}

void ModalMessageLabel::resized()
{
    layout = layoutForWidth (getWidth());

    const auto height = getHeight();
    const auto neededHeight = (double) layout.getHeight() + heightMargin;
    scrollBar.setBounds (getWidth() - scrollBarWidth, 0, scrollBarWidth, height);
    scrollBar.setRangeLimits (0.0, juce::jmax ((double) height, neededHeight));
    const auto start = scrollBar.getCurrentRangeStart();
    // Keeps the scroll position across a resize; the bar limits it to the new range, so a text
    // needing 300 px in a height of 100 starts at 200 at most.
    scrollBar.setCurrentRange (start, (double) height);
    scrollBar.setVisible (height < neededHeight);
}

void ModalMessageLabel::paint (juce::Graphics& g)
{
    const auto height = (float) getHeight();
    g.reduceClipRegion (0, 0, juce::jmax (0, getWidth() - scrollStrip), getHeight());

    // A scrolled text moves up by the bar's start; one that fits is centred, so 40 px of text in
    // 100 px starts at 30.
    const auto y = scrollBar.isVisible() ? (float) -scrollBar.getCurrentRangeStart()
                                         : juce::jmax (0.0f, (height - layout.getHeight()) * 0.5f);
    layout.draw (g, { 0.0f, y, (float) layoutWidthFor (getWidth()), layout.getHeight() });
}

void ModalMessageLabel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (! scrollBar.isVisible())
        return;

    const auto step = wheel.isSmooth ? 512.0 : 140.0;
    // Turning the wheel up gives a positive deltaY and moves towards the start. A notch of 0.25
    // moves 35 px, and the bar keeps the result within its range.
    scrollBar.setCurrentRangeStart (scrollBar.getCurrentRangeStart() - wheel.deltaY * step);
}

void ModalMessageLabel::textWasChanged()
{
    const auto size = scrollBar.getCurrentRangeSize();
    // A new message starts at its top; resized alone would keep the old message's scroll position.
    scrollBar.setCurrentRange (0.0, juce::jmax (0.0, size));
    resized();
    repaint();
}

void ModalMessageLabel::colourChanged()
{
    // The text colour is stored inside the layout, so a repaint alone would still draw the old
    // one.
    resized();
    repaint();
}

void ModalMessageLabel::scrollBarMoved (juce::ScrollBar*, double) { repaint(); }
} // namespace Qelvar::ui
