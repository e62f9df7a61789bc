#pragma once

/** One sample's measurement of one channel's sidechain. */
struct DetectorReading
{
    /** The level the envelope follows (linear, 0 ... 10). */
    float level = 0.0f;
    /** The RMS value and the rectified sidechain, for the crest factor. */
    float rms = 0.0f;
    float rectified = 0.0f;
};
