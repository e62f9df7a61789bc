/*
 * Loads the plug-in afresh for each test and drops it afterwards; in between, tests reach its
 * parameters by name.
 */
#pragma once

#include "hostkit/HostedPlugin.h"

#include <gtest/gtest.h>

/** The built TOLV.vst3, loaded through JUCE's VST3 hosting as a host would. */
class HostedTolv : public testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    void SetUp() override
    {
        juce::String error;
        plugin = hostkit::loadVst3 (juce::File (TOLV_VST3_BUNDLE), sampleRate, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    void TearDown() override
    {
        /* TearDown also runs after the assertion in SetUp has failed, and plugin is null then. */
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    juce::AudioProcessorParameter& parameter (const juce::String& name)
    {
        auto* p = hostkit::findParameter (*plugin, name);
        /* Throwing lets the method return a reference; an unknown name fails the test. */
        if (p == nullptr)
            throw std::runtime_error ("no parameter " + name.toStdString());
        return *p;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
