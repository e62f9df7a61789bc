/*
 * Keeps one process-wide record of how many scopes are alive. The constructor that takes the count
 * from zero to one installs the look-and-feel, and the destructor that brings it back to zero
 * removes it; scopes in between change only the count.
 */
#include "ui/ScopedGlobalLookAndFeel.h"

#include "ui/QelGlobalLNF.h"

namespace
{
struct Installation
{
    int users = 0;
    std::unique_ptr<QelGlobalLNF> lookAndFeel;
    juce::WeakReference<juce::LookAndFeel> previousDefault;
};

Installation& installation()
{
    static Installation state;
    return state;
}
} // namespace

ScopedGlobalLookAndFeel::ScopedGlobalLookAndFeel()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    auto& state = installation();

    // Tests the count before the increment: the first scope sees 0 and goes on to install, a
    // second sees 1 and returns.
    if (state.users++ > 0)
        return;

    state.previousDefault = &juce::LookAndFeel::getDefaultLookAndFeel();
    state.lookAndFeel = std::make_unique<QelGlobalLNF>();
    juce::LookAndFeel::setDefaultLookAndFeel (state.lookAndFeel.get());
    juce::Typeface::clearTypefaceCache();
}

ScopedGlobalLookAndFeel::~ScopedGlobalLookAndFeel()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    auto& state = installation();

    if (--state.users > 0)
        return;

    // Someone else may have made another default meanwhile: leave theirs in place.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == state.lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (state.previousDefault.get());

    state.previousDefault = nullptr;
    // Deleted only after the check above, which has already moved the default away if it was still
    // ours.
    state.lookAndFeel.reset();
    juce::Typeface::clearTypefaceCache();
}

juce::LookAndFeel* ScopedGlobalLookAndFeel::getInstalled() noexcept
{
    return installation().lookAndFeel.get();
}
