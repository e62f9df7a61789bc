// The preset menu as the window opens it under the preset bar: a factory preset active
// (its delete row inactive) with the save row selected, a user preset active with the
// factory section folded and a name too long for its row, and the warning line shown
// while the shipped presets could not be brought in step.

#include "SnapshotRegistry.h"

#include "processor/PresetLibrary.h"
#include "ui/Palette.h"
#include "ui/PresetCalloutContent.h"

#include <memory>
#include <vector>

namespace
{
// Only the width is fixed; the height comes from the content itself, see add().
constexpr int menuWidth = 400;

PresetMenuRow header (const juce::String& name) { return { PresetMenuRow::header, name, name.toUpperCase(), false, false }; }

// The path joins both names, as in "Factory/Smooth", and the row counts as active when it equals
// `current`, so at most one row of the list is. The last flag is set for any category but "User".
PresetMenuRow preset (const juce::String& category, const juce::String& name, const juce::String& current)
{
    const auto path = category + "/" + name;
    return { PresetMenuRow::preset, path, name, path == current, category != "User" };
}

// Row numbers follow from the order here: header 0, factory presets 1 to 5, header 6, user presets
// 7 to 9, separator 10, save row 11, delete row 12. A preset added above shifts the index given to
// selectRow() in the sheet.
std::vector<PresetMenuRow> menuRows (const juce::String& current)
{
    std::vector<PresetMenuRow> rows { header ("Factory") };
    for (const auto* name : { "Default", "808 Texture", "Crunchy Mess", "Smooth", "Vocal Push" })
        rows.push_back (preset ("Factory", name, current));
    rows.push_back (header ("User"));
    for (const auto* name : { "Bass DI", "Lead Vocal Bus With A Name Much Too Long For The Menu", "My Preset" })
        rows.push_back (preset ("User", name, current));
    rows.push_back ({ PresetMenuRow::separator, {}, {}, false, false });
    rows.push_back ({ PresetMenuRow::saveRow, {}, {}, false, false });
    rows.push_back ({ PresetMenuRow::deleteRow, {}, {}, false, false });
    return rows;
}

class PresetCalloutSheet : public juce::Component
{
public:
    PresetCalloutSheet()
    {
        auto factoryActive = add (menuRows ("Factory/Vocal Push"), false, {}, { 20, 20 });
        factoryActive->presetListBox.selectRow (11);

        // The menu takes the fold state as a weak_ptr, so the sheet has to keep the owning
        // pointer; held by this local alone, it would expire when the constructor returns.
        auto folded = std::make_shared<PresetSectionFolds> (PresetSectionFolds { { "Factory", false } });
        folds.push_back (folded);
        add (menuRows ("User/Lead Vocal Bus With A Name Much Too Long For The Menu"), true, folded, { 440, 20 });

        // The flag is global, so it is raised just while the third menu is built, and the old
        // value is put back for whatever is drawn later.
        const auto previous = shippedPresetSyncFailed.exchange (true);
        add (menuRows ("User/My Preset"), true, {}, { 860, 20 });
        shippedPresetSyncFailed.store (previous);

        // Three menus of 400 with gaps of 20: the last starts at 860, ends at 1260 and leaves 20
        // on the right.
        setSize (1280, 440);
    }

    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (Palette::deepTeal, 0.0f, 0.0f, Palette::background, 0.0f,
                                                 (float) getHeight(), false));
        g.fillAll();
    }

private:
    QelDialog::PresetCalloutContent* add (std::vector<PresetMenuRow> rows, bool deleteEnabled,
                                          std::weak_ptr<PresetSectionFolds> sectionFolds, juce::Point<int> topLeft)
    {
        auto content = std::make_unique<QelDialog::PresetCalloutContent> (
            std::move (rows), [] (const juce::String&) {}, [] {}, [] {}, deleteEnabled, std::move (sectionFolds), [] {});
        content->setBounds (topLeft.x, topLeft.y, menuWidth, content->getHeight());
        addAndMakeVisible (*content);
        // Moving the unique_ptr leaves the component where it is, so the child link made above
        // holds. The returned pointer is not owning.
        contents.push_back (std::move (content));
        return contents.back().get();
    }

    // Declared before `contents`, so the menus are destroyed first and the fold state outlasts
    // them.
    std::vector<std::shared_ptr<PresetSectionFolds>> folds;
    std::vector<std::unique_ptr<QelDialog::PresetCalloutContent>> contents;
};

const SnapshotRegistration scene { "preset-callout", "factory preset active, folded section, factory warning",
                                   [] { return SnapshotScene { std::make_unique<PresetCalloutSheet>(), {} }; } };
} // namespace
