/*
 * Puts one file in another's place, tells whether a path is free, deletes a file and clears a
 * file's attributes, each after turning the name into native form with ToNativePath.
 */
#include "base/io/file_replace.h"

#include "base/io/native_path.h"

MoveOverResult MoveFileOver(const std::string& source, const std::string& target, MoveWithFlags move)
{
    const std::string from = ToNativePath(source);
    const std::string to = ToNativePath(target);
    if (move(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return MoveOverResult::Moved;
    // Only a system without the call takes the road that deletes target
    // first: after any other failure target must stay as it is.
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return MoveOverResult::NothingMoved;
    // The delete's result is only used when the move below fails, to tell a missing target from an
    // untouched one.
    const bool deleted = DeleteFileA(to.c_str()) != FALSE;
    if (MoveFileA(from.c_str(), to.c_str()))
        return MoveOverResult::Moved;
    return deleted ? MoveOverResult::TargetDeleted : MoveOverResult::NothingMoved;
}

bool NothingAt(const std::string& path)
{
    // Only a not-found error means free: a missing folder gives a different error.
    return GetFileAttributesA(ToNativePath(path).c_str()) == INVALID_FILE_ATTRIBUTES &&
           GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool RemoveFile(const std::string& path)
{
    return DeleteFileA(ToNativePath(path).c_str()) != FALSE;
}

void MakePlainFile(const std::string& path)
{
    const std::string native = ToNativePath(path);
    const DWORD attributes = GetFileAttributesA(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return;
    // FILE_ATTRIBUTE_NORMAL drops every other attribute too, so only files with one of these bits
    // are touched.
    if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0)
        SetFileAttributesA(native.c_str(), FILE_ATTRIBUTE_NORMAL);
}
