#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Makes a `QelGlobalLNF` JUCE's default look-and-feel while at least one of these
    exists (each window of ours owns one, declared before its components). JUCE resolves
    the typeface of every font through the default look-and-feel only, so this is what
    gives default-font labels, text editors and list rows the embedded typefaces.

    The first one installs the look-and-feel, the last one puts the previous default
    back (JUCE's own when that one is gone). JUCE's typeface cache is cleared on both
    changes, so no font keeps a typeface resolved by the other look-and-feel.
    Message thread only. */
class ScopedGlobalLookAndFeel
{
public:
    ScopedGlobalLookAndFeel();
    ~ScopedGlobalLookAndFeel();

    /** The installed look-and-feel while any scope exists, else null. */
    static juce::LookAndFeel* getInstalled() noexcept;

    ScopedGlobalLookAndFeel (const ScopedGlobalLookAndFeel&) = delete;
    ScopedGlobalLookAndFeel& operator= (const ScopedGlobalLookAndFeel&) = delete;
};
