#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The automation-click shortcut of AAX hosts: a click with Ctrl + Windows key on a
    control tells the host which parameter the control stands for. An invisible shield
    on top of the window claims such clicks (and only those), and the window answers the
    control's parameter index for the shield. Outside JUCE's AAX client there is no
    shield, no control is tagged and every answer is -1. */
namespace qelAaxAutomation
{
/** The component property that holds a control's parameter index. */
const juce::Identifier& parameterProperty();

/** For a control that stands for different parameters at different points. */
class ParameterHitTest
{
public:
    virtual ~ParameterHitTest() = default;

    /** The parameter index at a point in the implementing component's own coordinates;
        any value (the lookup validates it). */
    virtual int getParameterIndexAt (juce::Point<int> point) = 0;
};

struct ParameterLookupResult
{
    bool handled = false;   // some control under the point claims a parameter
    int index = -1;         // that parameter, when valid and automatable
};

/** Tags `control` with the index of the parameter `parameterId` of `state`, in the AAX
    client only. A control tagged before loses its old tag first; a missing or
    non-automatable parameter leaves it untagged. */
void tagAutomationParameter (juce::Component& control, juce::AudioProcessorValueTreeState& state,
                             const juce::String& parameterId);

/** The base class of the plug-in window. */
class Editor : public juce::AudioProcessorEditor
{
public:
    class GestureShield;

    explicit Editor (juce::AudioProcessor& p);
    ~Editor() override;

    /** The stored index of the last chord click when `component` is the shield; -1 otherwise. */
    int getControlParameterIndex (juce::Component& component) override;

    /** The shield, or null outside the AAX client. */
    GestureShield* getGestureShield() const noexcept { return gestureShield.get(); }

private:
    std::unique_ptr<GestureShield> gestureShield;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};

/** Lies over the whole window, always on top; takes part in a mouse event only while
    the left button and the chord are held over a control that claims a parameter, so
    moves, hovers and ordinary clicks reach the controls. */
class Editor::GestureShield : public juce::Component,
                              private juce::ComponentListener
{
public:
    explicit GestureShield (Editor& owner);
    ~GestureShield() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    bool hitTest (int x, int y) override;

    /** The parameter claimed at a point in the shield's coordinates. */
    ParameterLookupResult findParameterAt (juce::Point<int> point);

    int getStoredParameterIndex() const noexcept { return storedParameterIndex; }

private:
    friend class Editor;   // registers the shield as its component listener

    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentChildrenChanged (juce::Component&) override;

    void coverEditor();
    bool isValidParameterIndex (int index) const;

    int storedParameterIndex = -1;
    Editor& editor;
    bool lookupInProgress = false;
    bool raisingToFront = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GestureShield)
};
} // namespace qelAaxAutomation
