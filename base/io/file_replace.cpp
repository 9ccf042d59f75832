#include "base/io/file_replace.h"

#include "base/io/native_path.h"

bool MoveFileOver(const std::string& source, const std::string& target, MoveWithFlags move)
{
    const std::string from = ToNativePath(source);
    const std::string to = ToNativePath(target);
    if (move(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Only a system without the call takes the road that deletes target
    // first: after any other failure target must stay as it is.
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return false;
    DeleteFileA(to.c_str());
    return MoveFileA(from.c_str(), to.c_str()) != FALSE;
}

bool RemoveFile(const std::string& path)
{
    return DeleteFileA(ToNativePath(path).c_str()) != FALSE;
}
