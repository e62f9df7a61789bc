/*
 * Exercises the naming, saving, loading, resolving and deleting of presets, with a real processor
 * whose library lives in a temporary home folder. Plain tests cover the cleaning of typed names
 * and the write through a temporary file. The fixture tests drive the processor's preset library,
 * then compare parameter values and folder contents with what they were before. Documents for the
 * loader are put together as text by small helpers and handed over as real files. The check on
 * huge names runs in a child process under a time limit, so slow code ends as a failed test and
 * not as a stalled run.
 */
#include "processor/ParameterDocument.h"
#include "processor/PresetFileAccess.h"
#include "processor/PresetNames.h"
#include "processor/TOLVAudioProcessor.h"
#include "rig/TemporaryConfigHome.h"
#include "support/ChildProcessCases.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Compared by value with the message for a refused name, so a change of wording has to be made
// here and in the literals of the unusable-name test as well.
const juce::String cantUseMessage = "This preset name can't be used. Please choose another name.";

// The default attribute marks the document as current, so its filter values are taken as written;
// pass {} to build one that the loader migrates. The attribute text needs its own leading space
// because it is joined straight to the tag name.
juce::String presetText (const juce::String& params, const juce::String& rootAttributes = " filterOffSentinelsVersion=\"1\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMETERS_TOLV" + rootAttributes + ">" + params
           + "</PARAMETERS_TOLV>\n";
}

// The value goes in unescaped, which lets tests store bad numbers such as "-18 dB" or an entity
// reference.
juce::String param (const char* id, const juce::String& value)
{
    return "<PARAM id=\"" + juce::String (id) + "\" value=\"" + value + "\"/>";
}

/** A fresh plug-in instance in a temporary HOME, with its preset library. */
class UserPresets : public testing::Test
{
protected:
    // Members are built in declaration order, so the temporary home is in place before the
    // processor sets up its library, and it is taken down only after the processor has gone.
    TemporaryConfigHome home;
    TOLVAudioProcessor processor;
    // Refers to the library that the processor holds. The two folders below are read through it,
    // so they have to stay after it.
    PresetLibrary& library = *processor.presetLibrary;
    juce::File user = library.getUserFolder();
    juce::File root = library.getRootFolder();

    // Takes the value in the parameter's own units, such as -30 for threshold, and converts it to
    // the 0 to 1 scale of the host interface. The id has to exist, since JUCE returns null for an
    // unknown one.
    void set (const char* id, float plain)
    {
        auto* p = processor.parameterState.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    float plain (const char* id)
    {
        auto* p = processor.parameterState.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    // Snapshot of the normalised values by parameter ID. Two snapshots are compared exactly, with
    // no float tolerance, so the slightest change by a refused load shows.
    std::map<juce::String, float> allValues()
    {
        std::map<juce::String, float> values;
        for (auto* p : processor.getParameters())
            values[dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID()] = p->getValue();
        return values;
    }

    /** Moves every parameter away from its default, so a load shows what it touched. */
    void setEverythingAwayFromDefaults()
    {
        // Defaults below 0.5 are sent to 0.8 and the others to 0.2, a distance of at least 0.3 on
        // the normalised scale: a default of 0 goes to 0.8, a default of 1 to 0.2.
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 0.8f : 0.2f);
    }

    // Writes without a byte order mark and keeps "\n" line ends. JUCE's default of "\r\n" would
    // add bytes and upset the exact file sizes in the size limit test.
    juce::File writeFile (const juce::String& name, const juce::String& text)
    {
        const auto file = home.getFolder().getChildFile (name);
        EXPECT_TRUE (file.replaceWithText (text, false, false, "\n"));
        return file;
    }

    // Lists files and folders directly inside the folder, hidden ones included, so a temporary
    // file left behind by a save would show up. Sorting makes the result independent of the order
    // the file system gives.
    juce::StringArray filesIn (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }
};

/** Sanitises names far longer than any typed one; prints the clean names. */
int sanitiseHugeNames (const juce::String&)
{
    // Three shapes that tempt code into repeated passes over a long string: a huge run of dots to
    // trim, 200000 double spaces to collapse, and dots and spaces that alternate at the end.
    const juce::String names[] = {
        "a" + juce::String::repeatedString (".", 200000),
        juce::String::repeatedString ("a  ", 200000),
        juce::String::repeatedString ("a", 200000) + juce::String::repeatedString (". ", 200000),
    };
    for (const auto& name : names)
    {
        juce::String clean, message;
        sanitisePresetName (name, clean, message);
        std::printf ("clean: %s\n", clean.substring (0, 8).toRawUTF8());
    }
    return 0;
}

// Initialising this constant registers the case as a side effect, without waiting for a test body.
// The test checks the value before it asks for the child process.
const bool hugeNamesRegistered = ChildProcessCases::add ("sanitise-huge-names", sanitiseHugeNames);
} // namespace

TEST (PresetNameSanitiser, CutsHugeNamesBeforeWorkingOnThem)
{
    ASSERT_TRUE (hugeNamesRegistered);
    // Work that grows with the square of the length would take minutes here.
    const auto outcome = ChildProcessCases::run ("sanitise-huge-names", {}, 20000);
    EXPECT_TRUE (outcome.succeeded()) << outcome.describe();
    // Each line shows at most eight characters. The dots are trimmed from the first name, leaving
    // "a"; the second line ends in a space because eight characters of "a a a a a" stop after the
    // fourth space.
    EXPECT_EQ (outcome.output, "clean: a\nclean: a a a a \nclean: aaaaaaaa\n");
}

TEST (PresetNameSanitiser, CleansTypedNames)
{
    // Seventy letters, of which 64 are kept. The cut can expose a new ending that needs trimming:
    // 62 letters and ". x" become 62 letters, a dot and a space at the cut, and end as the 62
    // letters alone.
    const juce::String seventyLetters = juce::String::repeatedString ("abcdefghij", 7);
    // Forbidden characters become spaces and runs of spaces collapse, so "  My: Bass/Guitar?  "
    // gives "My Bass Guitar". One .qel ending is dropped whatever its case, so "Lead.qel.qel"
    // keeps one. Dots and spaces at the end go, dots inside stay. Windows device names are refused
    // even with an extension, as in "Com1.anything", while "COM0" and "COM10" pass.
    const struct
    {
        // A tilde is refused at the start only. JUCE treats a path that begins with one as
        // absolute on macOS and Linux, so getChildFile would leave the preset folder.
        juce::String typed;
        juce::String clean;  // empty: refused
    } cases[] = {
        { "  My: Bass/Guitar?  ", "My Bass Guitar" },
        { "Lead.QEL", "Lead" },
        { " Lead .qel ", "Lead" },
        { "Lead.qel.qel", "Lead.qel" },
        { "Intro...", "Intro" },
        { "Name. . .", "Name" },
        { "...", "" },
        { "..", "" },
        { "a..b", "a..b" },
        { "con", "" },
        { "Com1.anything", "" },
        { "LPT9", "" },
        { "nul.qel", "" },
        { "PRN", "" },
        { "aux.txt", "" },
        { "COM0", "COM0" },
        { "COMA", "COMA" },
        { "Console", "Console" },
        { "COM10", "COM10" },
        { seventyLetters, seventyLetters.substring (0, 64) },
        { juce::String::repeatedString ("a", 63) + " bcd", juce::String::repeatedString ("a", 63) },
        { juce::String::repeatedString ("a", 62) + ". x", juce::String::repeatedString ("a", 62) },
        { "~", "" },
        { "~Lead", "" },
        { "  ~/Lead", "" },
        { "Lead~", "Lead~" },
        { "Tab\there", "Tab here" },
        { "a*b<c>d|e\\f\"g\"", "a b c d e f g" },
        { juce::String ("x") + juce::String::charToString (0x7f) + "y", juce::String ("x") + juce::String::charToString (0x7f) + "y" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9 Cr\xc3\xa8me"), juce::String::fromUTF8 ("Caf\xc3\xa9 Cr\xc3\xa8me") },
        { "", "" },
        { "   ", "" },
        { "?:*", "" },
    };

    for (const auto& c : cases)
    {
        // The stale text shows that both outputs are overwritten, whether the name is accepted or
        // refused.
        juce::String clean = "stale", message = "stale";
        const auto accepted = sanitisePresetName (c.typed, clean, message);
        EXPECT_EQ (accepted, c.clean.isNotEmpty()) << c.typed;
        EXPECT_EQ (clean, c.clean) << c.typed;
        EXPECT_EQ (message, accepted ? juce::String() : cantUseMessage) << c.typed;
    }
}

TEST_F (UserPresets, NamesOfWideCharactersAreCutSoTheirFilesCanBeSaved)
{
    const auto wide = juce::String::charToString (0x1f3b8); // four bytes in UTF-8
    // The lengths run across the point where a cut is needed. Common file systems allow 255 bytes
    // in a name, and 64 of these characters already take 256 before ".qel" is added, so a limit
    // counted in characters alone is not enough.
    for (int length = 50; length <= 70; ++length)
    {
        const auto typed = juce::String::repeatedString (wide, length);
        juce::String clean, message, path;
        ASSERT_TRUE (sanitisePresetName (typed, clean, message)) << length;
        // The clean name has to be a prefix of the typed one: characters may be dropped from the
        // end, but none may be changed or split.
        EXPECT_TRUE (typed.startsWith (clean)) << length;
        // Saving gets the typed name and cleans it itself; the next check shows that it arrives at
        // the same file name.
        EXPECT_TRUE (library.saveUserPreset (typed, path).wasSaved()) << length;
        EXPECT_TRUE (user.getChildFile (clean + ".qel").existsAsFile()) << length;
    }
}

TEST_F (UserPresets, UserPresetFilesStayInTheUserFolder)
{
    EXPECT_EQ (library.userPresetFile ("Lead"), user.getChildFile ("Lead.qel"));
    EXPECT_EQ (library.userPresetFile (" Lead.QEL "), user.getChildFile ("Lead.qel"));
    // Bad names are refused here and not repaired as typed names are: "a/b" gives an empty File,
    // not "a b.qel". "a..b" is refused too, although the sanitiser lets it through.
    for (const char* unusable : { "", "  ", ".qel", "a..b", "a/b", "C:x", "~", "~x", "~/x", "../x" })
        EXPECT_EQ (library.userPresetFile (unusable), juce::File()) << unusable;
}

TEST_F (UserPresets, SavingWritesTheLiveParametersAsACleanDocument)
{
    set ("threshold", -30.0f);
    set ("mode", 2.0f);

    juce::String path;
    const auto result = library.saveUserPreset ("  My: Bass/Guitar?  ", path);
    EXPECT_EQ (result.code, 0);
    EXPECT_EQ (result.text, "");
    EXPECT_EQ (path, "User/My Bass Guitar");

    const auto file = user.getChildFile ("My Bass Guitar.qel");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (filesIn (user), juce::StringArray ({ "My Bass Guitar.qel" }));

    const auto text = file.loadFileAsString();
    // JUCE's XML writer ends lines with "\r\n" by default and puts a blank line after the
    // declaration.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS_TOLV"));
    EXPECT_FALSE (text.contains ("isStateA"));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("filterOffSentinelsVersion"), 1);
    // The factory presets are held to the same count in the embedded resource tests, so a change
    // in the number of stored parameters touches both.
    EXPECT_EQ (xml->getNumChildElements(), 22);
    EXPECT_TRUE (validatePresetXml (*xml, processor.parameterState));

    // The live tree keeps its own flag.
    EXPECT_TRUE (processor.parameterState.state.hasProperty ("isStateA"));

    // Both parameters leave their saved values first, so the load has to bring them back for the
    // checks to pass.
    set ("threshold", 0.0f);
    set ("mode", 0.0f);
    EXPECT_TRUE (library.loadPresetFile (file));
    EXPECT_FLOAT_EQ (plain ("threshold"), -30.0f);
    EXPECT_FLOAT_EQ (plain ("mode"), 2.0f);
}

TEST_F (UserPresets, SavingReplacesAPresetOfTheSameName)
{
    juce::String path;
    set ("threshold", -30.0f);
    // "Lead.QEL" and "Lead" clean to the same name, so the second save has to land on the first
    // one's file. The value of -20 read back at the end shows that the later content won.
    ASSERT_EQ (library.saveUserPreset ("Lead.QEL", path).code, 0);
    set ("threshold", -20.0f);
    ASSERT_EQ (library.saveUserPreset ("Lead", path).code, 0);
    EXPECT_EQ (path, "User/Lead");

    EXPECT_EQ (filesIn (user), juce::StringArray ({ "Lead.qel" }));
    set ("threshold", 0.0f);
    ASSERT_TRUE (library.loadPresetFile (user.getChildFile ("Lead.qel")));
    EXPECT_FLOAT_EQ (plain ("threshold"), -20.0f);
}

TEST_F (UserPresets, SavingAnUnusableNameAnswersItsCode)
{
    // The first three names fail in the sanitiser, which is code 1. "a..b" passes there but is no
    // usable file name, and that surfaces as code 2 with the text about the parent directory.
    const struct
    {
        const char* typed;
        int code;
        const char* text;
    } cases[] = { { "...", 1, "This preset name can't be used. Please choose another name." },
                  { "con", 1, "This preset name can't be used. Please choose another name." },
                  { "~home", 1, "This preset name can't be used. Please choose another name." },
                  { "a..b", 2, "Failed to create preset parent directory." } };

    for (const auto& c : cases)
    {
        // A failed save has to clear the path, so that a caller can't go on with an older one.
        juce::String path = "stale";
        const auto result = library.saveUserPreset (c.typed, path);
        EXPECT_EQ (result.code, c.code) << c.typed;
        EXPECT_EQ (result.text, c.text) << c.typed;
        EXPECT_EQ (path, "") << c.typed;
    }
    EXPECT_TRUE (filesIn (user).isEmpty());
}

TEST_F (UserPresets, LoadingSnapsCompletesAndRefusesBadDocumentsWhole)
{
    setEverythingAwayFromDefaults();
    // A number outside the range is no reason to refuse: 1.5 for mix is brought back to 1.
    EXPECT_TRUE (library.loadPresetFile (writeFile ("a.qel", presetText (param ("mix", "1.5") + param ("threshold", "-25")))));
    EXPECT_FLOAT_EQ (plain ("mix"), 1.0f);
    EXPECT_FLOAT_EQ (plain ("threshold"), -25.0f);
    EXPECT_FLOAT_EQ (plain ("scHpf"), 0.0f);  // absent: its default
    // Absent as well. With a default of 1, it shows that gaps are filled from the parameter's
    // default and not with zero.
    EXPECT_FLOAT_EQ (plain ("safeMode"), 1.0f);

    setEverythingAwayFromDefaults();
    const auto before = allValues();
    // The first four documents begin with a legal mix of 0.5, so a loader that applied values as
    // it read them would have changed mix before it met the bad part. Text after a number, an
    // unknown id, a foreign element and a repeated id each refuse the whole document, as does a
    // root tag that differs only in case.
    const juce::String refused[] = {
        presetText (param ("mix", "0.5") + param ("threshold", "-18 dB")),
        presetText (param ("mix", "0.5") + param ("volume", "1")),
        presetText (param ("mix", "0.5") + "<EXTRA/>"),
        presetText (param ("mix", "0.5") + param ("mix", "0.25")),
        "<?xml version=\"1.0\"?>\n<PARAMETERS_TOLV><PARAM id=\"mix\" value=\"0.5\"/>",  // cut short
        "not xml at all",
        "",
        "<?xml version=\"1.0\"?><TolvState><PARAM id=\"mix\" value=\"0.5\"/></TolvState>",
        "<?xml version=\"1.0\"?><parameters_tolv><PARAM id=\"mix\" value=\"0.5\"/></parameters_tolv>",
    };
    for (const auto& text : refused)
    {
        EXPECT_FALSE (library.loadPresetFile (writeFile ("bad.qel", text))) << text;
        EXPECT_EQ (allValues(), before) << text;
    }

    EXPECT_FALSE (library.loadPresetFile (home.getFolder().getChildFile ("missing.qel")));
    EXPECT_FALSE (library.loadPresetFile (juce::File()));
    EXPECT_FALSE (library.loadPresetFile (home.getFolder()));
    EXPECT_EQ (allValues(), before);
}

TEST_F (UserPresets, LoadingLeavesTheBypassAsItIs)
{
    juce::String path;
    set ("bypassOn", 1.0f);
    set ("threshold", -33.0f);
    ASSERT_EQ (library.saveUserPreset ("Bypassed", path).code, 0);
    // Makes sure the file does hold the bypass as on. Otherwise the load below could leave it off
    // simply because nothing was stored.
    ASSERT_TRUE (user.getChildFile ("Bypassed.qel").loadFileAsString().contains ("id=\"bypassOn\" value=\"1"));

    set ("bypassOn", 0.0f);
    set ("threshold", 0.0f);
    ASSERT_TRUE (library.loadPresetFile (user.getChildFile ("Bypassed.qel")));
    EXPECT_FLOAT_EQ (plain ("bypassOn"), 0.0f);
    EXPECT_FLOAT_EQ (plain ("threshold"), -33.0f);

    // The opposite direction: a stored 0 must not end a bypass that is on, and the load still
    // counts as a success.
    set ("bypassOn", 1.0f);
    ASSERT_TRUE (library.loadPresetFile (writeFile ("off.qel", presetText (param ("bypassOn", "0")))));
    EXPECT_FLOAT_EQ (plain ("bypassOn"), 1.0f);
}

TEST_F (UserPresets, LoadingAnOlderDocumentMigratesItsFilterOffValues)
{
    // The same two numbers are loaded twice. Without the version attribute, 10 and 20000 count as
    // the older off values and become 0 and 20001; with it they are ordinary settings and stay.
    const auto filters = param ("outputHpf", "10") + param ("outputLpf", "20000");

    ASSERT_TRUE (library.loadPresetFile (writeFile ("old.qel", presetText (filters, {}))));
    EXPECT_FLOAT_EQ (plain ("outputHpf"), 0.0f);
    EXPECT_FLOAT_EQ (plain ("outputLpf"), 20001.0f);

    ASSERT_TRUE (library.loadPresetFile (writeFile ("new.qel", presetText (filters))));
    EXPECT_FLOAT_EQ (plain ("outputHpf"), 10.0f);
    EXPECT_FLOAT_EQ (plain ("outputLpf"), 20000.0f);
}

TEST_F (UserPresets, LoadingNeverReadsAnotherFile)
{
    // A DTD beside the preset that would set mix to 0.25 through an entity.
    writeFile ("values.dtd", "<!ENTITY mixValue \"0.25\">");
    const auto file = writeFile ("entity.qel", "<?xml version=\"1.0\"?>\n"
                                               "<!DOCTYPE PARAMETERS_TOLV SYSTEM \"values.dtd\">\n"
                                               "<PARAMETERS_TOLV>" + param ("mix", "&mixValue;") + "</PARAMETERS_TOLV>\n");

    // Parsed from the file, JUCE follows the reference.
    const auto followed = juce::XmlDocument (file).getDocumentElement();
    ASSERT_NE (followed, nullptr);
    // Proves that the entity can really be followed. Without this, the refusal below might pass
    // only because the DTD had not been found.
    ASSERT_EQ (followed->getChildByName ("PARAM")->getStringAttribute ("value"), "0.25");

    set ("mix", 1.0f);
    EXPECT_FALSE (library.loadPresetFile (file));
    EXPECT_FLOAT_EQ (plain ("mix"), 1.0f);

    // An internal DOCTYPE is refused as well: a preset never has one.
    EXPECT_FALSE (library.loadPresetFile (writeFile ("internal.qel", "<?xml version=\"1.0\"?>\n"
                                                     "<!DOCTYPE PARAMETERS_TOLV [<!ENTITY m \"0.5\">]>\n"
                                                     "<PARAMETERS_TOLV>" + param ("mix", "&m;") + "</PARAMETERS_TOLV>")));
    EXPECT_FLOAT_EQ (plain ("mix"), 1.0f);
}

TEST_F (UserPresets, LoadingRefusesFilesOverOneMebibyte)
{
    const auto document = presetText (param ("threshold", "-21"));
    // Spaces after the closing tag leave the document valid while the file grows to an exact size.
    // The length counts characters, which equals bytes here because the text is plain ASCII.
    const auto padding = [&] (size_t total) { return juce::String::repeatedString (" ", (int) (total - (size_t) document.length())); };

    set ("threshold", 0.0f);
    // The limit is inclusive: one byte more is refused, and the same document at exactly the limit
    // loads.
    EXPECT_FALSE (library.loadPresetFile (writeFile ("huge.qel", document + padding (maximumPresetFileBytes + 1))));
    EXPECT_FLOAT_EQ (plain ("threshold"), 0.0f);

    EXPECT_TRUE (library.loadPresetFile (writeFile ("large.qel", document + padding (maximumPresetFileBytes))));
    EXPECT_FLOAT_EQ (plain ("threshold"), -21.0f);
}

TEST_F (UserPresets, DeletingRemovesOnlyUserPresets)
{
    juce::String path;
    ASSERT_EQ (library.saveUserPreset ("Lead", path).code, 0);
    ASSERT_EQ (library.saveUserPreset ("Bass", path).code, 0);
    const auto factoryDefault = library.getFactoryFolder().getChildFile ("Default.qel");
    ASSERT_TRUE (factoryDefault.existsAsFile());

    // "Lead" exists at this point, so "~/Lead" and "/User/Lead" fail because of their form and not
    // for want of a file. "User/../Factory/Default" must not reach a factory preset by way of the
    // user folder.
    for (const char* refused : { "Factory/Default", "Factory/Default.qel", "User/../Factory/Default", "", "User/Missing",
                                 "Missing", "~/Lead", "/User/Lead", "User" })
        EXPECT_FALSE (library.deleteUserPreset (refused)) << refused;
    EXPECT_TRUE (factoryDefault.existsAsFile());
    EXPECT_EQ (filesIn (user), juce::StringArray ({ "Bass.qel", "Lead.qel" }));

    // Either form will do: the folder with a bare name, or the file name alone with its extension.
    EXPECT_TRUE (library.deleteUserPreset ("User/Lead"));
    EXPECT_TRUE (library.deleteUserPreset ("Bass.qel"));
    EXPECT_TRUE (filesIn (user).isEmpty());
}

TEST_F (UserPresets, ResolvingStoredPathsStaysBelowTheRoot)
{
    juce::String path;
    ASSERT_EQ (library.saveUserPreset ("Lead", path).code, 0);
    const auto factoryDefault = root.getChildFile ("Factory/Default.qel");

    // Either slash, outer spaces and any case of the extension are accepted, so "
    // Factory\Default.QEL " finds Factory/Default.qel. A path with its folder resolves even when
    // the file does not exist, as "Factory/Not There" does, while a bare name has to exist in the
    // user folder, so "Missing" gives an empty File.
    const struct
    {
        const char* stored;
        // Written {} where the path is refused: absolute paths, drive letters, parent steps and a
        // leading tilde, even if the rest would name a real preset.
        juce::File resolved;
    } cases[] = {
        { "Factory/Default", factoryDefault },
        { " Factory\\Default.QEL ", factoryDefault },
        { "Factory/Not There", root.getChildFile ("Factory/Not There.qel") },
        { "User/Lead", user.getChildFile ("Lead.qel") },
        { "Lead", user.getChildFile ("Lead.qel") },
        { "Lead.qel", user.getChildFile ("Lead.qel") },
        { "Missing", {} },
        { "", {} },
        { "/etc/passwd", {} },
        { "\\Factory\\Default", {} },
        { "Factory/../../x", {} },
        { "..", {} },
        { "C:/Presets/Default", {} },
        { "~", {} },
        { "~/Factory/Default", {} },
        { "~root/x", {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (library.resolvePresetFile (c.stored), c.resolved) << c.stored;
}

TEST (PresetFileWrites, TemporarySiblingsNeverLookLikePresets)
{
    const auto target = juce::File ("/some/folder/Lead.qel");
    for (const bool hidden : { false, true })
    {
        const auto temporary = temporarySiblingFor (target, hidden);
        // In the same folder the finished file can be renamed over the target without crossing to
        // another file system.
        EXPECT_EQ (temporary.getParentDirectory(), target.getParentDirectory());
        // A search for .qel files must not pick up a preset that is still being written.
        EXPECT_FALSE (temporary.getFileName().endsWithIgnoreCase (".qel")) << temporary.getFileName();
        EXPECT_EQ (temporary.getFileName().startsWithChar ('.'), hidden) << temporary.getFileName();
        EXPECT_NE (temporary, target);
    }
}

TEST (PresetFileWrites, AFailedWriteLeavesTheOldFileWhole)
{
    const TemporaryConfigHome home;
    const auto folder = home.getFolder();
    const auto target = folder.getChildFile ("Lead.qel");
    ASSERT_TRUE (target.replaceWithText ("old content"));

    // Writes some bytes before it reports failure, so there is a partly filled temporary file to
    // clean up.
    const auto failingWriter = [] (juce::OutputStream& out) { out.writeText ("partial", false, false, nullptr); return false; };
    EXPECT_EQ (replaceFileThroughTemporary (target, false, 4096, failingWriter), ReplaceOutcome::temporaryNotWritten);
    EXPECT_EQ (target.loadFileAsString(), "old content");

    // The target is a folder: the temporary file cannot take its place.
    const auto folderTarget = folder.getChildFile ("Busy.qel");
    // The file inside keeps the folder from being empty; an empty one could simply be removed to
    // make room.
    ASSERT_TRUE (folderTarget.getChildFile ("inside").create().wasOk());
    const auto writer = [] (juce::OutputStream& out) { return out.writeText ("new", false, false, nullptr); };
    EXPECT_EQ (replaceFileThroughTemporary (folderTarget, false, 4096, writer), ReplaceOutcome::targetNotReplaced);
    EXPECT_TRUE (folderTarget.getChildFile ("inside").existsAsFile());

    EXPECT_EQ (replaceFileThroughTemporary (folder.getChildFile ("no/such/folder/x.qel"), false, 4096, writer),
               ReplaceOutcome::temporaryNotOpened);

    juce::StringArray left;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        left.add (f.getFileName());
    left.sort (false);
    // None of the three failures may leave its temporary file behind, and the missing folders must
    // not have been created.
    EXPECT_EQ (left, juce::StringArray ({ "Busy.qel", "Lead.qel" }));

    // The successful write comes last, so the listing above reflects the failures alone.
    EXPECT_EQ (replaceFileThroughTemporary (target, true, 4096, writer), ReplaceOutcome::replaced);
    EXPECT_EQ (target.loadFileAsString(), "new");
}
