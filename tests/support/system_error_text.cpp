#include "tests/support/system_error_text.h"

#include <string>

std::string SystemErrorText(DWORD code)
{
    std::string text = "error " + std::to_string(code);
    // English whatever the session's locale: the failure is read from a log
    // that does not know the code page the system would answer in.
    char message[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                  MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), message, sizeof message, nullptr);
    while (length > 0 && (message[length - 1] == '\n' || message[length - 1] == '\r' || message[length - 1] == ' '))
        message[--length] = '\0';
    if (length > 0)
        text += std::string(": ") + message;
    return text;
}
