// Shadowed panels and overlays as the window lays them out: the info, links and v3
// panels and the preset list's tinted panel at their window sizes, a dialog panel, and
// the fading overlays at rest levels over a patterned backdrop.

#include "SnapshotRegistry.h"

#include "ui/EphemeralOverlay.h"
#include "ui/FontMakers.h"
#include "ui/ImageFadeOverlay.h"
#include "ui/InfoPanel.h"
#include "ui/Palette.h"
#include "ui/PanelPainting.h"
#include "ui/UiClock.h"

namespace
{
constexpr int windowWidth = 832;
constexpr int windowHeight = 480;

/** A busy backdrop, so that translucent layers and soft shadows show. */
void paintBackdrop (juce::Graphics& g, juce::Rectangle<int> area)
{
    // The gradient and the stripes below are laid out from (0, 0), so the area is expected to
    // start at the origin, as the local bounds passed by the callers do.
    g.setGradientFill (juce::ColourGradient (Palette::deepTeal, 0.0f, 0.0f, Palette::navy, (float) area.getWidth(),
                                             (float) area.getHeight(), false));
    g.fillRect (area);
    g.setColour (Palette::textMuted.withAlpha (0.35f));
    // Each stripe climbs to the right at 45 degrees. Starting one height to the left of the area
    // fills the upper left corner too: at 832 x 480, x runs from -480 to 816.
    for (int x = -area.getHeight(); x < area.getWidth(); x += 24)
        g.drawLine ((float) x, (float) area.getBottom(), (float) (x + area.getHeight()), 0.0f, 2.0f);
}

void captionIn (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.setColour (Palette::textCream);
    g.setFont (makeMontserratFont (14.0f));
    g.drawText (text, area, juce::Justification::centredTop);
}

/** A panel caption drawn by a child, as the window's labels are. */
class Caption : public juce::Component
{
public:
    explicit Caption (juce::String textToShow) : text (std::move (textToShow)) { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics& g) override { captionIn (g, text, getLocalBounds().reduced (0, 6)); }

private:
    juce::String text;
};

// Shows the two ways a panel reaches the screen: InfoPanel children at fixed places, and panels
// drawn straight into the sheet by drawPanel. JUCE paints children after their parent, so the
// three InfoPanels lie over the backdrop.
class PanelSheet : public juce::Component
{
public:
    PanelSheet()
    {
        place (infoPanel, infoCaption, { 584, 72, 240, 360 });
        place (linksPanel, linksCaption, { 8, 72, 240, 288 });
        place (v3Panel, v3Caption, { 392, 192, 160, 144 });
        setSize (windowWidth, windowHeight);
    }

    void paint (juce::Graphics& g) override
    {
        paintBackdrop (g, getLocalBounds());

        // A local copy of the style, so changing its corner radius affects this panel alone.
        auto tinted = PanelStyle::tinted (Palette::outlineGrey);
        tinted.cornerRadius = 12.0f;
        const juce::Rectangle<float> callout (272.0f, 52.0f, 280.0f, 124.0f);
        drawPanel (g, callout, tinted);
        captionIn (g, "tinted outline grey, 280 x 124", callout.toNearestInt().reduced (0, 8));

        drawPanel (g, { 272.0f, 360.0f, 280.0f, 100.0f }, PanelStyle::standard());
        // Starts 8 below the panel's top edge at 360, the same inset as the tinted panel's
        // caption.
        captionIn (g, "standard, corner 18", { 272, 368, 280, 20 });
    }

private:
    // Nests the caption in the panel and the panel in the sheet. Both stay members of the sheet;
    // adding a child passes no ownership.
    void place (InfoPanel& panel, Caption& caption, juce::Rectangle<int> bounds)
    {
        panel.setBounds (bounds);
        // Needs the panel's bounds set first, as it takes the top 30 of them, in the panel's own
        // coordinates.
        caption.setBounds (panel.getLocalBounds().removeFromTop (30));
        panel.addAndMakeVisible (caption);
        addAndMakeVisible (panel);
    }

    InfoPanel infoPanel, linksPanel, v3Panel;
    Caption infoCaption { "info panel 240 x 360" }, linksCaption { "links panel 240 x 288" }, v3Caption { "v3 160 x 144" };
};

/** A dialog's panel (standard, corner 12) over the dimmed window. */
class DialogPanelSheet : public juce::Component
{
public:
    DialogPanelSheet() { setSize (windowWidth, windowHeight); }

    void paint (juce::Graphics& g) override
    {
        paintBackdrop (g, getLocalBounds());
        // Painted between the backdrop and the panel, so only the backdrop is dimmed. The cast
        // picks the 0 to 255 overload of withAlpha: 140 is about 0.55.
        g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 140));
        auto style = PanelStyle::standard();
        style.cornerRadius = 12.0f;
        // Centred in the window: (832 - 480) / 2 = 176 and (480 - 208) / 2 = 136.
        const juce::Rectangle<float> dialog (176.0f, 136.0f, 480.0f, 208.0f);
        drawPanel (g, dialog, style);
        captionIn (g, "dialog panel 480 x 208", dialog.toNearestInt().reduced (0, 16));
    }
};

/** The two looks side by side at the v3 panel's size, small enough to view enlarged. */
class PanelDetailSheet : public juce::Component
{
public:
    // Two panels with a margin of 16 around and between them: 3 * 16 + 2 * 160 = 368 and 2 * 16 +
    // 144 = 176.
    PanelDetailSheet() { setSize (368, 176); }

    void paint (juce::Graphics& g) override
    {
        paintBackdrop (g, getLocalBounds());
        auto standard = PanelStyle::standard();
        standard.cornerRadius = 12.0f;
        auto tinted = PanelStyle::tinted (Palette::outlineGrey);
        tinted.cornerRadius = 12.0f;
        drawPanel (g, { 16.0f, 16.0f, 160.0f, 144.0f }, standard);
        drawPanel (g, { 192.0f, 16.0f, 160.0f, 144.0f }, tinted);
    }
};

// Tinted overlays in the upper row, each held at a fixed level, and two image overlays in the
// lower row, one stopped mid-fade and one fully shown. No animation has to run while the scene is
// rendered.
class OverlaySheet : public juce::Component
{
public:
    OverlaySheet()
    {
        addOverlay (bypassVeil, { 16, 16, 256, 120 }, juce::Colours::black, 0.8f, 8.0f);
        // This tint is translucent by itself, 51 of 255 being an alpha of 0.2, apart from the
        // level given to the overlay.
        addOverlay (flashLevel, { 288, 16, 256, 120 }, juce::Colours::white.withAlpha ((juce::uint8) 51), 0.4f, 8.0f);
        // A radius of 56 on a 112 square makes a full circle.
        addOverlay (releaseCover, { 560, 16, 112, 112 }, juce::Colour (0xff808080u), 0.4f, 56.0f);
        addOverlay (topOnly, { 688, 16, 128, 120 }, juce::Colours::white, 0.6f, 0.0f);
        // Follows addOverlay, which sets a single radius of 0, so that the separate corner radii
        // are the last ones set.
        topOnly.setCornerRadii (12.0f, 12.0f, 0.0f, 0.0f);

        juce::Image art (juce::Image::ARGB, 512, 256, true, juce::SoftwareImageType());
        {
            // The inner block ends the Graphics object, and with it the drawing into the image,
            // before the overlays receive the image.
            juce::Graphics g (art);
            g.setGradientFill (juce::ColourGradient (Palette::accentPink, 0.0f, 0.0f, Palette::accentBlue, 512.0f, 0.0f, false));
            g.fillAll();
            g.setColour (Palette::textCream);
            g.setFont (makeJostFont (96.0f));
            g.drawText ("TOLV", art.getBounds(), juce::Justification::centred);
        }
        for (auto* overlay : { &imageHalf, &imageFull })
        {
            // Copying a juce::Image copies a handle, so both overlays can show the same pixels.
            overlay->setImage (art);
            addAndMakeVisible (*overlay);
        }
        // At 384 x 192 both overlays keep the 2:1 shape of the 512 x 256 image.
        imageHalf.setBounds (16, 168, 384, 192);
        imageFull.setBounds (432, 168, 384, 192);
        imageFull.showNow();
        fadeHalfWay (imageHalf);
        setSize (windowWidth, 400);
    }

    void paint (juce::Graphics& g) override
    {
        paintBackdrop (g, getLocalBounds());
        // The captions sit in the free strips: this one between the upper row, which ends at 136,
        // and the images at 168, the next one below the images, which end at 360.
        captionIn (g, "veil 0.8 | flash 0.4 | release cover 0.4, radius 56 | top corners 12", { 0, 140, windowWidth, 20 });
        captionIn (g, "image halfway through its fade | image shown", { 0, 368, windowWidth, 20 });
    }

private:
    /** Halfway through a fade to 1 (125 of its 250 ms), on a clock held for the purpose. */
    static void fadeHalfWay (ImageFadeOverlay& overlay)
    {
        const auto start = UiClock::now();
        // Holds the time so that the fade starts exactly at the captured value. The value is
        // captured by copy, so the stored function does not depend on this call's locals.
        UiClock::setSource ([start] { return start; });
        overlay.fadeTo (1.0f);
        UiClock::setSource ([start] { return start + 125u; });
        // The one tick that moves the overlay to the held time; without it the fade would have
        // begun but not advanced.
        overlay.tickAnimation();
        // Drops the held clock, which is shared, so that it does not stay frozen for whatever runs
        // next.
        UiClock::setSource ({});
    }

    void addOverlay (EphemeralOverlay& overlay, juce::Rectangle<int> bounds, juce::Colour tint, float level,
                     float radius)
    {
        overlay.setBounds (bounds);
        overlay.setTint (tint);
        overlay.setCornerRadius (radius);
        // Adds the overlay without making it visible; showing it is left to the overlay itself
        // when its level is set on the next line.
        addChildComponent (overlay);
        overlay.setLevelNow (level);
    }

    EphemeralOverlay bypassVeil, flashLevel, releaseCover, topOnly;
    ImageFadeOverlay imageHalf, imageFull;
};

// The order of these four registrations does not matter, since the registry sorts by name. Each
// function builds a fresh sheet when called, so no component is created during static
// initialisation.
const SnapshotRegistration panels { "panels", "the info, links and v3 panels, the tinted list panel and a standard one",
                                    [] { return SnapshotScene { std::make_unique<PanelSheet>(), Palette::background }; } };
const SnapshotRegistration dialogPanel { "panel-dialog", "a dialog's panel over the dimmed window",
                                         [] { return SnapshotScene { std::make_unique<DialogPanelSheet>(), Palette::background }; } };
const SnapshotRegistration panelDetail { "panel-detail", "the standard and tinted looks at 160 x 144, for viewing enlarged",
                                         [] { return SnapshotScene { std::make_unique<PanelDetailSheet>(), Palette::background }; } };
const SnapshotRegistration overlays { "overlays", "fading overlays at rest levels and the image overlay",
                                      [] { return SnapshotScene { std::make_unique<OverlaySheet>(), Palette::background }; } };
} // namespace
