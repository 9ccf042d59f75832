#include "base/io/file_replace.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

std::string Contents(const std::string& path)
{
    std::string bytes;
    return ReadWholeFile(path, bytes) ? bytes : "(unreadable)";
}

DWORD askedFlags = 0;

// The system's own move, with the flags it was asked for noted.
BOOL WINAPI NotedMove(LPCSTR source, LPCSTR target, DWORD flags)
{
    askedFlags = flags;
    return MoveFileExA(source, target, flags);
}

// A system without the call (the 9x family).
BOOL WINAPI NotImplemented(LPCSTR, LPCSTR, DWORD)
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}

// A move that the system refuses for any other reason.
BOOL WINAPI DeviceFails(LPCSTR, LPCSTR, DWORD)
{
    SetLastError(ERROR_GEN_FAILURE);
    return FALSE;
}

// In a folder whose name ends in the byte of '\' (the second byte of ソ).
class MoveFileOverTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 932u);
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        ASSERT_TRUE(WriteWholeFile(source, "the new bytes"));
    }

    TempDir dir;
    const std::string folder = dir.File("ソ");
    const std::string source = folder + "\\setting.new";
    const std::string target = folder + "\\setting.dat";
};

TEST_F(MoveFileOverTest, PutsTheSourceInTheTargetsPlaceWhereverTheTargetIs)
{
    const struct {
        const char* name;
        MoveWithFlags move;
        bool targetExists;
    } cases[] = {
        {"replaced in one move", NotedMove, true},
        {"no target yet", NotedMove, false},
        {"a system without the move with flags", NotImplemented, true},
        {"the same without a target", NotImplemented, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteWholeFile(source, "the new bytes"));
        DeleteFileA(target.c_str());
        if (c.targetExists) {
            ASSERT_TRUE(WriteWholeFile(target, "the old bytes, which were longer"));
        }
        askedFlags = 0;
        EXPECT_EQ(MoveFileOver(source, target, c.move), MoveOverResult::Moved);
        EXPECT_EQ(FolderEntries(folder), Names{"setting.dat"});
        EXPECT_EQ(Contents(target), "the new bytes");
        if (c.move == NotedMove) {
            EXPECT_EQ(askedFlags, DWORD{MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH}) << "on the disk on return";
        }
    }
}

// Only a system without the call deletes the target first: after any other
// failure the target must still be there.
TEST_F(MoveFileOverTest, AnyOtherFailureLeavesBothFilesAsTheyWere)
{
    ASSERT_TRUE(WriteWholeFile(target, "the old bytes"));
    EXPECT_EQ(MoveFileOver(source, target, DeviceFails), MoveOverResult::NothingMoved);

    // The file layer's own opening shares nothing.
    HANDLE held = CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(MoveFileOver(source, target), MoveOverResult::NothingMoved) << "a target held open is not replaced";
    EXPECT_EQ(MoveFileOver(source, target, NotImplemented), MoveOverResult::NothingMoved)
        << "nor deleted on a system without the move with flags";
    CloseHandle(held);

    EXPECT_EQ(FolderEntries(folder), (Names{"setting.dat", "setting.new"}));
    EXPECT_EQ(Contents(target), "the old bytes");
    EXPECT_EQ(Contents(source), "the new bytes");
}

// On a system without the move with flags, the target can be deleted and
// the move then fail: here another program holds the target open, sharing
// even its deletion, so its name stays taken until that program lets go.
TEST_F(MoveFileOverTest, SaysWhenTheTargetWasDeletedAndTheSourceCouldNotTakeItsPlace)
{
    ASSERT_TRUE(WriteWholeFile(target, "the old bytes"));
    HANDLE held = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(MoveFileOver(source, target, NotImplemented), MoveOverResult::TargetDeleted);
    CloseHandle(held);

    EXPECT_EQ(FolderEntries(folder), Names{"setting.new"}) << "the source is the only copy left";
    EXPECT_EQ(Contents(source), "the new bytes");
}

TEST_F(MoveFileOverTest, RemoveFileDeletesOneFile)
{
    EXPECT_TRUE(RemoveFile(source));
    EXPECT_FALSE(RemoveFile(source)) << "gone already";
    EXPECT_EQ(FolderEntries(folder), Names{});
}

// Only a name that the system finds nothing at counts as free: a file, even
// one held by another program, or a folder is something, and in a folder
// that is missing the name cannot be told free.
TEST_F(MoveFileOverTest, NothingAtSaysWhereTheSystemFindsNothing)
{
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    HANDLE held = CreateFileA(source.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const struct {
        const char* name;
        std::string path;
        bool nothing;
    } cases[] = {
        {"a file held without sharing", source, false},
        {"a folder", target, false},
        {"a free name", folder + "\\setting.tmp", true},
        {"a name in a missing folder", folder + "\\absent\\setting.tmp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NothingAt(c.path), c.nothing);
    }
    CloseHandle(held);
}

// A file that something outside the program made read-only, hidden or
// system becomes plain, its bytes untouched; a folder stays a folder and no
// file is made where there was none.
TEST_F(MoveFileOverTest, MakePlainFileClearsWhatOtherProgramsSet)
{
    const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    for (const DWORD given : {DWORD{FILE_ATTRIBUTE_READONLY}, DWORD{FILE_ATTRIBUTE_HIDDEN},
                              DWORD{FILE_ATTRIBUTE_SYSTEM}, kept | FILE_ATTRIBUTE_ARCHIVE}) {
        SCOPED_TRACE(given);
        ASSERT_TRUE(SetFileAttributesA(source.c_str(), given));
        MakePlainFile(source);
        const DWORD now = GetFileAttributesA(source.c_str());
        ASSERT_NE(now, INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(now & kept, 0u);
        EXPECT_EQ(Contents(source), "the new bytes");
    }

    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    MakePlainFile(target);
    EXPECT_NE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    ASSERT_TRUE(RemoveDirectoryA(target.c_str()));
    MakePlainFile(target);
    EXPECT_EQ(FolderEntries(folder), Names{"setting.new"});
}

} // namespace
