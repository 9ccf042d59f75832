/*
 * Keeps a .pac archive's directory in memory and looks names up in it. Read takes the entries from
 * PackFile::ReadDirectory, then sorts one key per entry by the FNV-1a hash of its folded name, the
 * folded name and its directory position. Find folds the wanted name the same way, binary-searches
 * with Less and confirms the match with NameEquals. Folded names are rebuilt from entries_ at each
 * comparison, so a key holds only a hash and an index.
 */
#include "base/io/pack_index.h"

#include <algorithm>
#include <string_view>

#include "base/io/native_path.h"
#include "base/io/pack_file.h"
#include "base/util/fnv_hash.h"

namespace {

// An entry's name in the form lookups compare: every name that matches it
// has the same folded form.
struct FoldedName {
    char bytes[PackEntry::kNameField];
    size_t length;

    explicit FoldedName(const PackEntry& entry) : length(entry.NameLength())
    {
        PackEntry::FoldName(entry.name, length, bytes);
    }
    std::string_view View() const { return std::string_view(bytes, length); }
};

uint64_t FoldedNameHash(std::string_view folded)
{
    return Fnv1aHash(folded.data(), folded.size());
}

} // namespace

uint64_t PackIndex::BytesFor(uint64_t entries)
{
    return entries * (sizeof(PackEntry) + sizeof(NameKey));
}

bool PackIndex::Read(const std::string& path)
{
    entries_.clear();
    byName_.clear();
    // Frees the previous archive's storage, so a failed read holds nothing.
    entries_.shrink_to_fit();
    byName_.shrink_to_fit();
    PackFile pack;
    if (!pack.ReadDirectory(path, entries_, archiveSize_))
        return false;
    byName_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i)
        byName_.push_back(NameKey{FoldedNameHash(FoldedName(entries_[i]).View()), static_cast<uint32_t>(i)});
    // Ties on the hash fall back to the folded names, then to directory order, so the earliest of
    // the names that fold alike sorts first and lower_bound in Find lands on it.
    std::sort(byName_.begin(), byName_.end(), [this](const NameKey& a, const NameKey& b) {
        if (a.hash != b.hash)
            return a.hash < b.hash;
        const FoldedName own(entries_[a.entry]);
        const FoldedName other(entries_[b.entry]);
        if (own.View() != other.View())
            return own.View() < other.View();
        return a.entry < b.entry;
    });
    return true;
}

bool PackIndex::Less(const NameKey& key, uint64_t hash, const char* folded, size_t length) const
{
    if (key.hash != hash)
        return key.hash < hash;
    // The same order as the sort in Read, so lower_bound stops at the first key not below the
    // wanted hash and folded name.
    return FoldedName(entries_[key.entry]).View() < std::string_view(folded, length);
}

const PackEntry* PackIndex::Find(const std::string& name) const
{
    // The archive reader compares a name up to its first zero byte.
    const std::string wanted = ToNativePath(std::string(name.c_str()));
    // No entry's name is longer than its field.
    if (wanted.size() > PackEntry::kNameField)
        return nullptr;
    char folded[PackEntry::kNameField];
    PackEntry::FoldName(wanted.data(), wanted.size(), folded);
    const uint64_t hash = FoldedNameHash(std::string_view(folded, wanted.size()));
    const auto at = std::lower_bound(byName_.begin(), byName_.end(), hash,
                                     [this, &folded, &wanted](const NameKey& key, uint64_t wantedHash) {
                                         return Less(key, wantedHash, folded, wanted.size());
                                     });
    // The first of the names that fold alike is the earliest entry, and
    // folding alike is matching.
    if (at == byName_.end() || at->hash != hash)
        return nullptr;
    const PackEntry& entry = entries_[at->entry];
    // A key with the wanted hash but another folded name can land here when no entry matches;
    // NameEquals turns it away.
    return entry.NameEquals(wanted.data(), wanted.size()) ? &entry : nullptr;
}

bool PackIndex::LiesInside(const PackEntry& entry) const
{
    // Widened to 64 bits so that offset + size cannot wrap.
    return static_cast<uint64_t>(entry.offset) + entry.size <= archiveSize_;
}
