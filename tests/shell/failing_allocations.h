#pragma once

#include <cstddef>
#include <cstdint>

// While it lives, allocations through operator new on this thread fail
// with std::bad_alloc, as they would in a process whose memory has run
// out: the one numbered nth from now on (1: the next), or, with
// AtLeast, every one of that many bytes or more. The program that links
// this file gets its operator new and delete from it.
class FailingAllocations {
public:
    static FailingAllocations Nth(uint64_t nth) { return FailingAllocations(nth, SIZE_MAX); }
    static FailingAllocations AtLeast(size_t bytes) { return FailingAllocations(0, bytes); }
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // Whether an allocation has failed since it was made.
    bool Failed() const;

private:
    FailingAllocations(uint64_t nth, size_t atLeast);
};
