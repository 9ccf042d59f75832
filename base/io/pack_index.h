#pragma once

#include <cstdint>
#include <string>
#include <utility>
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
// matches is the one found.
class PackIndex {
public:
    // Reads the archive's directory in place of the one held (none when the
    // archive cannot be opened, the entries before a damaged part when it
    // is cut short). False when it cannot be opened.
    bool Read(const std::string& path);

    // The entry of that name; null when there is none.
    const PackEntry* Find(const std::string& name) const;

    size_t Size() const { return entries_.size(); }

private:
    std::vector<PackEntry> entries_;
    // A hash of each entry's name with its letters folded, beside the
    // entry's index, sorted: equal names have equal hashes, and within one
    // hash the earlier entry comes first.
    std::vector<std::pair<uint64_t, uint32_t>> byName_;
};
