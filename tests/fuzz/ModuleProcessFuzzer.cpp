#include "tests/kit/RawVst3Host.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

/* The built module driven as a careless host drives it: each input announces a maximum block
   size, then makes process() calls of any length up to several times that maximum, with
   parameter values (NaN, infinities and values outside 0 to 1 among them) sent in the calls or
   through the controller, and host positions with odd tempos. Every output sample must be
   finite. Each input starts from the state the instance had when it was created. */
namespace
{
using namespace Steinberg;
using brannox::rawhost::Instance;
using brannox::rawhost::MemoryStream;
using brannox::rawhost::ParamChanges;

constexpr double kRate = 48000.0;
constexpr int kLongestCall = 3 * 512 + 64;
constexpr int kMostSamplesPerInput = 200000;

/** Reads the input a byte at a time; zeros once it runs out. */
struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t position = 0;

    bool more() const noexcept { return position < size; }
    int byte() noexcept { return position < size ? data[position++] : 0; }
    int word() noexcept { return byte() | (byte() << 8); }
};

double valueFrom (Reader& in)
{
    constexpr double special[] = { std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        -0.5,
        1.5,
        0.0,
        1.0,
        std::numeric_limits<double>::denorm_min() };
    const auto selector = in.byte();

    if (selector < (int) std::size (special))
        return special[selector];

    return in.word() / 65535.0;
}

double tempoFrom (Reader& in)
{
    constexpr double tempos[] = { 120.0, 0.0, -60.0, 1.0e9, std::numeric_limits<double>::quiet_NaN(), 33.3, 999.0, 60.0 };
    return tempos[in.byte() % (int) std::size (tempos)];
}

struct Fixture
{
    Instance instance { BRANNOX_FUZZ_MODULE, kRate, 512 };
    std::vector<uint8_t> initialState;
    std::vector<Vst::ParamID> ids;
    std::vector<std::vector<float>> input, output;

    Fixture()
    {
        if (! instance.isReady())
            std::abort();

        initialState = instance.state();

        for (const auto& info : instance.parameters())
            ids.push_back (info.id);

        // A quiet noise, the same for every input.
        uint32_t seed = 1;
        input.assign ((size_t) instance.inputChannels, std::vector<float> (kLongestCall));
        output.assign ((size_t) instance.outputChannels, std::vector<float> (kLongestCall));

        for (auto& channel : input)
            for (auto& sample : channel)
                sample = (float) ((seed = seed * 1664525u + 1013904223u) >> 8) / (float) (1u << 24) - 0.5f;
    }
};

Fixture* fixture = nullptr;
} // namespace

// Loaded before the first input, so that libFuzzer counts the module's code from the start.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fixture = new Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& f = *fixture;
    auto& instance = f.instance;
    Reader in { data, size };

    const auto announced = 1 + in.byte() * 2;
    instance.component->setActive (false);
    MemoryStream state (f.initialState);
    instance.component->setState (&state);
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, announced, kRate };
    instance.processor->setupProcessing (setup);
    instance.component->setActive (true);

    std::vector<float*> ins, outs;

    for (auto& channel : f.input)
        ins.push_back (channel.data());

    for (auto& channel : f.output)
        outs.push_back (channel.data());

    Vst::ProcessContext context {};
    context.sampleRate = kRate;
    context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kProjectTimeMusicValid;

    for (int total = 0, calls = 0; in.more() && total < kMostSamplesPerInput && calls < 64; ++calls)
    {
        const auto op = in.byte();
        const auto length = in.word() % (3 * announced + 64 + 1);
        ParamChanges changes;

        for (int i = 0; i < (op & 7); ++i)
        {
            const auto id = f.ids[(size_t) in.byte() % f.ids.size()];
            const auto offset = in.byte();
            const auto value = valueFrom (in);

            if ((op & 0x40) != 0)
                instance.controller->setParamNormalized (id, value);
            else
                changes.add (id, value, offset);
        }

        const bool withPosition = (op & 0x80) != 0;

        if (withPosition)
        {
            context.tempo = tempoFrom (in);
            context.projectTimeSamples = total;
            context.projectTimeMusic = total / kRate * 2.0;
        }

        instance.process (ins.data(), outs.data(), length, changes.empty() ? nullptr : &changes, withPosition ? &context : nullptr);

        for (const auto& channel : f.output)
            for (int i = 0; i < length; ++i)
                if (! std::isfinite (channel[(size_t) i]))
                    __builtin_trap();

        total += length;
    }

    return 0;
}
