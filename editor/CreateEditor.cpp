#include "editor/TOLVAudioProcessorEditor.h"
#include "processor/TOLVAudioProcessor.h"

// The processor's factory for its window lives beside the window, so that the
// processor itself depends on nothing above it.
juce::AudioProcessorEditor* TOLVAudioProcessor::createEditor()
{
    return new TOLVAudioProcessorEditor (*this);
}
