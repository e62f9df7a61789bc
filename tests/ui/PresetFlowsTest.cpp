// Loading, saving and deleting presets from the window, on real files in a preset folder
// of the test's own: what the window and the slot show afterwards, what the host hears
// (and when: never while the processor's state lock is held), and the messages.

#include "parameters/ParameterIds.h"
#include "rig/MessagePump.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/PresetWindowFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** Listens as a host does and notes, for every call, whether another thread could have
    taken the processor's state lock at that moment. */
class HostEars : public juce::AudioProcessorListener
{
public:
    explicit HostEars (TOLVAudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostEars() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        changedIndices.push_back (index);
        callsUnderLock += stateLockIsHeld() ? 1 : 0;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override
    {
        ++displayUpdates;
        callsUnderLock += stateLockIsHeld() ? 1 : 0;
    }

    int changesOf (const char* id) const
    {
        const auto index = processor.parameterState.getParameter (id)->getParameterIndex();
        return (int) std::count (changedIndices.begin(), changedIndices.end(), index);
    }

    std::vector<int> changedIndices;
    int displayUpdates = 0;
    int callsUnderLock = 0;

private:
    bool stateLockIsHeld()
    {
        auto taken = false;
        std::thread other ([this, &taken] {
            auto& lock = processor.getStateLock();
            if (lock.tryEnter())
            {
                taken = true;
                lock.exit();
            }
        });
        other.join();
        return ! taken;
    }

    TOLVAudioProcessor& processor;
};

class PresetFlows : public PresetWindowFixture
{
protected:
    int activeSlot() const { return processor.getActiveSlot(); }
    juce::String slotPath() const { return processor.getSlotPresetPath (activeSlot()); }
};
} // namespace

//============================================================================== load
TEST_F (PresetFlows, ALoadShowsThePresetGivesTheSlotAFreshBaselineAndSnapsTheEngine)
{
    setParameter (ParameterIds::safeMode, 0.0f);
    setParameter (ParameterIds::trafoOn, 0.0f);
    openWindow();
    setParameter (ParameterIds::threshold, -40.0f);
    settle (0);
    ASSERT_EQ (displayText(), " Default * ");
    ASSERT_FALSE (processor.isEngineSnapRequested());

    editor->loadPreset ("Factory/Vocal Push");

    // At once, before any tick of the window's poller.
    EXPECT_EQ (displayText(), " Vocal Push ");
    EXPECT_EQ (slotPath(), "Factory/Vocal Push");
    EXPECT_EQ (activeEditorPath(), "Factory/Vocal Push");
    EXPECT_FALSE (processor.isSlotDirty (activeSlot()));
    EXPECT_FALSE (editor->slotDirtyMirrorOf (activeSlot()));
    EXPECT_TRUE (processor.isEngineSnapRequested());
    EXPECT_FALSE (editor->presetLoadBusy);
    EXPECT_NEAR (plainValue (ParameterIds::inputGain), 14.0f, 1e-3f);
    EXPECT_NEAR (plainValue (ParameterIds::threshold), -23.08f, 1e-3f);
    EXPECT_NEAR (*processor.parameterState.getRawParameterValue (ParameterIds::inputGain), 14.0f, 1e-3f);

    // The controls without attachments show the loaded values.
    EXPECT_EQ (editor->safeButton.getButtonText(), "SAFE");
    EXPECT_TRUE (editor->trafoButton.getToggleState());
    EXPECT_EQ (editor->typeButton.getButtonText(), "two");

    // The loaded values are the baseline: moving away marks the slot, coming back clears it.
    pumpMessages (300);
    setParameter (ParameterIds::threshold, -30.0f);
    settle (0);
    EXPECT_EQ (displayText(), " Vocal Push * ");
    setParameter (ParameterIds::threshold, -23.08f);
    settle (0);
    EXPECT_EQ (displayText(), " Vocal Push ");
}

struct BypassCase
{
    float bypassBefore;
    double bypassInFile;
};

class PresetLoadBypass : public PresetFlows, public testing::WithParamInterface<BypassCase> {};

TEST_P (PresetLoadBypass, IsNeverWrittenAndTheHostHearsOfTheLoadOnlyOutsideTheLock)
{
    const auto& c = GetParam();
    writePreset ("User/Mixed.qel", { { ParameterIds::bypassOn, c.bypassInFile }, { ParameterIds::threshold, -31.0 } });
    setParameter (ParameterIds::bypassOn, c.bypassBefore);
    openWindow();
    HostEars host (processor);

    editor->loadPreset ("User/Mixed");

    EXPECT_EQ (slotPath(), "User/Mixed");
    EXPECT_FLOAT_EQ (plainValue (ParameterIds::bypassOn), c.bypassBefore);
    EXPECT_EQ (host.changesOf (ParameterIds::bypassOn), 0);
    EXPECT_EQ (host.changesOf (ParameterIds::threshold), 1);
    EXPECT_EQ (host.changedIndices.size(), 21u);
    EXPECT_GE (host.displayUpdates, 1);
    EXPECT_EQ (host.callsUnderLock, 0);
}

INSTANTIATE_TEST_SUITE_P (Bypass, PresetLoadBypass,
                          testing::Values (BypassCase { 1.0f, 0.0 }, BypassCase { 1.0f, 1.0 }, BypassCase { 0.0f, 1.0 },
                                           BypassCase { 0.0f, 0.0 }));

TEST_F (PresetFlows, AFailedLoadChangesNothing)
{
    writePreset ("User/Broken.qel");
    presetFile ("User/Broken.qel").replaceWithText ("<PARAMETERS_TOLV><PARAM id=\"threshold\" value=\"-3dB\"/></PARAMETERS_TOLV>");
    setActivePath ("Factory/Smooth");
    openWindow();
    setParameter (ParameterIds::threshold, -40.0f);
    settle (0);
    ASSERT_EQ (displayText(), " Smooth * ");

    for (const auto* path : { "User/Missing", "User/Broken" })
    {
        HostEars host (processor);
        editor->loadPreset (path);

        EXPECT_EQ (displayText(), " Smooth * ") << path;
        EXPECT_EQ (slotPath(), "Factory/Smooth") << path;
        EXPECT_TRUE (processor.isSlotDirty (activeSlot())) << path;
        EXPECT_FLOAT_EQ (plainValue (ParameterIds::threshold), -40.0f) << path;
        EXPECT_TRUE (host.changedIndices.empty()) << path;
        EXPECT_FALSE (editor->presetLoadBusy) << path;
    }
}

TEST_F (PresetFlows, ALoadRequestedWhileOneRunsIsIgnored)
{
    openWindow();
    editor->presetLoadBusy = true;
    editor->loadPreset ("Factory/Smooth");
    EXPECT_EQ (slotPath(), "Factory/Default");
    EXPECT_EQ (displayText(), " Default ");
}

TEST_F (PresetFlows, ListedEntriesLoadTheirOwnFiles)
{
    // A preset lying in the root beside a user preset of the same name, and one whose
    // extension is written in capitals.
    writePreset ("Loose.qel", { { ParameterIds::threshold, -30.0 } });
    writePreset ("User/Loose.qel", { { ParameterIds::threshold, -10.0 } });
    writePreset ("User/Shout.QEL", { { ParameterIds::threshold, -25.0 } });
    openWindow();

    editor->loadPreset ("Loose");
    EXPECT_FLOAT_EQ (plainValue (ParameterIds::threshold), -30.0f);
    EXPECT_EQ (displayText(), " Loose ");

    editor->loadPreset ("User/Loose");
    EXPECT_FLOAT_EQ (plainValue (ParameterIds::threshold), -10.0f);

    editor->loadPreset ("User/Shout");
    EXPECT_FLOAT_EQ (plainValue (ParameterIds::threshold), -25.0f);
    EXPECT_EQ (slotPath(), "User/Shout");
}

TEST_F (PresetFlows, ALoadClosesTheMenu)
{
    openWindow();
    DesktopWindow window (*editor);
    editor->showPresetMenu();
    ASSERT_NE (menu(), nullptr);

    editor->loadPreset ("Factory/Smooth");
    EXPECT_EQ (menu(), nullptr);
    EXPECT_FALSE (editor->presetDisplay.hoverLocked);
}
