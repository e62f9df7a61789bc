#pragma once

#include "parameters/ParameterIds.h"

#include <array>
#include <string_view>

/** Every parameter of the plug-in in one place: one row each, in the order of the
    layout, which is also the order in which the engine binds them. The processor
    builds its layout and its tracked list from these rows and the engine its
    bindings and defaults; the factory-preset generator reads them too, so each row
    keeps to one line of the form below. */
namespace ParameterTable
{
enum class Group
{
    general,
    compressor,
    advanced,
    character
};

struct GroupRow
{
    const char* id;
    const char* name;
};

/** Group ids and names, in the order of `Group`. */
inline constexpr std::array<GroupRow, 4> groups { { { "general", "General" },
                                                    { "compressor", "Compressor" },
                                                    { "advanced", "Advanced" },
                                                    { "character", "Character" } } };

/** How a parameter maps its values: linearly over start ... end with its
    interval, through one of the processor's own mappings, or as a switch or a choice. */
enum class Kind
{
    linear,
    release,
    outputHighPass,
    outputLowPass,
    toggle,
    choice
};

/** How a parameter's value reads as text and text as a value. */
enum class Text
{
    onOff,
    knee,
    detector,
    releaseMode,
    channelMode,
    decibel,
    milliseconds,
    mixPercent,
    drivePercent,
    detail,
    highPassFrequency,
    lowPassFrequency,
    sidechainFrequency,
    choiceName
};

struct Row
{
    const char* id;
    const char* name;
    Group group;
    Kind kind;
    float start;
    float end;
    float interval;
    /** The plain value: 0 or 1 for a switch, the index of a choice. */
    float defaultValue;
    const char* label;
    Text text;
    /** A choice's names separated by '|'; empty otherwise. */
    const char* choices;
    /** Where the A/B slots keep the parameter (bit of a changed mask, entry of a
        baseline), or -1 when they do not track it. */
    int trackedIndex;
};

namespace id = ParameterIds;

// clang-format off
inline constexpr std::array<Row, 22> rows { {
    { id::bypassOn,     "Bypass",                         Group::general,    Kind::toggle,         0.0f,   1.0f,     1.0f,  0.0f,     "",   Text::onOff,              "",                   -1 },
    { id::inputGain,    "Input",                          Group::general,    Kind::linear,         -45.0f, 45.0f,    0.01f, 0.0f,     "dB", Text::decibel,            "",                   0 },
    { id::outputGain,   "Output",                         Group::general,    Kind::linear,         -30.0f, 30.0f,    0.01f, 0.0f,     "dB", Text::decibel,            "",                   1 },
    { id::releaseMs,    "Release",                        Group::compressor, Kind::release,        10.0f,  1500.0f,  0.01f, 100.0f,   "ms", Text::milliseconds,       "",                   3 },
    { id::threshold,    "Threshold",                      Group::compressor, Kind::linear,         -40.0f, 0.0f,     0.01f, -18.0f,   "dB", Text::decibel,            "",                   2 },
    { id::kneeHard,     "Knee Mode",                      Group::compressor, Kind::toggle,         0.0f,   1.0f,     1.0f,  0.0f,     "",   Text::knee,               "",                   19 },
    { id::detectorPeak, "Detector",                       Group::compressor, Kind::toggle,         0.0f,   1.0f,     1.0f,  1.0f,     "",   Text::detector,           "",                   18 },
    { id::autoRelease,  "Release Mode",                   Group::compressor, Kind::toggle,         0.0f,   1.0f,     1.0f,  0.0f,     "",   Text::releaseMode,        "",                   14 },
    { id::autoGainOn,   "Auto Gain",                      Group::advanced,   Kind::toggle,         0.0f,   1.0f,     1.0f,  0.0f,     "",   Text::onOff,              "",                   17 },
    { id::dualMono,     "Channel Mode (ignored in mono)", Group::advanced,   Kind::toggle,         0.0f,   1.0f,     1.0f,  0.0f,     "",   Text::channelMode,        "",                   16 },
    { id::mix,          "Global Mix",                     Group::advanced,   Kind::linear,         0.0f,   1.0f,     0.001f, 1.0f,    "%",  Text::mixPercent,         "",                   8 },
    { id::outputHpf,    "Output HPF",                     Group::advanced,   Kind::outputHighPass, 0.0f,   20000.0f, 0.0f,  0.0f,     "Hz", Text::highPassFrequency,  "",                   9 },
    { id::outputLpf,    "Output LPF",                     Group::advanced,   Kind::outputLowPass,  10.0f,  20001.0f, 0.0f,  20001.0f, "Hz", Text::lowPassFrequency,   "",                   10 },
    { id::mode,         "Compressor Type",                Group::advanced,   Kind::choice,         0.0f,   3.0f,     1.0f,  0.0f,     "",   Text::choiceName,         "three|two|one|zero", 20 },
    { id::safeMode,     "Limiter Mode",                   Group::advanced,   Kind::choice,         0.0f,   2.0f,     1.0f,  1.0f,     "",   Text::choiceName,         "Off|Safe|Aggro",     13 },
    { id::scHpf,        "Sidechain HPF",                  Group::advanced,   Kind::linear,         0.0f,   241.0f,   1.0f,  0.0f,     "Hz", Text::sidechainFrequency, "",                   11 },
    { id::depth,        "Depth",                          Group::character,  Kind::linear,         -24.0f, 24.0f,    0.01f, 0.0f,     "dB", Text::decibel,            "",                   7 },
    { id::tilt,         "Tone",                           Group::character,  Kind::linear,         -12.0f, 12.0f,    0.01f, 0.0f,     "dB", Text::decibel,            "",                   6 },
    { id::clarity,      "Clarity",                        Group::character,  Kind::linear,         -12.0f, 12.0f,    0.01f, 0.0f,     "dB", Text::decibel,            "",                   4 },
    { id::drive,        "Drive",                          Group::character,  Kind::linear,         0.0f,   1.0f,     0.001f, 0.0f,    "%",  Text::drivePercent,       "",                   12 },
    { id::detail,       "Detail",                         Group::character,  Kind::linear,         0.0f,   10.0f,    0.01f, 0.0f,     "dB", Text::detail,             "",                   5 },
    { id::trafoOn,      "Transformer",                    Group::character,  Kind::toggle,         0.0f,   1.0f,     1.0f,  1.0f,     "",   Text::onOff,              "",                   15 },
} };
// clang-format on

inline constexpr int count = (int) rows.size();

/** The row of `parameterId`, or -1. */
constexpr int indexOf (std::string_view parameterId) noexcept
{
    for (int i = 0; i < count; ++i)
        if (parameterId == rows[(size_t) i].id)
            return i;
    return -1;
}

constexpr const Row& row (std::string_view parameterId) noexcept { return rows[(size_t) indexOf (parameterId)]; }

/** The plain default of `parameterId`. */
constexpr float defaultOf (std::string_view parameterId) noexcept { return row (parameterId).defaultValue; }

/** How many parameters the A/B slots track. */
constexpr int countTracked() noexcept
{
    int tracked = 0;
    for (const auto& r : rows)
        tracked += r.trackedIndex >= 0 ? 1 : 0;
    return tracked;
}

inline constexpr int trackedCount = countTracked();

/** The tracked ids in their slot order. */
constexpr std::array<const char*, trackedCount> trackedIds() noexcept
{
    std::array<const char*, trackedCount> ids {};
    for (const auto& r : rows)
        if (r.trackedIndex >= 0)
            ids[(size_t) r.trackedIndex] = r.id;
    return ids;
}

namespace check
{
constexpr bool groupsFollowInOrder() noexcept
{
    for (int i = 1; i < count; ++i)
        if ((int) rows[(size_t) i].group < (int) rows[(size_t) i - 1].group)
            return false;
    return true;
}

constexpr bool trackedIndicesAreDistinct() noexcept
{
    std::array<bool, trackedCount> seen {};
    for (const auto& r : rows)
    {
        if (r.trackedIndex >= trackedCount)
            return false;
        if (r.trackedIndex >= 0)
        {
            if (seen[(size_t) r.trackedIndex])
                return false;
            seen[(size_t) r.trackedIndex] = true;
        }
    }
    return true;
}

constexpr bool idsAreDistinct() noexcept
{
    for (int i = 0; i < count; ++i)
        if (indexOf (rows[(size_t) i].id) != i)
            return false;
    return true;
}

constexpr bool defaultsLieInTheirRanges() noexcept
{
    for (const auto& r : rows)
        if (r.defaultValue < r.start || r.defaultValue > r.end)
            return false;
    return true;
}
} // namespace check

// The layout adds each group's rows in table order, so the groups must follow in theirs.
static_assert (check::groupsFollowInOrder());
// Bit i of a changed mask and entry i of a baseline belong to exactly one parameter.
static_assert (check::trackedIndicesAreDistinct());
static_assert (check::idsAreDistinct());
static_assert (check::defaultsLieInTheirRanges());
// Both output filters start switched off.
static_assert (defaultOf (id::outputHpf) == id::outputHpfOff && defaultOf (id::outputLpf) == id::outputLpfOff);
// Every parameter but the bypass belongs to the slots.
static_assert (trackedCount == count - 1 && rows[0].trackedIndex == -1);
} // namespace ParameterTable
