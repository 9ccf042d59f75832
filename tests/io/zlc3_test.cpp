/*
 * Checks the ZLC3 block format, which is a fixed-size header carrying the magic and the stated
 * plain size, followed by a zlib stream. Blocks made by PackZlc3 are read back through
 * ReadZlcHeader and ZlcInflateToBlock by the local Inflate helper. Other tests bound block lengths
 * with LargestZlcBlock, measured against zlib's compress2 at several levels. The rest check that
 * damaged or truncated blocks inflate to nothing, that short input has no header, and that
 * implausible stated sizes are refused before inflating.
 */
#include "base/io/zlc3.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include "tests/io/archive_fixtures.h"

namespace {

// Returns a whole block's plain bytes, or an empty string with ok false when the header does not
// read or inflation fails. ok is cleared first so that an early return never leaves a caller's old
// true in place. An empty plain block also yields an empty string, so callers must check ok to
// tell success from failure.
std::string Inflate(const std::string& block, bool& ok)
{
    ZlcBlockView view;
    ok = false;
    if (!ReadZlcHeader(block.data(), block.size(), view))
        return std::string();
    // The buffer is sized from the header's stated size and read for exactly that many bytes, so a
    // stream that disagrees with the stated size must come back falsy, as the damaged-block test
    // requires.
    HeapBuffer plain = ZlcInflateToBlock(view.stream, view.streamSize, view.plainSize);
    ok = static_cast<bool>(plain);
    return ok ? std::string(reinterpret_cast<const char*>(plain.Get()), view.plainSize) : std::string();
}

TEST(Zlc3Block, PackedDataInflatesBackWithTheHeaderTellingItsSize)
{
    // The cases run from nothing, through a single byte, up to 4 MiB of zeros.
    const std::string cases[] = {
        std::string(),
        std::string("x"),
        std::string("The quick brown fox jumps over the lazy dog. ", 3),
        Pattern(70000, 7),
        std::string(4 * 1024 * 1024, '\0'), // close to deflate's largest ratio
    };
    for (const std::string& plain : cases) {
        SCOPED_TRACE(plain.size());
        const std::string block = PackZlc3(plain);
        ASSERT_GE(block.size(), kZlcHeaderSize);
        EXPECT_TRUE(HasZlcMagic(block.data(), block.size()));
        ZlcBlockView view;
        ASSERT_TRUE(ReadZlcHeader(block.data(), block.size(), view));
        EXPECT_EQ(view.plainSize, plain.size());
        // The header has a fixed size, so every byte after it belongs to the stream.
        EXPECT_EQ(view.streamSize, block.size() - kZlcHeaderSize);
        bool ok = false;
        EXPECT_EQ(Inflate(block, ok), plain);
        EXPECT_TRUE(ok);
    }
}

TEST(Zlc3Block, DataThatDoesNotShrinkCannotBePackedUnlessItIsTiny)
{
    size_t size = 0;
    const std::string noise = Noise(65536, 3);
    // 64 KiB of noise cannot shrink even at level 9, so packing refuses and reports a size of 0.
    EXPECT_FALSE(ZlcPackBlock(noise.data(), noise.size(), 9, size));
    EXPECT_EQ(size, 0u);
    // The room of 12 bytes past the source covers the stream's own overhead.
    const std::string few = Noise(4, 3);
    EXPECT_TRUE(ZlcPackBlock(few.data(), few.size(), 9, size));
}

// No ZLC3 block packed from n bytes is longer than LargestZlcBlock(n),
// whatever packed it: zlib at any level, incompressible data stored at
// level 0 the longest of all. Sizes past the largest block the library
// makes are held at it rather than wrapping.
TEST(Zlc3Block, LargestZlcBlockBoundsEveryBlockOfThatManyBytes)
{
    // Sizes straddle 64 KiB and go past it. Levels run from 0, which stores the data unshrunk, up
    // to 9.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{100}, size_t{65535}, size_t{65536}, size_t{300000}}) {
        const std::string noise = Noise(size, 5);
        for (const int level : {0, 1, 6, 9}) {
            SCOPED_TRACE(std::to_string(size) + " bytes at level " + std::to_string(level));
            // Twice the input plus 1024 bytes gives compress2 enough room, so Z_OK always comes
            // back and streamSize is the real deflate length.
            std::vector<uint8_t> stream(2 * size + 1024);
            uLongf streamSize = static_cast<uLongf>(stream.size());
            ASSERT_EQ(compress2(stream.data(), &streamSize, reinterpret_cast<const Bytef*>(noise.data()),
                                static_cast<uLong>(noise.size()), level),
                      Z_OK);
            EXPECT_LE(kZlcHeaderSize + streamSize, LargestZlcBlock(size));
        }
    }
    // The bound stops growing at kZlcLargestBlock. For example, 2^32 would wrap to 0 in 32 bits,
    // yet it gives the same bound as the largest block, and so does UINT64_MAX.
    EXPECT_GT(LargestZlcBlock(kZlcLargestBlock), kZlcHeaderSize + kZlcLargestBlock);
    EXPECT_EQ(LargestZlcBlock(UINT64_MAX), LargestZlcBlock(kZlcLargestBlock));
    EXPECT_EQ(LargestZlcBlock(uint64_t{1} << 32), LargestZlcBlock(kZlcLargestBlock));
}

TEST(Zlc3Block, DamagedBlocksGiveNothing)
{
    const std::string plain = Pattern(5000, 1);
    const std::string good = PackZlc3(plain);
    // Each case damages one thing in a good 5000-byte block: the stated size, the length of the
    // stream, or one byte inside the stream or its final checksum.
    struct Case {
        const char* what;
        std::string block;
    } cases[] = {
        {"stated size one short", WithStatedSize(good, 4999)},
        {"stated size one over", WithStatedSize(good, 5001)},
        {"stated size zero", WithStatedSize(good, 0)},
        {"stated size 4 GB", WithStatedSize(good, 0xFFFFFFFFu)},
        {"stream cut by one byte", good.substr(0, good.size() - 1)},
        {"stream cut in half", good.substr(0, kZlcHeaderSize + (good.size() - kZlcHeaderSize) / 2)},
        {"header only", good.substr(0, kZlcHeaderSize)},
        {"byte flipped inside the stream", Flipped(good, good.size() / 2)},
        {"checksum flipped", Flipped(good, good.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ok starts true so that each case shows Inflate clearing it.
        bool ok = true;
        EXPECT_EQ(Inflate(c.block, ok), std::string());
        EXPECT_FALSE(ok);
    }
}

TEST(Zlc3Block, BlockShorterThanItsHeaderHasNoHeader)
{
    ZlcBlockView view;
    // Seven bytes hold the magic and part of a size but not a whole header, so the read fails and
    // the view's stream stays null.
    EXPECT_FALSE(ReadZlcHeader("ZLC3\x10\0\0", 7, view));
    EXPECT_EQ(view.stream, nullptr);
    EXPECT_TRUE(HasZlcMagic("ZLC3", 4));
    EXPECT_FALSE(HasZlcMagic("ZLC", 3));
    // The magic needs all four bytes and is case-sensitive.
    EXPECT_FALSE(HasZlcMagic("zlc3", 4));
}

TEST(Zlc3Block, StatedSizesBeyondDeflatesReachAreRefusedUpFront)
{
    // One stream byte allows at most 1032 plain bytes, so 1033 fails, and zero stream bytes allow
    // only zero plain bytes.
    EXPECT_TRUE(IsPlausiblePlainSize(1032, 1));
    EXPECT_FALSE(IsPlausiblePlainSize(1033, 1));
    EXPECT_FALSE(IsPlausiblePlainSize(1, 0));
    EXPECT_TRUE(IsPlausiblePlainSize(0, 0));
    EXPECT_FALSE(IsPlausiblePlainSize(0x80000000u, 0x7FFFFFFF)) << "sizes stay within 32-bit signed";
}

} // namespace
