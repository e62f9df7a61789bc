#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the window places its controls, in window pixels (the backgrounds are
    drawn at twice this size). The panel artwork frames these places, so it
    must follow the editor's fixed layout. */
namespace artwork::layout
{
constexpr float windowWidth = 832.0f;
constexpr float windowHeight = 480.0f;
constexpr float imageScale = 2.0f;
constexpr float headerHeight = 64.0f;

/** The knob images are rotated from 1.25 pi to 2.75 pi: from 135 degrees left
    of twelve o'clock to 135 degrees right of it. */
constexpr float knobSweepDegrees = 135.0f;

struct KnobPlace
{
    const char* label;
    juce::Point<float> centre;
    float radius; // half the knob's bounds
};

constexpr float bigKnobRadius = 56.0f;
constexpr float smallKnobRadius = 32.0f;

/** Body radius of the knob caps as drawn in the window; the rest of the bounds
    shows the panel's scale around the knob. */
constexpr float bigKnobBodyRadius = 42.0f;
constexpr float smallKnobBodyRadius = 23.0f;

inline const std::array<KnobPlace, 4> bigKnobs { {
    { "THRESHOLD", { 104.0f, 184.0f }, bigKnobRadius },
    { "RELEASE", { 232.0f, 184.0f }, bigKnobRadius },
    { "INPUT", { 104.0f, 344.0f }, bigKnobRadius },
    { "OUTPUT", { 232.0f, 344.0f }, bigKnobRadius },
} };

inline const std::array<KnobPlace, 3> smallKnobs { {
    { "CLARITY", { 368.0f, 160.0f }, smallKnobRadius },
    { "TONE", { 368.0f, 264.0f }, smallKnobRadius },
    { "DEPTH", { 368.0f, 368.0f }, smallKnobRadius },
} };

/** The detail and drive faders: 35 x 171 at y 120; JUCE keeps the thumb's
    centre 12 pixels inside both ends, so it travels from y 132 to y 279. */
inline const std::array<float, 2> faderCentresX { 447.5f, 495.5f };
constexpr float faderTravelTop = 132.0f;
constexpr float faderTravelBottom = 279.0f;
constexpr float faderCapWidth = 40.0f;

/** Knee, detector, type and release-mode buttons, top to bottom; their texts
    name their states, so the panel prints no names for them. */
constexpr int styleButtons = 4;
inline const juce::Rectangle<float> firstStyleButton { 544.0f, 128.0f, 64.0f, 32.0f };
constexpr float styleButtonPitch = 48.0f;

inline const juce::Rectangle<float> gainReductionMeter { 648.0f, 128.0f, 48.0f, 272.0f };
inline const juce::Rectangle<float> outputMeter { 728.0f, 128.0f, 48.0f, 272.0f };

/** The LED stack of a 272-pixel meter: 15 cells of 17 and 14 gaps of 1.5,
    scaled to the height less 2 and centred. */
constexpr float meterScale = 270.0f / 276.0f;
constexpr float meterCell = 17.0f * meterScale;
constexpr float meterPitch = (17.0f + 1.5f) * meterScale;
constexpr float meterStackTop = 1.0f;

/** Top-bar button groups: "<", preset display and ">"; "A" and "B"; "+"; "BYP". */
inline const std::array<juce::Rectangle<float>, 4> topBarGroups { {
    { 172.0f, 15.0f, 424.0f, 34.0f },
    { 608.0f, 15.0f, 68.0f, 34.0f },
    { 688.0f, 15.0f, 34.0f, 34.0f },
    { 734.0f, 15.0f, 50.0f, 34.0f },
} };
constexpr float topBarCornerRadius = 12.0f;

/** The logo's click area: the links panel opens from here. */
inline const juce::Rectangle<float> logoArea { 32.0f, 0.0f, 128.0f, 64.0f };

struct Section
{
    const char* title;
    juce::Rectangle<float> bounds;
};

inline const std::array<Section, 4> sections { {
    { "COMPRESSOR", { 24.0f, 84.0f, 288.0f, 350.0f } },
    { "CHARACTER", { 320.0f, 84.0f, 208.0f, 350.0f } },
    { "MODE", { 536.0f, 84.0f, 80.0f, 350.0f } },
    { "METERS", { 624.0f, 84.0f, 184.0f, 350.0f } },
} };
constexpr float sectionCornerRadius = 10.0f;

/** Vent slots fill the free lower parts of the character and mode sections. */
inline const std::array<juce::Rectangle<float>, 2> ventAreas { {
    { 424.0f, 334.0f, 88.0f, 84.0f },
    { 548.0f, 334.0f, 56.0f, 84.0f },
} };

inline const std::array<juce::Point<float>, 4> screws { {
    { 12.0f, 76.0f }, { 820.0f, 76.0f }, { 12.0f, 468.0f }, { 820.0f, 468.0f },
} };
} // namespace artwork::layout
