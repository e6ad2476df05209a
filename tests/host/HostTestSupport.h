#pragma once

#include "host/PluginSession.h"

#include <gtest/gtest.h>

namespace brannox::test
{
/** The bundle folder of the module this build made (Brannox.vst3). */
inline juce::File moduleBundle()
{
    // The library lies in <bundle>/Contents/<arch>-linux/.
    return juce::File (BRANNOX_TEST_MODULE_LIBRARY).getParentDirectory().getParentDirectory().getParentDirectory();
}

inline std::unique_ptr<host::PluginSession> openSession (double sampleRate = 44100.0, int blockSize = 512)
{
    juce::String error;
    auto session = host::PluginSession::open (moduleBundle(), sampleRate, blockSize, error);
    EXPECT_NE (session, nullptr) << error;
    return session;
}
} // namespace brannox::test
