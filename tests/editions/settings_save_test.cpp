// Every edition's setting.dat through a save that fails and one that
// succeeds, in the edition's own folder (Sorlun's name holds a byte 0x5C
// that is no separator, Ivrel's path has '/' between every level): the
// stored settings are never lost to a save that does not end.
#include "app/program.h"
#include "app/settings_record.h"
#include "app/shell.h"
#include "base/graphics/effect.h"
#include "editions/ivrel/ivrel_edition.h"
#include "editions/pelmo/pelmo_edition.h"
#include "editions/quenna/quenna_edition.h"
#include "editions/sorlun/sorlun_edition.h"
#include "editions/tavri/tavri_edition.h"
#include "tests/editions/settings_folders.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

struct EditionFolder {
    const char* name;
    const EditionParameters& (*table)();
    const char* word;
};

// Named in the test's output by its edition.
void PrintTo(const EditionFolder& folder, std::ostream* out)
{
    *out << folder.name;
}

const EditionFolder kEditionFolders[] = {
    {"Quenna", QuennaEdition, "クエンナ編"}, {"Pelmo", PelmoEdition, "ペルモ編"},
    {"Tavri", TavriEdition, "タヴリ編"},     {"Sorlun", SorlunEdition, "ソルビ＆ルネット編"},
    {"Ivrel", IvrelEdition, "イヴレル編"},
};

// The name a save gives its new file beside setting.dat: no longer than
// setting.dat's, so that it fits wherever setting.dat does.
const char kPartialName[] = "setting.tmp";

class SettingsSave : public SettingsFoldersTest, public testing::WithParamInterface<EditionFolder> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 932u) << "the folder names are code page 932 bytes";
        HoldSettingsFolders(Table());
    }

    const EditionParameters& Table() const { return GetParam().table(); }

    // setting.dat as an earlier exit of the program wrote it.
    void SaveTheOldFile()
    {
        folder_ = MakeEditionFolder(GetParam().word);
        file_ = folder_ + separator_ + "setting.dat";
        ASSERT_NO_FATAL_FAILURE(SaveAsTheProgram(Table(), 12, 34));
        ASSERT_TRUE(ReadWholeFile(file_, old_));
        ASSERT_EQ(old_.size(), 512000u);
    }

    // What the user changed since.
    static void ChangeTheSettings()
    {
        Settings.server = "changed.example.jp";
        Settings.user = "別の名前";
        Shell.WindowX = 56;
        Shell.WindowY = 78;
    }

    // setting.dat is byte for byte the old one, the next start reads the
    // old settings from it, and beside it lies only what the test put there.
    void ExpectTheOldFileAlone(const Names& besides)
    {
        Names expected = besides;
        expected.push_back("setting.dat");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FolderEntries(folder_), expected);
        std::string now;
        ASSERT_TRUE(ReadWholeFile(file_, now));
        EXPECT_TRUE(now == old_) << "setting.dat as it was: " << now.size() << " bytes";
        ExpectTheNextStartToRead({12, 34}, "pop.example.jp", "ユーザー名");
    }

    // What the next start of the program takes from setting.dat.
    void ExpectTheNextStartToRead(POINT place, const char* server, const char* user)
    {
        SettingsRecord stored;
        stored.path = file_;
        int32_t x = 0, y = 0;
        ASSERT_TRUE(stored.Load(x, y));
        EXPECT_EQ(x, place.x);
        EXPECT_EQ(y, place.y);
        EXPECT_EQ(stored.server, server);
        EXPECT_EQ(stored.user, user);
        EXPECT_EQ(stored.password, "ぱすワード") << "kept by every save";
    }

    std::string folder_;
    std::string file_;
    std::string old_;
};

// Both ways a run ends save: the exit, and the end of the session, when
// Windows ends the process without closing the window.
TEST_P(SettingsSave, ASaveThatFailsAtExitOrAtLogoffLeavesTheOldFileWhole)
{
    ASSERT_NO_FATAL_FAILURE(SaveTheOldFile());
    cEffect::InitCpu();
    ASSERT_EQ(CreateMainWindow(GetModuleHandleA(nullptr)), nullptr);
    const struct {
        const char* name;
        int32_t writeStopsAt;
        bool blockTheNewFile;
    } stops[] = {
        {"the disk is full at once", 0, false},
        {"the disk is full part-way", 256000, false},
        {"the new file cannot be made", INT32_MAX, true},
    };
    const std::string partial = folder_ + separator_ + kPartialName;
    for (const bool atLogoff : {false, true}) {
        for (const auto& stop : stops) {
            SCOPED_TRACE(testing::Message() << stop.name << (atLogoff ? " at logoff" : " at exit"));
            if (stop.blockTheNewFile) {
                ASSERT_TRUE(CreateDirectoryA(partial.c_str(), nullptr));
            }
            ChangeTheSettings();
            {
                SettingsWriteStopsAt write(stop.writeStopsAt);
                if (atLogoff)
                    SendMessageA(MainWindow.Hwnd(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
                else
                    EXPECT_FALSE(SaveSettingsAtExit());
            }
            ExpectTheOldFileAlone(stop.blockTheNewFile ? Names{kPartialName} : Names{});
            if (stop.blockTheNewFile) {
                ASSERT_TRUE(RemoveDirectoryA(partial.c_str()));
            }
        }
    }
}

// A save that never ended left its new file behind, longer than a whole
// one, and a sync or restore tool made it read-only, hidden and system
// since: the next exit writes over it and replaces setting.dat, which comes
// out plain.
TEST_P(SettingsSave, ASaveThatSucceedsReplacesTheFileWhateverAnEarlierOneLeft)
{
    ASSERT_NO_FATAL_FAILURE(SaveTheOldFile());
    const std::string partial = folder_ + separator_ + kPartialName;
    ASSERT_TRUE(WriteWholeFile(partial, std::string(600000, 'x')));
    const DWORD kOthers = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(SetFileAttributesA(partial.c_str(), kOthers));
    ChangeTheSettings();
    ASSERT_TRUE(SaveSettingsAtExit());

    EXPECT_EQ(FolderEntries(folder_), Names{"setting.dat"});
    EXPECT_EQ(GetFileAttributesA(file_.c_str()) & kOthers, 0u);
    std::string now;
    ASSERT_TRUE(ReadWholeFile(file_, now));
    EXPECT_EQ(now.size(), 512000u);
    ExpectTheNextStartToRead({56, 78}, "changed.example.jp", "別の名前");
}

// On a system without the move with flags, the exit's save deletes
// setting.dat before its new file takes the place. Here another program
// holds setting.dat, sharing even its deletion, so that the name stays taken
// and the move fails: the new file is then the only copy of the settings.
// The next start reads what changed from it, and the next exit puts it in
// setting.dat's place.
TEST_P(SettingsSave, TheNewFileLeftAsTheOnlyCopyIsReadAtTheNextStartAndPutInPlaceAtItsExit)
{
    ASSERT_NO_FATAL_FAILURE(SaveTheOldFile());
    HANDLE held = CreateFileA(file_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ChangeTheSettings();
    {
        WithoutMoveWithFlags system;
        EXPECT_FALSE(SaveSettingsAtExit());
    }
    CloseHandle(held);
    ASSERT_EQ(FolderEntries(folder_), Names{kPartialName}) << "setting.dat went with its holder";

    // The next run of the program, on the same system.
    AdoptEdition(Table());
    Shell = ShellState{};
    LoadStoredSettings();
    EXPECT_EQ(Shell.WindowX, 56);
    EXPECT_EQ(Shell.WindowY, 78);
    EXPECT_EQ(Settings.server, "changed.example.jp");
    EXPECT_EQ(Settings.user, "別の名前");
    EXPECT_EQ(Settings.password, "ぱすワード");
    {
        WithoutMoveWithFlags system;
        EXPECT_TRUE(SaveSettingsAtExit());
    }
    EXPECT_EQ(FolderEntries(folder_), Names{"setting.dat"});
    ExpectTheNextStartToRead({56, 78}, "changed.example.jp", "別の名前");
}

INSTANTIATE_TEST_SUITE_P(EveryEdition, SettingsSave, testing::ValuesIn(kEditionFolders),
                         [](const testing::TestParamInfo<EditionFolder>& info) { return std::string(info.param.name); });

} // namespace
