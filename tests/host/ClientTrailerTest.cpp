#include "ClientTrailer.h"
#include "HostTestSupport.h"

#include "host/Vst3Queries.h"
#include "tests/kit/Corpus.h"
#include "tests/kit/Watchdog.h"

#include <functional>
#include <optional>

/* The trailer of JUCE's VST3 client and the state stream, as the module (built with the project's
   mended client) meets them when a host hands it a project's block. */
namespace
{
using brannox::host::PluginSession;
using namespace brannox::test;

juce::AudioProcessorParameter& bypassOf (PluginSession& session)
{
    return *session.plugin().getParameters().getLast();
}

/** A session whose parameters and bypass differ from the defaults, and the block it saves. */
struct Source
{
    std::unique_ptr<PluginSession> session;
    juce::MemoryBlock saved;
};

Source makeSource (bool bypass)
{
    Source source { openSession(), {} };

    if (source.session != nullptr)
    {
        source.session->findParameter ("Mix")->setValueNotifyingHost (0.123f);
        source.session->findParameter ("Time")->setValueNotifyingHost (0.4567f);
        bypassOf (*source.session).setValueNotifyingHost (bypass ? 1.0f : 0.0f);
        source.saved = source.session->saveComponentState();
    }

    return source;
}

//==============================================================================
// The hostile trailers found by fuzzing: wild, negative or too large sizes, a size that reaches
// before the block, a tree claiming 2^31 properties, a block shorter than any trailer. (The table
// over the whole state corpus checks the parameters and the state saved afterwards.)
class HostileTrailer : public testing::TestWithParam<juce::File>
{
};

TEST_P (HostileTrailer, LeavesTheBypassAsItWas)
{
    juce::MemoryBlock block;
    ASSERT_TRUE (GetParam().loadFileAsData (block));

    auto session = openSession();
    ASSERT_NE (session, nullptr);
    bypassOf (*session).setValueNotifyingHost (1.0f);

    {
        const Watchdog watchdog ("restoring " + GetParam().getFileName().toStdString());
        session->restoreComponentState (block);
    }

    // None of these trailers is one the client wrote: the bypass stays as it was.
    EXPECT_EQ (bypassOf (*session).getValue(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P (Corpus, HostileTrailer, testing::ValuesIn (corpusFiles ("state", "trailer-*")), [] (const auto& info)
    { return corpusTestName (info.param); });

TEST (HostileTrailerCorpus, HoldsTheKnownReproducers)
{
    EXPECT_GE (corpusFiles ("state", "trailer-*").size(), 6u);
}

//==============================================================================
// Trailers built around a genuine block: the plug-in always gets exactly its own part back; the
// bypass comes from the trailer only where the trailer is sound.
struct TrailerCase
{
    const char* name;
    bool sourceBypass;
    // The block handed to the target, built from the source's (asSaved: the block as saved).
    std::function<juce::MemoryBlock (const SplitBlock&, const juce::MemoryBlock& saved)> rewrite;
    bool bypassAfter; // the target starts with the opposite of sourceBypass
};

void PrintTo (const TrailerCase& c, std::ostream* os)
{
    *os << c.name;
}

class CraftedTrailer : public testing::TestWithParam<TrailerCase>
{
};

TEST_P (CraftedTrailer, HandsThePlugInItsOwnPartAndTakesTheBypassOnlyFromASoundTrailer)
{
    const auto& param = GetParam();
    const auto source = makeSource (param.sourceBypass);
    ASSERT_NE (source.session, nullptr);
    const auto parts = split (source.saved);
    ASSERT_TRUE (parts.hasTrailer);

    auto target = openSession();
    ASSERT_NE (target, nullptr);
    bypassOf (*target).setValueNotifyingHost (param.sourceBypass ? 0.0f : 1.0f);

    {
        const Watchdog watchdog (std::string ("restoring ") + param.name);
        target->restoreComponentState (param.rewrite (parts, source.saved));
    }

    EXPECT_EQ (split (target->saveComponentState()).own, parts.own);
    EXPECT_EQ (bypassOf (*target).getValue(), param.bypassAfter ? 1.0f : 0.0f);
}

juce::MemoryBlock asSaved (const SplitBlock&, const juce::MemoryBlock& saved)
{
    return saved;
}

juce::MemoryBlock treeWith (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    juce::ValueTree tree (kTrailerTag);

    for (const auto& [name, value] : properties)
        tree.setProperty (name, value, nullptr);

    return treeBytes (tree);
}

// "Bypass" stored as an array that claims 2^31 elements after its type byte (7).
juce::MemoryBlock treeWithBypassArrayClaimingAHugeCount()
{
    juce::MemoryOutputStream out;
    out.writeString (kTrailerTag);
    out.writeCompressedInt (1);
    out.writeString ("Bypass");
    out.writeCompressedInt (6);
    out.writeByte (7);
    out.writeCompressedInt (0x7fffffff);
    out.writeCompressedInt (0);
    return out.getMemoryBlock();
}

const TrailerCase trailerCases[] = {
    { "GenuineBypassOn", true, asSaved, true },
    { "GenuineBypassOff", false, asSaved, false },
    { "BypassAfterAnotherProperty", false, [] (const SplitBlock& parts, const juce::MemoryBlock&)
        {
            const auto tree = treeWith ({ { "Other", juce::var ("x") }, { "Bypass", juce::var (true) } });
            return withTrailer (parts.own, tree, (juce::int64) tree.getSize());
        },
        true },
    { "SizeOnePastTheBlock", true, [] (const SplitBlock& parts, const juce::MemoryBlock&)
        {
            const auto tree = treeBytes (parts.privateData);
            return withTrailer (parts.own, tree, (juce::int64) (parts.own.getSize() + tree.getSize() + 1));
        },
        false },
    { "TreeOverOneKiB", true, [] (const SplitBlock& parts, const juce::MemoryBlock&)
        {
            const auto tree = treeWith ({ { "Bypass", juce::var (true) }, { "Padding", juce::var (juce::String::repeatedString ("x", 1100)) } });
            return withTrailer (parts.own, tree, (juce::int64) tree.getSize());
        },
        false },
    { "BypassArrayClaimingAHugeCount", false, [] (const SplitBlock& parts, const juce::MemoryBlock&)
        {
            const auto tree = treeWithBypassArrayClaimingAHugeCount();
            return withTrailer (parts.own, tree, (juce::int64) tree.getSize());
        },
        false },
};

INSTANTIATE_TEST_SUITE_P (Cases, CraftedTrailer, testing::ValuesIn (trailerCases), [] (const auto& info)
    { return std::string (info.param.name); });

//==============================================================================
// The state stream as the host hands it to IComponent::setState: the block, then zeros up to
// `total` bytes, with or without a reported size, in reads of at most `largestRead` bytes.
class GeneratedStream final : public Steinberg::IBStream, public Steinberg::ISizeableStream
{
public:
    GeneratedStream (const juce::MemoryBlock& prefixIn, juce::int64 totalIn, std::optional<juce::int64> reportedSizeIn, int largestReadIn)
        : prefix (prefixIn)
        , total (totalIn)
        , reportedSize (reportedSizeIn)
        , largestRead (largestReadIn)
    {
    }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
    {
        using Steinberg::FUnknownPrivate::iidEqual;

        if (iidEqual (iid, Steinberg::FUnknown::iid) || iidEqual (iid, Steinberg::IBStream::iid))
            *obj = static_cast<Steinberg::IBStream*> (this);
        else if (reportedSize.has_value() && iidEqual (iid, Steinberg::ISizeableStream::iid))
            *obj = static_cast<Steinberg::ISizeableStream*> (this);
        else
            *obj = nullptr;

        if (*obj == nullptr)
            return Steinberg::kNoInterface;

        addRef();
        return Steinberg::kResultOk;
    }

    // Lives on the test's stack: the count is only kept for the interface's sake.
    Steinberg::uint32 PLUGIN_API addRef() override { return (Steinberg::uint32) ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return (Steinberg::uint32) --references; }

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
    {
        const auto count = (int) juce::jlimit ((juce::int64) 0, juce::jmin ((juce::int64) numBytes, (juce::int64) largestRead), total - position);
        auto* out = static_cast<char*> (buffer);

        for (int i = 0; i < count; ++i, ++position)
            out[i] = position < (juce::int64) prefix.getSize() ? static_cast<const char*> (prefix.getData())[position] : 0;

        served += count;

        if (numBytesRead != nullptr)
            *numBytesRead = count;

        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API write (void*, Steinberg::int32, Steinberg::int32*) override { return Steinberg::kNotImplemented; }

    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
    {
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position
                                                                      : total;
        position = juce::jlimit ((juce::int64) 0, total, base + pos);

        if (result != nullptr)
            *result = position;

        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override
    {
        if (pos != nullptr)
            *pos = position;

        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override
    {
        size = reportedSize.value_or (0);
        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64) override { return Steinberg::kNotImplemented; }

    juce::int64 served = 0;

private:
    juce::MemoryBlock prefix;
    juce::int64 total = 0, position = 0;
    std::optional<juce::int64> reportedSize;
    int largestRead = 0;
    int references = 1;
};

constexpr juce::int64 kMiB = 1024 * 1024;
constexpr juce::int64 kStreamBound = 16 * kMiB;

struct StreamCase
{
    const char* name;
    juce::int64 total;                       // 0: exactly the block
    std::optional<juce::int64> reportedSize; // -1: the true size
    int largestRead;
    bool loads;
};

void PrintTo (const StreamCase& c, std::ostream* os)
{
    *os << c.name;
}

class StateStream : public testing::TestWithParam<StreamCase>
{
};

TEST_P (StateStream, LoadsAStreamOfRealSizeAndRefusesOneThatGrowsPastTheBound)
{
    const auto& param = GetParam();
    const auto source = makeSource (true);
    ASSERT_NE (source.session, nullptr);

    auto target = openSession();
    ASSERT_NE (target, nullptr);
    const auto before = target->saveComponentState();

    const auto total = param.total > 0 ? param.total : (juce::int64) source.saved.getSize();
    const auto reported = param.reportedSize == -1 ? std::optional<juce::int64> (total) : param.reportedSize;
    GeneratedStream stream (source.saved, total, reported, param.largestRead);

    const auto result = brannox::host::setComponentState (target->plugin(), stream);
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (*result, param.loads ? Steinberg::kResultTrue : Steinberg::kResultFalse);
    EXPECT_EQ (split (target->saveComponentState()).own, split (param.loads ? source.saved : before).own);

    // Refused once past the bound, not after reading the whole stream.
    EXPECT_LE (stream.served, kStreamBound + 64 * 1024);
}

const StreamCase streamCases[] = {
    { "WithoutSize", 0, std::nullopt, 1 << 30, true },
    { "WithItsSize", 0, -1, 1 << 30, true },
    { "WithItsSizeInShortReads", 0, -1, 100, true },
    { "WithAJunkSize", 0, 1024 * kMiB, 1 << 30, true },
    { "EndlessWithoutSize", 64 * kMiB, std::nullopt, 1 << 30, false },
    { "OverTheBoundWithItsSize", 17 * kMiB, -1, 1 << 30, false },
};

INSTANTIATE_TEST_SUITE_P (Cases, StateStream, testing::ValuesIn (streamCases), [] (const auto& info)
    { return std::string (info.param.name); });
} // namespace
