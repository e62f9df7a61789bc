#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace QelDialog
{
/** A dialog's text field: Return runs `onReturn` when it is set, else goes to the
    field's listeners as usual. */
class QelDialogTextEditor : public juce::TextEditor
{
public:
    QelDialogTextEditor() = default;

    std::function<void()> onReturn;

    void returnPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelDialogTextEditor)
};
} // namespace QelDialog
