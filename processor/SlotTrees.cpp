/*
 * Edits the parameter trees that pass between the live state, the slots and saved documents, and
 * converts them to binary blocks or normalised values. A ValueTree refers to shared data, so the
 * editing functions change the caller's tree in place, without an undo manager.
 */
#include "processor/SlotTrees.h"

#include "processor/ParameterDocument.h"
#include "parameters/ParameterIds.h"

namespace
{
const juce::Identifier paramType { "PARAM" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };
} // namespace

void removeParamElement (juce::ValueTree& tree, const juce::String& id)
{
    // Counting down keeps the remaining indexes valid after a removal, so duplicates of the id all
    // go.
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);
        if (child.hasType (paramType) && child.getProperty (idProperty).toString() == id)
            tree.removeChild (i, nullptr);
    }
}

void stripSlotExclusions (juce::ValueTree& tree)
{
    tree.removeProperty ("isStateA", nullptr);
    removeParamElement (tree, ParameterIds::bypassOn);
}

bool copyParamElement (const juce::ValueTree& source, juce::ValueTree& destination, const juce::String& id)
{
    removeParamElement (destination, id);
    for (const auto& child : source)
    {
        if (child.hasType (paramType) && child.getProperty (idProperty).toString() == id)
        {
            // A tree node has one parent; appending a copy leaves the source intact.
            destination.appendChild (child.createCopy(), nullptr);
            return true;
        }
    }
    return false;
}

void resetTreeToDefaults (juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& parameters)
{
    juce::Array<juce::ValueTree> params;
    collectParamElements (tree, params);
    for (auto& param : params)
    {
        if (auto* parameter = parameters.getParameter (param.getProperty (idProperty).toString()))
        {
            const auto& range = parameter->getNormalisableRange();
            // The default is normalised but the tree stores plain values. On a linear range of 0
            // to 10 with step 1, a default of 0.25 becomes 2.5 and snaps to 3.
            const auto normalised = juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue());
            param.setProperty (valueProperty, (double) range.snapToLegalValue (range.convertFrom0to1 (normalised)), nullptr);
        }
    }
}

bool stateTreeToBlock (const juce::ValueTree& tree, juce::MemoryBlock& block)
{
    const auto xml = tree.createXml();
    // Emptied before the check, so a failure cannot leave earlier content in the block.
    block.reset();
    if (xml == nullptr)
        return false;
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block.getSize() > 0;
}

BaselineText::Values trackedValuesOfTree (const juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& parameters)
{
    BaselineText::Values values {};
    for (int i = 0; i < TrackedParameters::count; ++i)
    {
        const auto* id = TrackedParameters::ids[(size_t) i];
        auto* parameter = parameters.getParameter (id);
        if (parameter == nullptr)
            continue;

        // An absent parameter takes its default, as the live tree gives it one
        // when the tree is applied.
        const auto& range = parameter->getNormalisableRange();
        const auto param = tree.getChildWithProperty (idProperty, juce::String (id));
        const auto plain = param.isValid() ? (double) param.getProperty (valueProperty)
                                           : (double) range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue()));
        // Snapping comes before normalising: on a linear range of 0 to 10 with step 1, a stored
        // 7.3 becomes 7 and gives 0.7.
        values[(size_t) i] = juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (range.snapToLegalValue ((float) plain)));
    }
    return values;
}
