#pragma once

#include <juce_core/juce_core.h>

/** The per-user configuration folder that the preset folder lives in:
    $XDG_CONFIG_HOME when it is set to an absolute path, else $HOME/.config when
    HOME is absolute. When neither gives a folder the result is the empty file,
    and callers must then create and write nothing (an empty juce::File would
    otherwise turn every child path into one below the file-system root). */
juce::File userConfigFolder();
