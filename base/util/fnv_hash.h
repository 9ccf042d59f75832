#pragma once

#include <cstddef>
#include <cstdint>

// FNV-1a over bytes, 64 bits: a quick hash for tables that still compare
// what a hash finds (archive names, window shapes). Not a checksum.
inline uint64_t Fnv1aHash(const void* bytes, size_t size)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        hash ^= static_cast<const uint8_t*>(bytes)[i];
        hash *= 1099511628211ull;
    }
    return hash;
}
