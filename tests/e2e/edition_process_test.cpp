// Every edition's program started as the user starts it, through the
// process helper that the end-to-end tests share, and the helper's own
// handling of each edition's settings folders.
#include "tests/e2e/edition_process.h"

#include "app/main_window.h"
#include "editions/quenna/quenna_edition.h"
#include "tests/e2e/desktop_report.h"
#include "tests/support/system_error_text.h"
#include "tests/support/temp_dir.h"
#include "tools/demo_character/demo_markers.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kKeyGreen = 0x00FF00;

TEST(FoldersBelow, CutOnlyAtRealSeparators)
{
    // ソ is 83 5C and 表 is 95 5C: their second byte is no separator.
    const struct {
        const char* base;
        const char* path;
        std::vector<std::string> folders;
    } cases[] = {
        {"C:\\docs", "C:\\docs\\a\\b\\setting.dat", {"C:\\docs\\a", "C:\\docs\\a\\b"}},
        {"C:\\docs", "C:\\docs\\ソルビ＆ルネット編\\setting.dat", {"C:\\docs\\ソルビ＆ルネット編"}},
        {"C:\\docs", "C:\\docs\\表\\ソ\\setting.dat", {"C:\\docs\\表", "C:\\docs\\表\\ソ"}},
        {"C:\\docs", "C:\\docs\\setting.dat", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldersBelow(c.base, c.path), c.folders) << c.path;
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

TEST(EditionProcess, MakesItsEditionsSettingsFoldersWhateverBytesTheirNamesHoldAndRemovesThem)
{
    ASSERT_EQ(GetACP(), 932u) << "the folder names are code page 932 bytes";
    EditionParameters table = QuennaEdition();
    table.settings.folderWord = "ソルビ＆表編";
    const EditionProgram program{table, QuennaProgram().program, QuennaProgram().archive, QuennaProgram().marker};
    // Held across the process object's own hold, so that what was there
    // before it is known.
    DocumentsFolderLock lock;
    char documents[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, documents, CSIDL_PERSONAL, FALSE);
    const std::vector<std::string> levels = FoldersBelow(documents, SettingsFilePath(documents, table.settings));
    ASSERT_EQ(levels.size(), 3u);
    const std::string& shared = levels[1];
    const std::string& folder = levels[2];
    const std::vector<std::string> before = FolderEntries(shared);
    {
        EditionProcess process(program);
        EXPECT_EQ(process.SettingsPath(), folder + "\\setting.dat");
        ASSERT_TRUE(IsFolder(folder));
        std::vector<std::string> made = FolderEntries(shared);
        for (const std::string& name : before)
            made.erase(std::remove(made.begin(), made.end(), name), made.end());
        EXPECT_EQ(made, std::vector<std::string>{"ソルビ＆表編"}) << "no folder cut at a trail byte";

        SettingsRecord record;
        record.server = "mail.example";
        ASSERT_TRUE(process.WriteSettings(record, 12, 34));
        SettingsRecord read;
        int32_t x = 0, y = 0;
        ASSERT_TRUE(process.ReadSettings(read, x, y));
        EXPECT_EQ(read.server, "mail.example");
        EXPECT_EQ(x, 12);
        EXPECT_EQ(y, 34);
    }
    EXPECT_FALSE(IsFolder(folder));
}

// A program that cannot be started says why, at once: the system's error
// and the path it was given. A missing file is no passing failure of the
// platform, so it is not tried again.
TEST(EditionProcess, AStartThatCannotBeMadeNamesTheErrorAndTheProgram)
{
    const std::string missing = "Z:\\no\\such\\folder\\quenna.exe";
    const EditionProgram program{QuennaEdition(), missing, QuennaProgram().archive, QuennaProgram().marker};
    EditionProcess process(program);
    const DWORD before = GetTickCount();
    const testing::AssertionResult started = process.Start();
    ASSERT_FALSE(started);
    const std::string message = started.message();
    EXPECT_NE(message.find("CreateProcessA failed"), std::string::npos) << message;
    EXPECT_NE(message.find(" ms with error "), std::string::npos) << "the system's error: " << message;
    EXPECT_NE(message.find("\"" + missing + "\" (missing)"), std::string::npos) << message;
    EXPECT_EQ(message.find("then"), std::string::npos) << "tried once: " << message;
    EXPECT_LT(GetTickCount() - before, 400u) << "no wait for a start again";
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A file that is there but holds no program is refused by the system at
// every start, as a start that the platform loses would be once: each
// refusal is said, the start is tried three times, and the failure names
// every reason in turn.
TEST(EditionProcess, AStartRefusedEveryTimeIsTriedThreeTimesEachRefusalSaidAndEveryReasonNamed)
{
    TempDir folder;
    const std::string notAProgram = folder.File("quenna.exe");
    ASSERT_TRUE(WriteWholeFile(notAProgram, "This file holds text, not a program.\r\n"));
    const EditionProgram program{QuennaEdition(), notAProgram, QuennaProgram().archive, QuennaProgram().marker};
    EditionProcess process(program);
    testing::internal::CaptureStderr();
    const testing::AssertionResult started = process.Start();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(started);
    const std::string message = started.message();
    EXPECT_EQ(Occurrences(message, "CreateProcessA failed after "), 3u) << message;
    EXPECT_EQ(Occurrences(message, "; then "), 2u) << "one reason after another: " << message;
    EXPECT_EQ(Occurrences(message, " ms with " + SystemErrorText(ERROR_BAD_EXE_FORMAT) + ";"), 3u)
        << "refused as no program each time: " << message;
    EXPECT_EQ(Occurrences(message, "\"" + notAProgram + "\" (present)"), 3u) << message;
    for (const char* attempt : {"1", "2"})
        EXPECT_NE(said.find(std::string("EditionProcess: start ") + attempt + " failed"), std::string::npos)
            << "start " << attempt << " said: " << said;
    EXPECT_EQ(Occurrences(said, "starting it again"), 2u) << said;
}

// The processes of the session whose program file has this name.
std::vector<DWORD> ProcessesNamed(const char* name)
{
    std::vector<DWORD> found;
    for (const PROCESSENTRY32& entry : RunningProcesses()) {
        if (lstrcmpiA(entry.szExeFile, name) == 0)
            found.push_back(entry.th32ProcessID);
    }
    return found;
}

struct ShownWindowSearch {
    const std::vector<DWORD>& processes;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectShownWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<ShownWindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (IsWindowVisible(window) &&
        std::find(search->processes.begin(), search->processes.end(), owner) != search->processes.end())
        search->found.push_back(window);
    return TRUE;
}

// The visible top-level windows of these processes.
std::vector<HWND> ShownWindowsOf(const std::vector<DWORD>& processes)
{
    ShownWindowSearch search{processes, {}};
    EnumWindows(CollectShownWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A program that crashes at start ends at once with its exception code:
// the session starts no debugger to hold it, and shows no dialog about it
// over the screen where later tests look. The start helper stops waiting
// for the window when the program has ended, and names the crash.
TEST(EditionProcess, ACrashAtStartIsToldAtOnceByItsExceptionCodeAndLeavesNothingOnTheDisplay)
{
    const EditionProgram program{QuennaEdition(), CRASH_AT_START_EXE, QuennaProgram().archive, QuennaProgram().marker};
    EditionProcess process(program);
    const DWORD before = GetTickCount();
    const testing::AssertionResult started = process.Start();
    const DWORD took = GetTickCount() - before;
    ASSERT_FALSE(started);
    const std::string message = started.message();
    EXPECT_NE(message.find("the program crashed with exception 0xC0000005"), std::string::npos) << message;
    // Well before the 15 s wait for a window that does not come.
    EXPECT_LT(took, 3000u) << message;
    EXPECT_FALSE(process.Running());
    EXPECT_EQ(process.WaitForExit(0), static_cast<int>(EXCEPTION_ACCESS_VIOLATION));

    std::vector<DWORD> debuggers = ProcessesNamed("winedbg.exe");
    EXPECT_TRUE(debuggers.empty()) << debuggers.size() << " debuggers run";
    debuggers.push_back(process.ProcessId());
    EXPECT_TRUE(ShownWindowsOf(debuggers).empty()) << "a window of the program or a debugger shows";
}

// What the tests know of an edition's character: a point of its figure
// outside every click area, where a right click opens the menu.
struct StartingEdition {
    const char* name;
    const EditionProgram& (*program)();
    POINT body;
};

void PrintTo(const StartingEdition& edition, std::ostream* out)
{
    *out << edition.name;
}

class EditionStart : public testing::TestWithParam<StartingEdition> {};

TEST_P(EditionStart, ShowsTheShapedCharacterAtTheScreenCentreAndExitWritesTheSettings)
{
    const EditionProgram& program = GetParam().program();
    const BehaviourParameters& behaviour = program.edition.behaviour;
    EditionProcess process(program);
    ASSERT_TRUE(process.Start());
    const RECT rect = process.WindowRect();
    EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) / 2 - behaviour.originOffsetX);
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYSCREEN) / 2 - behaviour.originOffsetY);
    EXPECT_EQ(rect.right - rect.left, 2 * behaviour.originOffsetX) << "the demo canvas";
    EXPECT_EQ(rect.bottom - rect.top, 2 * behaviour.originOffsetY);
    EXPECT_TRUE(process.WaitForFrame([](int slot, int) { return slot == 0; }, 3000)) << "the idle animation";

    // The key colour of the canvas corner lies outside the shape: the desktop
    // shows there, while the body is the window's.
    const POINT corner = OnScreen(rect, POINT{3, 3});
    const POINT body = OnScreen(rect, GetParam().body);
    EXPECT_NE(ScreenPixel(corner.x, corner.y), kKeyGreen);
    EXPECT_EQ(WindowFromPoint(corner), GetDesktopWindow());
    EXPECT_EQ(WindowFromPoint(body), process.Window());

    SettingsRecord unused;
    int32_t x = 0, y = 0;
    EXPECT_FALSE(process.ReadSettings(unused, x, y)) << "nothing written while running";
    EXPECT_EQ(process.ExitThroughTheMenu(GetParam().body), 0);
    SettingsRecord saved;
    ASSERT_TRUE(process.ReadSettings(saved, x, y)) << "in the edition's own folder";
    EXPECT_EQ(x, rect.left);
    EXPECT_EQ(y, rect.top);
    EXPECT_TRUE(saved.keepOnTop) << "the defaults";
    EXPECT_EQ(saved.port, 110);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionStart,
                         testing::Values(StartingEdition{"quenna", QuennaProgram, {256, 300}},
                                         StartingEdition{"pelmo", PelmoProgram, {216, 330}},
                                         StartingEdition{"tavri", TavriProgram, {224, 300}},
                                         StartingEdition{"sorlun", SorlunProgram, {202, 262}}),
                         [](const testing::TestParamInfo<StartingEdition>& info) { return std::string(info.param.name); });

// How many pixels of the character's shape differ between two captures of
// its window rect, leaving out what lies under the open dialog.
int DifferingPixels(HWND character, const RECT& rect, const RECT& dialog, const std::vector<uint32_t>& before,
                    const std::vector<uint32_t>& after)
{
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    const bool shaped = GetWindowRgn(character, shape) != ERROR;
    int differing = 0;
    const int32_t width = rect.right - rect.left;
    for (int32_t y = 0; y < rect.bottom - rect.top; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const POINT onScreen{rect.left + x, rect.top + y};
            if (PtInRect(&dialog, onScreen) || (shaped && !PtInRegion(shape, x, y)))
                continue;
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            if (before[at] != after[at])
                ++differing;
        }
    }
    DeleteObject(shape);
    return differing;
}

struct PaintedEdition {
    const char* name;
    const EditionProgram& (*program)();
};

void PrintTo(const PaintedEdition& edition, std::ostream* out)
{
    *out << edition.name;
}

class EditionPainting : public testing::TestWithParam<PaintedEdition> {};

// The settings dialog stops the timer, so no tick copies the picture while
// it is open: only the window's own painting brings back what another
// window uncovers, or what was drawn over the window before a paint
// request with erasing. (Wine keeps a copy of each window's pixels and
// brings back from it what another window uncovers; what is drawn over the
// window itself only the program can paint again.)
TEST_P(EditionPainting, WhatIsUncoveredOrAskedForIsPaintedAgainWhileTheDialogIsOpen)
{
    EditionProcess process(GetParam().program());
    ASSERT_TRUE(process.Start());
    ASSERT_TRUE(process.WaitForFrame([](int, int) { return true; }, 3000));
    PostMessageA(process.Window(), WM_COMMAND, kSettingsCommand, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = process.FindProcessWindow("#32770", "")) != nullptr; }, 5000));
    // Down in the corner, out of the way of the picture's marker near the
    // top of the canvas.
    RECT dialogRect = {};
    GetWindowRect(dialog, &dialogRect);
    SetWindowPos(dialog, nullptr, 0, GetSystemMetrics(SM_CYSCREEN) - (dialogRect.bottom - dialogRect.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(process.WaitForFrame([](int, int) { return true; }, 3000)) << "the marker shows";
    Sleep(300);
    GetWindowRect(dialog, &dialogRect);
    const RECT rect = process.WindowRect();
    const std::vector<uint32_t> before = ScreenPixels(rect);
    // The pixels the system shows only when it gets to them: waited for,
    // the last count kept for the message.
    int differing = 0;
    const auto whole = [&] {
        differing = DifferingPixels(process.Window(), rect, dialogRect, before, ScreenPixels(rect));
        return differing == 0;
    };
    const POINT marker = OnScreen(rect, POINT{process.Marker().left, process.Marker().top});
    const auto markerWhite = [&] { return ScreenPixel(marker.x, marker.y) == 0xFFFFFFu; };

    {
        CoveringWindow cover(rect);
        ASSERT_NE(cover.Handle(), nullptr);
        // The cover shows only once the test has painted it, when the
        // display has told it to: on a busy machine that can come after
        // the cover's settling, so the test paints while it waits.
        EXPECT_TRUE(WaitUntil(
            [&] {
                CoveringWindow::HandleWaiting();
                return markerWhite();
            },
            5000))
            << "covered; at the marker: " << DescribeWindow(WindowFromPoint(marker))
            << "; shown:" << DescribeShownWindows();
    }
    EXPECT_TRUE(WaitUntil(whole, 5000)) << "uncovered, the character is whole again; " << differing << " pixels differ";

    // Drawn over from outside, the window holds other pixels until the
    // program paints it again.
    HDC outside = GetDC(process.Window());
    RECT client = {};
    GetClientRect(process.Window(), &client);
    FillRect(outside, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(process.Window(), outside);
    ASSERT_TRUE(WaitUntil(markerWhite, 3000)) << "drawn over";
    RedrawWindow(process.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    EXPECT_TRUE(WaitUntil(whole, 5000)) << "erased and painted on request, the character is whole; " << differing
                                        << " pixels differ";
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionPainting,
                         testing::Values(PaintedEdition{"quenna", QuennaProgram}, PaintedEdition{"pelmo", PelmoProgram},
                                         PaintedEdition{"tavri", TavriProgram}, PaintedEdition{"sorlun", SorlunProgram},
                                         PaintedEdition{"ivrel", IvrelProgram}),
                         [](const testing::TestParamInfo<PaintedEdition>& info) { return std::string(info.param.name); });

} // namespace
