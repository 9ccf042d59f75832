// A program that crashes before it shows anything: it writes through a null
// pointer as its first act. The end-to-end tests start it to see how a crash
// at start is told, and that nothing of it is left on the display.
#include <windows.h>

#include <cstdint>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Read from a volatile, so the compiler cannot see the address and put
    // a trap of its own in the write's place: the fault is the system's
    // access violation.
    volatile uintptr_t address = 0;
    *reinterpret_cast<volatile int*>(address) = 1;
    return 0;
}
