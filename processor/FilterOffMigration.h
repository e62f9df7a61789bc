#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Brings a parameter tree written before "filterOffSentinelsVersion" 1 up to
    date: there an output high-pass of 10 Hz and an output low-pass of 20000 Hz
    meant "off", which are now 0 and 20001. A tree that already carries the
    version (or is invalid) is left alone. */
void migrateFilterOffSentinels (juce::ValueTree& tree);
