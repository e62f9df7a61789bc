/*
 * Sets LC_NUMERIC, for the whole process, to the first locale that really writes a decimal comma:
 * installed ones are tried in turn, then one is compiled. The destructor puts back the locale, the
 * LOCPATH variable and the disk.
 */
#include "ui/support/ScopedCommaLocale.h"

#include <clocale>
#include <cstdlib>

ScopedCommaLocale::ScopedCommaLocale()
{
    // A later setlocale call may overwrite the returned text, so it is copied.
    if (const auto* current = std::setlocale (LC_NUMERIC, nullptr))
        previous = current;

    for (const auto* candidate : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                   "it_IT.UTF-8", "es_ES.UTF-8", "ru_RU.UTF-8" })
        if (trySet (candidate))
            return;

    compileAndSet();
}

ScopedCommaLocale::~ScopedCommaLocale()
{
    std::setlocale (LC_NUMERIC, previous.empty() ? "C" : previous.c_str());
    if (setLocalePath)
        unsetenv ("LOCPATH");
    if (compiledFolder != nullptr)
        compiledFolder->getFile().deleteRecursively();
}

bool ScopedCommaLocale::trySet (const char* localeName)
{
    if (std::setlocale (LC_NUMERIC, localeName) == nullptr)
        return false;

    // A locale can load and still use another separator; then the previous one returns before the
    // next try.
    if (std::localeconv()->decimal_point[0] != ',')
    {
        std::setlocale (LC_NUMERIC, previous.empty() ? "C" : previous.c_str());
        return false;
    }

    name = localeName;
    active = true;
    return true;
}

bool ScopedCommaLocale::compileAndSet()
{
    // A LOCPATH set by someone else is left alone, since the destructor would remove it.
    if (std::getenv ("LOCPATH") != nullptr)
        return false;

    compiledFolder = std::make_unique<juce::TemporaryFile> ("locales");
    const auto folder = compiledFolder->getFile();
    if (! folder.createDirectory())
        return false;

    juce::ChildProcess localedef;
    const auto target = folder.getChildFile ("de_DE.UTF-8").getFullPathName();
    if (! localedef.start (juce::StringArray { "localedef", "-i", "de_DE", "-f", "UTF-8", target }))
        return false;

    // Draining the output first keeps localedef from blocking on a full pipe.
    localedef.readAllProcessOutput();
    localedef.waitForProcessToFinish (120000);

    setenv ("LOCPATH", folder.getFullPathName().toRawUTF8(), 1);
    setLocalePath = true;
    return trySet ("de_DE.UTF-8");
}
