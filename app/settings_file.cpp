#include "app/edition.h"
#include "app/settings_layout.h"
#include "app/settings_record.h"

#include "base/io/easy_file.h"
#include "base/io/file_replace.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

SettingsBlockWrite& BlockWrite()
{
    static SettingsBlockWrite write;
    return write;
}

MoveWithFlags& SettingsMove()
{
    static MoveWithFlags move = ::MoveFileExA;
    return move;
}

// The block in its new file, whole and on the disk.
bool WriteWholeBlock(EasyFile& file, const std::vector<uint8_t>& block)
{
    const int32_t size = static_cast<int32_t>(block.size());
    const SettingsBlockWrite& write = BlockWrite();
    const int32_t written = write ? write(file, block.data(), size) : file.Write(block.data(), size);
    return written == size && file.Writer().Flush();
}

// Where the file name of path begins: just after its last separator. A
// byte 0x5C may be the second half of a character (as in Sorlun's folder),
// so the bytes are walked a character at a time.
size_t FileNameStart(const std::string& path)
{
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const char byte = path[i];
        if (byte == '\\' || byte == '/' || byte == ':')
            start = i + 1;
        else if (IsDBCSLeadByte(static_cast<BYTE>(byte)))
            ++i;
    }
    return start;
}

// Opens the copy of the settings that a save kept in its new file, when
// setting.dat is missing. A save on a system without the move with flags
// deletes setting.dat before the new file takes its place: when that move
// fails (or the process ends between the two), the new file holds the only
// copy, and the next save puts it in setting.dat's place. Only a file of a
// whole block's size is taken: anything else is what a save cut short left.
// A setting.dat that is there comes first, even one that cannot be opened.
bool OpenKeptCopy(const std::string& path, EasyFile& file)
{
    // Without a path the new file's name would be in the working folder.
    if (path.empty() || !NothingAt(path) || !file.OpenRead(PartialSettingsPath(path)))
        return false;
    if (file.GetSize() == static_cast<int32_t>(kSettingsFileSize))
        return true;
    file.Close();
    return false;
}

}  // namespace

bool SettingsRecord::Load(int32_t& windowX, int32_t& windowY)
{
    EasyFile file;
    if (!file.OpenRead(path) && !OpenKeptCopy(path, file))
        return false;
    std::vector<uint8_t> block(kSettingsFileSize);
    const int32_t read = file.Read(block.data(), static_cast<int32_t>(block.size()));
    file.Close();
    // Only the bytes actually read count: a short file yields no field
    // beyond its end.
    DecodeSettings(block.data(), read > 0 ? static_cast<size_t>(read) : 0, Edition().settings.stringOffsets,
                   *this, windowX, windowY);
    return true;
}

std::string PartialSettingsPath(const std::string& path)
{
    // The new file must fit wherever setting.dat fits: near the system's
    // limit on a path's length, a longer name could not be made where
    // setting.dat can. Replacing the extension keeps the length. A name
    // without an extension of three bytes or more, or ending in ".tmp"
    // already, has ".tmp" added instead, so the new file is never path
    // itself.
    static const char kExtension[] = "tmp";
    const size_t name = FileNameStart(path);
    // '.' is never the second byte of a character, so the last one found is
    // a real one.
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < name || path.size() - dot - 1 < sizeof kExtension - 1 ||
        _stricmp(path.c_str() + dot + 1, kExtension) == 0)
        return path + "." + kExtension;
    return path.substr(0, dot + 1) + kExtension;
}

SettingsBlockWrite SetSettingsBlockWrite(SettingsBlockWrite write)
{
    return std::exchange(BlockWrite(), std::move(write));
}

MoveWithFlags SetSettingsMove(MoveWithFlags move)
{
    return std::exchange(SettingsMove(), move);
}

bool SaveSettings(const SettingsRecord& record, int32_t windowX, int32_t windowY)
{
    const std::vector<uint8_t> block = EncodeSettings(record, windowX, windowY, Edition().settings.stringOffsets,
                                                      [] { return std::rand(); });
    // Without a path the new file would land in the working folder.
    if (record.path.empty())
        return false;
    // The old file stays untouched until the new one holds every byte: the
    // file it replaces is the user's only copy of the settings.
    const std::string partial = PartialSettingsPath(record.path);
    // One left by an earlier save may have been given attributes since (by a
    // sync or restore tool) that stop it being opened for writing, and that
    // the move would hand on to setting.dat.
    MakePlainFile(partial);
    EasyFile file;
    if (!file.OpenWrite(partial, false))
        return false;
    const bool whole = WriteWholeBlock(file, block);
    file.Close();
    const MoveOverResult moved = whole ? MoveFileOver(partial, record.path, SettingsMove())
                                       : MoveOverResult::NothingMoved;
    if (moved == MoveOverResult::Moved)
        return true;
    // Where setting.dat is missing (deleted by this move or by an earlier
    // save that kept its new file, or never written) a whole new file holds
    // the only copy of the settings: it stays, whatever its name, and the
    // next start reads it.
    if (moved == MoveOverResult::NothingMoved && !(whole && NothingAt(record.path)))
        RemoveFile(partial);
    return false;
}
