/*
 * Holds the resources compiled into the plug-in against one fixed table of expected names, kinds
 * and sizes. The embedded bytes are compared with their source files below TOLV_RESOURCES_DIR and
 * then opened as their kind requires: presets through the parameter checks, images through header
 * and decoder, fonts as typefaces. The last tests cover lookups that must fail and the rule that
 * turns a file name into a resource name. Most tests walk the same table and skip the rows of
 * other kinds, so a new resource is covered once it has a row.
 */
#include "processor/EmbeddedResourceTable.h"
#include "processor/ParameterDocument.h"
#include "processor/TOLVAudioProcessor.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Picks the source folder in sourceFileOf and decides which of the content tests takes up the row.
enum class Kind
{
    preset,
    image,
    font
};

struct Entry
{
    const char* resourceName;
    const char* fileName;
    Kind kind;
    int presetBytes;  // a preset's exact size; images and fonts are the files as built
    // In pixels, for images; preset and font rows hold 0.
    int width, height;
    // The family name without the weight, which is why three different Montserrat files share one
    // value. Null for other kinds.
    const char* typefaceName;
};

// Rows are compared with the generated lists index by index, so their order matters as much as
// their content. The preset sizes count "\n" line ends; a copy converted to "\r\n" would no longer
// match.
const Entry table[] = {
    { "_808_Texture_qel", "808 Texture.qel", Kind::preset, 932, 0, 0, nullptr },
    { "Acoustic_Guitar_Juice_qel", "Acoustic Guitar Juice.qel", Kind::preset, 931, 0, 0, nullptr },
    { "Crunchy_Mess_qel", "Crunchy Mess.qel", Kind::preset, 931, 0, 0, nullptr },
    { "Default_qel", "Default.qel", Kind::preset, 930, 0, 0, nullptr },
    { "Exciting_Mix_Bus_qel", "Exciting Mix Bus.qel", Kind::preset, 929, 0, 0, nullptr },
    { "Huge_Drum_Rooms_qel", "Huge Drum Rooms.qel", Kind::preset, 933, 0, 0, nullptr },
    { "I_Like_It_Hot_qel", "I Like It Hot.qel", Kind::preset, 931, 0, 0, nullptr },
    { "Kick_Attack_qel", "Kick Attack.qel", Kind::preset, 930, 0, 0, nullptr },
    { "Loop_Destroyer_qel", "Loop Destroyer.qel", Kind::preset, 930, 0, 0, nullptr },
    { "Loop_Enhancer_1_qel", "Loop Enhancer 1.qel", Kind::preset, 930, 0, 0, nullptr },
    { "Loop_Enhancer_2_qel", "Loop Enhancer 2.qel", Kind::preset, 930, 0, 0, nullptr },
    { "Master_Touch_qel", "Master Touch.qel", Kind::preset, 930, 0, 0, nullptr },
    { "Overheads_Smoother_qel", "Overheads Smoother.qel", Kind::preset, 932, 0, 0, nullptr },
    { "Perfect_Voice_Leveler_qel", "Perfect Voice Leveler.qel", Kind::preset, 930, 0, 0, nullptr },
    { "RockNRoll_Vox_qel", "RockNRoll Vox.qel", Kind::preset, 931, 0, 0, nullptr },
    { "Smooth_qel", "Smooth.qel", Kind::preset, 931, 0, 0, nullptr },
    { "Snare_Top_qel", "Snare Top.qel", Kind::preset, 930, 0, 0, nullptr },
    { "Sticky_qel", "Sticky.qel", Kind::preset, 931, 0, 0, nullptr },
    { "The_One_qel", "The One.qel", Kind::preset, 931, 0, 0, nullptr },
    { "Vocal_Push_qel", "Vocal Push.qel", Kind::preset, 934, 0, 0, nullptr },
    { "BRASK_KNOB_BLACK_png", "BRASK_KNOB_BLACK.png", Kind::image, 0, 128, 128, nullptr },
    { "JostBlack_ttf", "JostBlack.ttf", Kind::font, 0, 0, 0, "Jost" },
    { "MontserratBold_ttf", "MontserratBold.ttf", Kind::font, 0, 0, 0, "Montserrat" },
    { "MontserratLight_ttf", "MontserratLight.ttf", Kind::font, 0, 0, 0, "Montserrat" },
    { "MontserratMedium_ttf", "MontserratMedium.ttf", Kind::font, 0, 0, 0, "Montserrat" },
    { "TOLV_BG_png", "TOLV_BG.png", Kind::image, 0, 1664, 960, nullptr },
    { "TOLV_BG_BLUE_png", "TOLV_BG_BLUE.png", Kind::image, 0, 1664, 960, nullptr },
    { "TOLV_BG_PURPLE_png", "TOLV_BG_PURPLE.png", Kind::image, 0, 1664, 960, nullptr },
    { "TOLV_BG_SKYBLUE_png", "TOLV_BG_SKYBLUE.png", Kind::image, 0, 1664, 960, nullptr },
    { "TOLV_KNOB_BLUE_png", "TOLV_KNOB_BLUE.png", Kind::image, 0, 224, 224, nullptr },
    { "TOLV_KNOB_WHITR_png", "TOLV_KNOB_WHITR.png", Kind::image, 0, 128, 128, nullptr },
    { "TOLV_SLIDER_png", "TOLV_SLIDER.png", Kind::image, 0, 80, 48, nullptr },
};

// Gives a copy of the data, or an empty block for an unknown name. Callers then fail on a
// comparison or a header check and never read through a null pointer.
juce::MemoryBlock lookUp (const char* resourceName)
{
    int size = -1;
    const auto* data = EmbeddedResources::getNamedResourceChecked (resourceName, size);
    return data == nullptr ? juce::MemoryBlock() : juce::MemoryBlock (data, (size_t) size);
}

/** The source file that the entry was built from. */
juce::File sourceFileOf (const Entry& entry)
{
    const char* folder = entry.kind == Kind::preset ? "presets" : entry.kind == Kind::image ? "images" : "fonts";
    return juce::File (TOLV_RESOURCES_DIR).getChildFile (folder).getChildFile (entry.fileName);
}

/** Width, height, bit depth and colour type from a PNG's IHDR chunk. */
struct PngHeader
{
    juce::uint32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
};

// Answers false and leaves the header untouched when the data is too short or is not a PNG.
bool readPngHeader (const juce::MemoryBlock& data, PngHeader& header)
{
    const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    const auto* bytes = static_cast<const unsigned char*> (data.getData());
    // The size has to be checked first, as the comparisons read from the data. 33 bytes are the
    // 8-byte signature plus a whole IHDR chunk: 4 for the length, 4 for the type, 13 of content
    // and 4 of checksum.
    if (data.getSize() < 33 || std::memcmp (bytes, signature, 8) != 0 || std::memcmp (bytes + 12, "IHDR", 4) != 0)
        return false;

    // The content of IHDR starts at byte 16, after signature, length and type. PNG stores integers
    // with the high byte first, so a width of 1664 stands there as 00 00 06 80.
    header.width = juce::ByteOrder::bigEndianInt (bytes + 16);
    header.height = juce::ByteOrder::bigEndianInt (bytes + 20);
    header.bitDepth = bytes[24];
    header.colourType = bytes[25];
    return true;
}
} // namespace

TEST (EmbeddedResources, HoldTheThirtyTwoEntriesInTheirOrder)
{
    // Has to stop the test on a difference, because the loop uses one index for the table and the
    // generated lists.
    ASSERT_EQ (EmbeddedResources::namedResourceListSize, (int) std::size (table));
    for (int i = 0; i < EmbeddedResources::namedResourceListSize; ++i)
    {
        EXPECT_STREQ (EmbeddedResources::namedResourceList[i], table[i].resourceName) << i;
        EXPECT_STREQ (EmbeddedResources::originalFilenames[i], table[i].fileName) << i;
        // Ties the naming rule in resourceNameForFile to the names that the generated lists really
        // use.
        EXPECT_EQ (resourceNameForFile (table[i].fileName), table[i].resourceName) << i;
    }
    // Spells out the last index, so the count of 32 does not rest on the table alone.
    EXPECT_STREQ (EmbeddedResources::namedResourceList[31], "TOLV_SLIDER_png");
    EXPECT_STREQ (EmbeddedResources::originalFilenames[31], "TOLV_SLIDER.png");
}

TEST (EmbeddedResources, EqualTheFilesTheyWereBuiltFrom)
{
    for (const auto& entry : table)
    {
        juce::MemoryBlock onDisk;
        ASSERT_TRUE (sourceFileOf (entry).loadFileAsData (onDisk)) << entry.fileName;
        // Compares size and content byte for byte, which also catches an embedded copy that is out
        // of date.
        EXPECT_EQ (lookUp (entry.resourceName), onDisk) << entry.fileName;
    }
}

TEST (EmbeddedResources, PresetsHaveTheirExactSizesAndAreValidDocuments)
{
    // Supplies the parameter layout that the documents are validated and normalised against.
    TOLVAudioProcessor processor;
    for (const auto& entry : table)
    {
        if (entry.kind != Kind::preset)
            continue;

        const auto data = lookUp (entry.resourceName);
        EXPECT_EQ ((int) data.getSize(), entry.presetBytes) << entry.fileName;

        const auto text = data.toString();
        // Embedded presets keep "\n" line ends, unlike presets saved by the user, which are
        // expected with "\r\n".
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n")) << entry.fileName;
        EXPECT_FALSE (text.containsChar ('\r')) << entry.fileName;

        const auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr) << entry.fileName;
        EXPECT_TRUE (validatePresetXml (*xml, processor.parameterState)) << entry.fileName;
        EXPECT_EQ (xml->getIntAttribute ("filterOffSentinelsVersion"), 1) << entry.fileName;
        EXPECT_EQ (xml->getNumChildElements(), 22) << entry.fileName;

        // Every stored value is already legal: normalising moves no number off
        // its value (beyond the float rounding of the range's own snapping).
        auto tree = juce::ValueTree::fromXml (*xml);
        // Normalising works on the tree in place, and a plain ValueTree assignment would share the
        // same data, so the stored values need a deep copy.
        const auto stored = tree.createCopy();
        ASSERT_TRUE (normalisePresetTree (tree, processor.parameterState, {})) << entry.fileName;
        // The values below are paired by index. A different count would mean that a parameter was
        // added or dropped, and the pairs would no longer belong together.
        ASSERT_EQ (tree.getNumChildren(), stored.getNumChildren()) << entry.fileName;
        for (int i = 0; i < tree.getNumChildren(); ++i)
            EXPECT_NEAR ((double) tree.getChild (i)["value"], (double) stored.getChild (i)["value"], 1.0e-4)
                << entry.fileName << " " << stored.getChild (i)["id"].toString();
    }
}

TEST (EmbeddedResources, ImagesAreEightBitRgbaPngsOfTheirSizes)
{
    for (const auto& entry : table)
    {
        if (entry.kind != Kind::image)
            continue;

        const auto data = lookUp (entry.resourceName);
        // Read from the raw bytes because a decoded image no longer tells which bit depth and
        // colour type the file had.
        PngHeader header;
        ASSERT_TRUE (readPngHeader (data, header)) << entry.fileName;
        EXPECT_EQ (header.width, (juce::uint32) entry.width) << entry.fileName;
        EXPECT_EQ (header.height, (juce::uint32) entry.height) << entry.fileName;
        EXPECT_EQ (header.bitDepth, 8) << entry.fileName;
        EXPECT_EQ (header.colourType, 6) << entry.fileName << " (RGBA)";

        // If decoding fails, JUCE returns a null image with a width and height of 0, so the two
        // size checks fail as well.
        const auto image = juce::ImageFileFormat::loadFrom (data.getData(), data.getSize());
        EXPECT_EQ (image.getWidth(), entry.width) << entry.fileName;
        EXPECT_EQ (image.getHeight(), entry.height) << entry.fileName;
    }
}

TEST (EmbeddedResources, FontsLoadAsTheirTypefaces)
{
    for (const auto& entry : table)
    {
        if (entry.kind != Kind::font)
            continue;

        const auto data = lookUp (entry.resourceName);
        const auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        ASSERT_NE (typeface, nullptr) << entry.fileName;
        EXPECT_EQ (typeface->getName(), entry.typefaceName) << entry.fileName;
    }
}

TEST (EmbeddedResources, LookUpOnlyNamesThatAreInTheTable)
{
    // Starts at a value no lookup should leave behind, which shows that the size is written on a
    // hit and, further down, reset to 0 on a miss.
    int size = -1;
    const auto* data = EmbeddedResources::getNamedResourceChecked ("Default_qel", size);
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (size, 930);
    EXPECT_EQ (std::strncmp (data, "<?xml", 5), 0);

    // Close misses: the file name in place of the resource name, another case, a space at the end
    // and a name without its suffix. Only an exact match counts.
    for (const char* missing : { "Default.qel", "", "default_qel", "Default_qel ", "TOLV_SLIDER" })
    {
        size = -1;
        EXPECT_EQ (EmbeddedResources::getNamedResourceChecked (missing, size), nullptr) << missing;
        EXPECT_EQ (size, 0) << missing;
    }

    size = -1;
    // A null name has to be answered like an unknown one.
    EXPECT_EQ (EmbeddedResources::getNamedResourceChecked (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (EmbeddedResources, ANameWithAnotherEntrysHashFindsNothing)
{
    // "EF" in place of "De" keeps the 31-based hash of "Default_qel": the
    // generated lookup, which compares hashes only, hands out Default's data.
    int size = 0;
    // With 'D' 68, 'e' 101, 'E' 69 and 'F' 70, the first two letters give 31 * 68 + 101 = 2209 and
    // 31 * 69 + 70 = 2209. The remaining letters are equal, so the full hashes are too.
    ASSERT_EQ (EmbeddedResources::getNamedResource ("EFfault_qel", size), EmbeddedResources::Default_qel);

    size = -1;
    // The checked lookup must not settle for an equal hash; the name itself has to match.
    EXPECT_EQ (EmbeddedResources::getNamedResourceChecked ("EFfault_qel", size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (ResourceNames, AreMadeFromFileNames)
{
    // Characters that can't stand in a C++ identifier become underscores, and a leading digit gets
    // one in front: "a-b.c d" gives "a_b_c_d" and "9" gives "_9". An existing underscore is not
    // doubled, so "9" and "_9" end up with the same name, and two such files could not be embedded
    // side by side.
    const struct
    {
        const char* fileName;
        const char* resourceName;
    } cases[] = { { "Loop Enhancer 1.qel", "Loop_Enhancer_1_qel" }, { "808 Texture.qel", "_808_Texture_qel" },
                  { "TOLV_BG.png", "TOLV_BG_png" },                 { "", "" },
                  { "a-b.c d", "a_b_c_d" },                         { "9", "_9" },
                  { "_9", "_9" } };
    for (const auto& c : cases)
        EXPECT_EQ (resourceNameForFile (c.fileName), c.resourceName) << c.fileName;
}
