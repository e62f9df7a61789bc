// The LED meters and the animated controls: what one meter's paint costs at the
// window's size (at 1x and 2x pixel density), and how often each widget repaints per
// second while nothing changes (none should, apart from a meter whose level moves).
// Time runs on the test clock, so a simulated second takes no real second.

#include "rig/FakeMeterSource.h"
#include "rig/JuceGuiRunning.h"
#include "rig/RepaintCounter.h"
#include "rig/TestClock.h"
#include "ui/GRLedBar.h"
#include "ui/ScHpfControl.h"
#include "ui/ScopedGlobalLookAndFeel.h"
#include "ui/StyledButton.h"
#include "ui/VULedBar.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
constexpr int meterWidth = 48;
constexpr int meterHeight = 272;

void initialiseWindowToolkit()
{
    ensureJuceGuiIsRunning();
    // Left installed until the process ends, like JUCE itself.
    static const auto* lookAndFeel = new ScopedGlobalLookAndFeel();
    juce::ignoreUnused (lookAndFeel);
}

/** A meter lit to mid-scale on the left and full on the right, every LED settled. */
template <typename Meter>
struct LitMeter
{
    LitMeter()
    {
        meter.setSize (meterWidth, meterHeight);
        for (int i = 0; i < 40; ++i)
        {
            source.publish (-14.0f, 0.0f, -9.0f, -60.0f);
            meter.tickAnimation();
        }
    }

    FakeMeterSource source;
    Meter meter { source };
};

template <typename Meter>
void meterPaint (benchmark::State& state)
{
    initialiseWindowToolkit();
    const auto scale = (float) state.range (0);
    LitMeter<Meter> lit;
    juce::Image image (juce::Image::ARGB, juce::roundToInt (meterWidth * scale), juce::roundToInt (meterHeight * scale),
                       true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        lit.meter.paintEntireComponent (g, false);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_TEMPLATE (meterPaint, VULedBar)->Name ("MeterPaint/VULedBar/48x272/scale")->Arg (1)->Arg (2)
    ->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (meterPaint, GRLedBar)->Name ("MeterPaint/GRLedBar/48x272/scale")->Arg (1)->Arg (2)
    ->Unit (benchmark::kMicrosecond);

/** Runs a widget's timer for `ms` of test-clock time at its own interval; `eachTick`
    runs before every tick (a source publishing, say). */
void runFor (AnimationTimer& widget, TestClock& clock, int ms, const std::function<void (int)>& eachTick)
{
    int sinceTick = 0;
    int tickIndex = 0;
    for (int step = 0; step < ms; ++step)
    {
        clock.advance (1);
        if (! widget.isAnimating() || ++sinceTick < widget.getAnimationIntervalMs())
            continue;
        sinceTick = 0;
        if (eachTick != nullptr)
            eachTick (tickIndex++);
        widget.tickAnimation();
    }
}

/** A widget in its idle state, and what happens before each of its ticks. */
struct IdleScene
{
    std::unique_ptr<FakeMeterSource> source;
    std::unique_ptr<juce::Component> widget;
    std::function<void (int)> eachTick;
    float hz = 100.0f;
};

using SceneMaker = std::function<void (IdleScene&)>;

void idleRepaints (benchmark::State& state, const SceneMaker& makeScene)
{
    initialiseWindowToolkit();
    TestClock clock;
    IdleScene scene;
    makeScene (scene);
    scene.widget->setVisible (true);
    auto& timer = dynamic_cast<AnimationTimer&> (*scene.widget);

    runFor (timer, clock, 3000, scene.eachTick);   // settle first (a stopped host's meter glides for 1.5 s)
    RepaintCounter repaints (*scene.widget);
    for (auto _ : state)
        runFor (timer, clock, 1000, scene.eachTick);

    state.counters["repaints_per_s"] = benchmark::Counter ((double) repaints.count(), benchmark::Counter::kAvgIterations);
}

enum class Feed
{
    steady,
    moving,
    hostStopped
};

void meterScene (IdleScene& scene, bool reduction, Feed feed)
{
    scene.source = std::make_unique<FakeMeterSource>();
    if (reduction)
        scene.widget = std::make_unique<GRLedBar> (*scene.source);
    else
        scene.widget = std::make_unique<VULedBar> (*scene.source);
    scene.widget->setSize (meterWidth, meterHeight);

    auto* source = scene.source.get();
    source->publish (-18.0f, -18.0f, -6.0f, -6.0f);
    if (feed == Feed::hostStopped)
        return;   // the last block's values stay, the count stands still

    scene.eachTick = [source, feed] (int tick)
    {
        // A running host publishes every block; a moving level swings by 12 dB at 1 Hz.
        const auto phase = juce::MathConstants<float>::twoPi * (float) tick * 0.016f;
        const auto swing = feed == Feed::moving ? 12.0f * std::sin (phase) : 0.0f;
        source->publish (-18.0f + swing, -18.0f + swing, -6.0f + swing * 0.5f, -6.0f + swing * 0.5f);
    };
}

/** Paints a widget once into a scratch image, as a window would after a repaint. */
void paintOnce (juce::Component& widget)
{
    juce::Image image (juce::Image::ARGB, widget.getWidth(), widget.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    widget.paintEntireComponent (g, false);
}

void styledButton (IdleScene& scene)
{
    auto button = std::make_unique<StyledButton> ("Knee");
    button->setSize (120, 36);
    // Switched on after its first paint: a fade runs, and ends while the scene settles.
    paintOnce (*button);
    button->setToggleState (true, juce::dontSendNotification);
    paintOnce (*button);
    scene.widget = std::move (button);
}

void scHpfControl (IdleScene& scene)
{
    auto control = std::make_unique<ScHpfControl>();
    control->setSize (120, 30);
    auto* hz = &scene.hz;
    control->setParameterCallbacks ([hz] { return *hz; }, [hz] (float v) { *hz = v; }, [] {}, [] {});
    scene.hz = 140.0f;   // a host change whose fade ends while the scene settles
    scene.widget = std::move (control);
}

BENCHMARK_CAPTURE (idleRepaints, VULedBar_steady_level, [] (IdleScene& s) { meterScene (s, false, Feed::steady); })
    ->Iterations (5);
BENCHMARK_CAPTURE (idleRepaints, GRLedBar_steady_reduction, [] (IdleScene& s) { meterScene (s, true, Feed::steady); })
    ->Iterations (5);
BENCHMARK_CAPTURE (idleRepaints, VULedBar_host_stopped, [] (IdleScene& s) { meterScene (s, false, Feed::hostStopped); })
    ->Iterations (5);
BENCHMARK_CAPTURE (idleRepaints, GRLedBar_host_stopped, [] (IdleScene& s) { meterScene (s, true, Feed::hostStopped); })
    ->Iterations (5);
BENCHMARK_CAPTURE (idleRepaints, VULedBar_moving_level, [] (IdleScene& s) { meterScene (s, false, Feed::moving); })
    ->Iterations (5);
BENCHMARK_CAPTURE (idleRepaints, GRLedBar_moving_reduction, [] (IdleScene& s) { meterScene (s, true, Feed::moving); })
    ->Iterations (5);
BENCHMARK_CAPTURE (idleRepaints, StyledButton, styledButton)->Iterations (5);
BENCHMARK_CAPTURE (idleRepaints, ScHpfControl, scHpfControl)->Iterations (5);
} // namespace
