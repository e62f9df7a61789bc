#include "editor/TOLVAudioProcessorEditor.h"

// The preset browser: the menu of presets and the steps through them. Until it lists the
// preset folder, neither opens or loads anything.

void TOLVAudioProcessorEditor::showPresetMenu() {}

void TOLVAudioProcessorEditor::stepPreset (int) {}
