#include "app/settings_layout.h"
#include "app/program.h"
#include "app/settings_record.h"
#include "editions/quenna/quenna_edition.h"

#include "tests/app/settings_test_support.h"
#include "tests/support/documents_folder_lock.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// setting.dat of the reference edition.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { AdoptEdition(QuennaEdition()); }
};

bool FolderExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

struct Loaded {
    bool ok;
    SettingsRecord record;
    int32_t x = 111;
    int32_t y = 222;
};

Loaded LoadFrom(const std::string& path)
{
    Loaded loaded{};
    loaded.record.path = path;
    loaded.ok = loaded.record.Load(loaded.x, loaded.y);
    return loaded;
}

TEST_F(SettingsFile, SavesAFullFileThatLoadsBack)
{
    TempDir folder;
    SettingsRecord record = DistinctSettings();
    record.path = folder.File("setting.dat");
    ASSERT_TRUE(SaveSettings(record, -300, 2000));
    std::string first;
    ASSERT_TRUE(ReadWholeFile(record.path, first));
    EXPECT_EQ(first.size(), kSettingsFileSize);

    // Saving again draws new filler over the same values.
    ASSERT_TRUE(SaveSettings(record, -300, 2000));
    std::string second;
    ASSERT_TRUE(ReadWholeFile(record.path, second));
    EXPECT_EQ(second.size(), kSettingsFileSize);
    EXPECT_NE(first, second);

    const Loaded loaded = LoadFrom(record.path);
    EXPECT_TRUE(loaded.ok);
    ExpectSameStoredFields(loaded.record, record);
    EXPECT_EQ(loaded.x, -300);
    EXPECT_EQ(loaded.y, 2000);
    EXPECT_EQ(FolderEntries(folder.Path()), Names{"setting.dat"}) << "the new file took the old one's place";
}

// The name of a file in the folder, as the folder lists it.
std::string NameIn(const TempDir& folder, const std::string& path)
{
    return path.substr(folder.Path().size() + 1);
}

// What stops a save, and what it leaves in the folder beside setting.dat.
struct Stop {
    const char* name;
    int32_t writeStopsAt; // -1: the whole block is written
    bool blockTheNewFile;
    bool holdTheOldFile;
    bool withoutMoveWithFlags;
};

// A save that does not end leaves setting.dat byte for byte as it was (or
// absent, if there was none), removes what it wrote, and says it failed:
// the next start reads the settings of before.
TEST_F(SettingsFile, ASaveThatFailsLeavesTheOldFileWholeAndNothingElse)
{
    const Stop stops[] = {
        {"the disk is full at once", 0, false, false, false},
        {"the disk is full after one byte", 1, false, false, false},
        {"the disk is full part-way", 100000, false, false, false},
        {"the last byte is missing", 511999, false, false, false},
        {"the new file cannot be made", -1, true, false, false},
        {"setting.dat is held by another opener", -1, false, true, false},
        {"setting.dat is held, on a system without the move with flags", -1, false, true, true},
    };
    for (const bool hadAFile : {true, false}) {
        for (const Stop& stop : stops) {
            if (stop.holdTheOldFile && !hadAFile)
                continue;
            SCOPED_TRACE(testing::Message() << stop.name << (hadAFile ? "" : ", no file before"));
            TempDir folder;
            SettingsRecord old = DistinctSettings();
            old.path = folder.File("setting.dat");
            std::string before;
            if (hadAFile) {
                ASSERT_TRUE(SaveSettings(old, 7, 8));
                ASSERT_TRUE(ReadWholeFile(old.path, before));
            }
            Names left = FolderEntries(folder.Path());
            const std::string partial = PartialSettingsPath(old.path);
            if (stop.blockTheNewFile) {
                ASSERT_TRUE(CreateDirectoryA(partial.c_str(), nullptr));
                left = FolderEntries(folder.Path());
            }
            HANDLE held = INVALID_HANDLE_VALUE;
            if (stop.holdTheOldFile) {
                held = CreateFileA(old.path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                ASSERT_NE(held, INVALID_HANDLE_VALUE);
                left = FolderEntries(folder.Path());
            }

            SettingsRecord changed = DistinctSettings();
            changed.path = old.path;
            changed.server = "other.example.jp";
            {
                SettingsWriteStopsAt write(stop.writeStopsAt < 0 ? INT32_MAX : stop.writeStopsAt);
                WithoutMoveWithFlags system(stop.withoutMoveWithFlags);
                EXPECT_FALSE(SaveSettings(changed, 1, 2));
            }
            if (held != INVALID_HANDLE_VALUE)
                CloseHandle(held);

            EXPECT_EQ(FolderEntries(folder.Path()), left) << "the new file is gone";
            std::string after;
            EXPECT_EQ(ReadWholeFile(old.path, after), hadAFile);
            EXPECT_TRUE(after == before) << "setting.dat byte for byte: " << after.size() << " bytes";
            if (hadAFile) {
                const Loaded loaded = LoadFrom(old.path);
                ExpectSameStoredFields(loaded.record, old);
                EXPECT_EQ(loaded.x, 7);
            }
        }
    }
}

// The new file's name beside setting.dat, wherever setting.dat lies. The
// byte 0x5C that ends ソ separates nothing, and a '.' counts only in the
// file's own name.
TEST_F(SettingsFile, NamesTheNewFileBySettingDatWithItsExtensionReplaced)
{
    const struct {
        const char* path;
        const char* partial;
    } names[] = {
        {"C:\\d\\setting.dat", "C:\\d\\setting.tmp"},
        {"C:\\表\\ソ\\setting.dat", "C:\\表\\ソ\\setting.tmp"},
        {"C:/d/ソ/setting.dat", "C:/d/ソ/setting.tmp"},
        {"C:\\d\\a.ソx", "C:\\d\\a.tmp"},
        {"C:\\d.old\\setting", "C:\\d.old\\setting.tmp"},
        {"C:\\d\\setting.TMP", "C:\\d\\setting.TMP.tmp"},
    };
    ASSERT_EQ(GetACP(), 932u);
    for (const auto& name : names) {
        SCOPED_TRACE(name.path);
        EXPECT_EQ(PartialSettingsPath(name.path), name.partial);
    }
}

// setting.dat at the longest full path that the system can make a file at
// (MAX_PATH - 1 characters on Windows): a save there succeeds, as writing
// setting.dat in place always did. The folder's name ends in the byte of
// '\' (the second byte of ソ).
TEST_F(SettingsFile, SavesWhereSettingDatsPathIsAsLongAsTheSystemTakes)
{
    ASSERT_EQ(GetACP(), 932u);
    TempDir top;
    const auto canMake = [](const std::string& path) {
        return WriteWholeFile(path, "") && DeleteFileA(path.c_str());
    };
    // Grown a character at a time until setting.dat no longer fits.
    std::string folder;
    for (size_t pad = 230 - std::min<size_t>(top.Path().size(), 200);; ++pad) {
        const std::string longer = top.File(std::string(pad, 'd') + "ソ");
        ASSERT_TRUE(CreateDirectoryA(longer.c_str(), nullptr)) << longer.size() << " bytes";
        if (!canMake(longer + "\\setting.dat")) {
            RemoveDirectoryA(longer.c_str());
            break;
        }
        if (!folder.empty())
            RemoveDirectoryA(folder.c_str());
        folder = longer;
    }
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "\\setting.dat";
    // ソ is one character of two bytes.
    const size_t characters = path.size() - 1;
    ASSERT_GE(characters, size_t{MAX_PATH - 1});
    SCOPED_TRACE(testing::Message() << "setting.dat's path is " << characters << " characters long");

    const std::vector<uint8_t> old =
        EncodeSettings(SettingsRecord{}, 7, 8, QuennaEdition().settings.stringOffsets, [] { return std::rand(); });
    ASSERT_TRUE(WriteWholeFile(path, std::string(old.begin(), old.end())));
    SettingsRecord record = DistinctSettings();
    record.path = path;
    EXPECT_TRUE(SaveSettings(record, -30, 40));
    EXPECT_EQ(FolderEntries(folder), Names{"setting.dat"});
    const Loaded loaded = LoadFrom(path);
    EXPECT_TRUE(loaded.ok);
    ExpectSameStoredFields(loaded.record, record);
    EXPECT_EQ(loaded.x, -30);
}

bool HasAttribute(const std::string& path, DWORD some)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & some) != 0;
}

// A save that never ended (the process ended in the middle) leaves its new
// file behind; the next save writes over it, whatever its length and
// whatever attributes something outside the program gave it since, and
// setting.dat comes out plain: the program never hides it or makes it
// read-only.
TEST_F(SettingsFile, ANewFileLeftByAnEarlierSaveDoesNotStopTheNextOne)
{
    const DWORD kOthers = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    const struct {
        size_t length;
        DWORD attributes;
    } leftovers[] = {
        {100000, FILE_ATTRIBUTE_NORMAL},
        {kSettingsFileSize + 90000, FILE_ATTRIBUTE_NORMAL},
        {100000, FILE_ATTRIBUTE_READONLY},
        {100000, FILE_ATTRIBUTE_HIDDEN},
        {100000, FILE_ATTRIBUTE_SYSTEM},
        {kSettingsFileSize + 90000, kOthers | FILE_ATTRIBUTE_ARCHIVE},
    };
    for (const auto& leftover : leftovers) {
        SCOPED_TRACE(testing::Message() << leftover.length << " bytes, attributes " << leftover.attributes);
        TempDir folder;
        SettingsRecord old;
        old.path = folder.File("setting.dat");
        ASSERT_TRUE(SaveSettings(old, 7, 8));
        const std::string partial = PartialSettingsPath(old.path);
        ASSERT_TRUE(WriteWholeFile(partial, std::string(leftover.length, 'x')));
        ASSERT_TRUE(SetFileAttributesA(partial.c_str(), leftover.attributes));

        SettingsRecord record = DistinctSettings();
        record.path = old.path;
        ASSERT_TRUE(SaveSettings(record, -30, 40));
        EXPECT_EQ(FolderEntries(folder.Path()), Names{"setting.dat"});
        EXPECT_FALSE(HasAttribute(record.path, kOthers)) << GetFileAttributesA(record.path.c_str());
        std::string file;
        ASSERT_TRUE(ReadWholeFile(record.path, file));
        EXPECT_EQ(file.size(), kSettingsFileSize);
        const Loaded loaded = LoadFrom(record.path);
        ExpectSameStoredFields(loaded.record, record);
        EXPECT_EQ(loaded.x, -30);
    }
}

// On a system without the move with flags, setting.dat is deleted before
// the new file moves into its place. Here another program holds setting.dat
// open, sharing even its deletion, so that its name stays taken until that
// program lets go and the move fails: the new file is then the only copy of
// the settings, and it stays. The next start reads it, and the next save
// puts it in setting.dat's place.
TEST_F(SettingsFile, WhereSettingDatWasDeletedAndTheMoveFailedTheNewFileStaysForTheNextStart)
{
    TempDir folder;
    SettingsRecord old;
    old.path = folder.File("setting.dat");
    ASSERT_TRUE(SaveSettings(old, 7, 8));
    HANDLE held = CreateFileA(old.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    SettingsRecord record = DistinctSettings();
    record.path = old.path;
    {
        WithoutMoveWithFlags system;
        EXPECT_FALSE(SaveSettings(record, -30, 40));
    }
    CloseHandle(held);

    const std::string partial = PartialSettingsPath(record.path);
    EXPECT_EQ(FolderEntries(folder.Path()), Names{NameIn(folder, partial)}) << "setting.dat went with its holder";
    const Loaded kept = LoadFrom(partial);
    EXPECT_TRUE(kept.ok);
    ExpectSameStoredFields(kept.record, record);
    EXPECT_EQ(kept.x, -30);
    EXPECT_EQ(kept.y, 40);

    const Loaded started = LoadFrom(record.path);
    EXPECT_TRUE(started.ok) << "the next start reads the new file";
    ExpectSameStoredFields(started.record, record);
    EXPECT_EQ(started.x, -30);
    EXPECT_EQ(started.y, 40);
    {
        WithoutMoveWithFlags system;
        EXPECT_TRUE(SaveSettings(started.record, started.x, started.y));
    }
    EXPECT_EQ(FolderEntries(folder.Path()), Names{"setting.dat"}) << "the next save put it in setting.dat's place";
    const Loaded saved = LoadFrom(record.path);
    ExpectSameStoredFields(saved.record, record);
    EXPECT_EQ(saved.x, -30);
    EXPECT_EQ(saved.y, 40);
}

// A move that the system refuses, on a system that has the move with flags
// (another program has the new file open, say).
BOOL WINAPI MoveRefused(LPCSTR, LPCSTR, DWORD)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// Where setting.dat is missing, a whole new file that cannot take its place
// is the only copy of the settings: it stays for the next start to read,
// whether there never was a setting.dat or an earlier save deleted it and
// kept its new file, which the start before read.
TEST_F(SettingsFile, WhereSettingDatIsMissingAWholeNewFileThatCannotTakeItsPlaceStays)
{
    for (const bool keptBefore : {false, true}) {
        SCOPED_TRACE(keptBefore ? "a copy kept by an earlier save" : "no file before");
        TempDir folder;
        const std::string path = folder.File("setting.dat");
        const std::string partial = PartialSettingsPath(path);
        SettingsRecord record = DistinctSettings();
        record.path = path;
        if (keptBefore) {
            const std::vector<uint8_t> kept = EncodeSettings(record, 7, 8, QuennaEdition().settings.stringOffsets,
                                                             [] { return std::rand(); });
            ASSERT_TRUE(WriteWholeFile(partial, std::string(kept.begin(), kept.end())));
            const Loaded started = LoadFrom(path);
            ASSERT_TRUE(started.ok);
            ASSERT_EQ(started.x, 7);
        }
        record.server = "changed.example.jp";
        const MoveWithFlags previous = SetSettingsMove(MoveRefused);
        EXPECT_FALSE(SaveSettings(record, -30, 40));
        SetSettingsMove(previous);

        EXPECT_EQ(FolderEntries(folder.Path()), Names{NameIn(folder, partial)});
        const Loaded next = LoadFrom(path);
        EXPECT_TRUE(next.ok) << "the next start reads the new file";
        ExpectSameStoredFields(next.record, record);
        EXPECT_EQ(next.x, -30);
        EXPECT_EQ(next.y, 40);
    }
}

// The new file beside setting.dat is read only where nothing is at
// setting.dat's path, and only when it holds a whole block: one of any other
// length is what a save cut short left. A setting.dat that is there comes
// first, whole or short, and even when another program holds it so that it
// cannot be read.
TEST_F(SettingsFile, ReadsTheNewFileOnlyWhereSettingDatIsMissingAndTheNewFileIsWhole)
{
    enum class At { Nothing, WholeFile, ShortFile, HeldFile, Folder };
    struct Case {
        const char* what;
        At atSettingDat;
        size_t newFileSize;
        bool read;
        int32_t x;          // 111: none read
        const char* server; // "": none read
    };
    const size_t whole = kSettingsFileSize;
    const Case cases[] = {
        {"a whole new file alone", At::Nothing, whole, true, -30, "kept.example.jp"},
        {"a new file one byte short", At::Nothing, whole - 1, false, 111, ""},
        {"a new file one byte longer", At::Nothing, whole + 1, false, 111, ""},
        {"an empty new file", At::Nothing, 0, false, 111, ""},
        {"beside a whole setting.dat", At::WholeFile, whole, true, 7, "dat.example.jp"},
        {"beside a short setting.dat", At::ShortFile, whole, true, 7, ""},
        {"beside a setting.dat held by another program", At::HeldFile, whole, false, 111, ""},
        {"beside a folder named setting.dat", At::Folder, whole, false, 111, ""},
    };
    const auto block = [](const char* server, int32_t x, int32_t y) {
        SettingsRecord record = DistinctSettings();
        record.server = server;
        const std::vector<uint8_t> bytes =
            EncodeSettings(record, x, y, QuennaEdition().settings.stringOffsets, [] { return std::rand(); });
        return std::string(bytes.begin(), bytes.end());
    };
    std::string kept = block("kept.example.jp", -30, 40);
    kept.push_back('x');
    const std::string dat = block("dat.example.jp", 7, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const std::string path = folder.File("setting.dat");
        ASSERT_TRUE(WriteWholeFile(PartialSettingsPath(path), kept.substr(0, c.newFileSize)));
        HANDLE held = INVALID_HANDLE_VALUE;
        switch (c.atSettingDat) {
        case At::Nothing:
            break;
        case At::WholeFile:
            ASSERT_TRUE(WriteWholeFile(path, dat));
            break;
        case At::ShortFile:
            ASSERT_TRUE(WriteWholeFile(path, dat.substr(0, 40)));
            break;
        case At::HeldFile:
            ASSERT_TRUE(WriteWholeFile(path, dat));
            held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
            break;
        case At::Folder:
            ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
            break;
        }
        const Names before = FolderEntries(folder.Path());
        const Loaded loaded = LoadFrom(path);
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        EXPECT_EQ(loaded.ok, c.read);
        EXPECT_EQ(loaded.x, c.x);
        EXPECT_EQ(loaded.record.server, c.server);
        if (!c.read)
            ExpectSameStoredFields(loaded.record, SettingsRecord{});
        EXPECT_EQ(FolderEntries(folder.Path()), before) << "reading moves nothing";
    }

    // Without a path there is no new file either: none is read from the
    // working folder.
    TempDir working;
    ASSERT_TRUE(WriteWholeFile(working.File(PartialSettingsPath("")), kept.substr(0, whole)));
    char previous[MAX_PATH] = {};
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(working.Path().c_str()));
    const Loaded withoutPath = LoadFrom("");
    SetCurrentDirectoryA(previous);
    EXPECT_FALSE(withoutPath.ok);
    EXPECT_EQ(withoutPath.x, 111);
}

TEST_F(SettingsFile, CarriesTheReservedBytesFromFileToFile)
{
    TempDir folder;
    SettingsRecord stored;
    for (size_t i = 0; i < stored.reserved.size(); ++i)
        stored.reserved[i] = static_cast<uint8_t>(0xF0 - 3 * i);
    const std::vector<uint8_t> block =
        EncodeSettings(stored, 1, 2, QuennaEdition().settings.stringOffsets, [] { return std::rand(); });
    ASSERT_TRUE(WriteWholeFile(folder.File("old.dat"), std::string(block.begin(), block.end())));

    Loaded loaded = LoadFrom(folder.File("old.dat"));
    ASSERT_TRUE(loaded.ok);
    loaded.record.path = folder.File("new.dat");
    ASSERT_TRUE(SaveSettings(loaded.record, loaded.x, loaded.y));
    std::string written;
    ASSERT_TRUE(ReadWholeFile(loaded.record.path, written));
    ASSERT_EQ(written.size(), kSettingsFileSize);
    EXPECT_EQ(written.substr(17, 16), std::string(block.begin() + 17, block.begin() + 33));
}

TEST_F(SettingsFile, AMissingFolderOrFileLeavesTheDefaultsAndCreatesNothing)
{
    TempDir folder;
    const std::string missingFolder = folder.File("absent");
    for (const std::string& path : {missingFolder + "\\setting.dat", folder.File("setting.dat"), std::string()}) {
        SCOPED_TRACE(path);
        const Loaded loaded = LoadFrom(path);
        EXPECT_FALSE(loaded.ok);
        ExpectSameStoredFields(loaded.record, SettingsRecord{});
        EXPECT_EQ(loaded.x, 111);
        EXPECT_EQ(loaded.y, 222);
    }
    SettingsRecord record = DistinctSettings();
    record.path = missingFolder + "\\setting.dat";
    EXPECT_FALSE(SaveSettings(record, 0, 0));
    EXPECT_FALSE(FolderExists(missingFolder));
}

TEST_F(SettingsFile, AShortFileGivesOnlyWhatItHolds)
{
    // 40 bytes hold the window position and the flags but not the port, and
    // a reader that decoded its whole buffer would take a port of 0.
    TempDir folder;
    const std::vector<uint8_t> block = EncodeSettings(DistinctSettings(), 7, 8, QuennaEdition().settings.stringOffsets,
                                                      [] { return std::rand(); });
    ASSERT_TRUE(WriteWholeFile(folder.File("setting.dat"), std::string(block.begin(), block.begin() + 40)));
    const Loaded loaded = LoadFrom(folder.File("setting.dat"));
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.x, 7);
    EXPECT_EQ(loaded.y, 8);
    EXPECT_EQ(loaded.record.mailCheckOn, true);
    EXPECT_EQ(loaded.record.port, 110);
    EXPECT_EQ(loaded.record.server, "");
}

// The real path, in the documents folder of the test's own Wine home.
TEST_F(SettingsFile, UsesTheEditionFolderOnlyWhenItExists)
{
    DocumentsFolderLock lock;
    char documents[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, documents, CSIDL_PERSONAL, FALSE));
    const std::string maker = std::string(documents) + "\\Quillmarsh";
    ASSERT_FALSE(FolderExists(maker)) << "refusing to touch an existing " << maker;

    SettingsRecord record = InitSettings();
    record.server = "mail.example.jp";
    int32_t x = 5, y = 6;
    EXPECT_FALSE(record.Load(x, y));
    EXPECT_FALSE(SaveSettings(record, 10, 20));
    EXPECT_FALSE(FolderExists(maker)) << "no folder is created";

    const std::string product = maker + "\\ヴェルヴェーン　デスクトップアクセサリー";
    const std::string edition = product + "\\クエンナ編";
    for (const std::string& level : {maker, product, edition})
        ASSERT_TRUE(CreateDirectoryA(level.c_str(), nullptr));
    EXPECT_TRUE(SaveSettings(record, 10, 20));
    const Loaded loaded = LoadFrom(edition + "\\setting.dat");
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.record.server, "mail.example.jp");
    EXPECT_EQ(loaded.x, 10);
    EXPECT_EQ(loaded.y, 20);
    RemoveTree(maker);
}

}  // namespace
