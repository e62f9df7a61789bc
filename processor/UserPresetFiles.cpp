/*
 * Saves, loads, finds and deletes preset files. A save turns the typed name into a file below the
 * user folder, copies the parameter tree and replaces the target through a temporary file. A load
 * first turns the whole file into a list of values and only then touches the parameters, so a file
 * that is refused changes nothing. An empty juce::File stands for "no acceptable file" throughout,
 * and the methods that receive one have to cope with it.
 */
#include "processor/FilterOffMigration.h"
#include "processor/ParameterDocument.h"
#include "parameters/ParameterIds.h"
#include "processor/OutsideXml.h"
#include "processor/PresetFileAccess.h"
#include "processor/PresetLibrary.h"
#include "processor/PresetNames.h"

namespace
{
constexpr size_t presetBufferBytes = 32768;

PresetResult result (int code, const char* text = "")
{
    return { code, text };
}

// Compares paths only and follows no links, which is why deletion also asks where a file is on
// disk. The folder itself doesn't count as inside, and nothing lies inside an empty folder.
bool liesInside (const juce::File& file, const juce::File& folder)
{
    return folder != juce::File() && file.isAChildOf (folder);
}
} // namespace

juce::File PresetLibrary::userPresetFile (const juce::String& cleanName) const
{
    const auto name = withoutPresetExtension (cleanName.trim());
    // User presets are saved flat: a name with a "/" is refused, so "Bass" becomes Bass.qel
    // directly in the user folder.
    if (name.isEmpty() || name.containsChar ('/') || mayLeaveItsFolder (name))
        return {};

    const auto file = userFolder.getChildFile (name + ".qel");
    return liesInside (file, userFolder) ? file : juce::File();
}

PresetResult PresetLibrary::saveUserPreset (const juce::String& typedName, juce::String& savedRelativePath)
{
    // Stays empty on every failure; the caller gets a path only once the file is in place.
    savedRelativePath.clear();

    juce::String cleanName, message;
    if (! sanitisePresetName (typedName, cleanName, message))
        return { PresetResult::unusableName, message };

    const auto target = userPresetFile (cleanName);
    const auto written = writePresetAtomically (target);
    if (! written.wasSaved())
        return written;

    if (! target.existsAsFile() || target.getSize() < 1)
        return result (PresetResult::notReplaced, "We couldn't save your preset. Please try again.");

    // Kept without the extension, which resolvePresetFile adds again: "User/Bass" leads to
    // User/Bass.qel below the root.
    savedRelativePath = "User/" + cleanName;
    return result (PresetResult::saved);
}

PresetResult PresetLibrary::ensureParentFolder (const juce::File& target) const
{
    // Nothing is written outside the preset root, nor anywhere when there is none.
    if (root == juce::File() || (target != juce::File() && ! liesInside (target, root)))
        return result (PresetResult::writeAccessDenied, "Write access denied for preset target.");

    const auto folder = target.getParentDirectory();
    // An empty target is its own parent; the comparison keeps createDirectory from being called
    // for it.
    if (! folder.isDirectory() && (folder == target || folder.createDirectory().failed()))
        return result (PresetResult::folderNotCreated, "Failed to create preset parent directory.");

    // An existing preset must itself be writable; for a new one the folder decides.
    if (! (target.existsAsFile() ? target : folder).hasWriteAccess())
        return result (PresetResult::writeAccessDenied, "Write access denied for preset target.");

    return result (PresetResult::saved);
}

PresetResult PresetLibrary::writePresetAtomically (const juce::File& target)
{
    const auto folderReady = ensureParentFolder (target);
    if (! folderReady.wasSaved())
        return folderReady;

    // A separate copy, so dropping the property leaves the live tree as it is. Which slot is
    // active is not part of a preset.
    auto copy = parameterState->copyState();
    copy.removeProperty ("isStateA", nullptr);

    // Serialised before the temporary file is opened, so a failure here leaves an existing preset
    // untouched.
    const auto document = copy.createXml();
    if (document == nullptr)
        return result (PresetResult::notSerialised, "Could not serialise preset state.");

    const auto outcome = replaceFileThroughTemporary (target, false, presetBufferBytes, [&] (juce::OutputStream& out) {
        document->writeTo (out, juce::XmlElement::TextFormat());
        return true;
    });

    // Each failure returns its own code; only a completed replacement goes on to the check below.
    switch (outcome)
    {
        case ReplaceOutcome::temporaryNotOpened:
            return result (PresetResult::temporaryNotOpened, "Failed to open temporary preset file.");
        case ReplaceOutcome::temporaryNotWritten:
            return result (PresetResult::temporaryNotWritten, "Failed while writing temporary preset file.");
        case ReplaceOutcome::targetNotReplaced:
            return result (PresetResult::notReplaced, "Failed to replace preset target with temporary file.");
        case ReplaceOutcome::replaced:
            break;
    }

    if (! target.existsAsFile() || target.getSize() <= 0)
        return result (PresetResult::notReplaced, "Preset file missing after commit.");

    return result (PresetResult::saved);
}

bool PresetLibrary::loadPresetFile (const juce::File& file)
{
    std::vector<ParamValue> values;
    if (! readPresetFile (file, values))
        return false;

    // Two passes, so that all values are in place before the first listener hears of one. A
    // listener that reads other parameters then sees the whole new preset, not a mix of old and
    // new.
    setPresetValuesQuietly (values);
    announcePresetValues (values);
    return true;
}

bool PresetLibrary::readPresetFile (const juce::File& file, std::vector<ParamValue>& values) const
{
    if (file == juce::File() || ! file.existsAsFile())
        return false;

    // Parsed from memory, never from the file, so that nothing in it can make
    // the parser read another file.
    juce::MemoryBlock bytes;
    if (! readFileWithLimit (file, maximumPresetFileBytes, bytes))
        return false;

    const auto document = readOutsideXml (static_cast<const char*> (bytes.getData()), bytes.getSize());
    // Checked as XML before a tree is built from it, so the migration and normalising below work
    // on a document that has passed validation.
    if (document == nullptr || ! validatePresetXml (*document, *parameterState))
        return false;

    auto tree = juce::ValueTree::fromXml (*document);
    if (! tree.isValid())
        return false;

    // An older document is brought up to date exactly as a restored state is;
    // the bypass belongs to the instance, so the preset's own is never applied.
    migrateFilterOffSentinels (tree);
    if (! normalisePresetTree (tree, *parameterState, { ParameterIds::bypassOn }))
        return false;

    // Assigned as the last step; on any failure above, the caller's list keeps its contents.
    values = collectParamValues (*parameterState, tree);
    return true;
}

// setValue tells neither the listeners nor the host, so a call must be followed by
// announcePresetValues with the same list, or they keep the old values.
void PresetLibrary::setPresetValuesQuietly (const std::vector<ParamValue>& values)
{
    for (const auto& value : values)
        value.parameter->setValue (value.normalised);
}

void PresetLibrary::announcePresetValues (const std::vector<ParamValue>& values)
{
    // What `setValueNotifyingHost` sends after setting: the parameter's listeners (the
    // parameter tree, and through it the engine's values and every window) and the host.
    for (const auto& value : values)
        value.parameter->sendValueChangedMessageToListeners (value.normalised);
}

bool PresetLibrary::deleteUserPreset (const juce::String& relativePath)
{
    if (relativePath.isEmpty())
        return false;

    const auto file = resolvePresetFile (relativePath);
    return isDeletableUserPresetFile (file) && file.deleteFile();
}

// The factory folder is ruled out by path and on disk: the path test refuses a link in the factory
// folder that leads into User, the disk test a link in User that leads back.
bool PresetLibrary::isDeletableUserPresetFile (const juce::File& file) const
{
    // Checked where the file really is, too: a subfolder of User may be a link to anywhere.
    return file != juce::File() && file.existsAsFile() && ! liesInside (file, factoryFolder)
           && ! liesInsideOnDisk (file, factoryFolder) && liesInsideOnDisk (file, userFolder);
}

juce::File PresetLibrary::resolvePresetFile (const juce::String& relativePath) const
{
    if (relativePath.isEmpty())
        return {};

    // Backslashes are turned first, so the tests below have one separator to look for.
    const auto path = withoutPresetExtension (relativePath.trim().replaceCharacter ('\\', '/'));
    // A leading "/" has to go, because getChildFile takes an absolute path as it is and ignores
    // the folder.
    if (path.startsWithChar ('/') || mayLeaveItsFolder (path))
        return {};

    // A bare name means a user preset and must exist. A path such as "Factory/Default" is taken
    // from the root and returned even when there is no such file, so callers test for existence
    // themselves.
    if (! path.containsChar ('/'))
    {
        const auto file = userFolder.getChildFile (path + ".qel");
        return liesInside (file, userFolder) && file.existsAsFile() ? file : juce::File();
    }

    const auto file = root.getChildFile (path + ".qel");
    return liesInside (file, root) ? file : juce::File();
}
