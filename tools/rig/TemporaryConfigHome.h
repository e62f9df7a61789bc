#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <unistd.h>

/** Points the preset folder at a fresh temporary folder while it lives, so that
    no test ever reads or writes the real user's presets. The previous HOME and
    XDG_CONFIG_HOME come back, and the folder is deleted, at the end. */
class TemporaryConfigHome
{
public:
    enum class Variable
    {
        home,          // HOME = the folder, XDG_CONFIG_HOME unset: presets below <folder>/.config
        xdgConfigHome  // XDG_CONFIG_HOME = the folder, HOME kept
    };

    explicit TemporaryConfigHome (Variable variable = Variable::home)
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("tolv-test-home-" + juce::String (::getpid()) + "-"
                                                   + juce::String::toHexString (juce::Random().nextInt64()),
                                               {}, false)),
          savedHome (get ("HOME")),
          savedConfigHome (get ("XDG_CONFIG_HOME"))
    {
        folder.createDirectory();
        if (variable == Variable::home)
        {
            ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
            ::unsetenv ("XDG_CONFIG_HOME");
        }
        else
        {
            ::setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
        }
    }

    ~TemporaryConfigHome()
    {
        restore ("HOME", savedHome);
        restore ("XDG_CONFIG_HOME", savedConfigHome);
        folder.setReadOnly (false, true);
        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }

    /** Where the plug-in keeps its presets below this folder. */
    juce::File presetRoot() const
    {
        return (savedConfigHomeIsOurs() ? folder : folder.getChildFile (".config"))
            .getChildFile ("Qelvar/TOLV/Presets");
    }

    TemporaryConfigHome (const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator= (const TemporaryConfigHome&) = delete;

private:
    static std::optional<std::string> get (const char* name)
    {
        if (const char* value = std::getenv (name))
            return std::string (value);
        return std::nullopt;
    }

    static void restore (const char* name, const std::optional<std::string>& value)
    {
        if (value.has_value())
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    bool savedConfigHomeIsOurs() const
    {
        const auto current = get ("XDG_CONFIG_HOME");
        return current.has_value() && juce::File (juce::String (*current)) == folder;
    }

    juce::File folder;
    std::optional<std::string> savedHome, savedConfigHome;
};
