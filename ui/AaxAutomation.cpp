/*
 * Tags controls with a parameter index and lets the window answer the host's question about which
 * parameter was clicked. The shield's hitTest decides on each hit whether to claim the point, its
 * mouseDown then stores the index found there, and getControlParameterIndex hands the stored index
 * out. Both handlers go through findParameterAt, which looks beneath the shield and climbs from
 * the deepest control towards the editor. Two flags keep the shield's own calls from re-entering
 * it.
 */
#include "ui/AaxAutomation.h"

#include "ui/PhysicalKeyState.h"

namespace qelAaxAutomation
{
namespace
{
bool isAax (const juce::AudioProcessor& processor)
{
    return processor.wrapperType == juce::AudioProcessor::wrapperType_AAX;
}

/** Restores a flag on every way out of a scope. */
class ScopedFlag
{
public:
    // Saves the previous value rather than assuming false, so a nested scope leaves the flag set
    // until the outermost one ends.
    ScopedFlag (bool& flagToSet) : flag (flagToSet), saved (flagToSet) { flag = true; }
    ~ScopedFlag() { flag = saved; }

private:
    bool& flag;
    const bool saved;
};

bool isInsideTextEditor (juce::Component* hit, const juce::Component& top)
{
    for (auto* c = hit; c != nullptr && c != &top; c = c->getParentComponent())
        if (dynamic_cast<juce::TextEditor*> (c) != nullptr)
            return true;

    return false;
}
} // namespace

const juce::Identifier& parameterProperty()
{
    static const juce::Identifier id { "qelAaxAutomationParameter" };
    return id;
}

void tagAutomationParameter (juce::Component& control, juce::AudioProcessorValueTreeState& state,
                             const juce::String& parameterId)
{
    if (! isAax (state.processor))
        return;

    control.getProperties().remove (parameterProperty());

    if (auto* parameter = state.getParameter (parameterId))
        if (parameter->isAutomatable())
            control.getProperties().set (parameterProperty(), parameter->getParameterIndex());
}

//==============================================================================
Editor::Editor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p)
{
    if (! isAax (p))
        return;

    gestureShield = std::make_unique<GestureShield> (*this);
    addAndMakeVisible (*gestureShield);
    // The listener is added only afterwards, so the first bounds are set by hand; later resizes
    // arrive through componentMovedOrResized.
    gestureShield->setBounds (getLocalBounds());
    addComponentListener (gestureShield.get());
}

Editor::~Editor()
{
    if (gestureShield != nullptr)
    {
        // Must come before the reset: destroying the shield removes it from the editor, which
        // reports a child change to its listeners.
        removeComponentListener (gestureShield.get());
        gestureShield.reset();
    }
}

int Editor::getControlParameterIndex (juce::Component& component)
{
    if (gestureShield != nullptr && &component == gestureShield.get())
        return gestureShield->getStoredParameterIndex();

    return -1;
}

//==============================================================================
Editor::GestureShield::GestureShield (Editor& owner) : editor (owner)
{
    setInterceptsMouseClicks (true, false);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setAccessible (false);
}

Editor::GestureShield::~GestureShield() = default;

bool Editor::GestureShield::hitTest (int x, int y)
{
    // findParameterAt calls getComponentAt, which asks the shield again; refusing here lets the
    // search reach the controls below and ends the recursion.
    if (lookupInProgress)
        return false;

    // A hit test receives only coordinates, so the button and chord are read from the keys'
    // present state.
    if (! readPhysicalKeys().leftButton || ! isAaxAutomationChord())
        return false;

    if (juce::Component::getCurrentlyModalComponent() != nullptr)
        return false;

    return findParameterAt ({ x, y }).handled;
}

void Editor::GestureShield::mouseDown (const juce::MouseEvent& e)
{
    // Cleared before any check, so a click that finds nothing can't answer with the index of an
    // earlier one.
    storedParameterIndex = -1;

    if (! isAaxAutomationChord())
        return;

    const auto& mods = e.mods;
    if (mods.isLeftButtonDown() && ! mods.isRightButtonDown() && ! mods.isMiddleButtonDown())
    {
        const auto result = findParameterAt (e.getPosition());
        storedParameterIndex = result.handled ? result.index : -1;
    }
}

ParameterLookupResult Editor::GestureShield::findParameterAt (juce::Point<int> point)
{
    const ScopedFlag lookingUp (lookupInProgress);

    const auto editorPoint = editor.getLocalPoint (this, point);
    auto* hit = editor.getComponentAt (editorPoint);

    if (hit == nullptr || isInsideTextEditor (hit, editor))
        return {};

    for (auto* c = hit; c != nullptr; c = c->getParentComponent())
    {
        // Reaching the editor or a disabled component ends the climb unclaimed, even if a parent
        // further up carries a tag.
        if (c == &editor || ! c->isEnabled())
            return {};

        // Asked before the tag, so a control with both answers by point.
        if (auto* perPoint = dynamic_cast<ParameterHitTest*> (c))
        {
            const auto index = perPoint->getParameterIndexAt (c->getLocalPoint (&editor, editorPoint));
            return { true, isValidParameterIndex (index) ? index : -1 };
        }

        if (const auto* tag = c->getProperties().getVarPointer (parameterProperty()))
        {
            const auto index = static_cast<int> (*tag);
            // A bad index still counts as handled: tag 7 among 5 parameters gives { true, -1 }, so
            // the shield takes the click but reports no parameter.
            return { true, isValidParameterIndex (index) ? index : -1 };
        }
    }

    return {};
}

bool Editor::GestureShield::isValidParameterIndex (int index) const
{
    const auto& parameters = editor.processor.getParameters();
    return juce::isPositiveAndBelow (index, parameters.size()) && parameters[index]->isAutomatable();
}

void Editor::GestureShield::coverEditor()
{
    setBounds (0, 0, editor.getWidth(), editor.getHeight());
}

void Editor::GestureShield::componentMovedOrResized (juce::Component&, bool, bool)
{
    coverEditor();
}

void Editor::GestureShield::componentChildrenChanged (juce::Component&)
{
    // toFront changes the child order and so triggers this callback again; the flag stops that
    // loop.
    if (raisingToFront)
        return;

    const ScopedFlag raising (raisingToFront);
    toFront (false);
}
} // namespace qelAaxAutomation
