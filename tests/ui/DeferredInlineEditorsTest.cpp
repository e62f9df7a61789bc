// The queue that deletes finished inline editors a message-loop turn later.

#include "ui/DeferredInlineEditors.h"
#include "ui/InlineEditLabel.h"
#include "rig/MessagePump.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Notes, as it dies, whether its own and its sibling's callbacks were already empty. */
class ProbeLabel : public InlineEditLabel
{
public:
    // The log is held by reference and written to in the destructor, so it must outlive the label.
    // The fixture owns it, and the queues are locals of the test bodies.
    ProbeLabel (std::vector<juce::String>& logToUse) : InlineEditLabel (juce::Colours::white, juce::Font (12.0f)), log (logToUse)
    {
        // Both callbacks are filled from the start, so finding them empty at death proves that
        // somebody cleared them.
        onEditorShow = [this] { log.push_back (getName() + " shown"); };
        onEditorHide = [this] { log.push_back (getName() + " hidden"); };
    }

    ~ProbeLabel() override
    {
        // Runs in the destructor body, while the base label and its callbacks still exist.
        const auto silent = [] (const juce::Label* l) { return l->onEditorShow == nullptr && l->onEditorHide == nullptr; };
        log.push_back (getName() + " dies" + (silent (this) ? " silent" : " with callbacks")
                       + (sibling == nullptr ? juce::String() : (silent (sibling) ? ", sibling silent" : ", sibling not")));
    }

    // Not owned, and read in the destructor, so the sibling must die after this label.
    ProbeLabel* sibling = nullptr;
    std::vector<juce::String>& log;
};

class DeferredEditors : public WindowTest
{
protected:
    std::unique_ptr<ProbeLabel> makeLabel (const juce::String& name)
    {
        auto label = std::make_unique<ProbeLabel> (log);
        label->setName (name);
        return label;
    }

    std::vector<juce::String> log;
};

TEST_F (DeferredEditors, OneUpdateSilencesEveryQueuedLabelThenDeletesThemInOrder)
{
    QelUI::DeferredInlineEditors queue;
    auto first = makeLabel ("first");
    auto second = makeLabel ("second");
    first->sibling = second.get();
    // Taken before ownership moves into the queue; they turn null when the labels are deleted.
    const juce::Component::SafePointer<juce::Label> firstAlive (first.get()), secondAlive (second.get());

    queue.add (std::move (first));
    queue.triggerAsyncUpdate();
    queue.add (std::move (second));
    queue.triggerAsyncUpdate();
    EXPECT_EQ (queue.getNumPending(), 2u);
    EXPECT_NE (firstAlive, nullptr) << "nothing is deleted before the message loop turns";

    pumpMessages (20);
    EXPECT_EQ (firstAlive, nullptr);
    EXPECT_EQ (secondAlive, nullptr);
    EXPECT_EQ (queue.getNumPending(), 0u);
    // The first label finds its sibling silent, so all callbacks are cleared before the first
    // deletion, not label by label. The absence of "shown" and "hidden" lines means that no
    // callback ran on the way.
    const std::vector<juce::String> expected { "first dies silent, sibling silent", "second dies silent" };
    EXPECT_EQ (log, expected);
}

TEST_F (DeferredEditors, DestroyingTheQueueDeletesWhatIsStillQueued)
{
    juce::Component::SafePointer<juce::Label> alive;
    {
        // The inner scope ends the queue before any message is pumped, so its destructor has to do
        // the deleting.
        QelUI::DeferredInlineEditors queue;
        auto label = makeLabel ("late");
        alive = label.get();
        queue.add (std::move (label));
        queue.triggerAsyncUpdate();
    }
    EXPECT_EQ (alive, nullptr);
    // Gives an update that is still pending the chance to run; the log must stay at one line.
    pumpMessages (10);
    const std::vector<juce::String> expected { "late dies silent" };
    EXPECT_EQ (log, expected);
}
} // namespace
