/*
 * Finds the notification-area icons by window class, either as top-level windows or as children of
 * Wine's tray window, and finds the icons added since an earlier snapshot, once or by polling. It
 * reads an icon's tip by moving the mouse onto the icon and polling that process's visible
 * tooltips. It also draws an icon as the tray paints it, centred at small-icon size over a given
 * background, so that a test can compare pixels with the screen.
 */
#include "tests/e2e/wine_tray.h"

#include "tests/e2e/edition_process.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kIconClass[] = "__winex11_tray_icon";
constexpr char kTooltipClass[] = "tooltips_class32";

bool HasClass(HWND window, const char* name)
{
    // Class names are read into 64 bytes, so the match is exact against names of up to 63 bytes.
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    return std::strcmp(className, name) == 0;
}

BOOL CALLBACK CollectIcon(HWND window, LPARAM param)
{
    if (HasClass(window, kIconClass))
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

// Stand-alone icons are top-level windows; those of Wine's own tray window
// are its children.
BOOL CALLBACK CollectIconsOf(HWND window, LPARAM param)
{
    CollectIcon(window, param);
    EnumChildWindows(window, CollectIcon, param);
    return TRUE;
}

// process is the owner of the icon window, and only that process's tooltips are read; text stays
// empty until one of them answers.
struct TooltipSearch {
    DWORD process;
    std::string text;
};

// A tooltip answers WM_GETTEXT with the text it shows; the message is
// carried across processes, unlike the tooltip's own messages, whose
// records hold pointers of the tray's process.
BOOL CALLBACK ReadOpenTooltip(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<TooltipSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !IsWindowVisible(window) || !HasClass(window, kTooltipClass))
        return TRUE;
    char text[128] = {};
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000,
                            &copied) &&
        text[0] != '\0') {
        search->text = text;
        // Returning FALSE ends the enumeration at the first tooltip that gives non-empty text.
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::vector<HWND> TrayIconWindows()
{
    std::vector<HWND> icons;
    EnumWindows(CollectIconsOf, reinterpret_cast<LPARAM>(&icons));
    return icons;
}

std::vector<HWND> TrayIconsAddedSince(const std::vector<HWND>& before)
{
    std::vector<HWND> added;
    for (HWND icon : TrayIconWindows()) {
        if (std::find(before.begin(), before.end(), icon) == before.end())
            added.push_back(icon);
    }
    return added;
}

// Returns the last poll's list, which is empty on time-out.
std::vector<HWND> WaitForTrayIconsAddedSince(const std::vector<HWND>& before, DWORD timeoutMs)
{
    std::vector<HWND> added;
    WaitUntil(
        [&] {
            added = TrayIconsAddedSince(before);
            return !added.empty();
        },
        timeoutMs);
    return added;
}

std::string TrayIconTip(HWND iconWindow, DWORD timeoutMs)
{
    RECT rect = {};
    GetWindowRect(iconWindow, &rect);
    TooltipSearch search{0, ""};
    GetWindowThreadProcessId(iconWindow, &search.process);
    // A tip opens for a mouse that comes onto the icon and rests there: from
    // below the tray, onto the icon's middle and one step within it.
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    MoveMouse(middle.x, rect.bottom + 60);
    MoveMouse(middle.x, middle.y);
    MoveMouse(middle.x + 1, middle.y);
    WaitUntil(
        [&] {
            EnumWindows(ReadOpenTooltip, reinterpret_cast<LPARAM>(&search));
            return !search.text.empty();
        },
        timeoutMs);
    // This is empty when no tooltip of the icon's process gave text within timeoutMs.
    return search.text;
}

std::vector<uint32_t> TrayIconPicture(HICON icon, SIZE size, uint32_t background)
{
    // One pixel per cell point: a 24 by 24 cell gives 576 values.
    const size_t count = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
    const BITMAPINFO info = TopDown32BitLayout(size.cx, size.cy);
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Without a DIB section there is no picture; the empty result differs from any non-empty
    // capture.
    if (canvas == nullptr) {
        DeleteDC(memory);
        return {};
    }
    HGDIOBJ old = SelectObject(memory, canvas);
    uint32_t* pixels = static_cast<uint32_t*>(bits);
    std::fill(pixels, pixels + count, background);
    const int width = GetSystemMetrics(SM_CXSMICON);
    const int height = GetSystemMetrics(SM_CYSMICON);
    // For example, with a 24-pixel cell and a 16-pixel small icon, the offset is (24 - 16) / 2 =
    // 4.
    DrawIconEx(memory, (size.cx - width) / 2, (size.cy - height) / 2, icon, width, height, 0, nullptr, DI_NORMAL);
    // GDI may batch the drawing; flushing it makes the DIB memory hold the icon before it is
    // copied.
    GdiFlush();
    std::vector<uint32_t> picture(pixels, pixels + count);
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    // The top byte is cleared so that the values compare with ScreenPixels' 0x00RRGGBB.
    for (uint32_t& pixel : picture)
        pixel &= 0xFFFFFF;
    return picture;
}
