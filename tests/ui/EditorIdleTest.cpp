// An open window with nothing happening keeps none of its widgets' timers running, and
// comes back at once when the audio moves the meters or the host moves a value.

#include "parameters/ParameterIds.h"
#include "ui/support/EditorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Looks for running widget timers by walking the editor's whole component tree, so a new widget is
// covered without being listed here.
class EditorIdle : public EditorFixture
{
protected:
    /** The names of the widgets whose timers run, for the failure message. */
    juce::StringArray animatingWidgets() const
    {
        juce::StringArray names;
        collectAnimating (*editor, names);
        return names;
    }

    void playLoudBlock()
    {
        // A sine with a peak of 0.9, about -0.9 dBFS, and a period of roughly 126 samples, so one
        // block holds about four full cycles.
        juce::AudioBuffer<float> block (2, 512);
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < block.getNumSamples(); ++n)
                block.setSample (ch, n, 0.9f * std::sin ((float) n * 0.05f));
        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
    }

private:
    static void collectAnimating (juce::Component& c, juce::StringArray& names)
    {
        // A widget counts if it is also an AnimationTimer. Hidden ones are included, and one
        // without a name is reported by its type.
        if (auto* timer = dynamic_cast<AnimationTimer*> (&c); timer != nullptr && timer->isAnimating())
            names.add (c.getName().isNotEmpty() ? c.getName() : juce::String (typeid (c).name()));
        for (auto* child : c.getChildren())
            collectAnimating (*child, names);
    }
};

TEST_F (EditorIdle, NoWidgetTimerRunsOnceTheWindowSettled)
{
    settle();
    EXPECT_TRUE (animatingWidgets().isEmpty()) << animatingWidgets().joinIntoString (", ");
}

TEST_F (EditorIdle, TheMetersWakeWithinAPollerTickWhenAudioPublishes)
{
    settle();
    // Both meters have to be at rest first, or the audio could not be what woke them.
    ASSERT_FALSE (editor->outputMeter.isAnimating());
    ASSERT_FALSE (editor->gainReductionMeter.isAnimating());

    // The processor has to be prepared before it is given a block.
    processor.prepareToPlay (48000.0, 512);
    playLoudBlock();
    pumpMessages (40);
    EXPECT_TRUE (editor->outputMeter.isAnimating());
    EXPECT_TRUE (editor->gainReductionMeter.isAnimating());
    EXPECT_GT (editor->outputMeter.getShownDb (0), -30.0f);
    EXPECT_LT (editor->gainReductionMeter.getShownDb (0), 0.0f);
    processor.releaseResources();

    // Allows longer than the default, as the meters have to fall back from a loud block before
    // their timers stop.
    settle (3000);
    EXPECT_TRUE (animatingWidgets().isEmpty()) << animatingWidgets().joinIntoString (", ");
}

TEST_F (EditorIdle, TheSidechainControlFollowsAHostChangeWithoutATimerOfItsOwn)
{
    settle();
    ASSERT_EQ (editor->scHpfControl.getTargetLabel(), "SC HPF: OFF");

    setParameter (ParameterIds::scHpf, 50.0f);
    pumpMessages (40);
    EXPECT_NE (editor->scHpfControl.getTargetLabel(), "SC HPF: OFF");
    EXPECT_TRUE (editor->scHpfControl.isAnimating()) << "the crossfade runs";

    // Once the crossfade is over, its timer has to stop as well.
    settle();
    EXPECT_FALSE (editor->scHpfControl.isAnimating());
}
} // namespace
