#pragma once

#include <windows.h>

#include <string>

// Replacing one file by another of the same folder, and removing a file.
// Names go through the file layer's native form (ToNativePath) first.

// The system's move with flags; MoveFileExA unless a test stands in for it.
using MoveWithFlags = BOOL(WINAPI*)(LPCSTR source, LPCSTR target, DWORD flags);

// Puts source in target's place, target replaced when it exists, with the
// move on the disk before the call returns. Where the move with flags is not
// implemented at all (the 9x family), target is deleted and source then
// moved: an end between the two leaves source whole and target missing. Any
// other failure of the move leaves both files as they were. False when
// source did not take target's place.
bool MoveFileOver(const std::string& source, const std::string& target, MoveWithFlags move = ::MoveFileExA);

// Deletes the file at path; false when it could not be deleted.
bool RemoveFile(const std::string& path);
