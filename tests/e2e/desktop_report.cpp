/*
 * Turns the desktop's state into text for test failure messages. RunningProcesses takes a toolhelp
 * snapshot of the processes. DescribeWindow looks up a window's owning process in that list to
 * name its program file. DescribeShownWindows walks the top-level windows from the top of the
 * z-order and describes each visible one with its rectangle.
 */
#include "tests/e2e/desktop_report.h"

#include <cstdio>

std::vector<PROCESSENTRY32> RunningProcesses()
{
    std::vector<PROCESSENTRY32> processes;
    // If the snapshot cannot be taken, the list comes back empty rather than failing.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return processes;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless dwSize holds the structure's size before the first call.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        processes.push_back(entry);
    CloseHandle(snapshot);
    return processes;
}

namespace {

// Takes a fresh snapshot on every call and searches it in a line. A process that has already ended
// gives "?".
std::string ProgramFileOf(DWORD process)
{
    for (const PROCESSENTRY32& entry : RunningProcesses()) {
        if (entry.th32ProcessID == process)
            return entry.szExeFile;
    }
    return "?";
}

} // namespace

std::string DescribeWindow(HWND window)
{
    if (window == nullptr)
        return "no window";
    // The fixed buffers cut longer class names and captions short; they are only used for
    // messages.
    char className[64] = {};
    char caption[128] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char text[512];
    std::snprintf(text, sizeof text, "%p class \"%s\" caption \"%s\" of process %lu (%s)", static_cast<void*>(window),
                  className, caption, static_cast<unsigned long>(process), ProgramFileOf(process).c_str());
    return text;
}

std::string DescribeShownWindows()
{
    std::string lines;
    // GetTopWindow with no parent gives the topmost top-level window, and GW_HWNDNEXT steps one
    // place down the z-order.
    for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        if (!IsWindowVisible(window))
            continue;
        RECT rect = {};
        GetWindowRect(window, &rect);
        char place[96];
        std::snprintf(place, sizeof place, " at %ld,%ld-%ld,%ld%s", static_cast<long>(rect.left),
                      static_cast<long>(rect.top), static_cast<long>(rect.right), static_cast<long>(rect.bottom),
                      (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 ? " topmost" : "");
        lines += "\n  " + DescribeWindow(window) + place;
    }
    return lines;
}
