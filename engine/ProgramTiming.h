#pragma once

/** The program detector of one envelope path (left, right or linked): a fast and
    a slow follower of the previous periods' largest detector level, the program
    value of family 0 and the level-rise hold of family 3. It advances once per
    control period, by the period's number of samples. */
struct ProgramDetectorState
{
    float fast = 0.0f;
    float slow = 0.0f;
    float programValue = 0.0f;
    int hold = 0;

    float fastCoefficient = 0.0f;  // 5 ms
    float slowCoefficient = 0.0f;  // 80 ms
    float riseCoefficient = 0.0f;  // 18 ms, program value rising
    float fallCoefficient = 0.0f;  // 120 ms, program value falling

    /** Coefficients for the sample rate; followers, program value and hold cleared. */
    void prepare (double sampleRate) noexcept;

    /** Followers start from `level`; program value and hold cleared. */
    void restart (float level) noexcept;
};

/** The program-dependent attack, release and hold of one envelope path. */
struct ProgramTiming
{
    float attack = 1.0f;
    float fastRelease = 1.0f;
    float slowRelease = 1.0f;
    int hold = 0; // samples
};


/** Advances `state` over a control period of `numSamples` samples whose largest
    detector level was `level` and deepest gain `gainDb` (the previous period's
    statistics), and returns the timing of the family for the next period. */
ProgramTiming computeProgramTiming (int family, float level, float gainDb, double sampleRate,
                                    ProgramDetectorState& state, int numSamples) noexcept;

/** The second hold after an attack: 4 ms for transients up to 8 ms for steady
    material (`amount` 0 ... 1), in samples. */
int holdSamples (float amount, double sampleRate) noexcept;
