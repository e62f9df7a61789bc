/*
 * Gives the parameter table and the filter-off migration one shared set of id strings and off
 * values, so neither repeats a literal. ParameterTable asserts at compile time that its ids are
 * distinct and that both output filters default to the off values here. Changing a string's text
 * breaks the match with states already saved under it.
 */
#pragma once

/** The ids of the 22 parameters, as hosts, saved states and presets store them. */
namespace ParameterIds
{
inline constexpr const char* bypassOn     = "bypassOn";
inline constexpr const char* inputGain    = "inputGain";
inline constexpr const char* outputGain   = "outputGain";
inline constexpr const char* releaseMs    = "releaseMs";
inline constexpr const char* threshold    = "threshold";
inline constexpr const char* kneeHard     = "kneeHard";
inline constexpr const char* detectorPeak = "detectorPeak";
inline constexpr const char* autoRelease  = "autoRelease";
inline constexpr const char* autoGainOn   = "autoGainOn";
inline constexpr const char* dualMono     = "dualMono";
inline constexpr const char* mix          = "mix";
inline constexpr const char* outputHpf    = "outputHpf";
inline constexpr const char* outputLpf    = "outputLpf";
inline constexpr const char* mode         = "mode";
inline constexpr const char* safeMode     = "safeMode";
inline constexpr const char* scHpf        = "scHpf";
inline constexpr const char* depth        = "depth";
inline constexpr const char* tilt         = "tilt";
inline constexpr const char* clarity      = "clarity";
inline constexpr const char* drive        = "drive";
inline constexpr const char* detail       = "detail";
inline constexpr const char* trafoOn      = "trafoOn";

/** Stored values that mean "filter off" for the two output filters. */
inline constexpr float outputHpfOff = 0.0f;
// One above 20000, so that 20000 Hz stays a value of its own, distinct from off.
inline constexpr float outputLpfOff = 20001.0f;
} // namespace ParameterIds
