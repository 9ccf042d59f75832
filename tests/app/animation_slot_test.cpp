/*
 * Tests AnimationSlot: how Load turns script frames into entry names, canvas sizes and alias
 * indices; how long names and names with a zero byte are kept; how Advance times frames; how
 * Restart picks its first frame; and how BeginUpdate decides which frame speaks. FakeClock stands
 * in for the millisecond clock, so each test sets the time directly and traces exact boundaries.
 * SlotOf builds every slot through the same Load path.
 */
#include "app/animation_slot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Starts at 1000 so that Restart stamps a time other than zero; tests move now by hand.
class FakeClock : public MillisecondClock {
public:
    uint32_t now = 1000;
    uint32_t Milliseconds() override { return now; }
};

// Builds one script frame with a 100 ms default duration and no sound unless one is given.
ScriptFrame Frame(const std::string& image, const std::string& mask, uint32_t durationMs = 100,
                  const std::string& sound = "")
{
    ScriptFrame frame;
    frame.imageName = image;
    frame.maskName = mask;
    frame.soundName = sound;
    frame.durationMs = durationMs;
    return frame;
}

// Every slot gets a version-3 script with a 508 by 448 canvas; Load copies that size into each
// frame, as the first test checks.
AnimationSlot SlotOf(std::vector<ScriptFrame> frames, uint8_t voiceFlag = 0)
{
    AnimationScript script;
    script.version = 3;
    script.width = 508;
    script.height = 448;
    script.frames = std::move(frames);
    script.voiceFlag = voiceFlag;
    AnimationSlot slot;
    slot.Load(script);
    return slot;
}

// Load adds ".bmz" to image and mask names and ".wav" to the sound name, leaves empty names empty,
// marks every frame loaded with its sound pending, and loops over all frames with step 1.
TEST(AnimationSlot, LoadNamesTheEntriesAndLoopsOverEveryFrame)
{
    ScriptFrame placed = Frame("q_wave", "q_shadow", 120, "q_hello");
    placed.maskX = -2;
    placed.maskY = 3;
    placed.imageX = 4;
    placed.imageY = 5;
    const AnimationSlot slot = SlotOf({placed, Frame("q_blink", ""), Frame("", "")}, 1);

    ASSERT_EQ(slot.frames.size(), 3u);
    const FrameInfo& first = slot.frames[0];
    EXPECT_EQ(first.imageName, "q_wave.bmz");
    EXPECT_EQ(first.maskName, "q_shadow.bmz");
    EXPECT_EQ(first.soundName, "q_hello.wav");
    EXPECT_EQ(first.durationMs, 120u);
    EXPECT_EQ(first.maskX, -2);
    EXPECT_EQ(first.maskY, 3);
    EXPECT_EQ(first.imageX, 4);
    EXPECT_EQ(first.imageY, 5);
    EXPECT_EQ(first.canvasWidth, 508);
    EXPECT_EQ(first.canvasHeight, 448);
    EXPECT_EQ(slot.frames[1].maskName, "") << "no mask: no extension either";
    EXPECT_EQ(slot.frames[1].soundName, "");
    EXPECT_EQ(slot.frames[2].imageName, "");
    for (const FrameInfo& frame : slot.frames) {
        EXPECT_TRUE(frame.loaded);
        EXPECT_TRUE(frame.soundPending);
    }
    EXPECT_EQ(slot.first, 0);
    EXPECT_EQ(slot.last, 2);
    EXPECT_EQ(slot.step, 1);
    EXPECT_EQ(slot.voiceFlag, 1);
    EXPECT_EQ(slot.version, 3);
}

// Trace: frame 1 repeats (a, m) and points to 0; frame 2 differs only in its mask, so -1; frame 3
// is new; frame 4 points to 0, the first holder of the pair, not to frame 1; frame 5 points to 3;
// frame 6 shows that "A" does not match "a".
TEST(AnimationSlot, FramesRepeatingAPicturePairBorrowTheFirstOne)
{
    const AnimationSlot slot = SlotOf({Frame("a", "m"), Frame("a", "m"), Frame("a", "n"), Frame("b", ""),
                                       Frame("a", "m"), Frame("b", ""), Frame("A", "m")});
    std::vector<int32_t> aliases;
    for (const FrameInfo& frame : slot.frames)
        aliases.push_back(frame.aliasIndex);
    EXPECT_THAT(aliases, ElementsAre(-1, 0, -1, -1, 0, 3, -1));

    EXPECT_EQ(slot.FindSameFrame("a.bmz", "m.bmz"), 0);
    EXPECT_EQ(slot.FindSameFrame("a.bm", "m.bmz"), -1) << "the whole name, not a prefix";
    EXPECT_EQ(slot.FindSameFrame("a.bmz", ""), -1);
}

// No archive entry has a name longer than its name field, so a frame keeps
// no such name: a damaged script naming a long name frame after frame
// keeps none of them, and its frames share the first one's (empty)
// pictures without comparing the names.
TEST(AnimationSlot, NamesLongerThanAnEntrysNameFieldAreNotKept)
{
    // fits plus its four-character extension is exactly the field's length, and longer is one
    // more. Frames 1 to 3 keep only empty names, so frame 1 finds no earlier empty pair (-1), and
    // frames 2 and 3 both alias frame 1.
    const size_t field = PackEntry::kNameField;
    // With ".bmz" or ".wav", as long as the field, and one longer.
    const std::string fits(field - 4, 'f');
    const std::string longer(field - 3, 'l');
    const std::string huge(16 * 1024, 'h');
    const AnimationSlot slot =
        SlotOf({Frame(fits, fits, 100, fits), Frame(longer, longer, 100, longer), Frame(huge, huge, 100, huge),
                Frame(longer + "x", "", 100, "")});
    ASSERT_EQ(slot.frames.size(), 4u);
    EXPECT_EQ(slot.frames[0].imageName, fits + ".bmz");
    EXPECT_EQ(slot.frames[0].maskName, fits + ".bmz");
    EXPECT_EQ(slot.frames[0].soundName, fits + ".wav");
    std::vector<int32_t> aliases;
    for (size_t i = 1; i < slot.frames.size(); ++i) {
        const FrameInfo& frame = slot.frames[i];
        EXPECT_EQ(frame.imageName, "") << i;
        EXPECT_EQ(frame.maskName, "") << i;
        EXPECT_EQ(frame.soundName, "") << i;
        aliases.push_back(frame.aliasIndex);
    }
    EXPECT_THAT(aliases, ElementsAre(-1, 1, 1));
}

// Lookups read a name up to its first zero byte, and a frame keeps a name
// as far as they read it: the part before the zero, when it fits an
// entry's name field, however long the rest; none when that part is longer.
// Frames whose names read alike share their pictures.
TEST(AnimationSlot, NamesAreKeptAsFarAsLookupsReadThem)
{
    // A name with a zero byte is kept as its part before the zero, with no extension visible,
    // since any extension is added after the zero, where lookups stop. So frame 2's image reads
    // "a". Frame 3's image "a", zero, "b" reads as "a" as well, which makes it an alias of frame
    // 2.
    const size_t field = PackEntry::kNameField;
    const std::string fits(field, 'f');
    const std::string longer(field + 1, 'l');
    const std::string rest = std::string(1, '\0') + std::string(16 * 1024, 'r');
    const AnimationSlot slot = SlotOf({Frame(fits + rest, fits + rest, 100, fits + rest), Frame(longer + rest, ""),
                                       Frame("a" + rest, "m"), Frame("a" + std::string(1, '\0') + "b", "m")});
    ASSERT_EQ(slot.frames.size(), 4u);
    EXPECT_EQ(slot.frames[0].imageName, fits);
    EXPECT_EQ(slot.frames[0].maskName, fits);
    EXPECT_EQ(slot.frames[0].soundName, fits);
    EXPECT_EQ(slot.frames[1].imageName, "");
    EXPECT_EQ(slot.frames[2].imageName, "a");
    EXPECT_EQ(slot.frames[2].maskName, "m.bmz");
    EXPECT_EQ(slot.frames[3].aliasIndex, 2);
}

// Clearing loaded on frame 0 hides it from lookups, while frame 1 is still found.
TEST(AnimationSlot, FindSameFrameSkipsFramesNotYetLoaded)
{
    AnimationSlot slot = SlotOf({Frame("a", ""), Frame("b", "")});
    slot.frames[0].loaded = false;
    EXPECT_EQ(slot.FindSameFrame("a.bmz", ""), -1);
    EXPECT_EQ(slot.FindSameFrame("b.bmz", ""), 1);
}

// LoadScript refuses these eight bytes and leaves no frames. The empty slot still behaves: Advance
// reports no wrap, Restart stamps the clock, and BeginUpdate gives -1 for both picture and sound.
TEST(AnimationSlot, UnreadableScriptLeavesTheSlotEmpty)
{
    const uint8_t truncated[] = {3, 0, 0, 0, 5, 0, 0, 0};
    AnimationSlot slot;
    EXPECT_FALSE(slot.LoadScript(truncated, sizeof truncated));
    EXPECT_TRUE(slot.frames.empty());

    FakeClock clock;
    EXPECT_FALSE(slot.Advance(clock));
    slot.Restart(clock, true);
    EXPECT_EQ(slot.clock, clock.now);
    EXPECT_EQ(slot.BeginUpdate(0).pictureFrame, -1);
    EXPECT_EQ(slot.BeginUpdate(0).soundFrame, -1);
}

// Trace from Restart at 1000: at 1100 the elapsed 100 is not more than 100, so frame 0 stays; at
// 1101 it moves and the clock restarts at 1101; frame 1 leaves at 1102; frame 2 leaves at 1153 (51
// > 50), wrapping to 0; at 1254 the elapsed 101 moves on to 1. The clock restarts at the time of
// each call, so lateness is not carried over.
TEST(AnimationSlot, AdvanceMovesOnStrictlyAfterEachDurationAndReportsTheWrap)
{
    // Durations 100, 0 and 50 ms.
    AnimationSlot slot = SlotOf({Frame("a", "", 100), Frame("b", "", 0), Frame("c", "", 50)});
    FakeClock clock;
    slot.Restart(clock, false);
    struct Step {
        uint32_t now;
        bool wrapped;
        int32_t current;
        bool timeUp;
    };
    const Step steps[] = {
        {1100, false, 0, false}, // exactly the duration: stays
        {1101, false, 1, true},
        {1101, false, 1, false}, // a 0 ms frame stays until 1 ms has passed
        {1102, false, 2, true},
        {1152, false, 2, false},
        {1153, true, 0, true},   // from 2 back to 0
        {1254, false, 1, true},
    };
    for (const Step& step : steps) {
        clock.now = step.now;
        EXPECT_EQ(slot.Advance(clock), step.wrapped) << step.now;
        EXPECT_EQ(slot.current, step.current) << step.now;
        EXPECT_EQ(slot.frameTimeUp, step.timeUp) << step.now;
    }
    EXPECT_EQ(slot.clock, 1254u);
    EXPECT_EQ(slot.elapsed, 101u);
}

// Only the frame's time being up tells that such an animation has played
// once.
TEST(AnimationSlot, OneFrameAnimationNeverReportsAWrapButTellsItsTimeWasUp)
{
    AnimationSlot slot = SlotOf({Frame("a", "", 10)});
    FakeClock clock;
    slot.Restart(clock, false);
    for (int i = 0; i < 3; ++i) {
        clock.now += 10;
        EXPECT_FALSE(slot.Advance(clock));
        EXPECT_FALSE(slot.frameTimeUp) << "exactly its duration";
        clock.now += 1;
        EXPECT_FALSE(slot.Advance(clock));
        EXPECT_TRUE(slot.frameTimeUp);
        EXPECT_EQ(slot.current, 0);
        EXPECT_EQ(slot.clock, clock.now) << "but the frame starts over";
    }

    // An empty slot clears frameTimeUp rather than keeping a stale true.
    AnimationSlot empty;
    empty.frameTimeUp = true;
    EXPECT_FALSE(empty.Advance(clock));
    EXPECT_FALSE(empty.frameTimeUp) << "no frame, no time to be up";
}

// The elapsed time is an unsigned difference: from 0xFFFFFFF0 to 0x20 it is 0x30, exactly the
// duration, so frame 0 stays; one more millisecond moves the slot to frame 1.
TEST(AnimationSlot, ElapsedTimeSurvivesTheClockWrapping)
{
    AnimationSlot slot = SlotOf({Frame("a", "", 0x30), Frame("b", "")});
    FakeClock clock;
    clock.now = 0xFFFFFFF0u;
    slot.Restart(clock, false);
    clock.now = 0x20;
    EXPECT_FALSE(slot.Advance(clock));
    EXPECT_EQ(slot.elapsed, 0x30u);
    clock.now = 0x21;
    EXPECT_FALSE(slot.Advance(clock));
    EXPECT_EQ(slot.current, 1);
}

// Restart ignores the current value of 1 and sets current to first held between 0 and last: -3
// becomes 0 and 5 becomes 2. It sets the clock to now in every case.
TEST(AnimationSlot, RestartBeginsAtTheFirstFrameHeldInsideTheLoop)
{
    struct Case {
        int32_t first, last, current;
    };
    const Case cases[] = {{0, 2, 0}, {-3, 2, 0}, {2, 4, 2}, {5, 2, 2}};
    for (const Case& c : cases) {
        AnimationSlot slot = SlotOf({Frame("a", ""), Frame("b", ""), Frame("c", ""), Frame("d", ""), Frame("e", "")});
        slot.first = c.first;
        slot.last = c.last;
        slot.current = 1;
        FakeClock clock;
        clock.now = 5000;
        slot.Restart(clock, false);
        EXPECT_EQ(slot.current, c.current) << c.first << ".." << c.last;
        EXPECT_EQ(slot.clock, 5000u);
    }
}

// Mode 0 always speaks, mode 1 speaks only for flag 0, mode 2 never speaks, and the stored 7
// behaves like 1. The picture frame is 0 in every case.
TEST(AnimationSlot, VoiceModeAndFlagDecideWhetherAFrameSpeaks)
{
    struct Case {
        int32_t voiceMode;
        uint8_t voiceFlag;
        bool speaks;
    };
    const Case cases[] = {
        {0, 0, true}, {0, 1, true},  {1, 0, true},  {1, 1, false},
        {2, 0, false}, {2, 1, false}, {7, 0, true}, {7, 1, false}, // a stored mode out of range acts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.voiceMode << " " << int{c.voiceFlag});
        AnimationSlot slot = SlotOf({Frame("a", "", 100, "hi")}, c.voiceFlag);
        const SlotUpdate update = slot.BeginUpdate(c.voiceMode);
        EXPECT_EQ(update.soundFrame, c.speaks ? 0 : -1);
        EXPECT_EQ(update.pictureFrame, 0);
        EXPECT_EQ(slot.frames[0].soundPending, !c.speaks) << "a silenced voice stays pending";
    }
}

// Restart with true arms the voices. Frame 1 speaks its own sound but shows frame 0's picture as
// its alias. A second update finds the sound spent, and a restart with false leaves it spent until
// a restart with true arms it again.
TEST(AnimationSlot, VoicePlaysOncePerArmedRestartAndAliasesShowTheirOriginal)
{
    AnimationSlot slot = SlotOf({Frame("a", "m", 100, "one"), Frame("a", "m", 100, "two")});
    FakeClock clock;
    slot.Restart(clock, true);
    slot.current = 1;
    SlotUpdate update = slot.BeginUpdate(0);
    EXPECT_EQ(update.soundFrame, 1) << "its own sound";
    EXPECT_EQ(update.pictureFrame, 0) << "the first frame's picture";
    EXPECT_EQ(slot.BeginUpdate(0).soundFrame, -1);

    slot.Restart(clock, false);
    slot.current = 1;
    EXPECT_EQ(slot.BeginUpdate(0).soundFrame, -1) << "a restart without re-arming stays silent";
    slot.Restart(clock, true);
    slot.current = 1;
    EXPECT_EQ(slot.BeginUpdate(0).soundFrame, 1);
}

} // namespace
