// Shadowed panels and overlays: the paint cost of one panel at each size the window
// uses (shadow images cached, as after the first paint), the cost of making a shadow
// image (a blur), and the repaints per second of each animated overlay at rest (the
// target is none) and, for comparison, while it animates.

#include "rig/JuceGuiRunning.h"
#include "rig/MessagePump.h"
#include "rig/RepaintCounter.h"
#include "ui/EphemeralOverlay.h"
#include "ui/ImageFadeOverlay.h"
#include "ui/Palette.h"
#include "ui/PanelPainting.h"
#include "ui/ShadowImage.h"
#include "ui/ShadowImageCache.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <functional>

namespace
{
struct PanelCase
{
    const char* name;
    juce::Rectangle<int> bounds;   // in the 832 x 480 window
    bool tinted;
};

// The info, links and v3 panels where the window puts them, a confirmation dialog and a
// dialog at the default content size (centred), and the preset list's tinted panel.
const PanelCase panelCases[] {
    { "info_240x360", { 584, 72, 240, 360 }, false },  { "links_240x288", { 8, 72, 240, 288 }, false },
    { "v3_160x144", { 392, 192, 160, 144 }, false },   { "dialog_480x208", { 176, 136, 480, 208 }, false },
    { "dialog_640x384", { 96, 48, 640, 384 }, false }, { "presetList_300x344", { 172, 52, 300, 344 }, true },
};

PanelStyle styleFor (const PanelCase& c)
{
    auto style = c.tinted ? PanelStyle::tinted (Palette::outlineGrey) : PanelStyle::standard();
    style.cornerRadius = 12.0f;
    return style;
}

void panelPaint (benchmark::State& state, const PanelCase& c)
{
    ensureJuceGuiIsRunning();
    juce::Image window (juce::Image::ARGB, 832, 480, true, juce::SoftwareImageType());
    juce::Graphics g (window);
    const auto style = styleFor (c);
    drawPanel (g, c.bounds.toFloat(), style);   // makes the shadow images once

    const auto made = ShadowImageCache::shared().getImagesMade();
    for (auto _ : state)
        drawPanel (g, c.bounds.toFloat(), style);

    if (ShadowImageCache::shared().getImagesMade() != made)
        state.SkipWithError ("a repaint made shadow images");
}

void shadowImageCreation (benchmark::State& state, const PanelCase& c, int shadow)
{
    ensureJuceGuiIsRunning();
    const auto style = styleFor (c);
    const auto spread = shadow == 1 ? style.shadow1Spread : style.shadow2Spread;
    const auto radius = shadow == 1 ? style.shadow1Radius : style.shadow2Radius;
    const auto colour = shadow == 1 ? style.shadow1Colour : style.shadow2Colour;
    const auto width = juce::roundToInt ((float) c.bounds.getWidth() + 2.0f * spread);
    const auto height = juce::roundToInt ((float) c.bounds.getHeight() + 2.0f * spread);

    for (auto _ : state)
        benchmark::DoNotOptimize (makeShadowImage (width, height, style.cornerRadius, colour, radius));

    state.counters["pixels"] = (double) (width + 2 * shadowImagePadding (radius))
                               * (double) (height + 2 * shadowImagePadding (radius));
}

/** A window-sized root holding one widget, its repaints counted while the real message
    loop (and so the widget's own timer) runs. */
class RepaintRig
{
public:
    explicit RepaintRig (juce::Component& widget)
    {
        ensureJuceGuiIsRunning();
        root.setSize (832, 480);
        widget.setBounds (100, 100, 240, 120);
        root.addChildComponent (widget);
        root.setVisible (true);
    }

    /** Runs the loop for `ms` and gives the repaints per second meanwhile. */
    double repaintsPerSecondOver (int ms)
    {
        counter.reset();
        pumpMessages (ms);
        return counter.count() * 1000.0 / ms;
    }

private:
    juce::Component root;
    RepaintCounter counter { root };
};

constexpr int settleMs = 700;    // longer than any of the overlays' animations
constexpr int measureMs = 1000;

/** Starts an animation, then measures: while it runs (its first 200 ms) and at rest. */
void repaintsOf (benchmark::State& state, juce::Component& widget, AnimationTimer& timer,
                 const std::function<void()>& animate)
{
    RepaintRig rig (widget);
    for (auto _ : state)
    {
        animate();
        state.counters["animating_repaints_per_s"] = rig.repaintsPerSecondOver (200);
        rig.repaintsPerSecondOver (settleMs);
        state.counters["idle_repaints_per_s"] = rig.repaintsPerSecondOver (measureMs);
        state.counters["idle_timer_running"] = timer.isAnimating() ? 1.0 : 0.0;
    }
}

void fadedInOverlay (benchmark::State& state)
{
    EphemeralOverlay overlay;
    repaintsOf (state, overlay, overlay, [&] { overlay.fadeIn (0.8f); });
}

void flashedOverlay (benchmark::State& state)
{
    EphemeralOverlay overlay;
    repaintsOf (state, overlay, overlay, [&] { overlay.flash (0.4f, 60, 260, 2); });
}

void fadedOutOverlay (benchmark::State& state)
{
    EphemeralOverlay overlay;
    repaintsOf (state, overlay, overlay, [&] {
        overlay.setLevelNow (0.8f);
        overlay.fadeOut();
    });
}

void imageOverlayFade (benchmark::State& state)
{
    ImageFadeOverlay overlay;
    overlay.setImage (juce::Image (juce::Image::RGB, 64, 64, true));
    repaintsOf (state, overlay, overlay, [&] {
        overlay.setVisible (true);
        overlay.fadeTo (1.0f);
    });
}

const bool registered = [] {
    for (const auto& c : panelCases)
    {
        benchmark::RegisterBenchmark ((std::string ("panelPaint/") + c.name).c_str(),
                                      [&c] (benchmark::State& s) { panelPaint (s, c); })
            ->Unit (benchmark::kMicrosecond);
        for (int shadow : { 1, 2 })
            benchmark::RegisterBenchmark ((std::string ("shadowImageCreation/") + c.name + "/shadow" + std::to_string (shadow)).c_str(),
                                          [&c, shadow] (benchmark::State& s) { shadowImageCreation (s, c, shadow); })
                ->Unit (benchmark::kMicrosecond);
    }
    return true;
}();
} // namespace

BENCHMARK (fadedInOverlay)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (flashedOverlay)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (fadedOutOverlay)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (imageOverlayFade)->Iterations (1)->Unit (benchmark::kMillisecond);
