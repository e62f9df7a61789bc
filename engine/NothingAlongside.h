#pragma once

/** The work of another stage that a loop runs beside its own frames, one call per
    frame index, when there is none: the loop then runs alone. */
struct NothingAlongside
{
    void operator() (int) const noexcept {}
};
