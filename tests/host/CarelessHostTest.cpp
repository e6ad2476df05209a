#include "host/PluginSession.h"
#include "tests/kit/RawVst3Host.h"
#include "tests/kit/Watchdog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>

/* The built module driven through its raw VST3 interfaces by a host that breaks their rules:
   blocks longer than it announced, NaN and infinite parameter values, typed text that is no
   number, and state streams whose reads lie. */
namespace
{
using namespace Steinberg;
using brannox::host::PluginSession;
using brannox::rawhost::Instance;
using brannox::rawhost::MemoryStream;
using brannox::rawhost::ParamChanges;

constexpr double kRate = 48000.0;

Vst::ParamID idOf (const char* identifier)
{
    return (Vst::ParamID) PluginSession::vst3ParameterId (identifier);
}

/** Planar audio: one vector per channel. */
using Channels = std::vector<std::vector<float>>;

Channels noise (int channels, int length)
{
    std::mt19937 generator (1234);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    Channels result ((size_t) channels, std::vector<float> ((size_t) length));

    for (auto& channel : result)
        for (auto& sample : channel)
            sample = uniform (generator);

    return result;
}

/** One process() call: its length and what the host hands over with it. */
struct Call
{
    int length;
    ParamChanges changes;
    std::optional<Vst::ProcessContext> context;
};

/** Runs the calls over consecutive stretches of the input; returns the output of all of them.
    `beforeCall` runs before each call with its index (the host's other calls between blocks). */
Channels render (Instance& instance, const Channels& input, std::vector<Call>& calls, const std::function<void (size_t)>& beforeCall = nullptr)
{
    int total = 0;

    for (const auto& call : calls)
        total += call.length;

    Channels output ((size_t) instance.outputChannels, std::vector<float> ((size_t) total));
    int start = 0;

    for (size_t index = 0; index < calls.size(); ++index)
    {
        auto& call = calls[index];
        std::vector<float*> in, out;

        for (const auto& channel : input)
            in.push_back (const_cast<float*> (channel.data()) + start);

        for (auto& channel : output)
            out.push_back (channel.data() + start);

        if (beforeCall != nullptr)
            beforeCall (index);

        auto* context = call.context.has_value() ? &*call.context : nullptr;
        EXPECT_EQ (instance.process (in.data(), out.data(), call.length, call.changes.empty() ? nullptr : &call.changes, context), kResultTrue);
        start += call.length;
    }

    return output;
}

/** Where two renders first differ, or -1. */
long firstDifference (const Channels& a, const Channels& b)
{
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t i = 0; i < a[c].size(); ++i)
            if (std::memcmp (&a[c][i], &b[c][i], sizeof (float)) != 0)
                return (long) i;

    return a.size() == b.size() ? -1 : 0;
}

bool allFinite (const Channels& audio)
{
    for (const auto& channel : audio)
        for (auto sample : channel)
            if (! std::isfinite (sample))
                return false;

    return true;
}

//==============================================================================
// Blocks longer than setupProcessing's maximum of 64: the call's output is bit for bit that of
// the same samples sent in calls of at most 64, with the host's position moving on as it would
// between them. (Also run under valgrind, which reports any access outside the client's buffers.)
struct OversizeCase
{
    int length;
    bool playingSynced; // a transport at 120 bpm, with delay time and modulation synced to it
};

void PrintTo (const OversizeCase& c, std::ostream* os)
{
    *os << c.length << (c.playingSynced ? " samples, playing synced" : " samples, no position");
}

class OversizeBlock : public testing::TestWithParam<OversizeCase>
{
};

Vst::ProcessContext playingAt (int sampleOffset)
{
    Vst::ProcessContext context {};
    context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kProjectTimeMusicValid;
    context.sampleRate = kRate;
    context.tempo = 120.0;
    context.projectTimeSamples = sampleOffset;
    context.projectTimeMusic = 0.0 + (double) sampleOffset * context.tempo / (60.0 * kRate);
    return context;
}

TEST_P (OversizeBlock, GivesTheOutputOfCallsOfTheAnnouncedSize)
{
    constexpr int kAnnounced = 64;
    const auto& param = GetParam();

    const auto settings = [&]
    {
        ParamChanges changes;
        changes.add (idOf ("Feedback"), 0.8);
        changes.add (idOf ("Mix"), 0.5);
        changes.add (idOf ("ModDepth"), 0.7);
        changes.add (idOf ("Time"), 0.05);
        changes.add (idOf ("TimeSync"), param.playingSynced ? 1.0 : 0.0);
        changes.add (idOf ("ModSync"), param.playingSynced ? 1.0 : 0.0);
        return changes;
    };

    auto contextAt = [&] (int offset)
    { return param.playingSynced ? std::optional (playingAt (offset)) : std::nullopt; };

    Instance whole (BRANNOX_TEST_MODULE_LIBRARY, kRate, kAnnounced), sliced (BRANNOX_TEST_MODULE_LIBRARY, kRate, kAnnounced);
    ASSERT_TRUE (whole.isReady() && sliced.isReady());
    const auto input = noise (whole.inputChannels, param.length);

    std::vector<Call> oneCall;
    oneCall.push_back ({ param.length, settings(), contextAt (0) });

    std::vector<Call> announcedCalls;

    for (int start = 0; start < param.length; start += kAnnounced)
        announcedCalls.push_back ({ std::min (kAnnounced, param.length - start), start == 0 ? settings() : ParamChanges(), contextAt (start) });

    const auto expected = render (sliced, input, announcedCalls);
    const auto actual = render (whole, input, oneCall);

    ASSERT_EQ (actual.size(), expected.size());
    EXPECT_EQ (firstDifference (actual, expected), -1);
    EXPECT_TRUE (allFinite (actual));
}

INSTANTIATE_TEST_SUITE_P (Lengths, OversizeBlock, testing::Values (OversizeCase { 65, false }, OversizeCase { 128, false }, OversizeCase { 64 + 100000, false }, OversizeCase { 65, true }, OversizeCase { 64 + 100000, true }), [] (const auto& info)
    { return std::to_string (info.param.length) + (info.param.playingSynced ? "PlayingSynced" : "NoPosition"); });

//==============================================================================
// Non-finite normalized values for every parameter, through either path a host sends them by,
// then a valid value: a NaN changes nothing and an infinity is clamped as any value above 1 or
// below 0 is, so the output is finite and bit for bit that of a host that sent no NaN (or sent 1
// or 0 in place of the infinity).
enum class Path
{
    processCall,    // IParameterChanges of a process() call
    controllerCall, // IEditController::setParamNormalized between calls
};

struct BadValueCase
{
    const char* name;
    Path path;
    double bad;
    std::optional<double> sameAs; // what the host might as well have sent; nothing for a NaN
};

void PrintTo (const BadValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class NonFiniteValue : public testing::TestWithParam<BadValueCase>
{
};

/** 40 blocks; the value under test goes before block 4 (nothing when there is none), 0.3 before
    block 5. */
Channels renderWithValues (Vst::ParamID id, Path path, std::optional<double> beforeBlock4, const Channels& input, int block)
{
    Instance instance (BRANNOX_TEST_MODULE_LIBRARY, kRate, block);
    EXPECT_TRUE (instance.isReady());

    std::map<size_t, double> values { { 5, 0.3 } };

    if (beforeBlock4.has_value())
        values[4] = *beforeBlock4;

    std::vector<Call> calls ((size_t) input[0].size() / (size_t) block);

    for (size_t i = 0; i < calls.size(); ++i)
    {
        calls[i].length = block;

        if (path == Path::processCall && values.count (i) > 0)
            calls[i].changes.add (id, values[i], 17);
    }

    return render (instance, input, calls, [&] (size_t index)
        {
            if (path == Path::controllerCall && values.count (index) > 0)
                instance.controller->setParamNormalized (id, values[index]); });
}

TEST_P (NonFiniteValue, ChangesNothingOrClampsForEveryParameter)
{
    constexpr int kBlock = 256;
    const auto& param = GetParam();

    Instance probe (BRANNOX_TEST_MODULE_LIBRARY, kRate, kBlock);
    ASSERT_TRUE (probe.isReady());
    const auto parameters = probe.parameters();
    ASSERT_GE (parameters.size(), 18u);
    const auto input = noise (probe.inputChannels, 40 * kBlock);

    for (const auto& info : parameters)
    {
        SCOPED_TRACE (juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.title)).toStdString());

        const auto withBad = renderWithValues (info.id, param.path, param.bad, input, kBlock);
        const auto reference = renderWithValues (info.id, param.path, param.sameAs, input, kBlock);

        EXPECT_TRUE (allFinite (withBad));
        EXPECT_EQ (firstDifference (withBad, reference), -1);
    }
}

constexpr auto kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr auto kInf = std::numeric_limits<double>::infinity();

const BadValueCase badValueCases[] = {
    { "NaNInProcessCall", Path::processCall, kNaN, std::nullopt },
    { "InfInProcessCall", Path::processCall, kInf, 1.0 },
    { "MinusInfInProcessCall", Path::processCall, -kInf, 0.0 },
    { "NaNFromController", Path::controllerCall, kNaN, std::nullopt },
    { "InfFromController", Path::controllerCall, kInf, 1.0 },
    { "MinusInfFromController", Path::controllerCall, -kInf, 0.0 },
};

INSTANTIATE_TEST_SUITE_P (Cases, NonFiniteValue, testing::ValuesIn (badValueCases), [] (const auto& info)
    { return std::string (info.param.name); });

// A queue whose last point is NaN: the last point that is a number is the one taken.
TEST (NonFiniteValueInQueue, TakesTheLastPointThatIsANumber)
{
    constexpr int kBlock = 256;
    Instance instance (BRANNOX_TEST_MODULE_LIBRARY, kRate, kBlock), reference (BRANNOX_TEST_MODULE_LIBRARY, kRate, kBlock);
    ASSERT_TRUE (instance.isReady() && reference.isReady());
    const auto input = noise (instance.inputChannels, 8 * kBlock);

    std::vector<Call> calls (8), referenceCalls (8);

    for (int i = 0; i < 8; ++i)
        calls[(size_t) i].length = referenceCalls[(size_t) i].length = kBlock;

    calls[0].changes.add (idOf ("Output"), 0.2, 0);
    calls[0].changes.add (idOf ("Output"), kNaN, 100);
    referenceCalls[0].changes.add (idOf ("Output"), 0.2, 0);

    const auto output = render (instance, input, calls);
    EXPECT_TRUE (allFinite (output));
    EXPECT_EQ (firstDifference (output, render (reference, input, referenceCalls)), -1);
}

//==============================================================================
// Text typed into a host's field for any parameter that is no finite number: refused, nothing
// changes. The parameter's own value text is read as ever.
TEST (TypedNonNumber, IsRefusedForEveryParameterAndChangesNothing)
{
    Instance instance (BRANNOX_TEST_MODULE_LIBRARY, kRate, 256);
    ASSERT_TRUE (instance.isReady());
    const auto stateBefore = instance.state();

    for (const auto& info : instance.parameters())
    {
        SCOPED_TRACE (juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.title)).toStdString());
        const auto valueBefore = instance.controller->getParamNormalized (info.id);

        for (const char* text : { "nan", "inf", "-inf", "1e999", "NaN %" })
        {
            SCOPED_TRACE (text);
            Vst::String128 typed {};
            juce::String (text).copyToUTF16 ((juce::CharPointer_UTF16::CharType*) typed, sizeof (typed));
            Vst::ParamValue value = 0.25;

            EXPECT_EQ (instance.controller->getParamValueByString (info.id, typed, value), kResultFalse);
            EXPECT_EQ (value, 0.25);
        }

        EXPECT_EQ (instance.controller->getParamNormalized (info.id), valueBefore);

        Vst::String128 ownText {};
        ASSERT_EQ (instance.controller->getParamStringByValue (info.id, info.defaultNormalizedValue, ownText), kResultTrue);
        Vst::ParamValue readBack = -1.0;
        EXPECT_EQ (instance.controller->getParamValueByString (info.id, ownText, readBack), kResultTrue);
        EXPECT_TRUE (readBack >= 0.0 && readBack <= 1.0);

        Vst::String128 unused {};
        EXPECT_EQ (instance.controller->getParamStringByValue (info.id, kNaN, unused), kResultFalse);
    }

    EXPECT_EQ (instance.state(), stateBefore);
}

//==============================================================================
// State streams whose read reports a count that is negative, makes no progress before the end or
// exceeds what was asked for: setState returns an error and the plug-in keeps its state.
enum class Lie
{
    negative,
    noProgressHalfWay,
    moreThanAsked,
};

struct LyingStreamCase
{
    const char* name;
    bool sized;
    Lie lie;
};

void PrintTo (const LyingStreamCase& c, std::ostream* os)
{
    *os << c.name;
}

class LyingStream final : public IBStream, public ISizeableStream
{
public:
    LyingStream (std::vector<uint8_t> bytesIn, const LyingStreamCase& how)
        : bytes (std::move (bytesIn))
        , sized (how.sized)
        , lie (how.lie)
    {
    }

    BRANNOX_RAWHOST_NO_REFCOUNT

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (! sized)
            return brannox::rawhost::answerQuery (iid, obj, { { FUnknown_iid, static_cast<IBStream*> (this) }, { IBStream_iid, static_cast<IBStream*> (this) } });

        return brannox::rawhost::answerQuery (iid, obj, { { FUnknown_iid, static_cast<IBStream*> (this) }, { IBStream_iid, static_cast<IBStream*> (this) }, { ISizeableStream_iid, static_cast<ISizeableStream*> (this) } });
    }

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Honest up to half the block (in reads of at most 100 bytes), then the lie.
        const auto half = (int64) bytes.size() / 2;
        auto count = (int32) std::clamp<int64> (half - position, 0, std::min (numBytes, 100));

        if (count > 0)
            std::memcpy (buffer, bytes.data() + position, (size_t) count);
        else if (lie == Lie::negative)
            count = -1000;
        else if (lie == Lie::moreThanAsked)
            count = numBytes + 1000;

        position += std::max (count, 0);

        if (numBytesRead != nullptr)
            *numBytesRead = count;

        return kResultOk;
    }

    tresult PLUGIN_API write (void*, int32, int32*) override { return kNotImplemented; }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        position = mode == kIBSeekSet ? pos : mode == kIBSeekCur ? position + pos
                                                                 : (int64) bytes.size() + pos;

        if (result != nullptr)
            *result = position;

        return kResultTrue;
    }

    tresult PLUGIN_API tell (int64* pos) override
    {
        *pos = position;
        return kResultTrue;
    }

    tresult PLUGIN_API getStreamSize (int64& size) override
    {
        size = (int64) bytes.size();
        return kResultTrue;
    }

    tresult PLUGIN_API setStreamSize (int64) override { return kNotImplemented; }

private:
    std::vector<uint8_t> bytes;
    bool sized;
    Lie lie;
    int64 position = 0;
};

class LyingStateStream : public testing::TestWithParam<LyingStreamCase>
{
};

TEST_P (LyingStateStream, IsRefusedAndTheStateStays)
{
    Instance source (BRANNOX_TEST_MODULE_LIBRARY, kRate, 256), target (BRANNOX_TEST_MODULE_LIBRARY, kRate, 256);
    ASSERT_TRUE (source.isReady() && target.isReady());

    source.controller->setParamNormalized (idOf ("Time"), 0.77);
    source.controller->setParamNormalized (idOf ("Mix"), 0.8);
    const auto saved = source.state();
    ASSERT_NE (saved, target.state());

    const auto before = target.state();
    const auto timeBefore = target.controller->getParamNormalized (idOf ("Time"));
    LyingStream stream (saved, GetParam());
    tresult result = kResultTrue;

    {
        const Watchdog watchdog (std::string ("restoring from ") + GetParam().name);
        result = target.component->setState (&stream);
    }

    EXPECT_NE (result, kResultTrue);
    EXPECT_EQ (target.state(), before);
    EXPECT_EQ (target.controller->getParamNormalized (idOf ("Time")), timeBefore);

    // The same bytes from an honest stream load.
    MemoryStream honest (saved);
    EXPECT_EQ (target.component->setState (&honest), kResultTrue);
    EXPECT_EQ (target.state(), saved);
}

const LyingStreamCase lyingStreamCases[] = {
    { "SizedNegative", true, Lie::negative },
    { "SizedNoProgressHalfWay", true, Lie::noProgressHalfWay },
    { "SizedMoreThanAsked", true, Lie::moreThanAsked },
    { "UnsizedNegative", false, Lie::negative },
    { "UnsizedMoreThanAsked", false, Lie::moreThanAsked },
};

INSTANTIATE_TEST_SUITE_P (Cases, LyingStateStream, testing::ValuesIn (lyingStreamCases), [] (const auto& info)
    { return std::string (info.param.name); });
} // namespace

namespace
{
// A host that asks the factory for a class it never listed gets an error, not a read past the
// end of the factory's class list.
TEST (FactoryClassIndex, OutsideTheClassesIsAnError)
{
    auto* factory = brannox::rawhost::moduleFactory (BRANNOX_TEST_MODULE_LIBRARY);
    ASSERT_NE (factory, nullptr);

    FUnknownPtr<IPluginFactory2> factory2 (factory);
    FUnknownPtr<IPluginFactory3> factory3 (factory);
    ASSERT_TRUE (factory2 && factory3);

    const auto count = factory->countClasses();
    ASSERT_GT (count, 0);

    for (const auto index : { count, count + 1, 99, 100000, -1, std::numeric_limits<int32>::min() })
    {
        PClassInfo info {};
        PClassInfo2 info2 {};
        PClassInfoW infoW {};
        EXPECT_EQ (factory->getClassInfo (index, &info), kInvalidArgument) << index;
        EXPECT_EQ (factory2->getClassInfo2 (index, &info2), kInvalidArgument) << index;
        EXPECT_EQ (factory3->getClassInfoUnicode (index, &infoW), kInvalidArgument) << index;
    }

    PClassInfo2 info2 {};
    EXPECT_EQ (factory2->getClassInfo2 (0, &info2), kResultOk);
}
} // namespace
