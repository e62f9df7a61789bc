#include "editor/TOLVAudioProcessorEditor.h"

namespace
{
constexpr int topBarY = 15;
constexpr int topBarHeight = 34;
constexpr int squareButton = 34;
constexpr int buttonGap = 12;
constexpr int veilTop = 64;

/** The background's colour darkened to 5/9 on each channel, for a window without its image. */
juce::Colour darkenedFallback (juce::Colour colour)
{
    const auto scale = [] (juce::uint8 channel) { return (juce::uint8) ((float) channel * (5.0f / 9.0f)); };
    return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()),
                         colour.getAlpha());
}
} // namespace

void TOLVAudioProcessorEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const juce::Rectangle<int> veilBounds (0, veilTop, w, juce::jmax (h - veilTop, 0));

    // Top bar: "<", then the right-hand group from "BYP" leftwards, then the display between.
    previousButton.setBounds (172, topBarY, squareButton, topBarHeight);
    bypassButton.setBounds (w - 98, topBarY, 50, topBarHeight);
    infoButton.setBounds (bypassButton.getX() - squareButton - buttonGap, topBarY, squareButton, topBarHeight);
    slotBButton.setBounds (infoButton.getX() - squareButton - buttonGap, topBarY, squareButton, topBarHeight);
    slotAButton.setBounds (slotBButton.getX() - squareButton, topBarY, squareButton, topBarHeight);
    nextButton.setBounds (slotAButton.getX() - squareButton - buttonGap, topBarY, squareButton, topBarHeight);
    presetDisplay.setBounds (previousButton.getRight(), topBarY, nextButton.getX() - previousButton.getRight(),
                             topBarHeight);

    thresholdKnob.setBounds (48, 128, 112, 112);
    releaseKnob.setBounds (176, 128, 112, 112);
    releaseAutoOverlay.setBounds (releaseKnob.getBounds());
    releaseAutoOverlay.setCornerRadius (56.0f);
    releaseAutoOverlay.repaint();
    if (releaseAutoOverlay.isVisible())
        releaseAutoOverlay.toFront (false);
    inputKnob.setBounds (48, 288, 112, 112);
    outputKnob.setBounds (176, 288, 112, 112);
    clarityKnob.setBounds (336, 128, 64, 64);
    toneKnob.setBounds (336, 232, 64, 64);
    depthKnob.setBounds (336, 336, 64, 64);
    detailSlider.setBounds (430, 120, 35, 171);
    driveSlider.setBounds (478, 120, 35, 171);
    detailLabel.setBounds (416, 288, 64, 20);
    driveLabel.setBounds (464, 288, 64, 20);
    kneeButton.setBounds (544, 128, 64, 32);
    detectorButton.setBounds (544, 176, 64, 32);
    typeButton.setBounds (544, 224, 64, 32);
    releaseModeButton.setBounds (544, 272, 64, 32);
    gainReductionMeter.setBounds (648, 128, 48, 272);
    outputMeter.setBounds (728, 128, 48, 272);

    bypassOverlay.setBounds (veilBounds);
    for (auto* button : topBarButtons())
        button->toFront (false);
    presetFlashOverlay.toFront (false);
    bypassOverlay.toFront (false);
    if (infoPanel.isVisible())
        bringToFrontWithFocus (infoPanel);
    if (v3Panel.isVisible())
        bringToFrontWithFocus (v3Panel);

    clickDismissOverlay.setBounds (getLocalBounds());
    for (auto& overlay : typeBackgrounds)
    {
        overlay.setBounds (getLocalBounds());
        overlay.toBack();
    }

    logoHitArea.setBounds (32, 0, 128, 64);
    linksPanel.setBounds (8, 72, 240, 288);
    manualButton.setBounds (56, 152, 128, 32);
    websiteButton.setBounds (56, 192, 128, 32);
    shortcutsButton.setBounds (56, 232, 128, 32);
    infoPanel.setBounds (584, 72, 240, 360);
    channelModeButton.setBounds (56, 24, 128, 32);
    safeButton.setBounds (56, 64, 128, 32);
    trafoButton.setBounds (56, 104, 128, 32);
    scHpfControl.setBounds (56, 144, 128, 32);
    autoGainButton.setBounds (56, 184, 128, 32);
    outputHpfKnob.setBounds (16, 224, 64, 64);
    mixKnob.setBounds (88, 224, 64, 64);
    outputLpfKnob.setBounds (160, 224, 64, 64);
    hpfLabel.setBounds (16, 296, 64, 16);
    mixLabel.setBounds (88, 296, 64, 16);
    lpfLabel.setBounds (160, 296, 64, 16);
    versionLabel.setBounds (16, 312, 192, 32);
    v3Panel.setBounds (392, 192, 160, 144);
    v3Button.setBounds (16, 20, 128, 32);
    v3ReadoutLabel.setBounds (12, 57, 137, 80);

    for (auto* button : { &safeButton, &trafoButton, &channelModeButton, &autoGainButton })
        bringToFrontWithFocus (*button);
    for (auto* child : std::initializer_list<juce::Component*> { &outputHpfKnob, &mixKnob, &outputLpfKnob, &hpfLabel,
                                                                 &mixLabel, &lpfLabel, &scHpfControl })
        child->toFront (false);
    bypassOverlay.toFront (false);
    if (infoPanel.isVisible())
        bringToFrontWithFocus (infoPanel);

    restackOverlays();
}

void TOLVAudioProcessorEditor::restackOverlays()
{
    if (openDialogCount.load() > 0)
    {
        bypassOverlay.setLevelNow (0.0f);   // timer stopped, alpha 0, hidden
    }

    for (auto& overlay : typeBackgrounds)
        overlay.toBack();

    if (releaseAutoOverlay.isVisible())
        releaseAutoOverlay.toFront (false);

    bypassOverlay.setBounds (0, veilTop, getWidth(), juce::jmax (getHeight() - veilTop, 0));
    bypassOverlay.toFront (false);

    // An open dialog keeps the focus (its field may be in use); it comes to the front last.
    if (infoPanel.isVisible())
    {
        if (topmostDialog == nullptr)
            bringToFrontWithFocus (infoPanel);
        else
            infoPanel.toFront (false);
    }
    if (clickDismissOverlay.isVisible())
        clickDismissOverlay.toFront (false);
    if (linksPanel.isVisible())
        linksPanel.toFront (false);

    if (infoPanel.isVisible())
    {
        gainReductionMeter.toBehind (&infoPanel);
        outputMeter.toBehind (&infoPanel);
    }
    else if (linksPanel.isVisible())
    {
        gainReductionMeter.toBehind (&linksPanel);
        outputMeter.toBehind (&linksPanel);
    }

    for (auto* button : topBarButtons())
        button->toFront (false);
    presetFlashOverlay.toFront (false);
    // A flash under way stays over the button it flashes.
    for (auto* flash : { &buttonFlashOverlay, &slotFlashOverlay })
        if (flash->isVisible())
            flash->toFront (false);
    logoHitArea.toFront (false);

    for (auto* callout : { presetMenuCallout.getComponent(), stateMenuCallout.getComponent() })
    {
        if (callout == nullptr || ! callout->isVisible())
            continue;
        if (callout->getParentComponent() != nullptr ? callout->getParentComponent()->isShowing()
                                                     : (callout->isOnDesktop() && callout->getPeer() != nullptr
                                                        && ! callout->getPeer()->isMinimised()))
            callout->toFront (false);
    }

    if (auto* dialog = topmostDialog.getComponent())
    {
        dialog->setBounds (getLocalBounds());
        bringToFrontWithFocus (*dialog);
    }
}

void TOLVAudioProcessorEditor::paint (juce::Graphics& g)
{
    if (! backgroundImage.isValid())
    {
        g.fillAll (darkenedFallback (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId)));
        return;
    }

    if (g.getClipBounds().isEmpty())
        return;

    g.drawImageTransformed (backgroundImage, juce::AffineTransform::scale (0.5f));
}
