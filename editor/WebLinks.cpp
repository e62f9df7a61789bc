/*
 * Builds the page addresses from one base address and hands pages to the launcher kept in
 * currentLauncher, which is empty until setLauncher fills it.
 */
#include "editor/WebLinks.h"

#ifndef TOLV_WEBSITE_URL
 #error "TOLV_WEBSITE_URL must name the website's base address (set by the build)"
#endif

namespace
{
WebLinks::Launcher& currentLauncher()
{
    static WebLinks::Launcher launcher;
    return launcher;
}
} // namespace

namespace WebLinks
{
juce::String websiteBaseAddress()
{
    return juce::String (TOLV_WEBSITE_URL).trimCharactersAtEnd ("/");
}

juce::URL websitePage()
{
    return juce::URL (websiteBaseAddress() + "/");
}

juce::URL manualPage()
{
    return juce::URL (websiteBaseAddress() + "/manuals");
}

Launcher setLauncher (Launcher launcher)
{
    // After the swap the parameter holds the previous launcher, so a caller can pass the returned
    // value back to restore it.
    std::swap (currentLauncher(), launcher);
    return launcher;
}

void open (const juce::URL& page)
{
    if (const auto& launcher = currentLauncher(); launcher != nullptr)
        launcher (page);
    else
        juce::ignoreUnused (page.launchInDefaultBrowser());
}
} // namespace WebLinks
