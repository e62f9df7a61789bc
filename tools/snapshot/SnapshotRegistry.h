#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** What a snapshot shows: a component, already sized, drawn over a backdrop colour. */
struct SnapshotScene
{
    std::unique_ptr<juce::Component> component;
    juce::Colour backdrop { 0xff202020u };
};

struct SnapshotEntry
{
    juce::String name;
    juce::String description;
    std::function<SnapshotScene()> makeScene;
};

/** The named scenes of tolv-snapshot (and of the test that renders each of them).
    A widget adds its scenes with a file in tools/snapshot/scenes/ holding

        static const SnapshotRegistration scene { "bar-buttons", "every style and state",
                                                  [] { return SnapshotScene { makeSheet(), {} }; } };

    Scenes are made on the message thread with the toolkit's look-and-feel installed. */
class SnapshotRegistry
{
public:
    static void add (SnapshotEntry entry);
    static const std::vector<SnapshotEntry>& entries();
    static const SnapshotEntry* find (const juce::String& name);
};

struct SnapshotRegistration
{
    SnapshotRegistration (const char* name, const char* description, std::function<SnapshotScene()> makeScene);
};

/** Draws a scene over its backdrop at `scale` pixels per point. */
juce::Image renderScene (const SnapshotScene& scene, float scale = 1.0f);
