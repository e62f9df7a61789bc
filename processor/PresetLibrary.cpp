/*
 * Builds the preset folders and fills the factory folder from the data embedded in the program.
 * Constructing the library sets up the paths, then runs the install, which takes effect once per
 * process, and then the sync, which runs for every instance. Without a config folder the paths
 * stay empty, and the folder and install steps skip them.
 */
#include "processor/PresetLibrary.h"

#include "processor/EmbeddedResourceTable.h"
#include "processor/PresetFileAccess.h"
#include "processor/UserConfigFolder.h"

namespace
{
// Shared by all instances in the process: a host may load the plug-in many times, and only the
// first instance installs.
std::atomic<int> factoryInstallStarted { 0 };

constexpr size_t installBufferBytes = 8192;

juce::File childOrNothing (const juce::File& folder, const char* name)
{
    return folder == juce::File() ? juce::File() : folder.getChildFile (name);
}

/** The preset file names of the embedded table, each once, sorted ignoring case. */
juce::StringArray embeddedPresetFileNames()
{
    juce::StringArray names;
    for (int i = 0; i < EmbeddedResources::namedResourceListSize; ++i)
    {
        const auto name = juce::String::fromUTF8 (EmbeddedResources::originalFilenames[i])
                              .fromLastOccurrenceOf ("/", false, false);
        if (name.endsWithIgnoreCase (".qel"))
            names.addIfNotAlreadyThere (name, true);
    }
    names.sort (true);
    return names;
}
} // namespace

PresetLibrary::PresetLibrary (juce::AudioProcessorValueTreeState& state, const juce::String& product)
    : parameterState (&state), productName (product)
{
    const auto base = userConfigFolder();
    if (base != juce::File())
        root = base.getChildFile ("Qelvar").getChildFile (productName).getChildFile ("Presets");
    factoryFolder = childOrNothing (root, "Factory");
    userFolder = childOrNothing (root, "User");

    // Results are not checked here; the install tests the factory folder again before it writes.
    for (const auto* folder : { &root, &factoryFolder, &userFolder })
        if (*folder != juce::File())
            folder->createDirectory();

    installFactoryPresetsOnce();
    syncShippedPresets (root, listShippedPresets());
}

// The relative path is written with "/" on every platform, as the stored preset paths are.
juce::Array<ShippedPresetEntry> PresetLibrary::listShippedPresets()
{
    juce::Array<ShippedPresetEntry> entries;
    for (const char* name : { "808 Texture.qel", "Acoustic Guitar Juice.qel", "Crunchy Mess.qel", "Default.qel",
                              "Exciting Mix Bus.qel", "Huge Drum Rooms.qel", "I Like It Hot.qel", "Kick Attack.qel",
                              "Loop Destroyer.qel", "Loop Enhancer 1.qel", "Loop Enhancer 2.qel", "Master Touch.qel",
                              "Overheads Smoother.qel", "Perfect Voice Leveler.qel", "RockNRoll Vox.qel",
                              "Smooth.qel", "Snare Top.qel", "Sticky.qel", "The One.qel", "Vocal Push.qel" })
        entries.add ({ name, juce::String ("Factory/") + name });
    return entries;
}

void PresetLibrary::installFactoryPresetsOnce()
{
    int notStarted = 0;
    // Succeeds for exactly one caller, even with several at once. The flag stays set when a later
    // step returns early, so the install is not tried again in this process.
    if (! factoryInstallStarted.compare_exchange_strong (notStarted, 1))
        return;

    if (factoryFolder == juce::File())
        return;
    if (! factoryFolder.isDirectory() && factoryFolder.createDirectory().failed())
        return;
    userFolder.createDirectory();

    // Only Default.qel is written over an existing file; the other presets are left alone when
    // present.
    for (const auto& name : embeddedPresetFileNames())
        installFactoryPreset (name, factoryFolder.getChildFile (name), name.equalsIgnoreCase ("Default.qel"));
}

bool PresetLibrary::installFactoryPreset (const juce::String& fileName, const juce::File& target, bool overwrite)
{
    // A file already there counts as success, whatever it contains.
    if (! overwrite && target.existsAsFile())
        return true;

    int size = 0;
    const auto* data = EmbeddedResources::getNamedResourceChecked (resourceNameForFile (fileName).toRawUTF8(), size);
    if (data == nullptr || size < 1)
        return false;

    const auto folder = target.getParentDirectory();
    if (! folder.isDirectory() && folder.createDirectory().failed())
        return false;
    // An existing file is asked for its own write access, so a read-only preset is refused; for a
    // new file the folder decides.
    if (! (target.exists() ? target : folder).hasWriteAccess())
        return false;

    // Capturing by reference is fine because the callback runs before replaceFileThroughTemporary
    // returns. A failed write leaves an existing preset as it was.
    const auto outcome = replaceFileThroughTemporary (target, true, installBufferBytes, [&] (juce::OutputStream& out) {
        return out.write (data, (size_t) size);
    });

    return outcome == ReplaceOutcome::replaced && target.existsAsFile() && target.getSize() > 0;
}
