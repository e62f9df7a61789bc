#pragma once

#include "rig/TemporaryConfigHome.h"
#include "ui/PresetCalloutContent.h"
#include "ui/support/ShownEditorFixture.h"

/** A preset folder of the test's own, in place before the processor that fills it. */
struct OwnPresetFolder
{
    TemporaryConfigHome home { TemporaryConfigHome::Variable::xdgConfigHome };
};

/** The real window on a processor whose preset folder holds the twenty shipped presets
    and whatever the test writes before it opens the window (`openWindow`). */
class PresetWindowFixture : private OwnPresetFolder, public ShownEditorFixture
{
protected:
    void SetUp() override {}

    /** The window on screen, for real clicks and keys. */
    void openShownWindow()
    {
        openWindow();
        shown = std::make_unique<DesktopWindow> (*editor);
        events = std::make_unique<InputEvents> (*shown);
    }

    juce::File presetRoot() const { return processor.presetLibrary->getRootFolder(); }
    juce::File presetFile (const juce::String& relativePath) const { return presetRoot().getChildFile (relativePath); }
    const juce::File& homeFolder() const { return home.getFolder(); }

    /** Every file below the test's home folder, as paths relative to it. */
    juce::StringArray filesBelowHome() const
    {
        juce::StringArray paths;
        for (const auto& file : homeFolder().findChildFiles (juce::File::findFiles, true, "*"))
            paths.add (file.getRelativePathFrom (homeFolder()));
        paths.sort (false);
        return paths;
    }

    /** A preset file at `relativePath` below the root: the shipped "Default" with the
        given PARAM values in place of its own. */
    juce::File writePreset (const juce::String& relativePath, std::initializer_list<std::pair<const char*, double>> values = {})
    {
        auto document = juce::parseXML (presetFile ("Factory/Default.qel"));
        for (const auto& [id, value] : values)
            if (auto* element = document->getChildByAttribute ("id", id))
                element->setAttribute ("value", value);

        const auto file = presetFile (relativePath);
        file.getParentDirectory().createDirectory();
        document->writeTo (file);
        return file;
    }

    void setActivePath (const juce::String& path) { processor.setSlotPresetPath (processor.getActiveSlot(), path); }

    float plainValue (const char* id) const
    {
        auto* parameter = processor.parameterState.getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    juce::String displayText() const { return editor->presetDisplay.getButtonText(); }
    juce::String activeEditorPath() const { return editor->slotPresetPaths[(size_t) processor.getActiveSlot()]; }

    juce::CallOutBox* menu() const { return editor->presetMenuCallout.getComponent(); }

    QelDialog::PresetCalloutContent* menuContent() const
    {
        if (auto* box = menu())
            for (auto* child : box->getChildren())
                if (auto* content = dynamic_cast<QelDialog::PresetCalloutContent*> (child))
                    return content;
        return nullptr;
    }
};
