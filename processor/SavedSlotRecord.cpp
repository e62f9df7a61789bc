#include "processor/SavedSlotRecord.h"

#include "processor/BaselineText.h"
#include "processor/FilterOffMigration.h"
#include "processor/GuardedBinaryXml.h"
#include "processor/ParameterDocument.h"
#include "parameters/ParameterIds.h"
#include "processor/ParameterValueGrid.h"
#include "processor/SlotTrees.h"
#include "processor/StrictBase64.h"
#include "processor/Utf8Text.h"

namespace
{
// A slot snapshot is a few kilobytes; a length prefix beyond this is refused
// before anything is allocated.
constexpr size_t maxSlotBytes = 1 << 20;
constexpr const char* defaultPresetPath = "Factory/Default";

/** The slot's settings as a normalised tree, or an invalid tree. */
juce::ValueTree readSlotTree (const juce::XmlElement& root, const juce::String& letter,
                              const juce::AudioProcessorValueTreeState& parameters)
{
    const auto* child = root.getChildByName ("STATE_" + letter);
    if (child == nullptr)
        return {};

    juce::MemoryBlock bytes;
    if (! decodeStrictBase64 (child->getAllSubText(), bytes, maxSlotBytes))
        return {};

    const auto xml = readGuardedBinaryXml (bytes.getData(), bytes.getSize(), maxSlotBytes);
    if (xml == nullptr || ! validatePresetXml (*xml, parameters))
        return {};

    auto tree = juce::ValueTree::fromXml (*xml);
    migrateFilterOffSentinels (tree);
    if (! normalisePresetTree (tree, parameters, { ParameterIds::bypassOn }))
        return {};

    stripSlotExclusions (tree);
    return tree;
}

/** A stored path is resolved against the preset folder later (when a slot is
    copied, for one); a path far longer or deeper than any preset's is not one
    of ours, and resolving it would take the file functions unbounded time and stack. */
bool isPlausiblePresetPath (const juce::String& path)
{
    constexpr size_t maxPathBytes = 1024;
    constexpr int maxPathComponents = 16;

    const auto bytes = path.getNumBytesAsUTF8();
    if (bytes > maxPathBytes || ! isValidUtf8 (path.toRawUTF8(), bytes))
        return false;

    int separators = 0;
    for (auto p = path.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p == '/' || *p == '\\')
            ++separators;
    return separators < maxPathComponents;
}

juce::String presetPathOf (const juce::XmlElement& root, const juce::String& letter)
{
    for (const auto& name : { "preset" + letter + "Path", "preset" + letter })
    {
        if (root.hasAttribute (name))
        {
            const auto path = root.getStringAttribute (name);
            return isPlausiblePresetPath (path) ? path : juce::String (defaultPresetPath);
        }
    }
    return defaultPresetPath;
}

juce::uint32 changedMask (const BaselineText::Values& values, const BaselineText::Values& base,
                          const juce::AudioProcessorValueTreeState& parameters)
{
    juce::uint32 mask = 0;
    for (int i = 0; i < TrackedParameters::count; ++i)
        if (! parameterValuesMatch (parameters, TrackedParameters::ids[(size_t) i], values[(size_t) i], base[(size_t) i]))
            mask |= juce::uint32 { 1 } << i;
    return mask;
}
} // namespace

ParsedSlotState parseSavedSlot (const juce::XmlElement& root, const juce::String& letter,
                                const juce::AudioProcessorValueTreeState& parameters)
{
    ParsedSlotState record;
    const auto tree = readSlotTree (root, letter, parameters);
    if (! tree.isValid() || ! stateTreeToBlock (tree, record.bytes))
        return {};

    record.valid = true;
    record.presetPath = presetPathOf (root, letter);

    const auto values = trackedValuesOfTree (tree, parameters);
    auto base = values;
    const auto accepted = BaselineText::parseStrict (root.getStringAttribute ("base" + letter), base);

    record.baseText = BaselineText::format (base);
    record.dirty = accepted && root.getBoolAttribute ("dirty" + letter);
    record.mask = changedMask (values, base, parameters);
    return record;
}
