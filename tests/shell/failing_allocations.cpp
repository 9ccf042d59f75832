/*
 * Replaces the global operator new and delete with malloc and free. One FailingAllocations at a
 * time can make chosen allocations on its creating thread throw std::bad_alloc. The constructor
 * records the thread, a countdown and a size threshold in file-scope state; FailsNow consults them
 * on each allocation, and the destructor clears them.
 */
#include "tests/shell/failing_allocations.h"

#include <windows.h>

#include <cstdlib>
#include <new>

namespace {

// Only the thread that made the failure sees it: the test's own.
DWORD failingThread = 0;
uint64_t allocationsToGo = 0;
size_t failFrom = SIZE_MAX;
bool failed = false;

bool FailsNow(size_t size)
{
    if (failingThread == 0 || GetCurrentThreadId() != failingThread)
        return false;
    // A thread id of 0 means no failure is active. The countdown runs only while it is nonzero:
    // with nth 3, the third allocation after construction fails, and later ones succeed unless
    // failFrom catches them.
    const bool nth = allocationsToGo != 0 && --allocationsToGo == 0;
    if (nth || size >= failFrom) {
        failed = true;
        return true;
    }
    return false;
}

void* Allocate(size_t size)
{
    if (FailsNow(size))
        throw std::bad_alloc();
    // malloc(0) may return null, so a zero-byte request asks for one byte, and a null result still
    // means memory ran out.
    void* block = std::malloc(size ? size : 1);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

} // namespace

FailingAllocations::FailingAllocations(uint64_t nth, size_t atLeast)
{
    failingThread = GetCurrentThreadId();
    allocationsToGo = nth;
    failFrom = atLeast;
    failed = false;
}

FailingAllocations::~FailingAllocations()
{
    failingThread = 0;
    allocationsToGo = 0;
    failFrom = SIZE_MAX;
}

bool FailingAllocations::Failed() const
{
    return failed;
}

void* operator new(size_t size)
{
    return Allocate(size);
}

void* operator new[](size_t size)
{
    return Allocate(size);
}

// Every block comes from malloc in Allocate, so each form of delete frees it with free.
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, size_t) noexcept
{
    std::free(block);
}
