// Draws the plug-in's images (backgrounds, knob caps, fader cap) and writes
// them as PNG files into a folder:
//     tolv-make-images <output folder> [<font folder>]
// The font folder holds the embedded TTF files; it defaults to resources/fonts.

#include "ArtworkFonts.h"
#include "FaderCapArtwork.h"
#include "KnobArtwork.h"
#include "PanelBackground.h"
#include "PngFiles.h"

#include <functional>
#include <iostream>

namespace
{
// Pairs an output name with a function that draws the image, so nothing is rendered until the list
// is worked through.
struct ImageFile
{
    juce::String fileName;
    std::function<juce::Image()> draw;
};

// The background entries keep a reference to `fonts`, which must therefore outlive the returned
// list. Each accent is copied into its own entry.
std::vector<ImageFile> imageFiles (const artwork::ArtworkFonts& fonts)
{
    std::vector<ImageFile> files;

    for (const auto& accent : artwork::panelAccents)
        files.push_back ({ accent.fileName, [&fonts, accent] { return artwork::drawPanelBackground (accent, fonts); } });

    files.push_back ({ "BRASK_KNOB_BLACK.png", [] { return artwork::drawKnob (artwork::blackKnobStyle()); } });
    files.push_back ({ "TOLV_KNOB_WHITR.png", [] { return artwork::drawKnob (artwork::whiteKnobStyle()); } });
    files.push_back ({ "TOLV_KNOB_BLUE.png", [] { return artwork::drawKnob (artwork::blueKnobStyle()); } });
    files.push_back ({ "TOLV_SLIDER.png", [] { return artwork::drawFaderCap(); } });
    return files;
}

// Returns the exit code, so that main can report and leave in one statement.
int fail (const juce::String& message)
{
    std::cerr << "tolv-make-images: " << message << std::endl;
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2 || argc > 3)
        return fail ("usage: tolv-make-images <output folder> [<font folder>]");

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // getChildFile resolves a relative argument against the working directory and takes an
    // absolute path as it is.
    const auto outputFolder = cwd.getChildFile (argv[1]);
    const auto fontFolder = argc == 3 ? cwd.getChildFile (argv[2]) : juce::File (TOLV_FONT_DIR);

    juce::String error;
    const auto fonts = artwork::ArtworkFonts::load (fontFolder, error);

    // The fonts are checked before the output folder is created, so a wrong font folder leaves
    // nothing behind on disk.
    if (! fonts)
        return fail (error);

    if (! outputFolder.createDirectory())
        return fail ("cannot create " + outputFolder.getFullPathName());

    // Each image is drawn, written and released before the next. The first failed write ends the
    // run with exit code 1, and the files written before it stay.
    for (const auto& file : imageFiles (*fonts))
    {
        const auto image = file.draw();
        const auto target = outputFolder.getChildFile (file.fileName);

        if (! artwork::writePng (image, target))
            return fail ("cannot write " + target.getFullPathName());

        std::cout << file.fileName << "  " << image.getWidth() << " x " << image.getHeight() << "  "
                  << target.getSize() << " bytes" << std::endl;
    }

    return 0;
}
