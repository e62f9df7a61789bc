#pragma once

#include "processor/ParameterDocument.h"
#include "processor/PresetResult.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

/** One shipped preset: its file name and its path below the preset root. */
struct ShippedPresetEntry
{
    juce::String fileName;
    juce::String relativePath;
};

/** What one bring-in-step of the shipped presets came to. */
struct ShippedPresetSyncSummary
{
    int missingDataCount = 0;
    int failedInstallCount = 0;
    int failedDeleteCount = 0;
    bool manifestWritten = false;

    bool succeeded() const noexcept
    {
        return missingDataCount == 0 && failedInstallCount == 0 && failedDeleteCount == 0 && manifestWritten;
    }
};

/** Raised by the latest shipped-preset sync of this process when it did not
    fully succeed; the preset list shows a warning while it is set. */
extern std::atomic<bool> shippedPresetSyncFailed;

/** The store of preset files in the per-user preset folder:
        <config folder>/Qelvar/<product>/Presets/Factory   the shipped presets
                                                /User      the user's own
                                                /.Qelvar-shipped-presets-v1.txt
    It writes the shipped presets, keeps them equal to the embedded data, and
    saves, loads and deletes single preset files. Message thread only. */
class PresetLibrary
{
public:
    /** Creates the folders, installs the shipped presets (once per process) and
        brings them in step with the embedded data (every time). */
    PresetLibrary (juce::AudioProcessorValueTreeState& parameterState, const juce::String& productName);

    static juce::Array<ShippedPresetEntry> listShippedPresets();

    void installFactoryPresetsOnce();
    bool installFactoryPreset (const juce::String& fileName, const juce::File& target, bool overwrite);
    static ShippedPresetSyncSummary syncShippedPresets (const juce::File& root,
                                                        const juce::Array<ShippedPresetEntry>& entries);

    /** The user folder's file for a clean preset name; empty when the name
        cannot be a file name there. */
    juce::File userPresetFile (const juce::String& cleanName) const;

    /** Saves the live parameters as the user preset `typedName`, replacing a
        file of that name. On success `savedRelativePath` is "User/" + the clean name. */
    PresetResult saveUserPreset (const juce::String& typedName, juce::String& savedRelativePath);
    PresetResult ensureParentFolder (const juce::File& target) const;
    PresetResult writePresetAtomically (const juce::File& target);

    /** Loads a preset document into the live parameters; a document that is not
        valid changes nothing. The bypass is left as it is. */
    bool loadPresetFile (const juce::File& file);

    /** The first half of a load: reads and checks a preset document and gives `values`
        the parameter values it sets, in document order, never the bypass. False, with
        nothing read into `values`, for a document that `loadPresetFile` refuses. */
    bool readPresetFile (const juce::File& file, std::vector<ParamValue>& values) const;

    /** Gives the parameters their values without telling anyone: neither the host nor
        the parameter listeners hear of it until `announcePresetValues`. A caller that
        holds a lock while it applies a preset announces once it has let go, so that no
        host callback runs under its lock. */
    static void setPresetValuesQuietly (const std::vector<ParamValue>& values);
    static void announcePresetValues (const std::vector<ParamValue>& values);

    bool deleteUserPreset (const juce::String& relativePath);

    /** An existing file inside the user folder and not inside the factory folder, both
        where its path says and where it really lies once links are followed. */
    bool isDeletableUserPresetFile (const juce::File& file) const;

    /** The file of a stored relative preset path ("Factory/Default", "User/Lead"
        or a bare user preset name); empty when it cannot be resolved. */
    juce::File resolvePresetFile (const juce::String& relativePath) const;

    const juce::File& getRootFolder() const noexcept { return root; }
    const juce::File& getFactoryFolder() const noexcept { return factoryFolder; }
    const juce::File& getUserFolder() const noexcept { return userFolder; }

    static constexpr const char* manifestFileName = ".Qelvar-shipped-presets-v1.txt";

private:
    juce::AudioProcessorValueTreeState* parameterState;
    juce::String productName;
    juce::File root, factoryFolder, userFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibrary)
};

/** A relative preset path with "/" separators, no leading "/" and no "//". */
juce::String normaliseRelativePresetPath (const juce::String& text);

/** True when `file` exists with exactly these bytes. */
bool fileMatchesData (const juce::File& file, const void* data, size_t size);

/** Replaces `file` with these bytes through a temporary sibling; true when it
    then exists with exactly that size. */
bool writeDataToFile (const juce::File& file, const void* data, size_t size);
