#pragma once

/** Value rules of "outputHpf" and "outputLpf". Values are rounded to whole Hz
    (halves away from zero); "outputHpf" below 10 and "outputLpf" above 20000
    mean the filter is off. */
float normaliseOutputHpfValue (float value) noexcept;
float normaliseOutputLpfValue (float value) noexcept;
bool isOutputHpfOn (float value) noexcept;
bool isOutputLpfOn (float value) noexcept;
float outputHpfCutoff (float value) noexcept;
float outputLpfCutoff (float value, double sampleRate) noexcept;

/** Highest cutoff either output filter may take at a sample rate: safely below Nyquist. */
float highestOutputFilterCutoff (double sampleRate) noexcept;
