#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Switches the C library's LC_NUMERIC to a locale whose decimal separator is ',' while
    it lives, as a host may do. Uses an installed one when there is one; otherwise it
    compiles de_DE.UTF-8 from the system's locale sources into a temporary folder (that
    takes some seconds). `isActive` is false when neither works; the previous locale is
    restored afterwards. */
class ScopedCommaLocale
{
public:
    ScopedCommaLocale();
    ~ScopedCommaLocale();

    bool isActive() const noexcept { return active; }
    const juce::String& getName() const noexcept { return name; }

    ScopedCommaLocale (const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator= (const ScopedCommaLocale&) = delete;

private:
    bool trySet (const char* localeName);
    bool compileAndSet();

    std::string previous;
    juce::String name;
    bool active = false;
    bool setLocalePath = false;
    std::unique_ptr<juce::TemporaryFile> compiledFolder;
};
