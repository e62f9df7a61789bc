/*
 * Draws sliders from embedded images chosen by a text property on the slider. The constructor
 * fills the map of images once, and both drawing methods look the type up there on every paint. A
 * rotary slider is drawn as a turned knob image, or is passed on to drawLinearSlider() when its
 * type is the fader's; types that aren't handled here go to the base class.
 */
#include "ui/QelVintarLookAndFeel.h"

#include "ui/EmbeddedImages.h"
#include "ui/FaderThumb.h"

namespace
{
const juce::String sliderType { "slider" };
constexpr float sliderCapScale = 0.5f;

juce::String knobTypeOf (const juce::Slider& slider)
{
    // A slider that never had the property set gives an empty text, which is no key of the map, so
    // it ends up with the standard drawing.
    return slider.getProperties()[QelVintarLookAndFeel::knobTypeProperty()].toString();
}
} // namespace

QelVintarLookAndFeel::QelVintarLookAndFeel()
{
    knobImages.emplace ("black", embeddedImage ("BRASK_KNOB_BLACK_png"));
    knobImages.emplace ("blueBig", embeddedImage ("TOLV_KNOB_BLUE_png"));
    knobImages.emplace ("whiteSmall", embeddedImage ("TOLV_KNOB_WHITR_png"));
    knobImages.emplace (sliderType, embeddedImage ("TOLV_SLIDER_png"));
}

QelVintarLookAndFeel::~QelVintarLookAndFeel() = default;

const juce::Identifier& QelVintarLookAndFeel::knobTypeProperty()
{
    // Created at the first call and shared by later ones, so code that sets the property and code
    // that reads it use the same identifier.
    static const juce::Identifier id { "knob_type" };
    return id;
}

juce::Image QelVintarLookAndFeel::getKnobImage (const juce::String& knobType) const
{
    const auto found = knobImages.find (knobType);
    // Looks up with find() because operator[] would add an entry for an unknown type and can't be
    // used in a const method. The returned Image shares its pixels with the one in the map.
    return found != knobImages.end() ? found->second : juce::Image();
}

void QelVintarLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                             float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                             juce::Slider& slider)
{
    const auto knobType = knobTypeOf (slider);
    const auto image = getKnobImage (knobType);

    if (image.isNull())
    {
        juce::LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle,
                                                slider);
        return;
    }

    if (knobType == sliderType)
    {
        // The proportion stands in for the pixel position; the cap then keeps to the top.
        drawLinearSlider (g, x, y, width, height, sliderPos, 0.0f, 1.0f, juce::Slider::LinearVertical, slider);
        return;
    }

    const auto imageWidth = (float) image.getWidth(), imageHeight = (float) image.getHeight();
    // The smaller ratio keeps the image's proportions and fits it both ways: 100 x 100 in a
    // rectangle of 50 x 40 is scaled by 0.4 to 40 x 40.
    const auto scale = juce::jmin ((float) width / imageWidth, (float) height / imageHeight);
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    // The order matters: the image's centre is moved to the origin first, so that scaling and
    // turning happen about it, and only then is it moved to the middle of the rectangle.
    const auto transform = juce::AffineTransform::translation (-imageWidth * 0.5f, -imageHeight * 0.5f)
                               .scaled (scale)
                               .rotated (angle)
                               .translated ((float) x + (float) width * 0.5f, (float) y + (float) height * 0.5f);

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    if (! g.isClipEmpty())
        g.drawImageTransformed (image, transform);
}

void QelVintarLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                             float sliderPos, float minSliderPos, float maxSliderPos,
                                             juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (knobTypeOf (slider) != sliderType)
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style,
                                                slider);
        return;
    }

    const FaderThumb cap { getKnobImage (sliderType), sliderCapScale };
    const auto centredTop = sliderPos - cap.drawnHeight() * 0.5f;
    // Holds the cap between the rectangle's top and bottom. With y = 10, height 100 and a cap 20
    // tall, the top stays within 10 to 90: a sliderPos of 15 gives 10, 60 gives 50 and 108 gives
    // 90.
    const auto top = (float) y > centredTop ? (float) y : juce::jmin ((float) (y + height) - cap.drawnHeight(), centredTop);
    cap.draw (g, (float) x, (float) width, top);
}
