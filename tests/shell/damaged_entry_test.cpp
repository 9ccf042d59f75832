// A character archive with one entry damaged: only what names that entry
// goes without it, and every other frame loads as from the sound archive.
#include "app/character_loader.h"

#include "base/graphics/effect.h"
#include "base/io/zlc3.h"
#include "base/util/byte_writer.h"
#include "base/util/fnv_hash.h"
#include "tests/shell/character_fixtures.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Three slots whose frames share pictures and voices across frames and
// slots: images a, b and c drawn over masks m and n at places of their own,
// voices v1 and v2, a frame repeating an earlier one's pictures.
struct SlotScript {
    std::string name;
    std::vector<ScriptFrame> frames;
};

const std::vector<SlotScript>& Slots()
{
    static const std::vector<SlotScript> slots = {
        {"s0.ttp",
         {Frame("a", "v1", "m", 100, 0, 0, 5, 5), Frame("b", "", "m", 100, 2, 1, 10, 10), Frame("a", "v2", "m"),
          Frame("c", "v1", "", 100, 0, 0, 20, 3)}},
        {"s1.ttp", {Frame("b", "v2", "n", 100, 3, 3), Frame("c", "", "n", 100, 4, 4, 1, 1)}},
        {"s2.ttp", {Frame("a", "v1", ""), Frame("", "v2", "m", 100, 6, 2)}},
    };
    return slots;
}

Entries SoundEntries()
{
    Entries entries = {
        {"a.bmz", Picture(12, 10, kBlue, Rect(0, 0, 3, 3))},
        {"b.bmz", Picture(8, 8, kRed)},
        {"c.bmz", Picture(6, 12, kWhite, Rect(2, 2, 4, 4))},
        {"m.bmz", Picture(20, 16, kYellow, Rect(5, 0, 9, 16))},
        {"n.bmz", Picture(16, 20, kWhite)},
        {"v1.wav", Voice(1)},
        {"v2.wav", Voice(2)},
    };
    for (const SlotScript& slot : Slots())
        entries.push_back({slot.name, Script(2, 40, 30, slot.frames)});
    return entries;
}

// Whether the frame loads the entry of that name as its picture or voice.
bool FrameNames(const ScriptFrame& frame, const std::string& entry)
{
    const auto names = [&entry](const std::string& name, const char* extension) {
        return !name.empty() && name + extension == entry;
    };
    return names(frame.imageName, ".bmz") || names(frame.maskName, ".bmz") || names(frame.soundName, ".wav");
}

std::string ShapeText(HRGN shape)
{
    if (shape == nullptr)
        return "none";
    const DWORD size = GetRegionData(shape, 0, nullptr);
    std::vector<uint8_t> data(size);
    if (size == 0 || GetRegionData(shape, size, reinterpret_cast<RGNDATA*>(data.data())) != size)
        return "unreadable";
    return std::to_string(Fnv1aHash(data.data(), data.size()));
}

// What a frame shows and plays, as text: the pictures' sizes, the composed
// canvas and shape (an earlier frame's when it borrows them), the voice's
// bytes.
std::string Described(CharacterSlot& slot, size_t index)
{
    const int32_t alias = slot.slot.frames[index].aliasIndex;
    FrameMedia& shown = slot.media[alias >= 0 && static_cast<size_t>(alias) < index ? static_cast<size_t>(alias) : index];
    std::string text = "image " + std::to_string(shown.imageWidth) + "x" + std::to_string(shown.imageHeight) +
                       " mask " + std::to_string(shown.maskWidth) + "x" + std::to_string(shown.maskHeight) +
                       " alias " + std::to_string(alias);
    if (shown.surface.IsBuilt()) {
        std::string pixels;
        for (int32_t y = 0; y < shown.surface.Image().Height(); ++y) {
            for (int32_t x = 0; x < shown.surface.Image().Width(); ++x)
                AppendU32LE(pixels, CanvasAt(shown, x, y));
        }
        text += " canvas " + std::to_string(Fnv1aHash(pixels.data(), pixels.size()));
    }
    text += " shape " + ShapeText(shown.Shape());
    const WaveBytes& wave = slot.media[index].wave;
    text += " voice " + (wave ? std::to_string(Fnv1aHash(wave->data(), wave->size())) : "none");
    return text;
}

// Each slot's frames, described, loaded with one loader as the program
// loads them.
std::vector<std::vector<std::string>> LoadedFrom(const std::string& archive)
{
    CharacterLoader loader(archive);
    std::vector<std::vector<std::string>> loaded;
    for (const SlotScript& script : Slots()) {
        CharacterSlot slot;
        loader.LoadSlotScript(slot, script.name);
        std::vector<std::string> frames;
        for (size_t i = 0; i < slot.media.size() && i < slot.slot.frames.size(); ++i)
            frames.push_back(Described(slot, i));
        loaded.push_back(frames);
    }
    return loaded;
}

// The archive's bytes with the directory entry of that name, or its data,
// changed.
class ArchiveBytes {
public:
    explicit ArchiveBytes(const std::string& path) { ReadWholeFile(path, bytes_); }
    const std::string& Bytes() const { return bytes_; }

    // Where the entry's directory record starts; npos when there is none.
    size_t Record(const std::string& name) const
    {
        uint32_t count = 0;
        if (bytes_.size() >= 4)
            std::memcpy(&count, bytes_.data(), 4);
        for (size_t i = 0; i < count && 4 + 64 * (i + 1) <= bytes_.size(); ++i) {
            const size_t at = 4 + 64 * i;
            if (std::string(bytes_.c_str() + at + 8) == name)
                return at;
        }
        return std::string::npos;
    }
    uint32_t Field(size_t record, size_t field) const
    {
        uint32_t value = 0;
        std::memcpy(&value, bytes_.data() + record + field, 4);
        return value;
    }
    void SetField(size_t record, size_t field, uint32_t value) { std::memcpy(&bytes_[record + field], &value, 4); }
    // The entry's data as stored.
    char* Data(size_t record) { return &bytes_[Field(record, kOffset)]; }

    static constexpr size_t kOffset = 0;
    static constexpr size_t kSize = 4;

private:
    std::string bytes_;
};

// One way an entry is damaged; false when the entry cannot be damaged so
// (it is not stored as a ZLC3 block).
struct Damage {
    const char* what;
    std::function<bool(ArchiveBytes& archive, size_t record)> apply;
};

bool IsPacked(ArchiveBytes& archive, size_t record)
{
    return HasZlcMagic(archive.Data(record), archive.Field(record, ArchiveBytes::kSize));
}

const std::vector<Damage>& Damages()
{
    using A = ArchiveBytes;
    static const std::vector<Damage> damages = {
        {"offset at the end",
         [](A& a, size_t r) {
             a.SetField(r, A::kOffset, static_cast<uint32_t>(a.Bytes().size()));
             return true;
         }},
        {"offset far past the end",
         [](A& a, size_t r) {
             a.SetField(r, A::kOffset, 0xFFFFFF00u);
             return true;
         }},
        {"size one byte past the end",
         [](A& a, size_t r) {
             a.SetField(r, A::kSize, static_cast<uint32_t>(a.Bytes().size()) - a.Field(r, A::kOffset) + 1);
             return true;
         }},
        {"size far past the end",
         [](A& a, size_t r) {
             a.SetField(r, A::kSize, 0xF0000000u);
             return true;
         }},
        {"stated size more than the block can inflate to",
         [](A& a, size_t r) {
             if (!IsPacked(a, r))
                 return false;
             const uint32_t most = 0x7FFFFFFFu;
             std::memcpy(a.Data(r) + 4, &most, 4);
             return true;
         }},
        {"stated size one byte more than the block holds",
         [](A& a, size_t r) {
             if (!IsPacked(a, r))
                 return false;
             uint32_t stated = 0;
             std::memcpy(&stated, a.Data(r) + 4, 4);
             ++stated;
             std::memcpy(a.Data(r) + 4, &stated, 4);
             return true;
         }},
        {"checksum",
         [](A& a, size_t r) {
             if (!IsPacked(a, r))
                 return false;
             a.Data(r)[a.Field(r, A::kSize) - 1] ^= 0x01;
             return true;
         }},
    };
    return damages;
}

class DamagedEntry : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cEffect::InitCpu(); }
};

// Each entry in turn is damaged in each way: the archive then loads as one
// without that entry. Frames that name it lose that picture or voice (a
// slot whose script it is, its frames); every other frame loads as from
// the sound archive, pictures, shapes and voices alike. Damage is not a
// character too large for the budget: loading goes on.
TEST_F(DamagedEntry, LosesOnlyWhatNamesTheEntry)
{
    const Entries entries = SoundEntries();
    const CharacterArchive sound(entries);
    const auto soundFrames = LoadedFrom(sound.Path());
    for (size_t slot = 0; slot < Slots().size(); ++slot)
        ASSERT_EQ(soundFrames[slot].size(), Slots()[slot].frames.size()) << "the sound archive loads every frame";

    TempDir folder;
    const std::string damagedPath = folder.File("damaged.pac");
    for (const auto& [name, bytes] : entries) {
        SCOPED_TRACE(name);
        Entries without;
        for (const auto& entry : entries) {
            if (entry.first != name)
                without.push_back(entry);
        }
        const CharacterArchive missing(without);
        const auto missingFrames = LoadedFrom(missing.Path());

        int damagedWays = 0;
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(damage.what);
            ArchiveBytes archive(sound.Path());
            const size_t record = archive.Record(name);
            ASSERT_NE(record, std::string::npos);
            if (!damage.apply(archive, record))
                continue;
            ++damagedWays;
            ASSERT_TRUE(WriteWholeFile(damagedPath, archive.Bytes()));
            const auto damagedFrames = LoadedFrom(damagedPath);
            EXPECT_EQ(damagedFrames, missingFrames) << "as if the entry were missing";
            for (size_t slot = 0; slot < Slots().size(); ++slot) {
                const SlotScript& script = Slots()[slot];
                if (script.name == name) {
                    EXPECT_TRUE(damagedFrames[slot].empty()) << "a damaged script leaves its slot empty";
                    continue;
                }
                ASSERT_EQ(damagedFrames[slot].size(), script.frames.size());
                for (size_t frame = 0; frame < script.frames.size(); ++frame) {
                    SCOPED_TRACE("slot " + std::to_string(slot) + " frame " + std::to_string(frame));
                    if (FrameNames(script.frames[frame], name))
                        EXPECT_NE(damagedFrames[slot][frame], soundFrames[slot][frame]) << "loses that part";
                    else
                        EXPECT_EQ(damagedFrames[slot][frame], soundFrames[slot][frame]) << "as from the sound archive";
                }
            }
        }
        EXPECT_EQ(damagedWays, static_cast<int>(Damages().size())) << "every entry is stored packed";
    }
}

} // namespace
