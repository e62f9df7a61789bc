// The whole window: the time from createEditor to its first complete paint, and what an
// open window costs the message thread per second of real time, idle and with audio
// playing (meters moving). The window runs on the message loop with JUCE's real timers,
// so these need an X server (xvfb-run) and take real seconds.

#include "editor/TOLVAudioProcessorEditor.h"
#include "display/VirtualDisplay.h"
#include "processor/TOLVAudioProcessor.h"
#include "rig/JuceGuiRunning.h"
#include "rig/MessagePump.h"
#include "rig/RepaintCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

/** Runs the message loop for `ms` as a host's loop does: asleep in the system's wait until
    something is due, so each timer of the window costs a wake-up. Returns the wake-ups. */
int runBlockingLoopFor (int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    int wakeUps = 0;
    while ((juce::int32) (end - juce::Time::getMillisecondCounter()) > 0)
    {
        juce::dispatchNextMessageOnSystemQueue (false);   // the processor's poller wakes it within 16 ms
        ++wakeUps;
    }
    return wakeUps;
}

TOLVAudioProcessor& sharedProcessor()
{
    static const bool displayReady = prepareVirtualDisplay();
    juce::ignoreUnused (displayReady);
    ensureJuceGuiIsRunning();
    // Left alive until the process ends, like JUCE itself.
    static auto* processor = [] {
        auto* p = new TOLVAudioProcessor();
        p->prepareToPlay (sampleRate, blockSize);
        return p;
    }();
    return *processor;
}

std::unique_ptr<TOLVAudioProcessorEditor> openEditor (TOLVAudioProcessor& processor)
{
    return std::unique_ptr<TOLVAudioProcessorEditor> (
        dynamic_cast<TOLVAudioProcessorEditor*> (processor.createEditor()));
}

void editorToFirstPaint (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    juce::Image image (juce::Image::ARGB, TOLVAudioProcessorEditor::windowWidth,
                       TOLVAudioProcessorEditor::windowHeight, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        auto editor = openEditor (processor);
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, false);
        }
        benchmark::ClobberMemory();
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

// The first run decodes the background images; later windows find them in JUCE's image cache.
BENCHMARK (editorToFirstPaint)->Name ("EditorToFirstPaint/first")->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (editorToFirstPaint)->Name ("EditorToFirstPaint/again")->Unit (benchmark::kMillisecond);

/** Plays a sine at -12 dBFS through the processor in real time, one block per block's length. */
class RealTimeAudio
{
public:
    explicit RealTimeAudio (TOLVAudioProcessor& p) : processor (p), thread ([this] { run(); }) {}
    ~RealTimeAudio()
    {
        running.store (false);
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        double phase = 0.0;
        const auto period = std::chrono::microseconds ((int) (1.0e6 * blockSize / sampleRate));
        auto next = std::chrono::steady_clock::now();
        while (running.load())
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = (float) (0.25 * std::sin (phase));
                phase += juce::MathConstants<double>::twoPi * 220.0 / sampleRate;
                buffer.setSample (0, i, sample);
                buffer.setSample (1, i, sample);
            }
            processor.processBlock (buffer, midi);
            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    TOLVAudioProcessor& processor;
    std::atomic<bool> running { true };
    std::thread thread;
};

/** Seconds of message loop measured one after another: the message thread's CPU time
    and the loop's wake-ups, reported per second of real time. */
struct LoopSeconds
{
    void runOne()
    {
        const auto cpuStart = threadCpuSeconds();
        const auto wallStart = juce::Time::getMillisecondCounterHiRes();
        wakeUps += runBlockingLoopFor (1000);
        cpuSeconds += threadCpuSeconds() - cpuStart;
        wallSeconds += (juce::Time::getMillisecondCounterHiRes() - wallStart) * 0.001;
    }

    void report (benchmark::State& state) const
    {
        state.counters["cpu_percent_of_core"] = 100.0 * cpuSeconds / wallSeconds;
        state.counters["wakeups_per_second"] = (double) wakeUps / wallSeconds;
    }

    double cpuSeconds = 0.0, wallSeconds = 0.0;
    int wakeUps = 0;
};

/** One second of an open, shown window on the message loop: the message thread's CPU
    time as a share of one core, the loop's wake-ups and the repaints the window asked for. */
void openWindowSecond (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    const auto withAudio = state.range (0) != 0;
    auto editor = openEditor (processor);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpMessages (500);   // shown and settled

    std::unique_ptr<RealTimeAudio> audio;
    if (withAudio)
    {
        audio = std::make_unique<RealTimeAudio> (processor);
        pumpMessages (300);
    }

    LoopSeconds seconds;
    int repaints = 0;
    for (auto _ : state)
    {
        RepaintCounter counter (*editor);
        seconds.runOne();
        repaints += counter.count();
    }

    audio.reset();
    editor->removeFromDesktop();
    editor.reset();

    seconds.report (state);
    state.counters["repaints_per_second"] = (double) repaints / seconds.wallSeconds;
}

/** The same second of message loop with no window: what the loop and the processor's own
    poller cost, to subtract from the above. */
void messageLoopSecond (benchmark::State& state)
{
    sharedProcessor();
    LoopSeconds seconds;
    for (auto _ : state)
        seconds.runOne();
    seconds.report (state);
}

/** The same second with a plain component of the window's size shown instead: what any
    JUCE window costs here (its peer's repaint timer runs at the display's refresh rate). */
void plainWindowSecond (benchmark::State& state)
{
    sharedProcessor();
    juce::Component plain;
    plain.setSize (TOLVAudioProcessorEditor::windowWidth, TOLVAudioProcessorEditor::windowHeight);
    plain.addToDesktop (0);
    plain.setVisible (true);
    pumpMessages (500);

    LoopSeconds seconds;
    for (auto _ : state)
        seconds.runOne();
    plain.removeFromDesktop();
    seconds.report (state);
}

BENCHMARK (messageLoopSecond)->Name ("OpenWindowSecond/no-window")->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (plainWindowSecond)->Name ("OpenWindowSecond/plain-component")->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (openWindowSecond)->Name ("OpenWindowSecond/idle")->Arg (0)->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (openWindowSecond)->Name ("OpenWindowSecond/audio")->Arg (1)->Iterations (3)->Unit (benchmark::kMillisecond);
} // namespace
