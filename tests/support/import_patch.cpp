#include "tests/support/import_patch.h"

namespace {

// Writes one import slot, which the loader leaves read-only.
bool WriteSlot(void** slot, void* value)
{
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection))
        return false;
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return true;
}

} // namespace

ImportPatch::ImportPatch(const char* module, const char* function, void* replacement)
{
    const HMODULE system = GetModuleHandleA(module);
    if (system == nullptr)
        return;
    original_ = reinterpret_cast<void*>(GetProcAddress(system, function));
    if (original_ == nullptr)
        return;
    // The program's import address table holds the address the loader
    // resolved for each imported function: the slots that hold this one
    // are its imports, whichever name or ordinal they were made by.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        for (auto* slot = reinterpret_cast<void**>(base + library->FirstThunk); *slot != nullptr; ++slot) {
            if (*slot == original_ && WriteSlot(slot, replacement))
                slots_.push_back(slot);
        }
    }
}

ImportPatch::~ImportPatch()
{
    for (void** slot : slots_)
        WriteSlot(slot, original_);
}
