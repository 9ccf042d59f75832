#include "base/io/pack_index.h"

#include <algorithm>

#include "base/io/native_path.h"
#include "base/io/pack_file.h"

namespace {

// FNV-1a over the name with ASCII letters folded: names that match fold to
// the same bytes (the match may still tell some apart, double-byte
// characters whose trail bytes are letters, so it decides).
uint64_t FoldedNameHash(const char* name, size_t length)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < length; ++i) {
        const char c = name[i];
        const char folded = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        hash ^= static_cast<uint8_t>(folded);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

bool PackIndex::Read(const std::string& path)
{
    entries_.clear();
    byName_.clear();
    PackFile pack;
    if (!pack.ReadDirectory(path, entries_))
        return false;
    byName_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i)
        byName_.emplace_back(FoldedNameHash(entries_[i].name, entries_[i].NameLength()), static_cast<uint32_t>(i));
    std::sort(byName_.begin(), byName_.end());
    return true;
}

const PackEntry* PackIndex::Find(const std::string& name) const
{
    // The archive reader compares a name up to its first zero byte.
    const std::string wanted = ToNativePath(std::string(name.c_str()));
    // No entry's name is longer than its field.
    if (wanted.size() > PackEntry::kNameField)
        return nullptr;
    const uint64_t hash = FoldedNameHash(wanted.data(), wanted.size());
    auto at = std::lower_bound(byName_.begin(), byName_.end(), std::make_pair(hash, uint32_t{0}));
    for (; at != byName_.end() && at->first == hash; ++at) {
        const PackEntry& entry = entries_[at->second];
        if (entry.NameEquals(wanted.data(), wanted.size()))
            return &entry;
    }
    return nullptr;
}
