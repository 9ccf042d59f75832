// Ivrel's older scripts and frames: the script reader and what it refuses,
// the frames composed with the mask left of the image through the shared
// loader, the voices attached after loading, and where the window stands
// for a frame.
#include "app/animation_frames.h"
#include "app/character_loader.h"
#include "app/program.h"
#include "base/graphics/effect.h"
#include "base/io/pack_index.h"
#include "base/io/zlc3.h"
#include "base/util/byte_writer.h"
#include "editions/ivrel/ivrel_edition.h"
#include "editions/ivrel/ivrel_frames.h"
#include "editions/ivrel/ivrel_script.h"
#include "tests/shell/character_fixtures.h"
#include "tests/shell/failing_allocations.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// The int32 extremes, used as first words, record counts, sizes and window bases so the tests can
// check that the code neither wraps nor loses these values.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Fields go in script order: image, sound and mask names, then duration and the two offsets. The
// defaults of 100 ms and no offset let most cases name just the three entries.
IvrelScriptFrame Record(const std::string& image, const std::string& sound, const std::string& mask,
                        uint32_t durationMs = 100, int32_t offsetX = 0, int32_t offsetY = 0)
{
    return IvrelScriptFrame{image, sound, mask, durationMs, offsetX, offsetY};
}

// Encodes the frames with EncodeIvrelScript, putting unused in the script's first word. The bytes
// are returned as a std::string so cases can cut them with substr and join them with +.
std::string Bytes(const std::vector<IvrelScriptFrame>& frames, int32_t unused = 0)
{
    const std::vector<uint8_t> bytes = EncodeIvrelScript(IvrelScript{unused, frames});
    return std::string(bytes.begin(), bytes.end());
}

// Hands over size() rather than a C string, so scripts with NUL bytes in them (every length word
// holds some) are read whole.
bool Read(const std::string& bytes, AnimationSlot& slot)
{
    return ReadIvrelScript(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), slot);
}

// What a slot holds, as text, to compare two slots whole.
std::string Described(const AnimationSlot& slot)
{
    // The text holds the range, step, place, clock and every per-frame field this builds from. Two
    // equal texts therefore mean these agree, although voiceFlag and the canvas fields are not
    // part of the comparison.
    std::string text = std::to_string(slot.first) + ".." + std::to_string(slot.last) + " step " +
                       std::to_string(slot.step) + " at " + std::to_string(slot.current) + " clock " +
                       std::to_string(slot.clock) + ":";
    for (const FrameInfo& frame : slot.frames) {
        text += " [" + frame.imageName + "|" + frame.soundName + "|" + frame.maskName + "|" +
                std::to_string(frame.durationMs) + "|" + std::to_string(frame.offsetX) + "," +
                std::to_string(frame.offsetY) + "|alias " + std::to_string(frame.aliasIndex) +
                (frame.loaded ? "|loaded" : "") + (frame.soundPending ? "|pending" : "") + "]";
    }
    return text;
}

// The reference is read with a first word of 0. Every other value, including both int32 extremes,
// must then give the identical description, which shows the reader never acts on that word.
TEST(IvrelScripts, TheFirstWordMayHoldAnyValueAndLoadsTheSame)
{
    const std::vector<IvrelScriptFrame> frames = {Record("a", "s.wav", "m", 120, -3, 4), Record("b", "", "", 80, 5, -6)};
    AnimationSlot reference;
    ASSERT_TRUE(Read(Bytes(frames), reference));
    for (int32_t unused : {1, -1, 3, kMax, kMin, 0x4C435A33}) {
        SCOPED_TRACE(unused);
        AnimationSlot slot;
        ASSERT_TRUE(Read(Bytes(frames, unused), slot));
        EXPECT_EQ(Described(slot), Described(reference));
    }
}

TEST(IvrelScripts, ARecordHasSixFieldsAndItsNamesAreTheEntriesTheFrameLoads)
{
    AnimationSlot slot;
    // The place and clock are set before reading so the test can show that the reader replaces the
    // frames but leaves playback state alone.
    slot.current = 1;
    slot.clock = 777;
    // Four records are read. The second reuses the first's image with an empty mask, the third is
    // empty throughout, and the fourth repeats the second's image and empty mask, which is what
    // makes it an alias.
    ASSERT_TRUE(Read(Bytes({Record("pose", "ivrel_hum.wav", "owl", 250, -20, 15), Record("pose", "voice", "", 90, 7, -8),
                            Record("", "", "", 0, 0, 0), Record("pose", "other.wav", "", 60, 1, 2)}),
                     slot));
    // Reading sets first to 0 and last to the count less one, here 4 - 1 = 3, and plays forward
    // with step 1.
    ASSERT_EQ(slot.frames.size(), 4u);
    EXPECT_EQ(slot.first, 0);
    EXPECT_EQ(slot.last, 3);
    EXPECT_EQ(slot.step, 1);
    EXPECT_EQ(slot.current, 1) << "the playback place is left as it was";
    EXPECT_EQ(slot.clock, 777u);

    const FrameInfo& first = slot.frames[0];
    // Image and mask names gain ".bmz", while the sound name is taken as written.
    EXPECT_EQ(first.imageName, "pose.bmz");
    EXPECT_EQ(first.soundName, "ivrel_hum.wav") << "the whole entry name, nothing appended";
    EXPECT_EQ(first.maskName, "owl.bmz");
    EXPECT_EQ(first.durationMs, 250u);
    EXPECT_EQ(first.offsetX, -20);
    EXPECT_EQ(first.offsetY, 15);
    // The record names a sound, so the frame waits for its voice. Loaded is set straight from the
    // script, and no entry has been read yet.
    EXPECT_TRUE(first.soundPending);
    EXPECT_TRUE(first.loaded);
    EXPECT_EQ(first.aliasIndex, -1);

    const FrameInfo& second = slot.frames[1];
    EXPECT_EQ(second.soundName, "voice") << "no extension is added either";
    EXPECT_EQ(second.maskName, "null.bmz") << "an empty mask name";
    // The image matches the first frame's, but the masks are "owl.bmz" and "null.bmz". Both names
    // must agree for a frame to alias another.
    EXPECT_EQ(second.aliasIndex, -1) << "another mask, another picture";

    EXPECT_EQ(slot.frames[2].imageName, "") << "an empty image name stays empty";
    EXPECT_EQ(slot.frames[2].maskName, "null.bmz");

    // The same image with an empty mask again: the second frame's pictures.
    const FrameInfo& fourth = slot.frames[3];
    EXPECT_EQ(fourth.aliasIndex, 1);
    // An alias shares only the pictures; the timing, the sound and the offsets stay its own.
    EXPECT_EQ(fourth.durationMs, 60u) << "its own duration";
    EXPECT_EQ(fourth.soundName, "other.wav") << "and its own sound";
    EXPECT_EQ(fourth.offsetX, 1);
}

// A damaged script is refused whole: the slot keeps what it had (nothing, at
// start-up), and nothing past the entry is read.
TEST(IvrelScripts, ADamagedScriptIsRefusedWhole)
{
    // A whole one-record script; cases cut it at chosen lengths.
    const std::string good = Bytes({Record("image", "voice.wav", "mask", 100, 1, 2)});
    std::string longName;
    // Each built case begins with a first word of 0, then a count of one record, then the first
    // name length.
    AppendI32LE(longName, 0);
    AppendI32LE(longName, 1);
    AppendI32LE(longName, 1000); // an image name longer than the entry
    longName += "abc";
    std::string negativeName;
    AppendI32LE(negativeName, 0);
    AppendI32LE(negativeName, 1);
    // A length of -4 with 32 zero bytes behind it: there is room enough, so the sign alone must
    // cause the refusal.
    AppendI32LE(negativeName, -4);
    negativeName += std::string(32, '\0');
    // Builds a header with the given count and then bytesAfter zero bytes. Zeros read as records
    // whose three names are empty and whose duration and offsets are 0.
    const auto withCount = [](int32_t count, size_t bytesAfter) {
        std::string bytes;
        AppendI32LE(bytes, 0);
        AppendI32LE(bytes, count);
        return bytes + std::string(bytesAfter, '\0');
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty entry", std::string()},
        {"no count", good.substr(0, 6)},
        {"a record cut short", good.substr(0, good.size() - 1)},
        {"a name past the entry", longName},
        {"a negative name length", negativeName},
        {"a negative count", withCount(-1, 240)},
        {"the lowest count", withCount(kMin, 240)},
        // Empty records are 24 bytes: 10 of them do not fit 239 bytes.
        {"more records than the bytes left hold", withCount(10, 239)},
        {"more than the most frames", withCount(kMostScriptFrames + 1, 24 * (kMostScriptFrames + 1))},
        {"the highest count", withCount(kMax, 240)},
    };
    // Each case is read twice: into a new slot, which must stay empty, and into a slot already
    // holding one record, whose description must not change. A failed read therefore writes
    // nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationSlot empty;
        EXPECT_FALSE(Read(c.bytes, empty));
        EXPECT_TRUE(empty.frames.empty());

        AnimationSlot loaded;
        ASSERT_TRUE(Read(Bytes({Record("old", "", "")}), loaded));
        const std::string before = Described(loaded);
        EXPECT_FALSE(Read(c.bytes, loaded));
        EXPECT_EQ(Described(loaded), before);
    }

    // At the bounds the script is whole.
    AnimationSlot tenEmpty;
    // 10 × 24 = 240 bytes exactly: the bound that the 239-byte case misses by one.
    EXPECT_TRUE(Read(withCount(10, 240), tenEmpty));
    EXPECT_EQ(tenEmpty.frames.size(), 10u);
    AnimationSlot most;
    EXPECT_TRUE(Read(withCount(kMostScriptFrames, 24 * kMostScriptFrames), most));
    EXPECT_EQ(most.frames.size(), static_cast<size_t>(kMostScriptFrames));
    AnimationSlot none;
    // A count of 0 needs no bytes after it and is a valid, empty script.
    EXPECT_TRUE(Read(withCount(0, 0), none));
    EXPECT_TRUE(none.frames.empty());
    AnimationSlot trailing;
    EXPECT_TRUE(Read(good + "more bytes", trailing)) << "bytes after the records are not read";
    EXPECT_EQ(trailing.frames.size(), 1u);
}

using Entries = std::vector<std::pair<std::string, std::string>>;

class IvrelFrames : public ::testing::Test {
protected:
    // Runs once before the suite's first test, since each test composes frames through cEffect.
    static void SetUpTestSuite() { cEffect::InitCpu(); }

    // The mask 40 x 60 red, the image 100 x 120 blue with its top-left
    // 2 x 2 pixels in the key colour; a tall mask, a null mask and voices.
    static Entries Pictures()
    {
        // The image's 2 × 2 key-coloured corner lets the tests find the image's left edge on the
        // canvas.
        return {{"image.bmz", Picture(100, 120, kBlue, Rect(0, 0, 2, 2))},
                {"mask.bmz", Picture(40, 60, kRed)},
                {"tall.bmz", Picture(10, 200, kWhite)},
                {"voice1.wav", Voice(1)},
                {"voice2.wav", Voice(2)}};
    }

    // entries is taken by value, so each call appends its own "slot.ttp" to a fresh copy. The
    // script is then loaded with the largest byte budget and Ivrel's form.
    static CharacterSlot LoadOne(const std::vector<IvrelScriptFrame>& frames, Entries entries = Pictures())
    {
        entries.push_back({"slot.ttp", Bytes(frames)});
        CharacterArchive archive(entries);
        CharacterSlot slot;
        CharacterLoader(archive.Path(), kMostLoadedBytes, kIvrelCharacterForm).LoadSlotScript(slot, "slot.ttp");
        return slot;
    }
};

TEST_F(IvrelFrames, TheMaskStandsLeftOfTheImageOnACanvasAsHighAsTheImage)
{
    // Canvas width is mask plus image, 40 + 100 = 140; the height is the image's 120. The mask
    // fills x 0..39 and the image fills x 40..139.
    CharacterSlot slot = LoadOne({Record("image", "", "mask")});
    ASSERT_EQ(slot.media.size(), 1u);
    FrameMedia& media = slot.media[0];
    const FrameInfo& frame = slot.slot.frames[0];
    ASSERT_TRUE(media.surface.IsBuilt());
    EXPECT_EQ(media.surface.Image().Width(), 140);
    EXPECT_EQ(media.surface.Image().Height(), 120);
    EXPECT_EQ(frame.canvasWidth, 140) << "the window's size while the frame shows";
    EXPECT_EQ(frame.canvasHeight, 120);
    EXPECT_EQ(media.maskWidth, 40);
    EXPECT_EQ(media.maskHeight, 60);
    EXPECT_EQ(media.imageWidth, 100);
    EXPECT_EQ(media.imageHeight, 120);

    EXPECT_EQ(CanvasAt(media, 0, 0), kRed);
    EXPECT_EQ(CanvasAt(media, 39, 59), kRed);
    EXPECT_TRUE(InShape(media, 39, 59));
    // The mask is 60 rows tall, so row 60 of its column is filled with the key colour and falls
    // outside the window's shape.
    EXPECT_EQ(CanvasAt(media, 39, 60), kKey) << "below the mask";
    EXPECT_FALSE(InShape(media, 39, 60));
    EXPECT_EQ(CanvasAt(media, 40, 0), kKey) << "the image's own key pixels, at its left edge";
    // Canvas (41, 1) is image pixel (1, 1), inside the image's key square, so it is also left out
    // of the shape.
    EXPECT_FALSE(InShape(media, 41, 1));
    EXPECT_EQ(CanvasAt(media, 42, 0), kBlue);
    EXPECT_EQ(CanvasAt(media, 139, 119), kBlue);
    EXPECT_TRUE(InShape(media, 139, 119));
    EXPECT_FALSE(InShape(media, 140, 119)) << "the shape ends with the canvas";
}

TEST_F(IvrelFrames, AnEmptyMaskIsNullBmzWhichIsLoadedWhenTheArchiveHasIt)
{
    // With no null.bmz the frame has no mask, and the canvas is the 100-wide image alone.
    CharacterSlot without = LoadOne({Record("image", "", "")});
    ASSERT_EQ(without.media.size(), 1u);
    EXPECT_EQ(without.media[0].maskWidth, 0) << "no null.bmz in the archive";
    ASSERT_TRUE(without.media[0].surface.IsBuilt());
    EXPECT_EQ(without.media[0].surface.Image().Width(), 100) << "the image alone";
    EXPECT_EQ(CanvasAt(without.media[0], 50, 50), kBlue);

    Entries entries = Pictures();
    entries.push_back({"null.bmz", Picture(12, 30, kWhite)});
    // A 12-wide null.bmz becomes the mask, so the canvas is 12 + 100 = 112. Canvas (62, 50) is
    // image pixel (50, 50).
    CharacterSlot with = LoadOne({Record("image", "", "")}, entries);
    ASSERT_EQ(with.media.size(), 1u);
    EXPECT_EQ(with.media[0].maskWidth, 12);
    ASSERT_TRUE(with.media[0].surface.IsBuilt());
    EXPECT_EQ(with.media[0].surface.Image().Width(), 112);
    EXPECT_EQ(CanvasAt(with.media[0], 5, 5), kWhite);
    EXPECT_EQ(CanvasAt(with.media[0], 62, 50), kBlue);

    // "absent.bmz" is not in the archive, and the frame loads as if it had no mask.
    CharacterSlot missing = LoadOne({Record("image", "", "absent")});
    ASSERT_EQ(missing.media.size(), 1u);
    EXPECT_EQ(missing.media[0].maskWidth, 0) << "a missing mask is no mask";
    EXPECT_EQ(missing.media[0].surface.Image().Width(), 100);
}

TEST_F(IvrelFrames, AMaskTallerThanTheImageIsCutAtItsHeight)
{
    CharacterSlot slot = LoadOne({Record("image", "", "tall")});
    ASSERT_EQ(slot.media.size(), 1u);
    FrameMedia& media = slot.media[0];
    // maskHeight keeps the mask's own 200 rows, although the canvas takes only the image's 120.
    EXPECT_EQ(media.maskHeight, 200);
    ASSERT_TRUE(media.surface.IsBuilt());
    EXPECT_EQ(media.surface.Image().Height(), 120);
    EXPECT_EQ(CanvasAt(media, 5, 119), kWhite);
    EXPECT_TRUE(InShape(media, 5, 119));
    EXPECT_FALSE(InShape(media, 5, 120));
}

TEST_F(IvrelFrames, FramesWithTheSameImageAndEmptyMasksShareOnePicture)
{
    // Frames 0 and 1 share "image" and an empty mask, so frame 1 aliases frame 0. Frame 2 names a
    // mask and composes its own canvas.
    CharacterSlot slot = LoadOne({Record("image", "voice1.wav", "", 100, 3, 4), Record("image", "voice2.wav", "", 200, 9, 9),
                                  Record("image", "", "mask", 300)});
    ASSERT_EQ(slot.media.size(), 3u);
    EXPECT_EQ(slot.slot.frames[1].aliasIndex, 0);
    EXPECT_FALSE(slot.media[1].surface.IsBuilt()) << "an alias holds no canvas of its own";
    EXPECT_EQ(slot.media[1].maskWidth, 0) << "nor sizes";
    EXPECT_EQ(slot.media[1].imageWidth, 0);
    // An alias still loads its own sound; only the pictures are shared.
    ASSERT_TRUE(slot.media[1].wave);
    const std::string second = Voice(2);
    EXPECT_EQ(*slot.media[1].wave, std::vector<uint8_t>(second.begin(), second.end())) << "its own voice";
    EXPECT_EQ(slot.slot.frames[2].aliasIndex, -1);
    EXPECT_TRUE(slot.media[2].surface.IsBuilt());
}

TEST_F(IvrelFrames, AnEmptyImageNameLoadsNothingEvenWhenTheArchiveIsAPicture)
{
    // The loader's path is a bare picture file rather than an archive. A frame with an empty image
    // name must not take that file as its image.
    TempDir folder;
    const std::string path = folder.File("picture.bmp");
    ASSERT_TRUE(WriteWholeFile(path, Picture(10, 10, kBlue)));
    FrameInfo frame;
    frame.maskName = kIvrelNoMaskName;
    FrameMedia media;
    CharacterLoader(path, kMostLoadedBytes, kIvrelCharacterForm).ComposeFrame(media, frame);
    EXPECT_EQ(media.imageWidth, 0);
    EXPECT_EQ(media.imageHeight, 0);
    EXPECT_FALSE(media.surface.IsBuilt()) << "no image: a canvas no higher than nothing";
    EXPECT_TRUE(ShapeIsEmpty(media));
}

// The canvas of the mask and the image side by side is bounded like every
// canvas: wider than a window could be, it is not made.
TEST_F(IvrelFrames, ACanvasWiderThanAnyWindowIsNotMade)
{
    // Widths up to 4096 + 4096 = 8192 are composed, while 8193 and 9000 are not. The bound lies
    // between 8192 and 8193.
    struct Case {
        int32_t maskWidth, imageWidth;
        bool made;
    };
    for (const Case c : {Case{4096, 4096, true}, Case{4096, 4097, false}, Case{8000, 1000, false}}) {
        SCOPED_TRACE(testing::Message() << c.maskWidth << " + " << c.imageWidth);
        CharacterSlot slot =
            LoadOne({Record("wide", "", "side")}, {{"wide.bmz", Picture(c.imageWidth, 2, kBlue)}, {"side.bmz", Picture(c.maskWidth, 2, kRed)}});
        ASSERT_EQ(slot.media.size(), 1u);
        EXPECT_EQ(slot.media[0].surface.IsBuilt(), c.made);
        // A canvas that is refused also leaves the frame with no window shape.
        EXPECT_EQ(ShapeIsEmpty(slot.media[0]), !c.made);
    }

    // Sizes whose sum would wrap are held at the int32 range first.
    FrameInfo frame;
    FrameMedia media;
    // kMax + kMax would wrap to a negative int32; ArrangeSideMask clamps the canvas width at kMax
    // instead.
    media.maskWidth = kMax;
    media.imageWidth = kMax;
    media.imageHeight = 7;
    ArrangeSideMask(frame, media);
    EXPECT_EQ(frame.canvasWidth, kMax);
    EXPECT_EQ(frame.canvasHeight, 7);
    // The image starts right after the mask, at x = maskWidth.
    EXPECT_EQ(frame.imageX, kMax);
}

TEST_F(IvrelFrames, AScriptThatIsMissingOrDamagedLeavesTheSlotEmpty)
{
    const std::string good = Bytes({Record("image", "voice1.wav", "mask")});
    // One script is cut two bytes short and one is empty. Both are refused whole, leaving neither
    // frames nor media.
    for (const std::string& script : {good.substr(0, good.size() - 2), std::string()}) {
        Entries entries = Pictures();
        entries.push_back({"slot.ttp", script});
        CharacterArchive archive(entries);
        CharacterSlot slot;
        CharacterLoader(archive.Path(), kMostLoadedBytes, kIvrelCharacterForm).LoadSlotScript(slot, "slot.ttp");
        EXPECT_TRUE(slot.slot.frames.empty());
        EXPECT_TRUE(slot.media.empty());
    }
    // This archive has no "slot.ttp", and a missing script loads nothing.
    CharacterArchive archive(Pictures());
    CharacterSlot missing;
    CharacterLoader(archive.Path(), kMostLoadedBytes, kIvrelCharacterForm).LoadSlotScript(missing, "slot.ttp");
    EXPECT_TRUE(missing.slot.frames.empty());
}

// The largest script Ivrel's form can hold has the most frames, each
// naming three entries with names as long as an entry's name field: a
// script entry larger than that is refused, stored plain or packed, before
// it is read or inflated. Bytes after the records are not read, so the
// records padded to the largest size still load.
TEST_F(IvrelFrames, AScriptEntryLargerThanTheLargestScriptIsRefused)
{
    // Every name fills an entry's whole name field, so the encoded script is the largest the form
    // allows.
    const std::string name(PackEntry::kNameField, 'n');
    const std::string largest = Bytes(std::vector<IvrelScriptFrame>(kMostScriptFrames, Record(name, name, name)));
    ASSERT_EQ(largest.size(), kLargestIvrelScriptEntry) << "the bound is the largest script";
    const std::string records = Bytes({Record("image", "", "")});
    // One record followed by zeros up to size. The reader stops after the records, so only the
    // entry's size can refuse a padded script.
    const auto padded = [&records](size_t size) { return records + std::string(size - records.size(), '\0'); };
    // Packs the plain bytes as one block and keeps blockSize bytes of it, so packed cases are
    // tested the same way as plain ones.
    const auto packed = [](const std::string& plain) {
        size_t blockSize = 0;
        const HeapBuffer block = ZlcPackBlock(plain.data(), plain.size(), 9, blockSize);
        return std::string(reinterpret_cast<const char*>(block.Get()), blockSize);
    };
    struct Case {
        const char* name;
        std::string entry;
        size_t frames;
    };
    const Case cases[] = {
        {"largest.ttp", largest, kMostScriptFrames},
        {"largest_packed.ttp", packed(largest), kMostScriptFrames},
        {"padded.ttp", padded(kLargestIvrelScriptEntry), 1},
        {"larger.ttp", padded(kLargestIvrelScriptEntry + 1), 0},
        {"larger_packed.ttp", packed(padded(kLargestIvrelScriptEntry + 1)), 0},
        {"large_packed.ttp", packed(padded(size_t{64} << 20)), 0},
    };
    Entries entries = Pictures();
    for (const Case& c : cases) {
        // Each case must have bytes, so a refusal comes from size rather than from an empty entry.
        ASSERT_FALSE(c.entry.empty());
        entries.push_back({c.name, c.entry});
    }
    CharacterArchive archive(entries, false);
    // One loader reads every case, so a refused entry must not stop the later ones from loading.
    CharacterLoader loader(archive.Path(), kMostLoadedBytes, kIvrelCharacterForm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterSlot slot;
        loader.LoadSlotScript(slot, c.name);
        EXPECT_EQ(slot.slot.frames.size(), c.frames);
        // Media and frames stay in step in every case, whether 0, 1 or kMostScriptFrames.
        EXPECT_EQ(slot.media.size(), slot.slot.frames.size());
    }
}

// Start-up loads the whole table through one loader, whose budget counts
// what the frames keep, not the pictures they were composed from: a
// character of Quenna's size, each frame with an image of its own as large
// as its canvas, is composed whole.
TEST_F(IvrelFrames, ALargeSoundCharacterIsComposedWholeAtStartUp)
{
    // 25 slots of 30 frames each give 750 frames, each with its own image, which must all compose
    // under kQuarterQuennaBudget.
    constexpr int32_t kSlots = 25;
    constexpr int32_t kFramesPerSlot = 30;
    const auto script = [](const std::vector<std::string>& images) {
        std::vector<IvrelScriptFrame> records;
        for (const std::string& image : images)
            records.push_back(Record(image, "", ""));
        return Bytes(records);
    };
    // Scripts are stored under the table's names, so LoadIvrelSlots finds each slot's script as it
    // would at start-up.
    const auto scriptName = [](int32_t slot) { return IvrelSlotTable(slot).script; };
    CharacterArchive archive(OwnImageCharacter(kSlots, kFramesPerSlot, script, scriptName));
    CharacterLoader loader(archive.Path(), kQuarterQuennaBudget, kIvrelCharacterForm);
    std::vector<CharacterSlot> slots(kSlots);
    LoadIvrelSlots(loader, slots);
    EXPECT_EQ(FramesShowingTheirOwnImage(slots), kSlots * kFramesPerSlot);
}

// A wave whose RIFF chunk claims more bytes than the entry holds.
std::string OverlongVoice()
{
    // Bytes 4..7 of a RIFF file hold its chunk size. Writing 100000 there (little-endian, as on
    // Windows) claims far more than the entry holds.
    std::string voice = Voice(9);
    const uint32_t claimed = 100000;
    std::memcpy(&voice[4], &claimed, 4);
    return voice;
}

class IvrelVoices : public IvrelFrames {
protected:
    static Entries WithVoices()
    {
        Entries entries = Pictures();
        // The slot's first frame has its own voice and mask; the second frame has neither.
        entries.push_back({"slot.ttp", Bytes({Record("image", "voice1.wav", "mask"), Record("image", "", "")})});
        entries.push_back({"attached.wav", Voice(7)});
        entries.push_back({"broken.wav", OverlongVoice()});
        entries.push_back({"notawave.wav", "RIFF but not a wave at all"});
        return entries;
    }
};

TEST_F(IvrelVoices, AnAttachedVoiceTakesTheFirstFramesPlaceWithItsFlag)
{
    CharacterArchive archive(WithVoices());
    CharacterLoader loader(archive.Path(), kMostLoadedBytes, kIvrelCharacterForm);
    CharacterSlot slot;
    loader.LoadSlotScript(slot, "slot.ttp");
    ASSERT_EQ(slot.media.size(), 2u);
    ASSERT_TRUE(slot.media[0].wave) << "the script's own voice first";

    // The attached voice replaces frame 0's own "voice1.wav", and the flag is set to the value
    // passed.
    EXPECT_TRUE(AttachVoice(loader, slot, "attached.wav", 1));
    EXPECT_EQ(slot.slot.voiceFlag, 1);
    ASSERT_TRUE(slot.media[0].wave);
    const std::string attached = Voice(7);
    EXPECT_EQ(*slot.media[0].wave, std::vector<uint8_t>(attached.begin(), attached.end()));
    EXPECT_FALSE(slot.media[1].wave) << "the other frames keep theirs";

    // Attaching again with 0 lowers the flag, so each successful attach writes the flag.
    EXPECT_TRUE(AttachVoice(loader, slot, "voice2.wav", 0));
    EXPECT_EQ(slot.slot.voiceFlag, 0);
}

// A voice that is missing, or that fails the checks every voice passes, is
// not loaded: the slot's flag and its first frame stay as they were.
TEST_F(IvrelVoices, AVoiceThatCannotBeLoadedChangesNothing)
{
    CharacterArchive archive(WithVoices());
    // The names cover a missing entry, an overlong RIFF size, bytes that are no wave, an empty
    // name, and "voice1" without its ".wav", since no extension is added.
    for (const char* name : {"absent.wav", "broken.wav", "notawave.wav", "", "voice1"}) {
        SCOPED_TRACE(name);
        CharacterLoader loader(archive.Path(), kMostLoadedBytes, kIvrelCharacterForm);
        CharacterSlot slot;
        loader.LoadSlotScript(slot, "slot.ttp");
        ASSERT_EQ(slot.media.size(), 2u);
        // The flag is set to 1 while 0 is requested, so any write to it would show.
        slot.slot.voiceFlag = 1;
        const WaveBytes before = slot.media[0].wave;
        EXPECT_FALSE(AttachVoice(loader, slot, name, 0));
        EXPECT_EQ(slot.slot.voiceFlag, 1);
        EXPECT_EQ(slot.media[0].wave, before);
    }

    // Nor one the loader's byte budget has no room for: it holds the
    // archive's index alone.
    CharacterLoader spent(archive.Path(), PackIndex::BytesFor(WithVoices().size()), kIvrelCharacterForm);
    CharacterSlot slot;
    spent.LoadSlotScript(slot, "slot.ttp");
    ASSERT_EQ(slot.media.size(), 2u);
    EXPECT_FALSE(AttachVoice(spent, slot, "attached.wav", 1));
    EXPECT_EQ(slot.slot.voiceFlag, 0);
    EXPECT_FALSE(slot.media[0].wave);
}

TEST_F(IvrelVoices, ASlotWithoutFramesTakesNoVoice)
{
    CharacterArchive archive(WithVoices());
    CharacterLoader loader(archive.Path(), kMostLoadedBytes, kIvrelCharacterForm);
    CharacterSlot empty;
    loader.LoadSlotScript(empty, "absent.ttp");
    // A missing script leaves no first frame, so there is nothing to attach to and the flag stays
    // 0.
    EXPECT_FALSE(AttachVoice(loader, empty, "attached.wav", 1));
    EXPECT_TRUE(empty.slot.frames.empty());
    EXPECT_TRUE(empty.media.empty());
    EXPECT_EQ(empty.slot.voiceFlag, 0);
}

// Every slot of the table loads its script and gets the table's voice on
// its first frame, in the program's order: with room for fourteen voices
// (and the bytes the last is copied from), the twelve chimes' and then
// those of 8 and 23 are the ones attached.
TEST_F(IvrelVoices, TheTablesVoicesAreAttachedInTheirOrder)
{
    Entries entries;
    for (int32_t slot = 0; slot < 25; ++slot) {
        const IvrelSlotEntries names = IvrelSlotTable(slot);
        ASSERT_FALSE(names.script.empty()) << slot;
        // Each table slot gets two records and, where the table names one, its voice as
        // Voice(slot). Every attached wave can then be traced to its slot.
        entries.push_back({names.script, Bytes({Record("", "", ""), Record("x", "", "")})});
        if (!names.voice.empty())
            entries.push_back({names.voice, Voice(static_cast<uint8_t>(slot))});
    }
    CharacterArchive archive(entries);
    const uint64_t voiceSize = Voice(0).size();
    struct Case {
        uint64_t budget;
        std::vector<int32_t> voiced;
    };
    // Slots 0, 3 and 9 have no voice in the table; all the others are listed.
    const std::vector<int32_t> all = {1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    const Case cases[] = {
        {kMostLoadedBytes, all},
        {PackIndex::BytesFor(entries.size()) + 15 * voiceSize, {8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        std::vector<CharacterSlot> slots(25);
        CharacterLoader loader(archive.Path(), c.budget, kIvrelCharacterForm);
        LoadIvrelSlots(loader, slots);
        std::vector<int32_t> voiced;
        for (int32_t slot = 0; slot < 25; ++slot) {
            SCOPED_TRACE(slot);
            // Both frames load even when the budget leaves a slot without its voice.
            ASSERT_EQ(slots[static_cast<size_t>(slot)].media.size(), 2u);
            const WaveBytes& wave = slots[static_cast<size_t>(slot)].media[0].wave;
            if (!wave)
                continue;
            voiced.push_back(slot);
            const std::string expected = Voice(static_cast<uint8_t>(slot));
            EXPECT_EQ(*wave, std::vector<uint8_t>(expected.begin(), expected.end()));
            // The flag comes from the table only for slots whose voice was attached.
            EXPECT_EQ(slots[static_cast<size_t>(slot)].slot.voiceFlag, IvrelSlotTable(slot).voiceFlag);
        }
        EXPECT_EQ(voiced, c.voiced);
    }
}

// Loading the table may run out of memory at any allocation, a voice the
// table attaches included: each allocation of the load fails in turn, and
// nothing is thrown out of it. The slots keep a media record for each frame
// they keep.
TEST_F(IvrelVoices, AnAllocationThatFailsAnywhereInLoadingDoesNotEndTheProgram)
{
    // A chime and two slots whose voices come later; the others' scripts
    // are missing.
    Entries entries = {{"image.bmz", Picture(4, 3, kBlue)}, {"mask.bmz", Picture(2, 2, kRed)}, {"voice.wav", Voice(1)}};
    // Slots 1, 10 and 22 each get a script whose frame names "voice.wav". Their table voices are
    // stored as Voice(slot).
    for (const int32_t slot : {1, 10, 22}) {
        const IvrelSlotEntries names = IvrelSlotTable(slot);
        entries.push_back({names.script, Bytes({Record("image", "voice.wav", "mask")})});
        if (!names.voice.empty())
            entries.push_back({names.voice, Voice(static_cast<uint8_t>(slot))});
    }
    CharacterArchive archive(entries);
    bool failed = true;
    uint64_t nth = 1;
    // Runs with the nth allocation failing, n = 1, 2 and so on, until a run ends before its nth
    // allocation. That last run is a complete load.
    for (; failed; ++nth) {
        SCOPED_TRACE(nth);
        std::vector<CharacterSlot> slots(25);
        CharacterLoader loader(archive.Path(), kMostLoadedBytes, kIvrelCharacterForm);
        {
            // Failing is scoped to the load itself, so the assertions below allocate normally.
            const FailingAllocations failing = FailingAllocations::Nth(nth);
            try {
                LoadIvrelSlots(loader, slots);
            } catch (const std::bad_alloc&) {
                ADD_FAILURE() << "an allocation that failed ended loading";
            }
            failed = failing.Failed();
        }
        // Whatever allocation failed, no slot may hold a frame without its media record.
        for (const CharacterSlot& slot : slots)
            ASSERT_EQ(slot.media.size(), slot.slot.frames.size());
        if (!failed) {
            // Past the last allocation: the load is whole.
            for (const int32_t slot : {1, 10, 22}) {
                const CharacterSlot& loaded = slots[static_cast<size_t>(slot)];
                ASSERT_EQ(loaded.media.size(), 1u) << slot;
                EXPECT_TRUE(loaded.media[0].surface.IsBuilt()) << slot;
                const std::string voice = Voice(static_cast<uint8_t>(slot));
                ASSERT_TRUE(loaded.media[0].wave) << slot;
                // Expecting Voice(slot) rather than "voice.wav" shows the table's voice replaced
                // the script's own on frame 0.
                EXPECT_EQ(*loaded.media[0].wave, std::vector<uint8_t>(voice.begin(), voice.end())) << slot;
            }
        }
        // Stops at the first failing run, so one fault is not reported for every later n.
        if (HasFailure())
            break;
    }
    // nth is past 25 only if at least 24 runs failed an allocation before the clean one.
    EXPECT_GT(nth, 25u) << "the loads allocate";
}

TEST(IvrelSlotTable, NamesEachSlotsScriptAndVoice)
{
    struct Case {
        int32_t slot;
        const char* script;
        const char* voice;
        uint8_t flag;
    };
    // Slots 0..24 exist; these cases sample the table, including the slots that map to "ivrel08_*"
    // and other renamed scripts.
    const Case cases[] = {
        {0, "ivrel00.ttp", "", 0},          {1, "ivrel01.ttp", "ivrel16.wav", 1}, {2, "ivrel02.ttp", "ivrel18.wav", 1},
        {3, "ivrel03.ttp", "", 0},          {4, "ivrel04.ttp", "ivrel24.wav", 1}, {5, "ivrel05.ttp", "ivrel23.wav", 0},
        {6, "ivrel06.ttp", "ivrel21.wav", 0}, {7, "ivrel07.ttp", "ivrel22.wav", 0}, {8, "ivrel08.ttp", "ivrel02.wav", 0},
        {9, "ivrel09.ttp", "", 0},          {10, "ivrel08_0.ttp", "ivrel04.wav", 0}, {15, "ivrel08_5.ttp", "ivrel09.wav", 0},
        {21, "ivrel08_11.ttp", "ivrel15.wav", 0}, {22, "ivrel06_0.ttp", "ivrel20.wav", 0},
        {23, "ivrel08_x.ttp", "ivrel03.wav", 0}, {24, "ivrel01_0.ttp", "ivrel17.wav", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const IvrelSlotEntries entries = IvrelSlotTable(c.slot);
        EXPECT_EQ(entries.script, c.script);
        EXPECT_EQ(entries.voice, c.voice);
        EXPECT_EQ(entries.voiceFlag, c.flag);
    }
    // Slot numbers outside 0..24 name neither a script nor a voice.
    for (int32_t outside : {-1, 25}) {
        EXPECT_EQ(IvrelSlotTable(outside).script, "");
        EXPECT_EQ(IvrelSlotTable(outside).voice, "");
    }
}

// The slots whose voices were attached with the flag are silent when only
// some voices are wanted.
TEST(IvrelSlotTable, WithVoiceModeOneTheFlaggedSlotsAreSilent)
{
    for (int32_t slot = 0; slot < 25; ++slot) {
        SCOPED_TRACE(slot);
        // The slots whose table flag is 1.
        const bool silent = slot == 1 || slot == 2 || slot == 4 || slot == 24;
        for (int32_t voiceMode : {0, 1}) {
            AnimationSlot played;
            // One default frame gives the slot a frame 0 to sound.
            played.frames.assign(1, FrameInfo{});
            played.voiceFlag = IvrelSlotTable(slot).voiceFlag;
            // A soundFrame of -1 means no sound, while 0 sounds the first frame. Mode 0 sounds
            // every slot; mode 1 silences the flagged slots alone.
            EXPECT_EQ(played.BeginUpdate(voiceMode).soundFrame, voiceMode == 1 && silent ? -1 : 0) << voiceMode;
        }
    }
}

TEST(IvrelPlacement, TheImageStandsAtTheBasePlusItsOffsetsAndTheMaskToItsLeft)
{
    FrameInfo frame;
    frame.offsetX = -20;
    frame.offsetY = 15;
    FrameMedia media;
    media.maskWidth = 40;
    media.imageWidth = 100;
    media.imageHeight = 120;
    // x = 300 - 20 - 40 = 240 puts the mask's left edge there, so the image lands at base plus
    // offset. y = 200 + 15 = 215.
    const POINT at = IvrelWindowPlace(300, 200, frame, media, false, 768);
    EXPECT_EQ(at.x, 300 - 20 - 40);
    EXPECT_EQ(at.y, 200 + 15);
}

// The centred slot stands at half the screen's height less half the
// image's, each halved by a shift; neither the base y nor the offset y
// count, and the screen height is the one handed in at this show.
TEST(IvrelPlacement, TheCentredSlotStandsAtHalfTheScreenHeight)
{
    FrameInfo frame;
    frame.offsetX = 5;
    frame.offsetY = -300;
    FrameMedia media;
    media.maskWidth = 10;
    media.imageHeight = 120;
    struct Case {
        int32_t screenHeight, imageHeight, y;
    };
    // y = (screen >> 1) - (image >> 1). For example, 767 >> 1 = 383 and 121 >> 1 = 60 give 323,
    // and 1, 1 gives 0 - 0. x is still 300 + 5 - 10 = 295.
    for (const Case c : {Case{768, 120, 324}, Case{767, 121, 323}, Case{600, 120, 240}, Case{0, 0, 0}, Case{1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.screenHeight << ", " << c.imageHeight);
        media.imageHeight = c.imageHeight;
        // baseY 9999 and offsetY -300 are both passed in and both ignored for the centred slot.
        const POINT at = IvrelWindowPlace(300, 9999, frame, media, true, c.screenHeight);
        EXPECT_EQ(at.x, 295);
        EXPECT_EQ(at.y, c.y);
    }
}

// A base read from setting.dat may lie anywhere: the sums with it are held
// at the int32 range, never at the desktop.
TEST(IvrelPlacement, SumsWithTheBaseAreHeldAtTheInt32Range)
{
    struct Case {
        int32_t baseX, baseY;
        int32_t offsetX, offsetY, maskWidth;
        int32_t x, y;
    };
    // kMax + 100 clamps to kMax, and kMin - 100 - 40 clamps to kMin. The fifth case stays in
    // range: kMax - 100 - 40 = kMax - 140. The last case gives -5000 + 8 - 48 = -5040, left as is.
    const Case cases[] = {
        {kMax, kMax, 100, 100, 0, kMax, kMax},
        {kMin, kMin, -100, -1, 40, kMin, kMin},
        {kMin, kMax, 0, 0, 1, kMin, kMax},
        {kMax - 10, kMin + 10, 10, -10, 0, kMax, kMin}, // exactly to the limits
        {kMax, kMin, -100, 100, 40, kMax - 140, kMin + 100},
        {-5000, 90000, 8, -6, 48, -5040, 89994}, // far outside the desktop, as stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.baseX << "," << c.baseY);
        FrameInfo frame;
        frame.offsetX = c.offsetX;
        frame.offsetY = c.offsetY;
        FrameMedia media;
        media.maskWidth = c.maskWidth;
        const POINT at = IvrelWindowPlace(c.baseX, c.baseY, frame, media, false, 768);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

} // namespace
