#pragma once

#include "ui/HoverListBox.h"
#include "ui/ModalMessageLabel.h"
#include "ui/PresetRecords.h"

#include <functional>
#include <memory>
#include <vector>

namespace QelDialog
{
/** The preset menu: a shadowed panel with a scrolling list of rows that the window
    builds (category headers that fold their sections, the presets with the active one
    checked, a separator, "Save Preset" and "Delete Current Preset"), and the factory
    preset warning above them while the last sync of the shipped presets failed. It
    sizes itself to its visible rows and keeps its call-out box where the window put it.

    Which sections are folded lives in a map that the window owns through a shared
    pointer, so it survives the menu; the content holds only a weak one: the box is
    dismissed asynchronously and may outlive the window, and from then on the content
    keeps the state in a map of its own instead of writing into freed memory. */
class PresetCalloutContent : public juce::Component, public juce::ListBoxModel
{
public:
    PresetCalloutContent (std::vector<PresetMenuRow> rows, std::function<void (const juce::String&)> presetChosen,
                          std::function<void()> saveChosen, std::function<void()> deleteChosen, bool isDeleteEnabled,
                          std::weak_ptr<PresetSectionFolds> openersFolds, std::function<void()> closeRequested);
    ~PresetCalloutContent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;

    bool isSectionExpanded (const PresetMenuRow& header) const;
    void toggleSection (const PresetMenuRow& header);
    void rebuildRows();
    void scrollToRow (int row);
    void fitToRows();

    static void drawCheckMark (juce::Graphics& g, juce::Rectangle<float> area);
    static void drawFolderIcon (juce::Graphics& g, juce::Rectangle<float> area, float opacity);

    static constexpr int rowHeight = 28;
    static constexpr int mostRowsShown = 14;
    static constexpr const char* warningText =
        "Some factory presets couldn't be updated. If this continues, contact support.";

    Qelvar::ui::ModalMessageLabel warningLabel;
    std::vector<PresetMenuRow> visibleRows;
    std::vector<PresetMenuRow> allRows;
    std::weak_ptr<PresetSectionFolds> expandedState;
    PresetSectionFolds ownExpandedState;
    juce::String anchorKey;
    bool anchorPending = false;
    juce::Point<int> fixedTopLeft;
    int fixedWidth = 1;
    bool hasFixedGeometry = false;
    std::function<void()> onClose;
    std::function<void (const juce::String&)> onPresetChosen;
    std::function<void()> onSaveChosen;
    std::function<void()> onDeleteChosen;
    bool deleteEnabled = true;
    bool scrollToCurrentPending = false;
    HoverListBox presetListBox { "PresetList", this };

private:
    static juce::String sectionKey (const PresetMenuRow& header);
    static void requestClose (juce::Component::SafePointer<PresetCalloutContent> content);
    static void repositionPresetCallout (juce::Component::SafePointer<juce::CallOutBox> box, juce::Point<int> topLeft);

    int firstCurrentPresetRow() const;
    void selectCurrentPreset (bool scroll);
    void paintRowFill (juce::Graphics& g, const PresetMenuRow& row, int rowNumber, int width, int height,
                       bool rowIsSelected);
    void paintRowContent (juce::Graphics& g, const PresetMenuRow& row, int width, int height);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetCalloutContent)
};
} // namespace QelDialog
