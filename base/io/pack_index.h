#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/io/pack_entry.h"

// The directory of one .pac archive, read once and kept, with its entries
// found by name without reading it again. Looking a name up in the archive
// itself (PackFile::FindEntry) opens it and reads the directory up to the
// entry, or all of it when there is none: a character whose frames name
// many entries that an archive of many entries does not hold would read
// the directory once for each of them.
//
// Names match as PackFile::FindEntry matches them: without regard to ASCII
// letter case, with equal length, '/' becoming '\' first unless the edition
// turns the separator conversion off; the first entry in the directory that
// matches is the one found. A lookup takes a binary search over the names
// in their folded form (PackEntry::FoldName), whatever the names are.
class PackIndex {
public:
    // What the index of an archive of that many entries holds.
    static uint64_t BytesFor(uint64_t entries);

    // Reads the archive's directory in place of the one held (none when the
    // archive cannot be opened, the entries before a damaged part when it
    // is cut short). False when it cannot be opened.
    bool Read(const std::string& path);

    // The entry of that name; null when there is none.
    const PackEntry* Find(const std::string& name) const;

    // Whether the entry's data lies inside the archive as it was read: an
    // entry whose offset, or offset and size, point past its end is
    // damaged, and loading it would fail.
    bool LiesInside(const PackEntry& entry) const;

    size_t Size() const { return entries_.size(); }

private:
    struct NameKey {
        // FNV-1a of the folded name: most comparisons end here.
        uint64_t hash;
        uint32_t entry;
    };
    bool Less(const NameKey& key, uint64_t hash, const char* folded, size_t length) const;

    std::vector<PackEntry> entries_;
    // Every entry, sorted by the hash of its folded name, then by the folded
    // name itself, then by its place in the directory: equal names lie
    // together, the earliest first, and names whose hashes collide still
    // take one binary search.
    std::vector<NameKey> byName_;
    uint64_t archiveSize_ = 0;
};
