// Damaged and hostile character archives: the program loads what it can,
// shows it, and keeps running.
#include "app/character_loader.h"

#include "app/shell_host.h"
#include "base/graphics/bmp_layout.h"
#include "base/graphics/effect.h"
#include "base/io/pack_index.h"
#include "base/io/zlc3.h"
#include "base/window/display_settings.h"
#include "base/window/window_control.h"
#include "tests/shell/character_fixtures.h"
#include "tests/shell/failing_allocations.h"
#include "tests/shell/gdi_exhaustion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string Cut(std::string bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// A RIFF image whose RIFF chunk claims far more bytes than it has: played
// from memory, the system would read past it.
std::string LyingVoice()
{
    std::string voice = Voice(3);
    voice[4] = voice[5] = voice[6] = '\x7F';
    return voice;
}

Entries HostileEntries()
{
    std::vector<ScriptFrame> tooMany(static_cast<size_t>(kMostScriptFrames) + 1, Frame("image", "", ""));
    const std::string good = Script(2, 40, 30, {Frame("image", "voice", "mask"), Frame("image", "", "mask")});
    std::string negativeLength = good;
    negativeLength[16] = negativeLength[17] = negativeLength[18] = negativeLength[19] = '\xFF';
    return {
        {"image.bmz", Picture(10, 10, kBlue)},
        {"mask.bmz", Picture(20, 20, kRed)},
        {"broken.bmz", Cut(Picture(10, 10, kBlue), 60)},
        {"voice.wav", Voice(1)},
        {"lying.wav", LyingVoice()},
        {"good.ttp", good},
        {"huge_canvas.ttp", Script(2, 100000, 100000, {Frame("image", "voice", "mask")})},
        {"too_many_frames.ttp", Script(2, 40, 30, tooMany)},
        {"broken_picture.ttp", Script(2, 40, 30, {Frame("broken", "lying", "")})},
        {"truncated.ttp", Cut(good, good.size() - 1)},
        {"negative_length.ttp", negativeLength},
    };
}

// A sound slot, sound.ttp (one frame with a picture and a voice), among
// that many other entries of one byte each.
Entries SoundSlotAmong(int fillers)
{
    Entries entries = {{"image.bmz", Picture(10, 10, kBlue)},
                       {"voice.wav", Voice(1)},
                       {"sound.ttp", Script(2, 40, 30, {Frame("image", "voice", "")})}};
    for (int i = 0; i < fillers; ++i)
        entries.push_back({"filler" + std::to_string(i) + ".bin", "x"});
    return entries;
}

const char* const kScripts[] = {"good.ttp",        "huge_canvas.ttp", "too_many_frames.ttp", "broken_picture.ttp",
                                "truncated.ttp",   "negative_length.ttp", "absent.ttp"};
constexpr size_t kScriptCount = sizeof kScripts / sizeof kScripts[0];

class HostileCharacter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cEffect::InitCpu(); }

    // Plays every slot for a few ticks on a window, as the behaviour would.
    static void PlayAll(std::vector<CharacterSlot>& slots)
    {
        WindowControl window;
        window.Create(WindowCreateParams{GetModuleHandleA(nullptr), nullptr, Rect(0, 0, 50, 50), WS_POPUP | WS_VISIBLE,
                                         WS_EX_TOOLWINDOW, "STATIC", ""});
        SettingsRecord settings;
        ShellState state;
        DisplaySettings display;
        ShellHost host(slots, settings, state, window, display);
        for (int32_t slot = 0; slot < static_cast<int32_t>(slots.size()); ++slot) {
            host.RestartSlot(slot, true);
            for (int tick = 0; tick < 3; ++tick) {
                host.UpdateSlot(slot);
                host.AdvanceSlot(slot);
            }
        }
        HWND hwnd = window.Hwnd();
        window.Release();
        DestroyWindow(hwnd);
    }
};

TEST_F(HostileCharacter, WhatCanBeLoadedIsLoadedAndTheRestStaysEmpty)
{
    CharacterArchive archive(HostileEntries());
    std::vector<CharacterSlot> slots(kScriptCount);
    for (size_t i = 0; i < kScriptCount; ++i)
        LoadSlotScript(slots[i], archive.Path(), kScripts[i]);

    ASSERT_EQ(slots[0].media.size(), 2u) << "the good script";
    EXPECT_TRUE(slots[0].media[0].surface.IsBuilt());
    EXPECT_TRUE(slots[0].media[0].wave);

    ASSERT_EQ(slots[1].media.size(), 1u) << "a canvas too large is not made; the frame is still there";
    EXPECT_FALSE(slots[1].media[0].surface.IsBuilt());
    EXPECT_TRUE(slots[1].media[0].wave);

    EXPECT_TRUE(slots[2].slot.frames.empty()) << "more frames than an animation has";

    ASSERT_EQ(slots[3].media.size(), 1u);
    EXPECT_EQ(slots[3].media[0].imageWidth, 0) << "a cut picture is no picture";
    EXPECT_FALSE(slots[3].media[0].wave) << "a voice larger inside than outside is never played";

    for (size_t i = 4; i < kScriptCount; ++i)
        EXPECT_TRUE(slots[i].slot.frames.empty()) << kScripts[i];

    PlayAll(slots);
}

// Many frames that each bring a picture and a voice of their own: a loader
// reads and composes them only while its byte budget lasts. The budget here
// has room for two frames beside what the loader holds; the program's is
// 1 GiB.
TEST_F(HostileCharacter, FramesPastTheLoadersBudgetAreNeitherReadNorComposed)
{
    const std::string picture = Picture(10, 10, kBlue);
    const std::string voice = Voice(1);
    Entries entries;
    std::vector<ScriptFrame> frames;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        entries.push_back({std::string(name) + ".bmz", picture});
        entries.push_back({std::string(name) + ".wav", voice});
        frames.push_back(Frame(name, name, ""));
    }
    entries.push_back({"many.ttp", Script(2, 40, 30, frames)});
    CharacterArchive archive(entries);
    // What a frame keeps: its voice, its canvas's section and its shape; and
    // what the loader holds beside: the archive's index, the last picture
    // and the canvas, and while the second frame's shape is made, its data a
    // second time.
    const uint64_t frameBytes = voice.size() + 4 * 40 * 30 + kOneRectangleShapeBytes;
    const uint64_t heldBytes = picture.size() + kBmpHeadersSize + 4 * 40 * 30 + kOneRectangleShapeBytes;
    const uint64_t index = PackIndex::BytesFor(entries.size());

    for (const uint64_t budget : {kMostLoadedBytes, 2 * frameBytes + heldBytes + index}) {
        SCOPED_TRACE(budget);
        CharacterSlot slot;
        CharacterLoader(archive.Path(), budget).LoadSlotScript(slot, "many.ttp");
        ASSERT_EQ(slot.media.size(), frames.size()) << "every frame keeps its record";
        for (size_t i = 0; i < slot.media.size(); ++i) {
            const bool whole = budget == kMostLoadedBytes || i < 2;
            EXPECT_EQ(slot.media[i].surface.IsBuilt(), whole) << i;
            EXPECT_EQ(static_cast<bool>(slot.media[i].wave), whole) << i;
            EXPECT_EQ(slot.media[i].imageWidth, whole ? 10 : 0) << i;
        }
    }
}

// The pictures a canvas is composed from are held only until the next ones
// replace them, so a large character that is sound is composed whole: 26
// slots of 30 frames, each frame with an image of its own as large as its
// canvas, as large as Quenna's.
TEST_F(HostileCharacter, ALargeSoundCharacterIsComposedWhole)
{
    constexpr int32_t kSlots = 26;
    constexpr int32_t kFramesPerSlot = 30;
    const auto script = [](const std::vector<std::string>& images) {
        std::vector<ScriptFrame> frames;
        for (const std::string& image : images)
            frames.push_back(Frame(image, "", ""));
        return Script(2, kQuarterQuennaWidth, kQuarterQuennaHeight, frames);
    };
    const auto scriptName = [](int32_t slot) { return "slot" + std::to_string(slot) + ".ttp"; };
    CharacterArchive archive(OwnImageCharacter(kSlots, kFramesPerSlot, script, scriptName));
    CharacterLoader loader(archive.Path(), kQuarterQuennaBudget);
    std::vector<CharacterSlot> slots(kSlots);
    for (int32_t slot = 0; slot < kSlots; ++slot)
        loader.LoadSlotScript(slots[static_cast<size_t>(slot)], scriptName(slot));
    EXPECT_EQ(FramesShowingTheirOwnImage(slots), kSlots * kFramesPerSlot);
}

// A picture larger than what the budget has left is not loaded, and loading
// ends: a damaged archive gets no huge picture in beside what the loader
// keeps. A budget that has room for it composes every frame: the huge
// picture is held, beside the canvas and two sections and their shapes,
// until the third frame's voice is loaded and copied.
TEST_F(HostileCharacter, APictureLargerThanTheBudgetLeftIsNotLoaded)
{
    const std::string huge = Picture(100, 100, kBlue);
    const std::string voice = Voice(1);
    CharacterArchive archive({{"huge.bmz", huge},
                              {"small.bmz", Picture(10, 10, kRed)},
                              {"other.bmz", Picture(10, 10, kWhite)},
                              {"voice.wav", voice},
                              {"slot.ttp", Script(2, 40, 30,
                                                  {Frame("small", "", ""), Frame("huge", "", ""),
                                                   Frame("other", "voice", "")})}});
    const uint64_t section = 4 * 40 * 30;
    const uint64_t index = PackIndex::BytesFor(5);
    struct Case {
        uint64_t budget;
        std::vector<bool> composed;
    };
    const Case cases[] = {
        {index + 3 * section, {true, false, false}},
        {index + 3 * section + kBmpHeadersSize + huge.size() + 2 * voice.size() + 2 * kOneRectangleShapeBytes,
         {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        CharacterSlot slot;
        CharacterLoader(archive.Path(), c.budget).LoadSlotScript(slot, "slot.ttp");
        ASSERT_EQ(slot.media.size(), 3u) << "every frame keeps its record";
        for (size_t i = 0; i < slot.media.size(); ++i) {
            EXPECT_EQ(slot.media[i].surface.IsBuilt(), c.composed[i]) << i;
            EXPECT_EQ(slot.media[i].imageWidth != 0, c.composed[i]) << i;
        }
        EXPECT_EQ(static_cast<bool>(slot.media[2].wave), c.composed[2]);
    }
}

// Frames that each name another picture, far larger than their canvas but
// each fitting the budget: decoding them all would keep start-up busy for
// hours at the program's sizes. A loader decodes pictures up to
// kDecodedBytesPerBudgetByte times its budget; the frames after get
// nothing, as past a spent budget, though their sections would fit. Entries
// that decode to no picture at all take from the allowance as well.
TEST_F(HostileCharacter, PicturesAreDecodedOnlyUpToTheirAllowance)
{
    constexpr int32_t kSide = 64;
    constexpr int kFrames = 40;
    const std::string large = Picture(kSide, kSide, kBlue);
    const std::string noPicture(large.size(), 'x');
    for (const bool pictures : {true, false}) {
        SCOPED_TRACE(pictures ? "large pictures" : "entries as large that hold no picture");
        Entries entries;
        std::vector<ScriptFrame> frames;
        for (int i = 0; i < kFrames; ++i) {
            const std::string name = "picture" + std::to_string(i);
            entries.push_back({name + ".bmz", pictures ? large : noPicture});
            frames.push_back(Frame(name, "", ""));
        }
        entries.push_back({"slot.ttp", Script(2, 8, 8, frames)});
        CharacterArchive archive(entries);
        const uint64_t budget = 4 * large.size();
        ASSERT_LT(uint64_t{kFrames} * 4 * 8 * 8, budget) << "every frame's section fits";
        const size_t decodable = static_cast<size_t>(kDecodedBytesPerBudgetByte * budget / large.size());
        ASSERT_LT(decodable, static_cast<size_t>(kFrames));

        CharacterSlot slot;
        CharacterLoader(archive.Path(), budget).LoadSlotScript(slot, "slot.ttp");
        ASSERT_EQ(slot.media.size(), static_cast<size_t>(kFrames)) << "every frame keeps its record";
        for (size_t i = 0; i < slot.media.size(); ++i) {
            const bool composed = i < decodable;
            EXPECT_EQ(slot.media[i].surface.IsBuilt(), composed) << i;
            EXPECT_EQ(slot.media[i].imageWidth, composed && pictures ? kSide : 0) << i;
        }
    }
}

// A ZLC3 block that states size bytes and inflates that far, and then
// fails its stream's checksum.
std::string FailingChecksumBlock(size_t size)
{
    const std::string zeros(size, '\0');
    size_t blockSize = 0;
    const HeapBuffer block = ZlcPackBlock(zeros.data(), zeros.size(), 9, blockSize);
    std::string bytes(reinterpret_cast<const char*>(block.Get()), blockSize);
    bytes.back() = static_cast<char>(bytes.back() ^ 0x01);
    return bytes;
}

// A damaged character whose first slot is sound and whose other slots name,
// frame after frame, entries that state a large size, inflate that far and
// then fail their checksum: as image, mask and voice, and each frame
// another pair of pictures. Each such decode takes from the decoding
// allowance before it inflates, so loading ends there, as past a spent
// budget: the sound slot is whole, and a sound slot loaded after the
// damaged ones keeps only its records. Decoding all of them (some 34 GiB
// here) would keep start-up busy for a long time.
TEST_F(HostileCharacter, DecodesThatFailTheirChecksumEndLoadingAtTheAllowance)
{
    constexpr size_t kStated = size_t{16} << 20;
    constexpr int kFailing = 6;
    // Every ordered pair of two of them, as image and mask.
    constexpr int kFrames = kFailing * (kFailing - 1);
    constexpr int kDamagedSlots = 24;
    const std::string failing = FailingChecksumBlock(kStated);
    ASSERT_FALSE(failing.empty());
    Entries entries = {{"image.bmz", Picture(10, 10, kBlue)},
                       {"mask.bmz", Picture(20, 20, kRed)},
                       {"voice.wav", Voice(1)},
                       {"sound.ttp", Script(2, 40, 30, {Frame("image", "voice", "mask"), Frame("mask", "voice", "")})}};
    for (int i = 0; i < kFailing; ++i) {
        entries.push_back({"failing" + std::to_string(i) + ".bmz", failing});
        entries.push_back({"failing" + std::to_string(i) + ".wav", failing});
    }
    std::vector<ScriptFrame> frames;
    for (int i = 0; i < kFrames; ++i) {
        const int image = i % kFailing;
        const int mask = (image + 1 + i / kFailing) % kFailing;
        frames.push_back(Frame("failing" + std::to_string(image), "failing" + std::to_string((i + 3) % kFailing),
                               "failing" + std::to_string(mask)));
    }
    entries.push_back({"damaged.ttp", Script(2, 40, 30, frames)});
    // Stored as given: the failing blocks are ZLC3 blocks already.
    CharacterArchive archive(entries, false);

    CharacterLoader loader(archive.Path(), kQuarterQuennaBudget);
    std::vector<CharacterSlot> slots(kDamagedSlots + 2);
    const auto started = std::chrono::steady_clock::now();
    loader.LoadSlotScript(slots.front(), "sound.ttp");
    for (int slot = 1; slot <= kDamagedSlots; ++slot)
        loader.LoadSlotScript(slots[static_cast<size_t>(slot)], "damaged.ttp");
    loader.LoadSlotScript(slots.back(), "sound.ttp");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(10)) << "decoding stops at the allowance";

    ASSERT_EQ(slots.front().media.size(), 2u);
    for (const FrameMedia& media : slots.front().media) {
        EXPECT_TRUE(media.surface.IsBuilt()) << "the sound slot is whole";
        EXPECT_NE(media.imageWidth, 0);
        EXPECT_TRUE(media.wave);
    }
    for (size_t slot = 1; slot <= kDamagedSlots; ++slot)
        EXPECT_EQ(slots[slot].media.size(), static_cast<size_t>(kFrames)) << "every frame keeps its record";
    ASSERT_EQ(slots.back().media.size(), 2u) << "the records of a slot loaded past the allowance";
    for (const FrameMedia& media : slots.back().media) {
        EXPECT_FALSE(media.surface.IsBuilt());
        EXPECT_FALSE(media.wave);
    }
}

// A frame's image and mask are held together while its canvas is composed:
// both together, with the canvas and the frame's section, must fit in what
// the budget has left, or the frame is not composed and loading ends.
TEST_F(HostileCharacter, AnImageAndAMaskHeldTogetherMustFitTheBudgetLeft)
{
    const std::string picture = Picture(50, 50, kBlue);
    CharacterArchive archive({{"image.bmz", picture},
                              {"mask.bmz", Picture(50, 50, kRed)},
                              {"slot.ttp", Script(2, 40, 30, {Frame("image", "", "mask")})}});
    const uint64_t section = 4 * 40 * 30;
    // The archive's index, both pictures, the canvas (headers and pixels),
    // the section and, while it is made, the shape's data twice.
    const uint64_t frameBytes = PackIndex::BytesFor(3) + 2 * picture.size() + kBmpHeadersSize + 2 * section +
                                2 * kOneRectangleShapeBytes;
    struct Case {
        uint64_t budget;
        bool maskLoaded;
        bool composed;
    };
    const Case cases[] = {
        {PackIndex::BytesFor(3) + section + picture.size() + picture.size() / 4, false, false},
        {frameBytes - 1, true, false},
        {frameBytes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        CharacterSlot slot;
        CharacterLoader(archive.Path(), c.budget).LoadSlotScript(slot, "slot.ttp");
        ASSERT_EQ(slot.media.size(), 1u);
        EXPECT_EQ(slot.media[0].surface.IsBuilt(), c.composed);
        EXPECT_EQ(slot.media[0].maskWidth, c.maskLoaded ? 50 : 0);
    }
}

// Four slots whose one frame names the same image and mask, far larger than
// the canvas: a later slot finds them decoded already, while the slots
// before keep their sections and the canvas is held as well. What the
// loader keeps and holds never comes to more than its budget. At the
// program's sizes (a canvas of 8192 x 8192, pictures of 400 MiB each, its
// budget of 1 GiB) that was some 2 GiB, more than a 32-bit program can
// hold; here every size is 4096 times smaller.
TEST_F(HostileCharacter, WhatIsKeptAndHeldNeverExceedsTheBudget)
{
    constexpr uint64_t kScale = 4096;
    constexpr int32_t kCanvasSide = 8192 / 64;
    constexpr int32_t kPictureSide = 160;
    static_assert(4 * kPictureSide * kPictureSide == (uint64_t{400} << 20) / kScale, "a picture of 400 MiB, scaled");
    Entries entries = {{"huge.bmz", Picture(kPictureSide, kPictureSide, kBlue)},
                       {"huge_mask.bmz", Picture(kPictureSide, kPictureSide, kRed)}};
    constexpr int kSlots = 4;
    for (int slot = 0; slot < kSlots; ++slot)
        entries.push_back({"slot" + std::to_string(slot) + ".ttp",
                           Script(2, kCanvasSide, kCanvasSide, {Frame("huge", "", "huge_mask")})});
    CharacterArchive archive(entries);
    struct Case {
        uint64_t budget;
        int composed;
    };
    // A frame needs room for both pictures, the canvas and its section;
    // each slot after it for one more section.
    const Case cases[] = {{kMostLoadedBytes / kScale, 0}, {2 * kMostLoadedBytes / kScale, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        CharacterLoader loader(archive.Path(), c.budget);
        std::vector<CharacterSlot> slots(kSlots);
        int composed = 0;
        for (int slot = 0; slot < kSlots; ++slot) {
            CharacterSlot& loaded = slots[static_cast<size_t>(slot)];
            loader.LoadSlotScript(loaded, "slot" + std::to_string(slot) + ".ttp");
            ASSERT_EQ(loaded.media.size(), 1u) << "every frame keeps its record";
            composed += loaded.media[0].surface.IsBuilt() ? 1 : 0;
        }
        EXPECT_LE(loader.PeakBytes(), c.budget);
        EXPECT_EQ(composed, c.composed);
    }
}

// Many tiny frames that differ: each composed frame holds a DIB section, a
// memory DC and a region, whatever its size, and a process gets 10,000 GDI
// objects from Windows, after which no dialog or box can open. A loader
// composes only so many frames for a character; frames that repeat an
// earlier picture cost nothing and are not counted. The pictures are
// missing: a frame still gets its (key-coloured) canvas then.
TEST_F(HostileCharacter, FramesPastTheComposedFrameBoundKeepTheirRecordsAndShowNothing)
{
    constexpr int kSlots = 3;
    constexpr int kDistinct = 1000;
    Entries entries;
    for (int slot = 0; slot < kSlots; ++slot) {
        std::vector<ScriptFrame> frames;
        for (int i = 0; i < kMostScriptFrames; ++i) {
            // The last frames repeat the first ones.
            const int picture = i < kDistinct ? i : i - kDistinct;
            frames.push_back(Frame("p" + std::to_string(slot) + "_" + std::to_string(picture), "", ""));
        }
        entries.push_back({"many" + std::to_string(slot) + ".ttp", Script(2, 2, 2, frames)});
    }
    CharacterArchive archive(entries);
    ASSERT_GT(kSlots * kDistinct, kMostComposedFrames);

    const size_t roomBefore = GdiObjectsLeft();
    const DWORD countedBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    std::vector<CharacterSlot> slots(kSlots);
    CharacterLoader loader(archive.Path());
    for (int slot = 0; slot < kSlots; ++slot)
        loader.LoadSlotScript(slots[slot], "many" + std::to_string(slot) + ".ttp");
    const size_t roomAfter = GdiObjectsLeft();
    const DWORD countedAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);

    int composed = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        SCOPED_TRACE(slot);
        const CharacterSlot& loaded = slots[static_cast<size_t>(slot)];
        ASSERT_EQ(loaded.slot.frames.size(), static_cast<size_t>(kMostScriptFrames)) << "every frame keeps its record";
        ASSERT_EQ(loaded.media.size(), loaded.slot.frames.size());
        for (int i = 0; i < kDistinct; ++i) {
            const FrameMedia& media = loaded.media[static_cast<size_t>(i)];
            EXPECT_EQ(media.Shape() != nullptr, media.surface.IsBuilt()) << i;
            composed += media.surface.IsBuilt() ? 1 : 0;
        }
        EXPECT_EQ(loaded.slot.frames[kDistinct].aliasIndex, 0);
    }
    EXPECT_EQ(composed, kMostComposedFrames);
    EXPECT_TRUE(slots[1].media[kDistinct - 1].surface.IsBuilt()) << "the repeats of the slot before took none";
    EXPECT_FALSE(slots[2].media[0].surface.IsBuilt()) << "past the bound";

    // Three GDI objects a composed frame: some 6,000 for the character.
    const size_t most = 3 * static_cast<size_t>(kMostComposedFrames) + 16;
    ASSERT_GE(roomBefore, roomAfter);
    EXPECT_LE(roomBefore - roomAfter, most);
    // Windows counts a process's GDI objects; Wine answers 0.
    if (countedBefore != 0) {
        EXPECT_LE(countedAfter - countedBefore, most);
    }

    PlayAll(slots);
}

// An archive of many small entries whose slots name, frame after frame,
// voices and pictures it does not hold: each name is looked up in the
// directory read once, not by reading the directory again. At the
// program's sizes (100,000 entries, 25 slots of 1024 frames) reading it
// for each name kept start-up from showing a window for minutes; here
// the archive has a fifth of the entries and eight slots name them.
TEST_F(HostileCharacter, NamesNoEntryHoldsCostNoReadingOfTheDirectory)
{
    constexpr int kEntries = 20000;
    constexpr int kSlots = 8;
    Entries entries = SoundSlotAmong(kEntries);
    std::vector<ScriptFrame> frames;
    for (int i = 0; i < kMostScriptFrames; ++i)
        frames.push_back(Frame("gone" + std::to_string(i % 2), "silent" + std::to_string(i), ""));
    entries.push_back({"missing.ttp", Script(2, 40, 30, frames)});
    CharacterArchive archive(entries, false);

    CharacterLoader loader(archive.Path(), kQuarterQuennaBudget);
    std::vector<CharacterSlot> slots(kSlots + 1);
    const auto started = std::chrono::steady_clock::now();
    loader.LoadSlotScript(slots.front(), "sound.ttp");
    for (int slot = 1; slot <= kSlots; ++slot)
        loader.LoadSlotScript(slots[static_cast<size_t>(slot)], "missing.ttp");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(3)) << "no lookup reads the directory";

    ASSERT_EQ(slots.front().media.size(), 1u);
    EXPECT_TRUE(slots.front().media[0].surface.IsBuilt()) << "the sound slot is whole";
    EXPECT_TRUE(slots.front().media[0].wave);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const CharacterSlot& loaded = slots[static_cast<size_t>(slot)];
        ASSERT_EQ(loaded.media.size(), static_cast<size_t>(kMostScriptFrames)) << "every frame keeps its record";
        EXPECT_FALSE(loaded.media[0].wave);
        EXPECT_EQ(loaded.media[0].imageWidth, 0);
    }
}

// Slots may share one small script entry, and a ZLC3 entry states what it
// inflates to: a script entry larger than the most a script of the form
// can hold (its most frames, every name as long as an entry's name field)
// is refused, stored plain or packed, before it is read or inflated.
// Bytes after a script are not read, so a script of its records padded to
// the largest size still loads.
TEST_F(HostileCharacter, AScriptEntryLargerThanAnyScriptIsRefused)
{
    const std::string records = Script(2, 40, 30, {Frame("image", "", "")});
    const auto padded = [&records](size_t size) { return records + std::string(size - records.size(), '\0'); };
    const auto packed = [](const std::string& plain) {
        size_t blockSize = 0;
        const HeapBuffer block = ZlcPackBlock(plain.data(), plain.size(), 9, blockSize);
        return std::string(reinterpret_cast<const char*>(block.Get()), blockSize);
    };
    constexpr size_t kLargest = kLargestScriptEntry;
    constexpr size_t kLarge = size_t{64} << 20;
    struct Case {
        const char* name;
        std::string entry;
        bool loads;
    };
    const Case cases[] = {
        {"largest.ttp", padded(kLargest), true},
        {"larger.ttp", padded(kLargest + 1), false},
        {"largest_packed.ttp", packed(padded(kLargest)), true},
        {"larger_packed.ttp", packed(padded(kLargest + 1)), false},
        {"large_packed.ttp", packed(padded(kLarge)), false},
    };
    Entries entries = {{"image.bmz", Picture(10, 10, kBlue)}};
    for (const Case& c : cases) {
        ASSERT_FALSE(c.entry.empty());
        entries.push_back({c.name, c.entry});
    }
    CharacterArchive archive(entries, false);
    CharacterLoader loader(archive.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three slots share the entry.
        for (int slot = 0; slot < 3; ++slot) {
            CharacterSlot loaded;
            loader.LoadSlotScript(loaded, c.name);
            EXPECT_EQ(loaded.slot.frames.size(), c.loads ? 1u : 0u);
            EXPECT_EQ(loaded.media.size(), loaded.slot.frames.size());
        }
    }
}

// What a decode reads and what it makes are held beside each other: a
// packed picture's block as stored while it inflates, a plain entry as it
// is read, a voice's bytes while the copy kept of them is made. Each must
// fit in the room left, and PeakBytes counts them. The picture is noise,
// so its block is as large as the picture.
TEST_F(HostileCharacter, DecodesFitWhatTheyReadBesideWhatTheyMake)
{
    uint32_t seed = 12345;
    const std::string noise = PictureOf(64, 64, [&seed](int32_t, int32_t) {
        seed = seed * 1103515245u + 12345u;
        // Blue is never 0: no pixel is the key colour.
        return ((seed >> 8) & 0x00FFFF00u) | 0x01u;
    });
    size_t blockSize = 0;
    const HeapBuffer block = ZlcPackBlock(noise.data(), noise.size(), 0, blockSize);
    ASSERT_TRUE(block);
    const std::string packedNoise(reinterpret_cast<const char*>(block.Get()), blockSize);
    const std::string voice = Voice(1);
    CharacterArchive archive({{"packed.bmz", packedNoise},
                              {"plain.bmz", noise},
                              {"voice.wav", voice},
                              {"packed.ttp", Script(2, 8, 8, {Frame("packed", "", "")})},
                              {"plain.ttp", Script(2, 8, 8, {Frame("plain", "", "")})},
                              {"voice.ttp", Script(2, 8, 8, {Frame("", "voice", "")})}},
                             false);
    // A frame of one picture on its 8 x 8 canvas, beside the picture: the
    // canvas, its section and, while it is made, the shape's data twice.
    const uint64_t compose = noise.size() + kBmpHeadersSize + 2 * 4 * 8 * 8 + 2 * kOneRectangleShapeBytes;
    ASSERT_LT(compose, noise.size() + packedNoise.size()) << "the block as stored is the larger transient";
    // The archive's index is kept throughout.
    const uint64_t index = PackIndex::BytesFor(6);
    struct Case {
        const char* script;
        uint64_t budget;
        bool loads;
    };
    const Case cases[] = {
        {"packed.ttp", index + noise.size() + packedNoise.size() - 1, false},
        {"packed.ttp", index + noise.size() + packedNoise.size(), true},
        {"plain.ttp", index + noise.size() - 1, false},
        {"plain.ttp", index + compose, true},
        {"voice.ttp", index + 2 * voice.size() - 1, false},
        {"voice.ttp", index + 2 * voice.size(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + std::to_string(c.budget));
        CharacterSlot slot;
        CharacterLoader loader(archive.Path(), c.budget);
        loader.LoadSlotScript(slot, c.script);
        ASSERT_EQ(slot.media.size(), 1u);
        const bool loaded = slot.media[0].imageWidth == 64 || slot.media[0].wave != nullptr;
        EXPECT_EQ(loaded, c.loads);
        EXPECT_LE(loader.PeakBytes(), c.budget);
        if (c.loads && std::string(c.script) == "voice.ttp") {
            EXPECT_EQ(loader.PeakBytes(), index + 2 * voice.size()) << "the voice and the bytes it was copied from";
        }
    }
}

// Window shapes are kept for the program's life, and a fragmented one
// takes far more than its frame's section: a checkerboard some 8 bytes a
// pixel. Frames whose shapes are all fragmented and all differ stop where
// their sections and shapes together reach the budget.
TEST_F(HostileCharacter, UnsharedFragmentedShapesStopAtTheBudget)
{
    constexpr int32_t kWidth = 32;
    constexpr int32_t kHeight = 16;
    constexpr int kFrames = 8;
    Entries entries;
    std::vector<ScriptFrame> frames;
    std::string picture;
    for (int frame = 0; frame < kFrames; ++frame) {
        // A checkerboard with row `frame` left out: every shape differs.
        picture = PictureOf(kWidth, kHeight, [frame](int32_t x, int32_t y) {
            return (x + y) % 2 == 0 || y == frame ? kKey : kBlue;
        });
        entries.push_back({"checker" + std::to_string(frame) + ".bmz", picture});
        frames.push_back(Frame("checker" + std::to_string(frame), "", ""));
    }
    entries.push_back({"slot.ttp", Script(2, kWidth, kHeight, frames)});
    CharacterArchive archive(entries);
    const uint64_t section = 4 * kWidth * kHeight;
    const uint64_t checkerShape = sizeof(RGNDATAHEADER) + sizeof(RECT) * kHeight * kWidth / 2;
    ASSERT_GT(checkerShape, section);
    // Room for every frame's section and for making one shape beside what
    // the loader holds, but not for keeping every shape.
    const uint64_t tight = PackIndex::BytesFor(entries.size()) + kFrames * section + picture.size() +
                           kBmpHeadersSize + section + 2 * checkerShape + 2 * checkerShape;
    for (const uint64_t budget : {kMostLoadedBytes, tight}) {
        SCOPED_TRACE(budget);
        CharacterSlot slot;
        CharacterLoader loader(archive.Path(), budget);
        loader.LoadSlotScript(slot, "slot.ttp");
        ASSERT_EQ(slot.media.size(), static_cast<size_t>(kFrames));
        int composed = 0;
        std::vector<HRGN> shapes;
        for (const FrameMedia& media : slot.media) {
            composed += media.surface.IsBuilt() ? 1 : 0;
            if (media.Shape() != nullptr)
                shapes.push_back(media.Shape());
        }
        EXPECT_EQ(shapes.size(), static_cast<size_t>(composed));
        EXPECT_EQ(std::set<HRGN>(shapes.begin(), shapes.end()).size(), shapes.size()) << "no shape is shared";
        if (budget == kMostLoadedBytes) {
            EXPECT_EQ(composed, kFrames);
        } else {
            EXPECT_GT(composed, 0);
            EXPECT_LT(composed, kFrames) << "the shapes kept count";
        }
        EXPECT_LE(loader.PeakBytes(), budget);
    }
}

// As the test before, with the failing entries named only as voices: their
// decodes take from the allowance as pictures' do, and loading ends there.
TEST_F(HostileCharacter, VoicesThatFailTheirChecksumEndLoadingAtTheAllowance)
{
    constexpr size_t kStated = size_t{16} << 20;
    constexpr int kFailing = 6;
    constexpr int kFrames = 30;
    constexpr int kDamagedSlots = 24;
    const std::string failing = FailingChecksumBlock(kStated);
    ASSERT_FALSE(failing.empty());
    Entries entries = {{"image.bmz", Picture(10, 10, kBlue)},
                       {"voice.wav", Voice(1)},
                       {"sound.ttp", Script(2, 40, 30, {Frame("image", "voice", "")})}};
    for (int i = 0; i < kFailing; ++i)
        entries.push_back({"failing" + std::to_string(i) + ".wav", failing});
    std::vector<ScriptFrame> frames;
    for (int i = 0; i < kFrames; ++i)
        frames.push_back(Frame("", "failing" + std::to_string(i % kFailing), ""));
    entries.push_back({"damaged.ttp", Script(2, 40, 30, frames)});
    CharacterArchive archive(entries, false);

    CharacterLoader loader(archive.Path(), kQuarterQuennaBudget);
    std::vector<CharacterSlot> slots(kDamagedSlots + 2);
    loader.LoadSlotScript(slots.front(), "sound.ttp");
    for (int slot = 1; slot <= kDamagedSlots; ++slot)
        loader.LoadSlotScript(slots[static_cast<size_t>(slot)], "damaged.ttp");
    loader.LoadSlotScript(slots.back(), "sound.ttp");

    ASSERT_EQ(slots.front().media.size(), 1u);
    EXPECT_TRUE(slots.front().media[0].surface.IsBuilt()) << "the sound slot is whole";
    EXPECT_TRUE(slots.front().media[0].wave);
    ASSERT_EQ(slots.back().media.size(), 1u) << "the records of a slot loaded past the allowance";
    EXPECT_FALSE(slots.back().media[0].surface.IsBuilt());
    EXPECT_FALSE(slots.back().media[0].wave);
}

// Building a window shape takes time with its rectangles, whether the
// shape turns out to equal an earlier frame's or not: frames are charged
// the most rectangles their canvas can make, and composing ends once the
// allowance is spent. Frames of a checkerboard (a rectangle for every
// other pixel) each at a place of its own, or each at the same place
// (sharing one shape; each names a mask of its own, missing, so that none
// borrows another's picture), stop there; the frames after keep their
// records and voices. The program's allowance composes them all.
TEST_F(HostileCharacter, ShapeWorkStopsAtItsAllowanceWhetherShapesAreSharedOrNot)
{
    constexpr int32_t kSide = 32;
    constexpr int kFrames = 8;
    constexpr uint64_t kRectanglesAFrame = kSide * kSide / 2;
    const std::string checkerboard =
        PictureOf(kSide, kSide, [](int32_t x, int32_t y) { return (x + y) % 2 == 0 ? kKey : kBlue; });
    Entries entries = {{"checker.bmz", checkerboard}, {"voice.wav", Voice(1)}};
    for (const bool shared : {false, true}) {
        std::vector<ScriptFrame> frames;
        for (int i = 0; i < kFrames; ++i)
            frames.push_back(Frame("checker", "voice", "none" + std::to_string(i), 100, 0, 0, shared ? 0 : i, 0));
        entries.push_back({shared ? "shared.ttp" : "unshared.ttp", Script(2, kSide + kFrames, kSide, frames)});
    }
    CharacterArchive archive(entries);
    struct Case {
        uint64_t allowance;
        size_t composed;
    };
    const Case cases[] = {
        {kMostShapeRectangles, kFrames},
        {3 * kRectanglesAFrame + kRectanglesAFrame - 1, 3},
        {3 * kRectanglesAFrame, 3},
        {kRectanglesAFrame - 1, 0},
    };
    for (const char* script : {"unshared.ttp", "shared.ttp"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(script) + " " + std::to_string(c.allowance));
            CharacterSlot slot;
            CharacterLoader(archive.Path(), kMostLoadedBytes, kNumberedCharacterForm, c.allowance)
                .LoadSlotScript(slot, script);
            ASSERT_EQ(slot.media.size(), static_cast<size_t>(kFrames)) << "every frame keeps its record";
            std::set<HRGN> shapes;
            for (size_t i = 0; i < slot.media.size(); ++i) {
                EXPECT_EQ(slot.slot.frames[i].aliasIndex, -1) << i;
                EXPECT_EQ(slot.media[i].surface.IsBuilt(), i < c.composed) << i;
                EXPECT_TRUE(slot.media[i].wave) << "voices still load: " << i;
                if (slot.media[i].surface.IsBuilt())
                    shapes.insert(slot.media[i].Shape());
            }
            const bool shared = std::string(script) == "shared.ttp";
            EXPECT_EQ(shapes.size(), shared ? std::min<size_t>(c.composed, 1) : c.composed);
        }
    }
}

// A window shape of too many rectangles is not given to the window (under
// Wine it would end the program): a frame whose canvas could make more than
// kMostRectanglesAShape is not composed, and the frames after it are. A
// canvas whose first four columns are a checkerboard, two runs a row on
// every row, makes exactly that many; one more run in its first row makes
// one more.
TEST_F(HostileCharacter, AFrameWhoseShapeHasTooManyRectanglesIsNotComposed)
{
    constexpr int32_t kWidth = 6;
    constexpr int32_t kHeight = static_cast<int32_t>(kMostRectanglesAShape / 2);
    const auto checkerboard = [](bool oneMore) {
        return PictureOf(kWidth, kHeight, [oneMore](int32_t x, int32_t y) {
            if (x < 4)
                return (x + y) % 2 == 0 ? kKey : kBlue;
            return oneMore && y == 0 && x == 5 ? kBlue : kKey;
        });
    };
    CharacterArchive archive({{"most.bmz", checkerboard(false)},
                              {"more.bmz", checkerboard(true)},
                              {"plain.bmz", Picture(kWidth, 10, kRed)},
                              {"slot.ttp", Script(2, kWidth, kHeight,
                                                  {Frame("more", "", ""), Frame("plain", "", ""),
                                                   Frame("most", "", ""), Frame("more", "voice", "m")})},
                              {"voice.wav", Voice(1)}});
    CharacterSlot slot;
    CharacterLoader(archive.Path()).LoadSlotScript(slot, "slot.ttp");
    ASSERT_EQ(slot.media.size(), 4u);
    const bool composed[] = {false, true, true, false};
    for (size_t i = 0; i < slot.media.size(); ++i) {
        EXPECT_EQ(slot.media[i].surface.IsBuilt(), composed[i]) << i;
        EXPECT_EQ(slot.media[i].Shape() != nullptr, composed[i]) << i;
    }
    ASSERT_NE(slot.media[2].Shape(), nullptr);
    EXPECT_EQ(GetRegionData(slot.media[2].Shape(), 0, nullptr),
              sizeof(RGNDATAHEADER) + sizeof(RECT) * kMostRectanglesAShape);
    EXPECT_TRUE(slot.media[3].wave) << "loading goes on";
}

// The archive's index is kept while the character loads, and counts in the
// budget: a budget without room for it loads nothing (the first lookup
// finds no room), and the peak includes it.
TEST_F(HostileCharacter, TheArchivesIndexIsKeptInTheBudget)
{
    constexpr int kFillers = 5000;
    const Entries entries = SoundSlotAmong(kFillers);
    CharacterArchive archive(entries, false);
    const uint64_t index = PackIndex::BytesFor(entries.size());
    for (const uint64_t budget : {index - 1, kMostLoadedBytes}) {
        SCOPED_TRACE(budget);
        CharacterLoader loader(archive.Path(), budget);
        std::vector<CharacterSlot> slots(2);
        for (CharacterSlot& slot : slots)
            loader.LoadSlotScript(slot, "sound.ttp");
        for (const CharacterSlot& slot : slots) {
            ASSERT_EQ(slot.media.size(), budget == kMostLoadedBytes ? 1u : 0u);
            if (!slot.media.empty()) {
                EXPECT_TRUE(slot.media[0].surface.IsBuilt());
                EXPECT_TRUE(slot.media[0].wave);
            }
        }
        EXPECT_LE(loader.PeakBytes(), budget);
        if (budget == kMostLoadedBytes) {
            EXPECT_GE(loader.PeakBytes(), index);
        }
    }
}

// An index that the memory there is cannot hold ends loading, as one the
// budget cannot: the character shows what it has, and the slots after do
// not read the directory again (here, it would be held by then).
TEST_F(HostileCharacter, AnIndexThatCannotBeHeldIsReadOnceAndEndsLoading)
{
    constexpr int kFillers = 5000;
    CharacterArchive archive(SoundSlotAmong(kFillers), false);
    CharacterLoader loader(archive.Path());
    std::vector<CharacterSlot> slots(3);
    {
        const FailingAllocations noRoom = FailingAllocations::AtLeast(kFillers * sizeof(PackEntry));
        loader.LoadSlotScript(slots[0], "sound.ttp");
        ASSERT_TRUE(noRoom.Failed()) << "the index was read";
    }
    loader.LoadSlotScript(slots[1], "sound.ttp");
    loader.LoadSlotScript(slots[2], "sound.ttp");
    for (const CharacterSlot& slot : slots)
        EXPECT_TRUE(slot.media.empty());

    CharacterSlot whole;
    CharacterLoader(archive.Path()).LoadSlotScript(whole, "sound.ttp");
    ASSERT_EQ(whole.media.size(), 1u) << "a loader with the memory it needs";
    EXPECT_TRUE(whole.media[0].surface.IsBuilt());
}

TEST_F(HostileCharacter, AnArchiveCutAnywhereLoadsWholeSlotsOrNone)
{
    CharacterArchive whole(HostileEntries());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(whole.Path(), bytes));
    TempDir folder;
    const std::string path = folder.File("cut.pac");
    for (size_t size = 0; size < bytes.size(); size += bytes.size() / 37 + 1) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(WriteWholeFile(path, bytes.substr(0, size)));
        std::vector<CharacterSlot> slots(kScriptCount);
        for (size_t i = 0; i < kScriptCount; ++i)
            LoadSlotScript(slots[i], path, kScripts[i]);
        for (const CharacterSlot& slot : slots)
            EXPECT_EQ(slot.media.size(), slot.slot.frames.size());
        PlayAll(slots);
    }
}

} // namespace
