#pragma once

#include "editor/TOLVAudioProcessorEditor.h"
#include "processor/TOLVAudioProcessor.h"
#include "rig/MessagePump.h"
#include "ui/support/Animation.h"
#include "ui/support/WindowTest.h"

#include <memory>

/** The real window on a real processor, made as a host makes it (`createEditor`).
    Parameter changes go through the parameter tree with host notification, as a host's
    automation does; `settle` lets the window's poller tick and runs the fades to their end. */
class EditorFixture : public WindowTest
{
protected:
    void openWindow()
    {
        editor.reset (dynamic_cast<TOLVAudioProcessorEditor*> (processor.createEditor()));
        ASSERT_NE (editor, nullptr);
    }

    void SetUp() override { openWindow(); }

    void setParameter (const juce::String& id, float plainValue)
    {
        auto* parameter = processor.parameterState.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
        parameter->endChangeGesture();
    }

    /** A few poller ticks on the message loop, then the widgets' fades on the test clock. */
    void settle (int fadeMs = 400)
    {
        pumpMessages (60);
        if (editor != nullptr)
            runAnimations (*editor, clock, fadeMs);
    }

    TOLVAudioProcessor processor;
    std::unique_ptr<TOLVAudioProcessorEditor> editor;
};
