/*
 * Lets a dialog's owner replace the field's inherited Return handling with a callback.
 */
#include "ui/QelDialogTextEditor.h"

namespace QelDialog
{
void QelDialogTextEditor::returnPressed()
{
    if (onReturn)
        onReturn();
    else
        juce::TextEditor::returnPressed();
}
} // namespace QelDialog
