#pragma once

// The screen in words, for the failure messages of tests that look at it:
// when another window has the focus or lies over the window under test, the
// message says whose window it is.

#include <windows.h>

#include <tlhelp32.h>

#include <string>
#include <vector>

// The session's processes now, as the system lists them.
std::vector<PROCESSENTRY32> RunningProcesses();

// What a window is, for a failure's message: its handle, class, caption,
// process and program file.
std::string DescribeWindow(HWND window);
// The visible top-level windows from the top of the z-order down, one a
// line, each described with its rectangle and whether it is topmost.
std::string DescribeShownWindows();
