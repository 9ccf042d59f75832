// The icon each edition's program puts in the notification area, read from
// Wine's own tray while the real program runs: the icon resource it shows,
// its tip, and that it is gone once the program has ended.
#include "tests/e2e/desktop_report.h"
#include "tests/e2e/edition_process.h"
#include "tests/e2e/wine_tray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A program file opened for its resources alone, whatever its machine.
class ProgramResources {
public:
    explicit ProgramResources(const std::string& program)
        : module_(LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
    }
    ~ProgramResources()
    {
        if (module_ != nullptr)
            FreeLibrary(module_);
    }
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;

    // The icon resource id as a program loads it from its own file.
    HICON Icon(uint16_t id) const { return module_ != nullptr ? LoadIconA(module_, MAKEINTRESOURCEA(id)) : nullptr; }

private:
    HMODULE module_;
};

// The tray icon an edition's program must show, written out here rather
// than taken from the edition's table, which it checks.
struct TrayEdition {
    const char* name;
    const EditionProgram& (*program)();
    const char* tip;
    uint16_t iconId;
};

void PrintTo(const TrayEdition& edition, std::ostream* out)
{
    *out << edition.name;
}

int DifferingPixels(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& expected)
{
    if (shown.size() != expected.size())
        return static_cast<int>(std::max(shown.size(), expected.size()));
    int differing = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        differing += shown[i] != expected[i] ? 1 : 0;
    return differing;
}

class EditionTrayIcon : public testing::TestWithParam<TrayEdition> {};

// The tray's cell is held against the edition's icon resource as the tray
// paints it: an icon loaded by another id is another picture or none, which
// leaves the cell blank.
TEST_P(EditionTrayIcon, ShowsItsIconResourceAndTipUntilTheTrayMenuEndsTheProgram)
{
    const TrayEdition& edition = GetParam();
    const ProgramResources resources(edition.program().program);
    HICON icon = resources.Icon(edition.iconId);
    ASSERT_NE(icon, nullptr) << "the program file holds icon " << edition.iconId;

    const std::vector<HWND> before = TrayIconWindows();
    EditionProcess process(edition.program());
    ASSERT_TRUE(process.Start());
    const std::vector<HWND> added = WaitForTrayIconsAddedSince(before, 3000);
    ASSERT_FALSE(added.empty()) << "no icon in the tray";
    ASSERT_EQ(added.size(), 1u);
    const HWND shown = added.front();

    // The cell's corner lies outside the centred icon: it shows the tray's
    // background.
    RECT cell = {};
    GetWindowRect(shown, &cell);
    const SIZE size{cell.right - cell.left, cell.bottom - cell.top};
    std::vector<uint32_t> expected;
    int differing = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::vector<uint32_t> pixels = ScreenPixels(cell);
            expected = TrayIconPicture(icon, size, pixels.empty() ? 0 : pixels.front());
            differing = DifferingPixels(pixels, expected);
            return differing == 0;
        },
        3000))
        << differing << " of " << expected.size() << " pixels of the tray's icon are not icon " << edition.iconId;
    ASSERT_FALSE(expected.empty());
    EXPECT_LT(std::count(expected.begin(), expected.end(), expected.front()), static_cast<ptrdiff_t>(expected.size()))
        << "the icon shows over the background, so a blank cell would not pass";

    EXPECT_EQ(TrayIconTip(shown, 5000), edition.tip);

    // The tray's right click reaches the program as its callback message,
    // which opens the program's menu.
    const POINT onIcon{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    EXPECT_EQ(process.ExitThroughTheMenuAt(onIcon), 0);
    // Wine also takes a window's icons away when the window is destroyed,
    // so this is what the user sees at the end, whichever call took it.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(shown); }, 3000)) << "the icon is gone with the program";
    EXPECT_TRUE(TrayIconsAddedSince(before).empty());
}

// On Windows a menu that a tray icon opens closes on a click elsewhere only
// while its owner is the foreground window, which the tray's click does not
// make it (Wine's menus close either way, so this is what can be seen
// here). The user works in another window when they turn to the tray.
TEST_P(EditionTrayIcon, OpensItsMenuWithTheProgramInTheForeground)
{
    const std::vector<HWND> before = TrayIconWindows();
    EditionProcess process(GetParam().program());
    ASSERT_TRUE(process.Start());
    const std::vector<HWND> added = WaitForTrayIconsAddedSince(before, 3000);
    ASSERT_EQ(added.size(), 1u) << "one icon in the tray";
    RECT cell = {};
    GetWindowRect(added.front(), &cell);

    // Away from the tray, the character and the menu.
    CoveringWindow other(RECT{900, 650, 1000, 750});
    SetForegroundWindow(other.Handle());
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.Handle(); }, 3000));

    ClickRight((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    const HWND menu = OpenPopupMenu(5000);
    ASSERT_NE(menu, nullptr) << "the tray's right click opens the menu";
    DWORD menuProcess = 0;
    DWORD programProcess = 0;
    GetWindowThreadProcessId(menu, &menuProcess);
    GetWindowThreadProcessId(process.Window(), &programProcess);
    ASSERT_EQ(menuProcess, programProcess) << "the program's menu";
    // The program makes its window the foreground as it opens the menu:
    // waited for while the menu is open, not looked at once after a fixed
    // settling, which also caught whatever the display's other windows did
    // in between. The test's own window handles what it is told meanwhile.
    HWND foreground = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            CoveringWindow::HandleWaiting();
            foreground = GetForegroundWindow();
            return foreground == process.Window() && IsWindowVisible(menu);
        },
        3000))
        << "while the menu is open; in the foreground: " << DescribeWindow(foreground)
        << "; the menu is " << (IsWindowVisible(menu) ? "open" : "closed") << "; shown:" << DescribeShownWindows();

    PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }, 3000)) << "Esc closes the menu";
    EXPECT_TRUE(process.Running());
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionTrayIcon,
                         testing::Values(TrayEdition{"quenna", QuennaProgram, "quennacot", 111},
                                         TrayEdition{"pelmo", PelmoProgram, "pelmocot", 111},
                                         TrayEdition{"tavri", TavriProgram, "tavrikot", 111},
                                         TrayEdition{"sorlun", SorlunProgram, "sorluncot", 111},
                                         TrayEdition{"ivrel", IvrelProgram, "ivrelcot", 108}),
                         [](const testing::TestParamInfo<TrayEdition>& info) { return std::string(info.param.name); });

} // namespace
