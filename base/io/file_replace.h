#pragma once

#include <windows.h>

#include <string>

// Replacing one file by another of the same folder, telling whether a name
// is free, and removing a file.
// Names go through the file layer's native form (ToNativePath) first.

// The system's move with flags; MoveFileExA unless a test stands in for it.
using MoveWithFlags = BOOL(WINAPI*)(LPCSTR source, LPCSTR target, DWORD flags);

// What a move over another file left.
enum class MoveOverResult {
    // source is in target's place.
    Moved,
    // Both files are as they were.
    NothingMoved,
    // target was deleted and source could not take its place: source is
    // the only copy left.
    TargetDeleted,
};

// Puts source in target's place, target replaced when it exists, with the
// move on the disk before the call returns. Where the move with flags is not
// implemented at all (the 9x family), target is deleted and source then
// moved: a failure or an end between the two leaves source whole and target
// missing. Any other failure of the move leaves both files as they were.
MoveOverResult MoveFileOver(const std::string& source, const std::string& target,
                            MoveWithFlags move = ::MoveFileExA);

// True when the system finds no file or folder at path, in a folder that is
// there; false when something is there, or when it cannot be told.
bool NothingAt(const std::string& path);

// Deletes the file at path; false when it could not be deleted.
bool RemoveFile(const std::string& path);

// Clears the read-only, hidden and system attributes of the file at path,
// which something outside the program may have given it: such a file cannot
// be written over or deleted like a plain one, and a move hands its
// attributes on to the file it replaces. A folder at path, or nothing, is
// left as it is.
void MakePlainFile(const std::string& path);
