// Hashes of rendered output, recorded from the reference build: any change to the engine that is
// meant to be a pure speed-up must leave every sample, and every display point, bit for bit as it
// was. A failure prints the new hash; only replace a recorded hash when a change of sound is meant.

#include "ProcessorRig.h"
#include "tests/kit/CaseNames.h"

#include "engine/BBDDelay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace kelmarund;

namespace
{
using Layout = ProcessorRig::Layout;
using Settings = std::vector<std::pair<const juce::String*, float>>;

enum class Event
{
    none,
    reset,        // the processor's reset halfway through
    bufferChange, // Buffer moves from its setting to 512 stages halfway through
    stereoChange  // Mod Stereo moves to +90 degrees halfway through
};

struct HashCase
{
    std::string name;
    Settings settings;
    std::uint64_t expected;
    Event event = Event::none;
    double sampleRate = 48000.0;
    int blockSize = 512;
    Layout layout = Layout::stereoToStereo;
    float amplitude = 0.5f;
};

void PrintTo (const HashCase& c, std::ostream* os)
{
    *os << c.name;
}

struct Hash
{
    void add (const void* data, size_t bytes)
    {
        const auto* p = static_cast<const unsigned char*> (data);

        for (size_t i = 0; i < bytes; ++i)
            value = (value ^ p[i]) * 0x100000001b3ull;
    }

    std::uint64_t value = 0xcbf29ce484222325ull; // 64-bit FNV-1a
};

using OutputHash = testkit::CaseTest<HashCase>;

std::uint64_t renderHash (const HashCase& param)
{
    std::srand (1); // the chaos source draws from the C library's generator

    ProcessorRig rig (param.sampleRate, param.blockSize, param.layout);

    for (const auto& [id, value] : param.settings)
        rig.set (*id, value);

    rig.processor.reset();

    // 0.4 s: several echoes at the short times used below, and the first one at the default time.
    const auto length = static_cast<size_t> (param.sampleRate * 0.4);
    const auto half = length / 2;
    const auto left = makeNoise (length, param.amplitude, 1u);
    const auto right = makeNoise (length, param.amplitude, 2u);
    Hash hash;

    for (int part = 0; part < 2; ++part)
    {
        if (part == 1)
        {
            if (param.event == Event::reset)
                rig.processor.reset();
            else if (param.event == Event::bufferChange)
                rig.set (kParameter_Buffer, 2.0f);
            else if (param.event == Event::stereoChange)
                rig.set (kParameter_ModStereo, 90.0f);
        }

        const auto from = static_cast<std::ptrdiff_t> (part == 0 ? 0 : half);
        const auto to = static_cast<std::ptrdiff_t> (part == 0 ? half : length);
        const std::vector<std::vector<float>> input { { left.begin() + from, left.begin() + to }, { right.begin() + from, right.begin() + to } };

        for (const auto& channel : rig.run (input, param.blockSize))
            hash.add (channel.data(), channel.size() * sizeof (float));
    }

    for (size_t i = 0; i < 64; ++i)
    {
        const float points[] = { rig.processor.waveformLeft[i].load(), rig.processor.waveformRight[i].load() };
        hash.add (points, sizeof (points));
    }

    return hash.value;
}

// Where the CPU has 256-bit vectors the lines' clocked writes use them; both widths must give the
// recorded render.
TEST_P (OutputHash, MatchesTheRecordedRender)
{
    const auto& param = GetParam();

    for (const bool wide : { false, true })
    {
        if (wide && ! BBDDelay::hasWideWrites())
            continue;

        BBDDelay::setWideWrites (wide);
        const auto value = renderHash (param);
        BBDDelay::setWideWrites (true);
        EXPECT_EQ (value, param.expected) << (wide ? "256" : "128") << "-bit writes, new hash: 0x" << std::hex << value << "ull";
    }
}

// Echoes well inside the render, full modulation, a little chaos.
Settings modulated (float quality, float buffer, float stereo, float depth)
{
    return { { &kParameter_Time, 40.0f },
        { &kParameter_Quality, quality },
        { &kParameter_Buffer, buffer },
        { &kParameter_ModStereo, stereo },
        { &kParameter_ModDepth, depth },
        { &kParameter_ModFrequency, 3.0f },
        { &kParameter_ModChaos, 30.0f },
        { &kParameter_Feedback, 80.0f } };
}

const char* qualityName (int quality)
{
    return quality == 0 ? "Vintage" : quality == 1 ? "Modern"
                                                   : "Ideal";
}

std::string degreesName (float degrees)
{
    return degrees < 0.0f ? "minus" + std::to_string (static_cast<int> (-degrees)) : std::to_string (static_cast<int> (degrees));
}

// Every Quality at every stereo offset and depth, on the 4096-stage line.
std::vector<HashCase> stereoAndDepthCases()
{
    // clang-format off
    const std::uint64_t expected[3][3][2] = {
        { { 0xef94405ee9a6f394ull, 0xda5c8578a9fdc673ull }, { 0xef94405ee9a6f394ull, 0x1f17e19991b5cf5dull }, { 0xef94405ee9a6f394ull, 0x3566e99a0ca41c44ull } },
        { { 0x5ad4adbb5bf467d1ull, 0x2be7cc4aa583893dull }, { 0x5ad4adbb5bf467d1ull, 0x1b5003e46e08a3b5ull }, { 0x5ad4adbb5bf467d1ull, 0x2c378b31cb670497ull } },
        { { 0xd823abcf8232b018ull, 0x3d612973d5ca0b8eull }, { 0xd823abcf8232b018ull, 0x6c399e7cdeca0b30ull }, { 0xd823abcf8232b018ull, 0xe1653741755551aaull } },
    };
    // clang-format on
    const float offsets[] = { 0.0f, 90.0f, -90.0f };
    const float depths[] = { 0.0f, 100.0f };
    std::vector<HashCase> cases;

    for (int q = 0; q < 3; ++q)
        for (int s = 0; s < 3; ++s)
            for (int d = 0; d < 2; ++d)
                cases.push_back ({ std::string (qualityName (q)) + "_Stereo" + degreesName (offsets[s]) + "_Depth" + std::to_string (static_cast<int> (depths[d])),
                    modulated (static_cast<float> (q), 5.0f, offsets[s], depths[d]),
                    expected[q][s][d] });

    return cases;
}

// Every Quality on every Buffer, with the channels apart.
std::vector<HashCase> bufferCases()
{
    // clang-format off
    const std::uint64_t expected[3][6] = {
        { 0xa74fde3cb4d5d443ull, 0x56d26987d38145ccull, 0x68e4ea919cbad2e5ull, 0x74922f91bd5922a2ull, 0x4ea11da332791792ull, 0x5f3b098f4d923736ull },
        { 0xbdc99a7d69f2c26eull, 0xe2360445740a1144ull, 0x3bd253a03dadcf18ull, 0x6a2517699c6ab679ull, 0x50b823af32607ab9ull, 0xaa929dd58bc3cc0cull },
        { 0xd5ea97d8f27b7e38ull, 0xefd7d62f943d08c0ull, 0x23df0a881d9f8690ull, 0xd396fe193ea5ef10ull, 0xddf4a50eee7926baull, 0x8877fd8a0a9dc672ull },
    };
    // clang-format on
    std::vector<HashCase> cases;

    for (int q = 0; q < 3; ++q)
        for (int b = 0; b < 6; ++b)
            cases.push_back ({ std::string (qualityName (q)) + "_Buffer" + std::to_string (128 << b),
                modulated (static_cast<float> (q), static_cast<float> (b), 45.0f, 60.0f),
                expected[q][b] });

    return cases;
}

// Events, layouts, rates, block sizes and the extremes of the controls.
std::vector<HashCase> specialCases()
{
    const Settings heaviest { { &kParameter_Buffer, 5.0f },
        { &kParameter_Time, 0.1f },
        { &kParameter_Quality, 2.0f },
        { &kParameter_LowPass, 7.0f },
        { &kParameter_ModDepth, 100.0f },
        { &kParameter_ModChaos, 100.0f } };
    auto withFeedback = [] (Settings s, float feedback)
    {
        s.push_back ({ &kParameter_Feedback, feedback });
        return s;
    };
    const Settings ideal = modulated (2.0f, 5.0f, 0.0f, 100.0f);

    return {
        { "Defaults", {}, 0x8d4e598ba6635af3ull },
        { "Defaults_Blocks16", {}, 0x8d4e598ba6635af3ull, Event::none, 48000.0, 16 },
        { "Defaults_Blocks37", {}, 0x8d4e598ba6635af3ull, Event::none, 48000.0, 37 },
        { "Defaults_MonoToMono", {}, 0x32b08c7ca22b8962ull, Event::none, 48000.0, 512, Layout::monoToMono },
        { "Ideal_MonoToStereo", ideal, 0xf2c7fb2e51984061ull, Event::none, 48000.0, 512, Layout::monoToStereo },
        { "Ideal_Rate44100", ideal, 0x8e90ecba50399175ull, Event::none, 44100.0 },
        { "Ideal_Rate96000", ideal, 0x723ededaf2c2b607ull, Event::none, 96000.0 },
        { "Ideal_AfterReset", ideal, 0x4eaea05bc4c5609eull, Event::reset },
        { "Ideal_AfterBufferChange", ideal, 0x4ab34c6b840094d0ull, Event::bufferChange },
        { "Ideal_StereoMovesTo90", ideal, 0x2c81ca575504aff8ull, Event::stereoChange },
        { "Modern_AfterReset", modulated (1.0f, 3.0f, 90.0f, 100.0f), 0xe808b2f4725e489dull, Event::reset },
        { "Vintage_AfterBufferChange", modulated (0.0f, 5.0f, -90.0f, 100.0f), 0xec0a99cde3fa05a2ull, Event::bufferChange },
        { "Heaviest_Feedback200", withFeedback (heaviest, 200.0f), 0xeb20948f99ccfd7cull },
        { "Heaviest_FeedbackMinus200", withFeedback (heaviest, -200.0f), 0x1bbf8514ca2d702aull },
        { "Ideal_Stereo90_Blocks16", modulated (2.0f, 5.0f, 90.0f, 100.0f), 0x6c399e7cdeca0b30ull, Event::none, 48000.0, 16 },
        { "Modern_ModSync", { { &kParameter_Time, 40.0f }, { &kParameter_ModSync, 1.0f }, { &kParameter_ModDepth, 100.0f }, { &kParameter_ModStereo, 180.0f } }, 0xec1371932973dbc5ull },
        // Far above any real signal, still below the bound on what enters the lines.
        { "Modern_Input40dBAboveFullScale", modulated (1.0f, 5.0f, 90.0f, 100.0f), 0xfe0576608074f2a9ull, Event::none, 48000.0, 512, Layout::stereoToStereo, 100.0f },
    };
}

std::vector<HashCase> allCases()
{
    auto cases = stereoAndDepthCases();

    for (auto& group : { bufferCases(), specialCases() })
        cases.insert (cases.end(), group.begin(), group.end());

    return cases;
}

INSTANTIATE_TEST_SUITE_P (Renders,
    OutputHash,
    ::testing::ValuesIn (allCases()),
    testkit::ByName());
} // namespace
