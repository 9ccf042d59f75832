#include "base/io/pack_index.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/io/pack_file.h"
#include "tests/io/archive_fixtures.h"
#include "tests/support/library_options_scope.h"
#include "tests/support/temp_dir.h"
#include "tools/pack_archive/archive_builder.h"

namespace {

// The names a lookup must tell apart: letter case, either separator, a
// name one character longer, one that is another's start, a second entry
// of a name already there (the first is found), double-byte characters
// whose trail bytes are letters or '\', and a name filling its whole field.
std::string IndexedArchive()
{
    const std::string full(56, 'N');
    const std::vector<std::string> names = {"images\\Face.bmzx", "images\\Face.bmz", "scripts\\walk.ttp",
                                            "IMAGES\\FACE.BMZ",  "ア\\Face.bmz",     "ソ\\x",
                                            full,                "plain/b.bmz"};
    std::vector<RawEntry> entries;
    std::string tail;
    const uint32_t dataStart = static_cast<uint32_t>(4 + 64 * names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        entries.push_back({dataStart + static_cast<uint32_t>(i), 1, names[i]});
        tail += static_cast<char>('a' + i);
    }
    return RawArchive(static_cast<int32_t>(names.size()), entries, tail);
}

const char* const kQueries[] = {
    "images\\Face.bmz", "IMAGES/face.BMZ", "scripts/walk.ttp", "images/face.bm", "images/face.bmzxy", "face.bmz",
    "", "ア/face.BMZ", "ヂ/face.bmz", "ソ/X", "plain/b.bmz", "plain\\b.bmz",
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", // 56
    "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",  // 55
    "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", // 57
};

// The index finds what the archive reader finds, entry for entry, under
// either choice of separator conversion.
TEST(PackIndex, FindsExactlyWhatTheArchiveReaderFinds)
{
    ASSERT_EQ(GetACP(), 932u);
    TempDir dir;
    const std::string path = dir.File("names.pac");
    ASSERT_TRUE(WriteWholeFile(path, IndexedArchive()));
    for (const bool convert : {true, false}) {
        SCOPED_TRACE(convert ? "separators converted" : "names as given");
        LibraryOptionsScope options({.convertPathSeparators = convert, .windowMoveFlags = 0x05, .windowResizeFlags = 0x06});
        PackIndex index;
        ASSERT_TRUE(index.Read(path));
        EXPECT_EQ(index.Size(), 8u);
        int found = 0;
        for (const char* query : kQueries) {
            SCOPED_TRACE(query);
            PackFile pack;
            const bool inArchive = pack.FindEntry(path, query);
            const PackEntry* entry = index.Find(query);
            ASSERT_EQ(entry != nullptr, inArchive);
            if (entry) {
                EXPECT_EQ(entry->offset, pack.Entry().offset) << "the same entry";
                ++found;
            }
        }
        EXPECT_EQ(found, convert ? 6 : 3) << "the table finds entries at all";
    }
}

// Names that differ only where a double-byte character's trail byte is a
// letter of another case are different names (ア is 83 41, ヂ is 83 61),
// and a lookup tells them apart in one search, however many there are: a
// missing name that every entry matches but for such bytes is looked up
// many times within a time that walking them all for each would exceed
// many times over.
TEST(PackIndex, NamesThatDifferInATrailBytesCaseTakeOneSearch)
{
    ASSERT_EQ(GetACP(), 932u);
    constexpr int kEntries = 20000;
    constexpr int kCharacters = 16;
    // Bit k of number: ヂ at character k, else ア.
    const auto name = [](uint32_t number) {
        std::string text;
        for (int k = 0; k < kCharacters; ++k)
            text += (number >> k & 1) ? "ヂ" : "ア";
        return text;
    };
    std::vector<RawEntry> entries;
    const uint32_t dataStart = 4 + 64 * kEntries;
    for (uint32_t i = 0; i < kEntries; ++i)
        entries.push_back({dataStart, 1, name(i + 1)});
    TempDir dir;
    const std::string path = dir.File("trail_bytes.pac");
    ASSERT_TRUE(WriteWholeFile(path, RawArchive(kEntries, entries, "x")));
    PackIndex index;
    ASSERT_TRUE(index.Read(path));
    ASSERT_EQ(index.Size(), static_cast<size_t>(kEntries));

    const std::string missing = name(0);
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kEntries; ++i)
        ASSERT_EQ(index.Find(missing), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));

    for (const uint32_t number : {1u, 2u, 3u, 12345u, 20000u}) {
        SCOPED_TRACE(number);
        const PackEntry* entry = index.Find(name(number));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry, index.Find(name(number))) << "the same entry every time";
        EXPECT_EQ(std::string(entry->name, entry->NameLength()), name(number));
    }
}

// Once read, the index answers without the archive: a lookup reads nothing.
TEST(PackIndex, LooksNamesUpWithoutTheArchive)
{
    TempDir dir;
    const std::string path = dir.File("gone.pac");
    std::string archive;
    std::string error;
    ASSERT_TRUE(BuildArchive({{"voice\\hi.wav", "hi"}, {"walk.ttp", "walk"}}, false, archive, error)) << error;
    ASSERT_TRUE(WriteWholeFile(path, archive));
    PackIndex index;
    ASSERT_TRUE(index.Read(path));
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    ASSERT_NE(index.Find("VOICE/hi.wav"), nullptr);
    EXPECT_EQ(index.Find("VOICE/hi.wav")->size, 2u);
    EXPECT_EQ(index.Find("absent.wav"), nullptr);

    EXPECT_FALSE(index.Read(path)) << "no archive";
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find("walk.ttp"), nullptr);
}

} // namespace
