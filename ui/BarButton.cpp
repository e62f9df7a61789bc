/*
 * Draws a flat text button and turns mouse events into a hover level, clicks or right-click
 * reports. Enter, exit and press set a hover target; the timer moves the level towards it by
 * elapsed time and repaints. paintButton sends disabled buttons to paintDisabled, and otherwise
 * picks plain or role colours, then draws body, label, inner border and hover outline in that
 * order. The role, mode and preset name are read from component properties at each paint, so
 * changing one shows only after a repaint.
 */
#include "ui/BarButton.h"

#include "ui/Palette.h"
#include "ui/UiClock.h"

namespace
{
constexpr int hoverFadeMs = 250;
constexpr int frameMs = 16;
// Hover levels up to this count as none, which skips the blend and the outline.
constexpr float visibleHover = 0.001f;
const juce::String ellipsis { "..." };

bool isPinkRole (const juce::String& role)
{
    return role == "manual" || role == "website" || role == "shortcut";
}
} // namespace

BarButton::BarButton (const juce::String& buttonName, const juce::Font& labelFont)
    : juce::Button (buttonName), font (labelFont)
{
}

BarButton::~BarButton()
{
    stopTimer();
}

void BarButton::setFont (const juce::Font& newFont)
{
    font = newFont;
}

void BarButton::setCornerRadius (float radius)
{
    cornerRadii = CornerRadii::all (radius);
    repaint();
}

void BarButton::setCornerRadii (float topLeft, float topRight, float bottomRight, float bottomLeft)
{
    cornerRadii = { topLeft, topRight, bottomRight, bottomLeft };
    repaint();
}

void BarButton::hideInnerBorder()
{
    innerBorder = false;
    repaint();
}

void BarButton::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;

    selected = shouldBeSelected;
    repaint();
}

void BarButton::setHoverTarget (float target)
{
    // Starts from the current level, so a reversed fade doesn't jump: leaving at 0.4 fades from
    // 0.4 to 0, still over the full 250 ms.
    hoverStartLevel = hoverLevel;
    hoverTarget = juce::jlimit (0.0f, 1.0f, target);
    hoverStartTime = UiClock::now();
    startTimer (frameMs);
}

void BarButton::timerCallback()
{
    // Progress follows the clock, not the number of ticks, so late ticks don't lengthen the fade.
    // From 0 to 1, a tick at 125 ms gives progress 0.5 and level 0.5; one at 300 ms is clamped to
    // 1.
    const auto progress = juce::jlimit (0.0f, 1.0f, (float) UiClock::elapsedSince (hoverStartTime) / (float) hoverFadeMs);
    hoverLevel = hoverStartLevel + (hoverTarget - hoverStartLevel) * progress;

    // The repaint below still runs on this last tick, so the final level is drawn.
    if (progress >= 1.0f)
        stopTimer();

    repaint();
}

//==============================================================================
void BarButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    setHoverTarget (1.0f);
}

void BarButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    // A locked button keeps its present target when the mouse leaves; a later setHoverTarget call
    // is needed to fade it out.
    if (! hoverLocked)
        setHoverTarget (0.0f);
}

void BarButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        // Reported instead of pressed: no click follows.
        rightClickPending = true;
        // The flag and the fade are set before the callback, and nothing of the button is touched
        // after it returns.
        setHoverTarget (1.0f);
        if (onRightClick != nullptr)
            onRightClick (e);
        return;
    }

    // Drops a mark left by a right press whose release never arrived; otherwise this press's
    // release would be swallowed.
    rightClickPending = false;
    juce::Button::mouseDown (e);
    setHoverTarget (1.0f);
}

void BarButton::mouseUp (const juce::MouseEvent& e)
{
    if (rightClickPending)
    {
        // The base class never saw this press, so its release is kept from it too.
        rightClickPending = false;
        return;
    }

    juce::Button::mouseUp (e);
}

bool BarButton::keyPressed (const juce::KeyPress&)
{
    // JUCE's own button clicks itself on the return key; refusing each key here passes it on to
    // the parent components instead.
    return false;
}

void BarButton::internalClickCallback (const juce::ModifierKeys& modifiers)
{
    // Every click of the user's comes through here; a toggle state set from outside does not.
    // The click may destroy the button (a menu item closing its menu): the flag is put
    // back only on a button that is still there.
    const SafePointer<juce::Component> self (this);
    // Keeps the outer value, so a click triggered from within another click's callbacks doesn't
    // clear the flag while the outer one is still running.
    const auto wasClicking = runningUserClick;
    runningUserClick = true;
    juce::Button::internalClickCallback (modifiers);
    if (self != nullptr)
        runningUserClick = wasClicking;
}

//==============================================================================
int BarButton::measureLabelWidth (const juce::Font& labelFont, const juce::String& text)
{
    // Rounded up so that a label measured at 41.2 gets 42 pixels and isn't cut.
    return text.isEmpty() ? 0 : (int) std::ceil (labelFont.getStringWidthFloat (text));
}

juce::String BarButton::shortenToWidth (const juce::Font& labelFont, const juce::String& text, float maxWidth)
{
    if (text.isEmpty() || maxWidth < 1.0f)
        return {};

    const auto fits = [&] (const juce::String& s) { return labelFont.getStringWidthFloat (s) <= maxWidth; };

    if (fits (text))
        return text;

    if (labelFont.getStringWidthFloat (ellipsis) >= maxWidth)
        return ellipsis;

    const auto withEllipsis = [&] (int length) { return text.substring (0, length).trimEnd() + ellipsis; };

    // Binary search for the longest fitting prefix, relying on the width growing with the length.
    // With 10 characters of which 6 fit, it tries 5 (fits), 8 (too wide), 6 (fits) and 7 (too
    // wide), leaving best at 6. If no length fits, best stays 0 and the result is the ellipsis
    // alone.
    int lo = 0, hi = text.length(), best = 0;
    while (lo <= hi)
    {
        const auto mid = (lo + hi) / 2;
        if (fits (withEllipsis (mid)))
        {
            best = mid;
            lo = mid + 1;
        }
        else
        {
            hi = mid - 1;
        }
    }
    return withEllipsis (best);
}

//==============================================================================
void BarButton::fillBody (juce::Graphics& g, juce::Colour colour) const
{
    g.setColour (colour);
    fillWithCorners (g, getLocalBounds().toFloat(), cornerRadii);
}

void BarButton::strokeOutline (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                               float thickness) const
{
    // A stroke is centred on its path, so the radii shrink by half the thickness to follow the
    // body's corners: thickness 2 takes 1 off each.
    const auto radii = cornerRadii.reducedBy (thickness * 0.5f);
    g.setColour (colour);

    if (! radii.anyRounded())
        g.drawRect (area, thickness);
    else
        g.strokePath (radii.outline (area),
                      juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

bool BarButton::isPresetDisplay() const
{
    return (bool) getProperties().getWithDefault ("isPresetDisplay", false);
}

void BarButton::paintDisabled (juce::Graphics& g)
{
    const bool stateMenuItem = (bool) getProperties().getWithDefault ("qelStateMenuButton", false);
    const auto body = stateMenuItem ? Palette::buttonHighlight : Palette::background.withAlpha ((juce::uint8) 140);
    const auto textColour = stateMenuItem ? Palette::buttonFill : Palette::textMuted;

    fillBody (g, body);
    g.setFont (font);
    g.setColour (textColour);

    auto inset = textPadding;
    // A preset name wider than the whole button gets at least 8 pixels of padding on each side.
    if (isPresetDisplay() && font.getStringWidthFloat (getButtonText()) > (float) getWidth())
        inset = juce::jmax (inset, 8);

    // Clamped at each step so that a narrow button gives 0, not a negative width: 100 wide with
    // inset 8 gives 92, then 84; 10 wide gives 2, then 0.
    const auto width = juce::jmax (0, juce::jmax (0, getWidth() - inset) - inset);
    g.drawText (getButtonText(), inset, 0, width, getHeight(), justification, true);
}

BarButtonColours BarButton::roleColourSet() const
{
    const auto& props = getProperties();
    const auto role = props.getWithDefault ("role", {}).toString();
    const bool toggledOn = getToggleState();

    if (role == "clip" || role == "clean")
    {
        // These two roles ignore the toggle state and selection. A missing modeIndex reads as -1
        // and falls to the grey default, as does any value other than 1 or 2.
        switch ((int) props.getWithDefault ("modeIndex", -1))
        {
            case 1:  return { juce::Colour (0xff4cb3abu), juce::Colours::white, juce::Colour (0xff74c5bbu) };
            case 2:  return { juce::Colours::white, juce::Colour (0xff4cb3abu), juce::Colour (0xff97d4ccu) };
            default: return { Palette::controlGrey, juce::Colours::white, juce::Colour (0xff4c4c4cu) };
        }
    }

    if (isPinkRole (role))
    {
        // Unlike the teal roles below, these also light up when merely selected.
        const bool on = toggledOn || selected;
        return { on ? juce::Colour (0xffd368acu) : Palette::controlGrey, juce::Colours::white,
                 on ? juce::Colour (0xffdc91c2u) : juce::Colour (0xff4c4c4cu) };
    }

    // Teal, for any other role: only the toggle state counts.
    return { toggledOn ? juce::Colour (0xff4cb3abu) : Palette::controlGrey, juce::Colours::white,
             toggledOn ? juce::Colour (0xff74c5bbu) : juce::Colour (0xff4c4c4cu) };
}

void BarButton::drawPresetLabel (juce::Graphics& g, juce::Rectangle<int> area) const
{
    auto name = getProperties().getWithDefault ("presetName", {}).toString();
    if (name.isEmpty())
        name = getButtonText().trim();

    const auto areaWidth = (float) area.getWidth();
    auto label = " " + name + " ";

    // The spaces on both sides are kept when shortening, so their width comes off first: an area
    // of 100 with a space of 4 leaves 92 for the name. With room below 1 the name becomes empty
    // and only the spaces are drawn.
    if (font.getStringWidthFloat (label) > areaWidth)
    {
        const auto space = font.getStringWidthFloat (" ");
        const auto room = juce::jmax (0.0f, areaWidth - 2.0f * space);
        if (font.getStringWidthFloat (name) > room)
            name = shortenToWidth (font, name, room);
        label = " " + name + " ";
    }

    // The name is already shortened, so JUCE is told not to add an ellipsis of its own.
    g.drawText (label, area, juce::Justification::centred, false);
}

void BarButton::paintButton (juce::Graphics& g, bool, bool)
{
    if (! isEnabled())
    {
        paintDisabled (g);
        return;
    }

    juce::Colour body, textColour;
    if (! roleColours)
    {
        // With hoverFill the body itself shows the hover; without it the body stays fixed and the
        // outline at the end shows it.
        body = hoverFill ? Palette::buttonHighlight.interpolatedWith (Palette::outlineGrey, hoverLevel)
                         : Palette::outlineGrey;
        textColour = (getToggleState() || selected || lightText) ? Palette::textCream : Palette::buttonFill;
    }
    else
    {
        const auto set = roleColourSet();
        body = set.base;
        // pinkHover replaces only the hover colour; the role still decides the base and, unless
        // lightText is set, the text.
        if (hoverLevel > visibleHover)
            body = set.base.interpolatedWith (pinkHover ? Palette::accentPink : set.hover, juce::jmin (hoverLevel, 1.0f));
        textColour = lightText ? juce::Colours::white : set.text;
    }

    fillBody (g, body);
    g.setFont (font);
    g.setColour (textColour);

    const auto labelWidth = juce::jmax (0, juce::jmax (0, getWidth() - textPadding) - textPadding);
    const juce::Rectangle<int> labelArea (textPadding, 0, labelWidth, getHeight());

    if (isPresetDisplay())
        drawPresetLabel (g, labelArea);
    else
        g.drawText (getButtonText(), labelArea, justification, true);

    const auto w = (float) getWidth(), h = (float) getHeight();
    // Inset by half the 2 pixel thickness: a 200 by 40 button gets the rectangle 1, 1, 198, 38.
    // The clamps keep tiny buttons from giving negative sizes.
    if (innerBorder)
        strokeOutline (g, { 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) }, Palette::panelDark, 2.0f);

    // The hover level becomes the outline's opacity, so it fades with the timer: level 0.5 gives
    // alpha 128. Role colours and hoverFill already show the hover in the body, so they get no
    // outline.
    if (hoverLevel > visibleHover && hoverOutline && ! roleColours && ! hoverFill)
        strokeOutline (g, { 0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) },
                       juce::Colours::white.withAlpha ((juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, hoverLevel) * 255.0f)),
                       1.0f);
}
