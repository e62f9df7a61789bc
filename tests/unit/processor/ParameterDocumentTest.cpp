/*
 * Follows a preset document from text to live parameters: strict number parsing, validation of the
 * XML, normalising of the ValueTree, and applying the values to the processor. Normalising
 * completes a document with defaults and snaps its values, so applying a normalised tree sets the
 * parameters that the text left out as well. The helpers build documents from id and value pairs
 * and read trees back. The last tests cover the element helpers and the migration of older filter
 * "off" values, which the version attribute on the root switches off.
 */
#include "processor/FilterOffMigration.h"
#include "processor/ParameterDocument.h"
#include "processor/TOLVAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Both members are text, so that a test can put malformed numbers into a document.
struct Param
{
    const char* id;
    const char* value;
};

/** A document with the given PARAM elements, and `extra` placed after them. */
juce::String documentText (std::initializer_list<Param> params, const juce::String& extra = {},
                           const juce::String& rootTag = "PARAMETERS_TOLV")
{
    // The version attribute marks the document as already migrated, so migrateFilterOffSentinels
    // leaves its filter values alone. A test that needs an old document has to write its own root.
    juce::String text = "<" + rootTag + " filterOffSentinelsVersion=\"1\">";
    for (const auto& p : params)
        text << "<PARAM id=\"" << p.id << "\" value=\"" << p.value << "\"/>";
    return text + extra + "</" + rootTag + ">";
}

juce::ValueTree treeOf (const juce::String& text)
{
    // Text that does not parse gives an invalid tree, not a failed test.
    const auto xml = juce::parseXML (text);
    return xml == nullptr ? juce::ValueTree() : juce::ValueTree::fromXml (*xml);
}

/** The PARAM ids of a tree, in order. */
juce::StringArray idsOf (const juce::ValueTree& tree)
{
    juce::StringArray ids;
    for (const auto& child : tree)
        if (child.hasType ("PARAM"))
            ids.add (child["id"].toString());
    return ids;
}

double valueOf (const juce::ValueTree& tree, const char* id)
{
    // Reads the first element with this id. If there is none, the invalid child yields a void
    // value that converts to 0, so a missing parameter looks the same as one set to 0.
    return (double) tree.getChildWithProperty ("id", id)["value"];
}

// Each test gets a fresh processor with its parameters at their defaults. The processor must be
// declared before the reference that is bound to its member.
class ParameterDocument : public testing::Test
{
protected:
    TOLVAudioProcessor processor;
    juce::AudioProcessorValueTreeState& parameters = processor.parameterState;

    float plainValue (const char* id)
    {
        // The host-side value is normalised to 0..1, so it goes back through the parameter's
        // range.
        auto* p = parameters.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    bool validates (const juce::String& text)
    {
        const auto xml = juce::parseXML (text);
        return xml != nullptr && validatePresetXml (*xml, parameters);
    }
};
} // namespace

TEST (StrictNumber, AcceptsOnlyThePlainDecimalGrammar)
{
    // "1e-999" underflows to 0 and is accepted, and leading zeros in an exponent do not count
    // against its size. 3.4e38 lies just below the largest float, about 3.4028e38, while 3.5e38 in
    // the rejected list lies above it: the limit is the float range, although the result is a
    // double.
    const struct
    {
        const char* text;
        double value;
    } accepted[] = { { "1", 1.0 },        { "-0.5", -0.5 },      { ".5", 0.5 },     { "5.", 5.0 },
                     { "1e3", 1000.0 },   { "2.5E-2", 0.025 },   { "+7", 7.0 },     { "  -18.0 \t", -18.0 },
                     { "-18", -18.0 },    { "0001.500", 1.5 },   { "1e+2", 100.0 }, { "1e-999", 0.0 },
                     { "1e000000000000000003", 1000.0 }, { "3.4e38", 3.4e38 } };
    for (const auto& c : accepted)
    {
        double value = -123.0;
        EXPECT_TRUE (parseStrictNumber (c.text, value)) << c.text;
        EXPECT_DOUBLE_EQ (value, c.value) << c.text;
    }

    // 4294967297 is 2^32 + 1. An exponent held in 32 bits would wrap to 1 and turn "1e4294967297"
    // into 10, so these rows demand a refusal however many zeros stand in front.
    const char* rejected[] = { "",    "  ",   "+",     "-",    ".",     "1e",   "1e+",  "e5",    "1,5",    "0x10",
                               "1 000", "inf", "nan",  "--1",  "1.2.3", "1e3.5", "-18 dB", "18dB", "1e999", "- 1",
                               "1e4294967297", "1e-4294967297", "1e00000000000000000000004294967297",
                               "3.5e38", "-1e39" };
    for (const auto* text : rejected)
    {
        double value = 0.0;
        EXPECT_FALSE (parseStrictNumber (text, value)) << "'" << text << "'";
    }
}

TEST (StrictNumber, WritesTheValueOnlyWhenTheGrammarMatches)
{
    double value = 42.0;
    EXPECT_FALSE (parseStrictNumber ("abc", value));
    EXPECT_EQ (value, 42.0);

    // An infinite result matches the grammar: it is written, then refused.
    EXPECT_FALSE (parseStrictNumber ("1e999", value));
    EXPECT_TRUE (std::isinf (value));
}

TEST_F (ParameterDocument, ValidationAcceptsOnlyWellFormedDocuments)
{
    // Repeated ids are compared as numbers, so "1" and "1.0" agree. Tag names are matched without
    // regard to case, but ids are matched exactly: " mix" is refused here, although
    // applyParamValues trims the ids it reads. A document without a PARAM is valid, since
    // normalising can fill it in.
    const struct
    {
        const char* what;
        juce::String text;
        bool valid;
    } cases[] = {
        { "a whole number", documentText ({ { "threshold", "-18" } }), true },
        { "spaces around the number", documentText ({ { "threshold", " -18.0 " } }), true },
        { "a unit after the number", documentText ({ { "threshold", "-18 dB" } }), false },
        { "a repeated id with an equal value", documentText ({ { "mix", "1" }, { "mix", "1.0" } }), true },
        { "a repeated id with another value", documentText ({ { "mix", "1" }, { "mix", "0.5" } }), false },
        { "another element below the root", documentText ({ { "mix", "1" } }, "<OTHER/>"), false },
        { "a PARAM with a child element",
          documentText ({}, "<PARAM id=\"mix\" value=\"1\"><X/></PARAM>"), false },
        { "text below the root", documentText ({ { "mix", "1" } }, "stray text"), false },
        { "blank text below the root", documentText ({ { "mix", "1" } }, "\n   \n"), true },
        { "a PARAM without value", documentText ({}, "<PARAM id=\"mix\"/>"), false },
        { "a PARAM without id", documentText ({}, "<PARAM value=\"1\"/>"), false },
        { "an empty id", documentText ({ { "", "1" } }), false },
        { "an unknown id", documentText ({ { "volume", "1" } }), false },
        { "an id with a space", documentText ({ { " mix", "1" } }), false },
        { "a PARAM tag in lower case", documentText ({}, "<param id=\"mix\" value=\"1\"/>"), true },
        { "a root tag in lower case", documentText ({ { "mix", "1" } }, {}, "parameters_tolv"), true },
        { "another root tag", documentText ({ { "mix", "1" } }, {}, "TolvState"), false },
        { "no PARAM at all", documentText ({}), true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (validates (c.text), c.valid) << c.what;
}

TEST_F (ParameterDocument, NormalisingCompletesADocumentWithDefaultsInLayoutOrder)
{
    auto tree = treeOf (documentText ({ { "threshold", "-20.004" } }));
    ASSERT_TRUE (normalisePresetTree (tree, parameters, {}));

    // The document's own element keeps its place at the front, and the 21 missing parameters
    // follow in layout order, 22 in all.
    const juce::StringArray layoutOrder { "threshold", "bypassOn", "inputGain", "outputGain", "releaseMs",
                                          "kneeHard", "detectorPeak", "autoRelease", "autoGainOn", "dualMono",
                                          "mix", "outputHpf", "outputLpf", "mode", "safeMode", "scHpf",
                                          "depth", "tilt", "clarity", "drive", "detail", "trafoOn" };
    EXPECT_EQ (idsOf (tree), layoutOrder);
    EXPECT_EQ ((int) tree["filterOffSentinelsVersion"], 1);

    EXPECT_NEAR (valueOf (tree, "threshold"), -20.0, 1.0e-4);
    const struct
    {
        const char* id;
        double value;
    } defaults[] = { { "bypassOn", 0 },    { "inputGain", 0 },    { "outputGain", 0 }, { "releaseMs", 100 },
                     { "kneeHard", 0 },    { "detectorPeak", 1 }, { "autoRelease", 0 }, { "autoGainOn", 0 },
                     { "dualMono", 0 },    { "mix", 1 },          { "outputHpf", 0 },  { "outputLpf", 20001 },
                     { "mode", 0 },        { "safeMode", 1 },     { "scHpf", 0 },      { "depth", 0 },
                     { "tilt", 0 },        { "clarity", 0 },      { "drive", 0 },      { "detail", 0 },
                     { "trafoOn", 1 } };
    for (const auto& d : defaults)
        EXPECT_NEAR (valueOf (tree, d.id), d.value, 1.0e-3) << d.id;
}

TEST_F (ParameterDocument, NormalisingSnapsEveryValueToItsRange)
{
    // Out-of-range numbers are moved to the nearest legal value, not refused: "1e1" is 10 and
    // becomes the threshold's upper end, 0. The filters have an off value beside their band, so a
    // high-pass of 5 becomes 0 but 9.5 becomes 10, and a low-pass of 20000.5 becomes 20001.
    // Switches round to 0 or 1.
    const struct
    {
        const char* id;
        const char* given;
        float snapped;
    } cases[] = { { "releaseMs", "123.456", 123.46f }, { "outputHpf", "5", 0.0f },      { "outputHpf", "9.5", 10.0f },
                  { "outputLpf", "20000.5", 20001.0f }, { "scHpf", "300", 241.0f },     { "mode", "7", 3.0f },
                  { "safeMode", "-2", 0.0f },          { "mix", "1.5", 1.0f },         { "trafoOn", "0.7", 1.0f },
                  { "inputGain", "3.456", 3.46f },     { "threshold", "1e1", 0.0f },   { "drive", "0.1234", 0.123f } };

    for (const auto& c : cases)
    {
        auto tree = treeOf (documentText ({ { c.id, c.given } }));
        ASSERT_TRUE (normalisePresetTree (tree, parameters, {})) << c.id;
        EXPECT_FLOAT_EQ ((float) valueOf (tree, c.id), c.snapped) << c.id << " " << c.given;
    }
}

TEST_F (ParameterDocument, NormalisingDropsUnknownIgnoredAndRepeatedParams)
{
    auto tree = treeOf (documentText ({ { "mix", "0.25" }, { "volume", "3" }, { "bypassOn", "1" }, { "mix", "0.5" } },
                                      "<NOTE/>"));
    ASSERT_TRUE (normalisePresetTree (tree, parameters, { "bypassOn" }));

    // 22 parameters less the ignored "bypassOn" make 21. The first "mix" wins with 0.25 and the
    // later 0.5 is dropped. With "volume", "bypassOn" and the second "mix" gone, NOTE moves up to
    // index 1, ahead of the appended defaults.
    EXPECT_EQ (idsOf (tree).size(), 21);
    EXPECT_FALSE (idsOf (tree).contains ("bypassOn"));
    EXPECT_FALSE (idsOf (tree).contains ("volume"));
    EXPECT_EQ (idsOf (tree)[0], "mix");
    EXPECT_NEAR (valueOf (tree, "mix"), 0.25, 1.0e-6);
    // An element of another type stays where it was.
    EXPECT_EQ (tree.getChild (1).getType().toString(), "NOTE");
}

TEST_F (ParameterDocument, AFailedNormalisationLeavesTheTreeAsItWas)
{
    // The good "mix" comes before the bad threshold, so a normaliser that edited as it read would
    // already have changed the tree when it failed. The lower-case root passes validatePresetXml
    // but is refused here.
    const juce::String badValue = documentText ({ { "mix", "0.5" }, { "threshold", "-18 dB" } });
    const juce::String lowerCaseRoot = documentText ({ { "mix", "0.5" } }, {}, "parameters_tolv");

    for (const auto& text : { badValue, lowerCaseRoot })
    {
        auto tree = treeOf (text);
        // A plain copy of a ValueTree shares its data, so only a deep copy can show a change.
        const auto before = tree.createCopy();
        EXPECT_FALSE (normalisePresetTree (tree, parameters, {})) << text;
        EXPECT_TRUE (tree.isEquivalentTo (before)) << text;
    }

    juce::ValueTree invalid;
    EXPECT_FALSE (normalisePresetTree (invalid, parameters, {}));
}

TEST_F (ParameterDocument, ApplyingSetsEveryParameterOfTheDocument)
{
    auto tree = treeOf (documentText ({ { "threshold", "-30" }, { "mode", "2" }, { "mix", "0.25" } }));
    ASSERT_TRUE (normalisePresetTree (tree, parameters, {}));
    // The text does not mention "trafoOn". It is confirmed on and then switched off, so the final
    // check can pass only if applying the completed document turns it on again.
    ASSERT_TRUE (parameters.getParameter ("trafoOn")->getValue() > 0.5f);
    parameters.getParameter ("trafoOn")->setValueNotifyingHost (0.0f);

    EXPECT_TRUE (applyParamValues (parameters, tree));
    EXPECT_FLOAT_EQ (plainValue ("threshold"), -30.0f);
    EXPECT_FLOAT_EQ (plainValue ("mode"), 2.0f);
    EXPECT_FLOAT_EQ (plainValue ("mix"), 0.25f);
    EXPECT_FLOAT_EQ (plainValue ("trafoOn"), 1.0f);  // completed with its default
}

TEST_F (ParameterDocument, ApplyingSkipsUnusableElementsAndFindsNestedOnes)
{
    // This tree is not normalised first. Spaces around ids and numbers are trimmed, the unknown id
    // and the empty value are passed over, which leaves "mix" at its default of 1, and the PARAM
    // inside GROUP is still found. The result is true if something was applied, and false when the
    // one id is unknown.
    auto tree = treeOf (documentText ({ { " threshold ", " -25 " }, { "volume", "1" }, { "mix", "" } },
                                      "<GROUP><PARAM id=\"detail\" value=\"2.5\"/></GROUP>"));
    EXPECT_TRUE (applyParamValues (parameters, tree));
    EXPECT_FLOAT_EQ (plainValue ("threshold"), -25.0f);
    EXPECT_FLOAT_EQ (plainValue ("mix"), 1.0f);
    EXPECT_FLOAT_EQ (plainValue ("detail"), 2.5f);

    EXPECT_FALSE (applyParamValues (parameters, treeOf (documentText ({ { "volume", "1" } }))));
}

TEST (ParamElements, SetOrAddChangesTheFirstMatchOrAppends)
{
    auto tree = treeOf (documentText ({ { "mix", "1" }, { "mix", "1" } }));
    setOrAddParamElement (tree, "mix", 0.5);
    setOrAddParamElement (tree, "drive", 0.25);

    // The second "mix" keeps its text "1", because only the first match is changed; "drive" has no
    // match and becomes the third child.
    ASSERT_EQ (tree.getNumChildren(), 3);
    EXPECT_DOUBLE_EQ ((double) tree.getChild (0)["value"], 0.5);
    EXPECT_EQ (tree.getChild (1)["value"].toString(), "1");
    EXPECT_EQ (tree.getChild (2)["id"].toString(), "drive");
    EXPECT_DOUBLE_EQ ((double) tree.getChild (2)["value"], 0.25);
}

TEST (ParamElements, CollectingWalksDepthFirstInDocumentOrder)
{
    // "c" sits inside the PARAM "b": the walk goes on into elements it has already collected.
    const auto tree = treeOf ("<R><PARAM id=\"a\"/><G><PARAM id=\"b\"><PARAM id=\"c\"/></PARAM></G><PARAM id=\"d\"/></R>");
    juce::Array<juce::ValueTree> found;
    collectParamElements (tree, found);

    juce::StringArray ids;
    for (const auto& t : found)
        ids.add (t["id"].toString());
    EXPECT_EQ (ids, juce::StringArray ({ "a", "b", "c", "d" }));
}

TEST (FilterOffMigration, TurnsTheOldOffValuesIntoTheNewOnes)
{
    // Old documents wrote "off" as the ends of the band, 10 and 20000; the new values, 0 and
    // 20001, lie outside it. Matching allows a tiny tolerance, so 10.00001 counts as 10 while 10.5
    // stays a frequency. Values already in the new form pass through unchanged.
    const struct
    {
        const char* hpf;
        const char* lpf;
        double migratedHpf;
        double migratedLpf;
    } cases[] = { { "10", "20000", 0.0, 20001.0 },
                  { "10.00001", "19999.99999", 0.0, 20001.0 },
                  { "10.5", "19000", 10.5, 19000.0 },
                  { "0", "20001", 0.0, 20001.0 } };

    for (const auto& c : cases)
    {
        auto tree = treeOf ("<PARAMETERS_TOLV><PARAM id=\"outputHpf\" value=\"" + juce::String (c.hpf)
                            + "\"/><PARAM id=\"outputLpf\" value=\"" + juce::String (c.lpf) + "\"/></PARAMETERS_TOLV>");
        migrateFilterOffSentinels (tree);
        EXPECT_DOUBLE_EQ ((double) tree.getChild (0)["value"], c.migratedHpf) << c.hpf;
        EXPECT_DOUBLE_EQ ((double) tree.getChild (1)["value"], c.migratedLpf) << c.lpf;
        EXPECT_EQ ((int) tree["filterOffSentinelsVersion"], 1);
    }

    // With the version attribute present, 10 and 20000 are real frequencies. Migrating them again
    // would switch both filters off.
    auto current = treeOf (documentText ({ { "outputHpf", "10" }, { "outputLpf", "20000" } }));
    migrateFilterOffSentinels (current);
    EXPECT_DOUBLE_EQ (valueOf (current, "outputHpf"), 10.0);
    EXPECT_DOUBLE_EQ (valueOf (current, "outputLpf"), 20000.0);
}
