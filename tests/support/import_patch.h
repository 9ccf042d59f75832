#pragma once

#include <windows.h>

#include <vector>

// Puts a function of the test's own in the place of a system function that
// the test program imports, until the object goes: every call that the
// program's own code (the library under test among it) makes to that
// function reaches the replacement instead, which may call Original() on.
// Calls from inside the system libraries are not seen. For code that acts
// through the system alone, where only the calls tell what it did.
class ImportPatch {
public:
    ImportPatch(const char* module, const char* function, void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    // Whether the program imports the function and the replacement has
    // taken its place.
    bool Installed() const { return !slots_.empty(); }
    // The system's own function.
    void* Original() const { return original_; }

private:
    void* original_ = nullptr;
    std::vector<void**> slots_;
};
