// The LED meters at their size in the window, settled at a few levels each, side by side.

#include "SnapshotRegistry.h"

#include "ui/GRLedBar.h"
#include "ui/Palette.h"
#include "ui/VULedBar.h"
#include "rig/FakeMeterSource.h"

#include <array>
#include <memory>

namespace
{
class MeterSheet : public juce::Component
{
public:
    MeterSheet()
    {
        const std::array<float, levels> reductionDb { 0.0f, -0.75f, -3.5f, -12.0f, -60.0f };
        const std::array<float, levels> outputDb { -100.0f, -57.5f, -18.0f, -4.5f, 0.0f };
        for (size_t i = 0; i < levels; ++i)
        {
            auto& source = sources[i];
            reduction[i] = std::make_unique<GRLedBar> (source);
            output[i] = std::make_unique<VULedBar> (source);
            for (int tick = 0; tick < 40; ++tick)
            {
                // The right column a little behind the left, as a stereo signal would be.
                source.publish (outputDb[i], outputDb[i] - 6.0f, reductionDb[i], reductionDb[i] * 0.5f);
                reduction[i]->tickAnimation();
                output[i]->tickAnimation();
            }
            addAndMakeVisible (*reduction[i]);
            addAndMakeVisible (*output[i]);
        }
        setSize ((int) levels * 136 + 16, 304);
    }

    void resized() override
    {
        // Each pair as the window places them: gain reduction, then output 80 px to the right.
        for (size_t i = 0; i < levels; ++i)
        {
            const auto x = 16 + (int) i * 136;
            reduction[i]->setBounds (x, 16, 48, 272);
            output[i]->setBounds (x + 80, 16, 48, 272);
        }
    }

private:
    static constexpr size_t levels = 5;
    std::array<FakeMeterSource, levels> sources;
    std::array<std::unique_ptr<GRLedBar>, levels> reduction;
    std::array<std::unique_ptr<VULedBar>, levels> output;
};

const SnapshotRegistration meters { "led-meters",
                                    "gain reduction 0, -0.75, -3.5, -12, -60 dB beside output -100, -57.5, -18, "
                                    "-4.5, 0 dB (right column 6 dB lower / half the reduction)",
                                    [] { return SnapshotScene { std::make_unique<MeterSheet>(), Palette::background }; } };
} // namespace
