#pragma once

#include <windows.h>

#include <string>

// A Win32 error code as a test failure shows it: its number and the system's
// text for it in English ("error 2: The system cannot find the file
// specified."), or the number alone where the system has no text.
std::string SystemErrorText(DWORD code);
