#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The maker's web pages that the links panel opens, and the way they are opened: the
    default browser, or whatever a test puts in its place (no test may start a browser).
    The base address is a setting of the build (TOLV_WEBSITE_URL). Message thread only. */
namespace WebLinks
{
/** The website's base address, without a trailing "/". */
juce::String websiteBaseAddress();

juce::URL websitePage();
juce::URL manualPage();

using Launcher = std::function<void (const juce::URL&)>;

/** Replaces the launcher and returns the one it replaced; an empty function stands for
    the default browser. */
Launcher setLauncher (Launcher launcher);

/** Opens the page; a launch that fails is ignored. */
void open (const juce::URL& page);
} // namespace WebLinks
