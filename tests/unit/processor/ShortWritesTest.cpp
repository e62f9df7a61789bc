// Writes cut short by a real file-size limit (a full disk or a quota looks the
// same to the writer): each must be reported as a failure and leave the old
// file whole. The limit applies to the whole process, so the case runs in a child.

#include "processor/PresetLibrary.h"
#include "processor/TOLVAudioProcessor.h"
#include "support/ChildProcessCases.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>

namespace
{
constexpr rlim_t fileSizeLimit = 512;

struct Failures
{
    int count = 0;

    void expect (bool condition, const char* what)
    {
        if (! condition)
        {
            std::printf ("failed: %s\n", what);
            ++count;
        }
    }
};

int writeUnderAFileSizeLimit (const juce::String&)
{
    Failures failures;
    TOLVAudioProcessor processor;
    auto& library = *processor.presetLibrary;

    juce::String savedPath;
    failures.expect (library.saveUserPreset ("Keep", savedPath).wasSaved(), "saving before the limit");
    const auto preset = library.userPresetFile ("Keep");
    const auto presetBefore = preset.loadFileAsString();
    failures.expect (preset.getSize() > (juce::int64) fileSizeLimit, "a preset larger than the limit");

    const auto shipped = library.getFactoryFolder().getChildFile ("Smooth.qel");
    failures.expect (shipped.replaceWithText ("edited by the user"), "editing a shipped preset");

    const auto manifest = library.getRootFolder().getChildFile (PresetLibrary::manifestFileName);
    const auto manifestBefore = manifest.loadFileAsString();
    const juce::String longManifest = juce::String::repeatedString ("Factory/Some Preset.qel\n", 40);

    // From here on no file of this process may grow beyond the limit; a write
    // beyond it fails with EFBIG instead of raising SIGXFSZ.
    std::signal (SIGXFSZ, SIG_IGN);
    const rlimit limit { fileSizeLimit, fileSizeLimit };
    failures.expect (::setrlimit (RLIMIT_FSIZE, &limit) == 0, "setting the limit");

    const auto saved = library.saveUserPreset ("Keep", savedPath);
    failures.expect (! saved.wasSaved(), "a cut-short preset save is reported as a failure");
    failures.expect (preset.loadFileAsString() == presetBefore, "the old preset stays whole");

    const auto summary = PresetLibrary::syncShippedPresets (library.getRootFolder(), PresetLibrary::listShippedPresets());
    failures.expect (summary.failedInstallCount > 0, "a cut-short shipped preset counts as a failed install");
    failures.expect (shipped.loadFileAsString() == "edited by the user", "the shipped preset stays as it was");

    const auto text = longManifest.toStdString();
    failures.expect (! writeDataToFile (manifest, text.data(), text.size()), "a cut-short manifest is a failure");
    failures.expect (manifest.loadFileAsString() == manifestBefore, "the old manifest stays whole");

    juce::Array<juce::File> leftOver;
    library.getRootFolder().findChildFiles (leftOver, juce::File::findFiles, true, "*temp*");
    failures.expect (leftOver.isEmpty(), "no temporary file is left behind");
    return failures.count;
}

const bool registered = ChildProcessCases::add ("short-writes", writeUnderAFileSizeLimit);
} // namespace

TEST (ShortWrites, AreFailuresThatLeaveTheOldFilesWhole)
{
    ASSERT_TRUE (registered);
    const auto outcome = ChildProcessCases::run ("short-writes", {}, 60000);
    EXPECT_TRUE (outcome.succeeded()) << outcome.describe();
}
