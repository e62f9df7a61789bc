// tolv-snapshot: renders named scenes of the window's widgets to PNG files, for looking
// at what was built.
//
//   tolv-snapshot --list
//   tolv-snapshot [--dir DIR] [--scale S] NAME... | --all
//
// Each scene is written to DIR/NAME.png (DIR defaults to the current folder). The
// preset folder of processors made by a scene is a temporary one.

#include "SnapshotRegistry.h"

#include "rig/TemporaryConfigHome.h"
#include "ui/ScopedGlobalLookAndFeel.h"

#include <iostream>

namespace
{
int usage()
{
    std::cerr << "usage: tolv-snapshot --list | [--dir DIR] [--scale S] NAME... | --all\n";
    return 2;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

int run (const juce::StringArray& args)
{
    juce::File folder = juce::File::getCurrentWorkingDirectory();
    float scale = 1.0f;
    juce::StringArray names;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        if (arg == "--list")
        {
            for (const auto& entry : SnapshotRegistry::entries())
                std::cout << entry.name << "\t" << entry.description << "\n";
            return 0;
        }
        if (arg == "--all")
        {
            for (const auto& entry : SnapshotRegistry::entries())
                names.add (entry.name);
        }
        else if (arg == "--dir" && i + 1 < args.size())
            folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        else if (arg == "--scale" && i + 1 < args.size())
            scale = juce::jlimit (0.25f, 8.0f, args[++i].getFloatValue());
        else if (arg.startsWith ("--"))
            return usage();
        else
            names.add (arg);
    }

    if (names.isEmpty())
        return usage();

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 2;
    }

    const ScopedGlobalLookAndFeel lookAndFeel;
    for (const auto& name : names)
    {
        const auto* entry = SnapshotRegistry::find (name);
        if (entry == nullptr)
        {
            std::cerr << "no scene named " << name << " (see --list)\n";
            return 2;
        }

        const auto scene = entry->makeScene();
        const auto file = folder.getChildFile (name + ".png");
        if (! writePng (renderScene (scene, scale), file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << file.getFullPathName() << "\n";
    }
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // A scene that makes a processor keeps its presets away from the user's folder.
    const TemporaryConfigHome configHome { TemporaryConfigHome::Variable::xdgConfigHome };
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    return run (args);
}
