// The value display of InteractiveSlider: the overlay fade and the companion label's
// crossfade, both stepped by the slider's timer on the window clock.

#include "ui/InteractiveSlider.h"

#include "ui/UiClock.h"

namespace
{
// A component without this property holds for the default 2500 ms.
const juce::Identifier holdOverrideProperty { "holdOverrideMs" };

constexpr int crossfadeTickMs = 16;
constexpr int overlayFadeTickMs = 33;
constexpr int overlayFadeMs = 500;
constexpr int defaultHoldMs = 2500;
constexpr int flashHoldMs = 1000;
constexpr int shortestLabelHoldMs = 10;
constexpr float opaque = 0.99f;
constexpr float invisible = 0.001f;
} // namespace

// Text must not be set on a label in editing: JUCE's setText closes the open editor and discards
// what was typed. A missing label counts as not being edited.
bool InteractiveSlider::labelIsBeingEdited() const
{
    return valueLabel != nullptr && valueLabel->isBeingEdited();
}

int InteractiveSlider::holdOverrideFrom (const juce::Component& c) const
{
    const auto& values = c.getProperties();
    return values.contains (holdOverrideProperty) ? (int) values[holdOverrideProperty] : defaultHoldMs;
}

//==============================================================================
void InteractiveSlider::showValueNow()
{
    stopTimer();
    // A finished fade leaves this flag set. Without the reset the next tick would measure from the
    // old fadeStart and drop the text at once instead of fading it.
    fadeStarted = false;
    displayAlpha = 1.0f;
    repaint();
}

// Stops neither the timer nor a crossfade phase; tickValueOverlay stops the timer before it calls
// this. Without a companion label it only clears the overlay.
void InteractiveSlider::restoreValueLabel()
{
    displayAlpha = 0.0f;

    if (valueLabel != nullptr && ! valueLabel->isBeingEdited())
    {
        if (hasRestingText())
            valueLabel->setText (restingText, juce::dontSendNotification);
        valueLabel->setAlpha (1.0f);
        valueLabel->setVisible (true);
    }

    repaint();
}

void InteractiveSlider::showValueDisplay()
{
    if (valueLabel == nullptr || valueLabel->isBeingEdited())
        return;

    // Pressed again while the value is fully shown: only the hold starts over.
    if (labelPhase == holding && valueLabel->getAlpha() >= opaque && displayAlpha >= opaque)
    {
        // Clearing this makes the holding phase wait for the end of the drag again before it
        // counts.
        holdRunning = false;
        phaseStart = UiClock::now();
        return;
    }

    // A press in mid crossfade may find the value text in the label, so the name goes back first
    // and the sequence starts from its first phase.
    if (hasRestingText())
        valueLabel->setText (restingText, juce::dontSendNotification);
    valueLabel->setAlpha (1.0f);
    displayAlpha = 0.0f;
    holdRunning = false;
    enterPhase (nameFadingOut);
    startTimer (crossfadeTickMs);
}

void InteractiveSlider::endValueDisplay()
{
    stopTimer();
    labelPhase = idle;
    holdRunning = false;
    displayAlpha = 0.0f;

    if (valueLabel != nullptr)
        valueLabel->setAlpha (1.0f);

    repaint();
}

void InteractiveSlider::holdValueDisplay()
{
    if (valueLabel != nullptr)
    {
        // Phases count from 1 because idle is 0, so holding (3) uses slot 2. The duration stays
        // there until the next hold or flash replaces it. It is set before the crossfade starts,
        // and an override of 0 still gives 10 ms.
        phaseDurationsMs[holding - 1] = juce::jmax (shortestLabelHoldMs, holdOverrideFrom (*valueLabel));
        showValueDisplay();
        return;
    }

    overlayHoldMs = holdOverrideFrom (*this);
    showValueNow();
    // A hold of 0 would stop the timer and leave the value shown for good.
    startTimer (juce::jmax (1, overlayHoldMs));
}

void InteractiveSlider::flashValueDisplay()
{
    if (labelIsBeingEdited())
        return;

    if (valueLabel == nullptr)
    {
        // With no text visible and no hold or fade pending there is nothing to prolong, so a flash
        // does not bring up a hidden overlay.
        if (displayAlpha <= invisible && ! isTimerRunning())
            return;

        stopTimer();
        fadeStarted = false;
        displayAlpha = 1.0f;
        // The first tick after this second only starts the fade; tickValueOverlay then switches to
        // the short interval.
        startTimer (flashHoldMs);
        repaint();
        return;
    }

    // An idle label at full opacity passes this test, so a flash can start from rest; only a label
    // that is itself faded out is skipped.
    if (labelPhase == idle && displayAlpha <= invisible && valueLabel->getAlpha() <= invisible)
        return;

    // The hold counts from now, even during a drag, because the holding phase restarts its clock
    // only while this is false. The two fade-in phases are skipped.
    holdRunning = true;
    phaseDurationsMs[holding - 1] = flashHoldMs;
    enterPhase (holding);
    displayAlpha = 1.0f;
    valueLabel->setText (getTextFromValue (getValue()), juce::dontSendNotification);
    valueLabel->setAlpha (1.0f);
    valueLabel->setVisible (true);
    startTimer (crossfadeTickMs);
    repaint();
}

//==============================================================================
void InteractiveSlider::timerCallback()
{
    // The label is held by a SafePointer, so if it is destroyed in mid crossfade the next tick
    // takes the overlay path.
    if (valueLabel != nullptr)
        tickCompanionLabel();
    else
        tickValueOverlay();
}

void InteractiveSlider::tickValueOverlay()
{
    // The first tick marks the end of the hold: it starts the fade clock and changes the interval
    // from the hold time to 33 ms.
    if (! fadeStarted)
    {
        fadeStarted = true;
        fadeStart = UiClock::now();
        startTimer (overlayFadeTickMs);
        return;
    }

    const auto elapsed = UiClock::elapsedSince (fadeStart);
    // Opacity follows the clock, not the number of ticks: 250 ms into the fade it is 1 - 250 / 500
    // = 0.5, however many ticks were late.
    displayAlpha = juce::jlimit (0.0f, 1.0f, 1.0f - (float) elapsed / (float) overlayFadeMs);
    repaint();

    if (elapsed >= (juce::uint32) overlayFadeMs)
    {
        stopTimer();
        restoreValueLabel();
    }
}

void InteractiveSlider::enterPhase (int phase)
{
    labelPhase = phase;
    phaseStart = UiClock::now();
}

// Must not be called while idle, as phase 0 would index before the first duration;
// tickCompanionLabel returns first in that case. The lower bound of 1 ms avoids a division by
// zero.
float InteractiveSlider::phaseProgress() const
{
    const auto duration = juce::jmax (1, phaseDurationsMs[(size_t) (labelPhase - 1)]);
    return juce::jlimit (0.0f, 1.0f, (float) UiClock::elapsedSince (phaseStart) / (float) duration);
}

void InteractiveSlider::tickCompanionLabel()
{
    repaint();

    if (valueLabel->isBeingEdited())
    {
        // The user's editor wins: the crossfade ends without touching the text.
        endValueDisplay();
        return;
    }

    if (labelPhase == idle)
    {
        stopTimer();
        return;
    }

    // Taken once before the switch, so a phase entered below is first measured on the following
    // tick.
    const auto p = phaseProgress();
    const auto ended = p >= 1.0f;
    auto& label = *valueLabel;

    switch (labelPhase)
    {
        case nameFadingOut:
            displayAlpha = 0.0f;
            label.setAlpha (1.0f - p);
            if (ended)
            {
                // The text is swapped while the label is fully transparent, so the change itself
                // is not seen.
                label.setText (getTextFromValue (getValue()), juce::dontSendNotification);
                label.setAlpha (0.0f);
                enterPhase (valueFadingIn);
            }
            break;

        case valueFadingIn:
            label.setAlpha (p);
            displayAlpha = p;
            if (ended)
                enterPhase (holding);
            break;

        case holding:
            label.setAlpha (1.0f);
            displayAlpha = 1.0f;
            // The hold counts from the end of the drag.
            if (! holdRunning)
            {
                // While the drag lasts, holdRunning stays false and the ended result is ignored.
                // The first tick after the release restarts the clock, so a long drag does not use
                // up the hold.
                if (! dragging)
                {
                    holdRunning = true;
                    phaseStart = UiClock::now();
                }
            }
            else if (ended)
                enterPhase (valueFadingOut);
            break;

        case valueFadingOut:
            label.setAlpha (1.0f - p);
            displayAlpha = 1.0f - p;
            if (ended)
            {
                // Without a resting text the label keeps the value and fades back in with it.
                if (hasRestingText())
                    label.setText (restingText, juce::dontSendNotification);
                label.setAlpha (0.0f);
                displayAlpha = 0.0f;
                enterPhase (nameFadingIn);
            }
            break;

        case nameFadingIn:
            label.setAlpha (p);
            if (ended)
            {
                labelPhase = idle;
                stopTimer();
            }
            break;

        default:
            break;
    }
}
