/*
 * Runs an edition's program as a test subject and works it through the real desktop.
 * EditionProcess gives each run a work folder with its own copy of the demo archive and a cleared
 * settings file, starts the program there, and waits until its window shows. Tests then drive the
 * program with synthetic mouse input and keystrokes posted to its popup menu. They read back which
 * slot and frame it shows by decoding the demo marker from screen pixels at the window's place.
 * Start must succeed before the window queries are useful. Forget, which the destructor also
 * calls, ends the process, and the destructor then removes the settings folders it made.
 */
#include "tests/e2e/edition_process.h"

#include "app/settings_layout.h"
#include "base/util/string_utils.h"
#include "tests/support/system_error_text.h"
#include "editions/ivrel/ivrel_edition.h"
#include "editions/pelmo/pelmo_edition.h"
#include "editions/quenna/quenna_edition.h"
#include "editions/sorlun/sorlun_edition.h"
#include "editions/tavri/tavri_edition.h"

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The state MatchWindow works on. An empty className or caption matches any window. found stays
// null until a window of the process matches.
struct WindowSearch {
    DWORD process;
    std::string className;
    std::string caption;
    HWND found;
};

// Returning FALSE stops EnumWindows, so the first matching window in enumeration order wins.
BOOL CALLBACK MatchWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    char caption[256] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    if (owner == search->process && (search->className.empty() || search->className == className) &&
        (search->caption.empty() || search->caption == caption)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The 30 ms pause gives the receiving program time to handle each event before the next one
// arrives.
void SendMouse(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
    Sleep(30);
}

} // namespace

// Canvas points are measured from the window rectangle's top-left corner. For example, a window at
// 100,50 puts canvas point 10,20 at screen point 110,70.
POINT OnScreen(const RECT& window, POINT canvas)
{
    return POINT{window.left + canvas.x, window.top + canvas.y};
}

// Polls every 20 ms. Once the time is up it checks one last time, so a condition met just at the
// end still counts. The unsigned subtraction keeps elapsed time right across GetTickCount's
// wraparound.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (done())
            return true;
        if (GetTickCount() - start > timeoutMs)
            return done();
        Sleep(20);
    }
}

// COLORREF holds 0x00BBGGRR; the bytes are reordered to 0xRRGGBB. For example, 0x00332211 becomes
// 0x112233.
uint32_t ScreenPixel(int32_t x, int32_t y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return static_cast<uint32_t>(GetRValue(colour)) << 16 | static_cast<uint32_t>(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

// A negative height asks for a top-down layout, so row 0 of the result is the top row on screen.
BITMAPINFO TopDown32BitLayout(int32_t width, int32_t height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Copies the rectangle into a memory bitmap and then reads it out as width times height pixels,
// row by row from the top.
std::vector<uint32_t> ScreenPixels(const RECT& rect)
{
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // The bitmap is selected out of the memory DC first, because GetDIBits requires that the
    // bitmap not be selected into a device context.
    SelectObject(memory, old);
    BITMAPINFO info = TopDown32BitLayout(width, height);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // Each 32-bit BI_RGB pixel reads as 0xXXRRGGBB. Masking off the unused top byte leaves the
    // same 0xRRGGBB form that ScreenPixel returns.
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

void MoveMouse(int32_t x, int32_t y)
{
    // SetCursorPos places the cursor. The zero-distance move event then also passes the move
    // through the input stream, where the window under the cursor receives it.
    SetCursorPos(x, y);
    SendMouse(MOUSEEVENTF_MOVE);
}

void PressLeft()
{
    SendMouse(MOUSEEVENTF_LEFTDOWN);
}

void ReleaseLeft()
{
    SendMouse(MOUSEEVENTF_LEFTUP);
}

// Down and up come right after the move, at the same point.
void ClickLeft(int32_t x, int32_t y)
{
    MoveMouse(x, y);
    PressLeft();
    ReleaseLeft();
}

void ClickRight(int32_t x, int32_t y)
{
    MoveMouse(x, y);
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
}

// Finds the first visible popup menu of any process. Returns nullptr if none shows within
// timeoutMs.
HWND OpenPopupMenu(DWORD timeoutMs)
{
    HWND menu = nullptr;
    const bool opened = WaitUntil(
        [&] {
            menu = FindWindowA(MAKEINTATOM(0x8000), nullptr); // the menu class "#32768"
            return menu != nullptr && IsWindowVisible(menu);
        },
        timeoutMs);
    return opened ? menu : nullptr;
}

// position counts from zero. One more VK_DOWN than position is posted: the first one highlights
// item 0, and each further one moves down one item, so position 1 takes two presses. Returns true
// once the keys are posted, without waiting for the choice to take effect.
bool ChooseMenuItem(int position)
{
    HWND menu = OpenPopupMenu(5000);
    if (menu == nullptr)
        return false;
    for (int i = 0; i <= position; ++i)
        PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
    return true;
}

// The window class is registered only if this module does not have it yet, so several covering
// windows can exist in turn. The window is a topmost, white tool window over rect. Settle lets it
// paint before the constructor returns.
CoveringWindow::CoveringWindow(const RECT& rect)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    if (!GetClassInfoExA(GetModuleHandleA(nullptr), "CoveringWindow", &windowClass)) {
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = "CoveringWindow";
        RegisterClassExA(&windowClass);
    }
    window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "CoveringWindow", "", WS_POPUP | WS_VISIBLE, rect.left,
                              rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    Settle();
}

CoveringWindow::~CoveringWindow()
{
    DestroyWindow(window_);
    Settle();
}

// Pumps messages for about half a second (50 rounds of 10 ms), so that a window appears on screen
// or disappears from it before the test looks.
void CoveringWindow::Settle()
{
    for (int i = 0; i < 50; ++i) {
        HandleWaiting();
        Sleep(10);
    }
}

// Dispatches every message waiting in this thread's queue without blocking.
void CoveringWindow::HandleWaiting()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// Each EditionProgram is built once, on its first call, and then shared by every caller.
const EditionProgram& QuennaProgram()
{
    static const EditionProgram program{QuennaEdition(), QUENNA_EXE, QUENNA_DEMO_ARCHIVE, kQuennaDemoMarker};
    return program;
}

const EditionProgram& PelmoProgram()
{
    static const EditionProgram program{PelmoEdition(), PELMO_EXE, PELMO_DEMO_ARCHIVE, kPelmoDemoMarker};
    return program;
}

const EditionProgram& TavriProgram()
{
    static const EditionProgram program{TavriEdition(), TAVRI_EXE, TAVRI_DEMO_ARCHIVE, kTavriDemoMarker};
    return program;
}

const EditionProgram& SorlunProgram()
{
    static const EditionProgram program{SorlunEdition(), SORLUN_EXE, SORLUN_DEMO_ARCHIVE, kSorlunDemoMarker};
    return program;
}

const EditionProgram& IvrelProgram()
{
    static const EditionProgram program{IvrelEdition(), IVREL_EXE, IVREL_DEMO_ARCHIVE, kIvrelDemoMarker};
    return program;
}

std::vector<std::string> FoldersBelow(const std::string& base, const std::string& path)
{
    // PathDirectory steps over double-byte characters whole, so each cut
    // falls on a real separator.
    std::vector<std::string> folders;
    std::string folder = PathDirectory(path.c_str());
    while (folder.size() > base.size() + 1 && folder.compare(0, base.size(), base) == 0) {
        folder.pop_back(); // the separator after the folder's name
        folders.insert(folders.begin(), folder);
        folder = PathDirectory(folder.c_str());
    }
    return folders;
}

// Prepares a clean start: the settings folders exist, no settings file is left from before, and
// the work folder holds the archive under the name the shell opens.
EditionProcess::EditionProcess(const EditionProgram& program) : program_(program)
{
    char documents[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, documents, CSIDL_PERSONAL, FALSE);
    // settingsPath_ keeps the path in the separator form the edition itself writes, for reading
    // and writing the file.
    settingsPath_ = SettingsFilePath(documents, program.edition.settings);
    // Each level of the settings folder, made as the user's installer would;
    // the same folders whichever separator the edition writes.
    SettingsParameters backslashes = program.edition.settings;
    backslashes.pathForm = SettingsPathForm::kBackslashes;
    const std::vector<std::string> folders = FoldersBelow(documents, SettingsFilePath(documents, backslashes));
    // Outermost first, so each parent exists before its child. The call fails for folders that are
    // already there, and that result is ignored.
    for (const std::string& folder : folders)
        CreateDirectoryA(folder.c_str(), nullptr);
    // Only the outermost folder is remembered; the destructor removes it together with everything
    // below it.
    if (!folders.empty())
        outermostFolder_ = folders.front();
    DeleteFileA(settingsPath_.c_str());
    // The archive is opened without sharing, so every run has its own copy.
    CopyFileA(program.archive.c_str(), workFolder_.File(program.edition.shell.archiveName).c_str(), FALSE);
}

// The process is ended before the folders go, so no file in them is still held by it.
EditionProcess::~EditionProcess()
{
    Forget();
    if (!outermostFolder_.empty())
        RemoveTree(outermostFolder_);
}

// Does nothing if no process was started. A process that is still running is terminated with exit
// code 1 and waited for for up to 5 s. The handles are closed and the fields reset, so Start can
// run again.
void EditionProcess::Forget()
{
    if (process_.hProcess == nullptr)
        return;
    if (Running()) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = PROCESS_INFORMATION{};
    window_ = nullptr;
}

// Reads the run's own copy in the work folder, not the built archive.
bool EditionProcess::ReadArchive(std::string& bytes) const
{
    return ReadWholeFile(workFolder_.File(program_.edition.shell.archiveName), bytes);
}

// Only the work folder's copy is replaced, so the program reads the new bytes on its next start.
bool EditionProcess::ReplaceArchive(const std::string& bytes)
{
    return WriteWholeFile(workFolder_.File(program_.edition.shell.archiveName), bytes);
}

// Through the layout of the edition's file directly: a test may run
// programs of several editions side by side, whatever edition this process
// has adopted.
bool EditionProcess::WriteSettings(const SettingsRecord& record, int32_t windowX, int32_t windowY)
{
    // The edition's string offsets decide where the strings go in the block. std::rand is passed
    // to EncodeSettings as its source of random values.
    const std::vector<uint8_t> block =
        EncodeSettings(record, windowX, windowY, program_.edition.settings.stringOffsets, [] { return std::rand(); });
    return WriteWholeFile(settingsPath_, std::string(block.begin(), block.end()));
}

// Returns false only when the file cannot be read. record.path is set to the file that was read.
bool EditionProcess::ReadSettings(SettingsRecord& record, int32_t& windowX, int32_t& windowY)
{
    std::string block;
    if (!ReadWholeFile(settingsPath_, block))
        return false;
    record.path = settingsPath_;
    DecodeSettings(reinterpret_cast<const uint8_t*>(block.data()), block.size(), program_.edition.settings.stringOffsets, record,
                   windowX, windowY);
    return true;
}

namespace {

// An empty path never counts as present.
bool IsPresent(const std::string& path)
{
    return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

const char* PresentOrMissing(const std::string& path)
{
    return IsPresent(path) ? "present" : "missing";
}

// An exit code that is a system status of error or warning severity (not
// one an application defines for itself): what a process that an unhandled
// exception ended leaves, such as 0xC0000005 for an access violation. A
// program's own exit(-1) leaves 0xFFFFFFFF, which has the application's bit.
bool IsExceptionCode(DWORD code)
{
    // An exit code of 1 has neither bit set, so it counts as an ordinary exit.
    constexpr DWORD kErrorOrWarning = 0x80000000;
    constexpr DWORD kApplicationDefined = 0x20000000;
    return (code & kErrorOrWarning) != 0 && (code & kApplicationDefined) == 0;
}

} // namespace

testing::AssertionResult EditionProcess::Start()
{
    // Ends and releases any earlier run first, so process_ and window_ refer only to this start.
    Forget();
    constexpr DWORD kWindowWaitMs = 15000;
    // Whether a process starts depends only on its file, never on what the
    // program does once it runs: the system reports the start before the
    // program's own code is reached. A program and folder that are there
    // and fail to start once are the platform's failure (Wine now and then
    // loses a start under load), so the start is tried again, and said so;
    // one that fails every time fails the test with every reason.
    constexpr int kStartAttempts = 3;
    std::string failures;
    for (int attempt = 1;; ++attempt) {
        // The path is quoted so that one containing spaces is read as a single program name.
        // CreateProcessA may write into its command line, so it gets a writable string.
        std::string command = "\"" + program_.program + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        const DWORD started = GetTickCount();
        // The working folder is the work folder, where the archive copy lies.
        if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, workFolder_.Path().c_str(),
                           &startup, &process_))
            break;
        const DWORD error = GetLastError();
        // Cleared so that a failed attempt leaves no handles behind for Forget to close.
        process_ = PROCESS_INFORMATION{};
        // Whether the file and the folder are there now tells a start that
        // could not find them from one the system refused for another cause.
        const bool present = IsPresent(program_.program) && IsPresent(workFolder_.Path());
        failures += (failures.empty() ? "" : "; then ") + std::string("CreateProcessA failed after ") +
                    std::to_string(GetTickCount() - started) + " ms with " + SystemErrorText(error) + "; program \"" +
                    program_.program + "\" (" + PresentOrMissing(program_.program) + "), working folder \"" +
                    workFolder_.Path() + "\" (" + PresentOrMissing(workFolder_.Path()) + ")";
        // A missing file or folder is not tried again, since another attempt cannot find it
        // either.
        if (!present || attempt == kStartAttempts)
            return testing::AssertionFailure() << failures;
        std::fprintf(stderr, "EditionProcess: start %d failed (%s); starting it again\n", attempt, failures.c_str());
        Sleep(500);
    }
    // The edition's window name is used both as the class name and as the caption to look for.
    const char* name = program_.edition.shell.windowName;
    const DWORD waitStart = GetTickCount();
    // A program that has ended shows no window any more: the wait ends
    // with it, so a crash at start is told at once.
    bool ended = false;
    // The final check inside WaitUntil can also return true because the process ended. "&& !ended"
    // keeps that case from counting as shown.
    const bool shown = WaitUntil(
        [&] {
            window_ = FindProcessWindow(name, name);
            if (window_ != nullptr && IsWindowVisible(window_))
                return true;
            ended = !Running();
            return ended;
        },
        kWindowWaitMs) && !ended;
    if (shown)
        return testing::AssertionSuccess();
    const DWORD waited = GetTickCount() - waitStart;
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "the window \"" << name << "\" of \"" << program_.program << "\" (process " << process_.dwProcessId
            << ", working folder \"" << workFolder_.Path() << "\") ";
    // Tells a window that was found but never became visible apart from one that was never found.
    if (window_ != nullptr)
        failure << "exists but is not visible";
    else
        failure << "did not show";
    // A program that is still running means the wait timed out.
    if (Running()) {
        failure << " within " << kWindowWaitMs << " ms; the program is still running";
        return failure;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    failure << ": the program ";
    if (IsExceptionCode(code))
        failure << "crashed with exception " << hex;
    else
        failure << "ended with exit code " << code << " (" << hex << ")";
    failure << ", seen " << waited << " ms after its start";
    return failure;
}

// Returns -1 when no process was started or it has not ended within timeoutMs. Otherwise it
// returns the exit code cast to int.
int EditionProcess::WaitForExit(DWORD timeoutMs)
{
    if (process_.hProcess == nullptr || WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
}

// onCharacter is a canvas point and is moved onto the screen by the window's current rectangle.
int EditionProcess::ExitThroughTheMenu(POINT onCharacter)
{
    return ExitThroughTheMenuAt(OnScreen(WindowRect(), onCharacter));
}

// The right-click should open the character's menu. If no menu shows, -1 comes back without
// waiting for an exit.
int EditionProcess::ExitThroughTheMenuAt(POINT onScreen)
{
    constexpr int kExitItem = 1; // after "設定(&S)"
    ClickRight(onScreen.x, onScreen.y);
    return ChooseMenuItem(kExitItem) ? WaitForExit() : -1;
}

// A zero-timeout wait that times out means the process handle is not yet signalled, so the process
// is still running.
bool EditionProcess::Running() const
{
    return process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

// With no window, GetWindowRect fails and the rectangle stays all zero.
RECT EditionProcess::WindowRect() const
{
    RECT rect = {};
    GetWindowRect(window_, &rect);
    return rect;
}

// Matches only top-level windows of this process, and takes the first one that EnumWindows
// reports.
HWND EditionProcess::FindProcessWindow(const std::string& className, const std::string& caption) const
{
    WindowSearch search{process_.dwProcessId, className, caption, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

// The marker's cells on the canvas of a window standing at rect.
DemoMarkerBox MarkerOnWindow(const DemoMarkerPlace& place, const RECT& rect)
{
    // Only the width is used, so where the window stands on screen does not change the box's
    // cells.
    return DemoMarkerOn(place, rect.right - rect.left);
}

} // namespace

DemoMarkerBox EditionProcess::Marker() const
{
    return MarkerOnWindow(program_.marker, WindowRect());
}

// Each marker cell is read from the screen at the window's current place. Anything lying over
// those cells changes what is decoded.
bool EditionProcess::ShownFrame(int& slot, int& frame) const
{
    const RECT rect = WindowRect();
    return DecodeDemoMarker(
        MarkerOnWindow(program_.marker, rect), [&](int x, int y) { return ScreenPixel(rect.left + x, rect.top + y); }, slot,
        frame);
}

// Succeeds as soon as a marker decodes and wanted accepts its slot and frame. Frames that fail to
// decode are simply polled again until timeoutMs.
bool EditionProcess::WaitForFrame(const std::function<bool(int slot, int frame)>& wanted, DWORD timeoutMs) const
{
    return WaitUntil(
        [&] {
            int slot = -1;
            int frame = -1;
            return ShownFrame(slot, frame) && wanted(slot, frame);
        },
        timeoutMs);
}
