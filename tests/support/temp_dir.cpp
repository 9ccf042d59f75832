/*
 * Helpers that give each test a scratch folder under the Windows temporary folder and read, write,
 * list and delete files in it. TempDir picks a free name in its constructor, and the destructor
 * hands that folder to RemoveTree. The other helpers work on any path and report failure through
 * their return value or an empty result.
 */
#include "tests/support/temp_dir.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

TempDir::TempDir()
{
    // Shared by every TempDir in the process, so two folders made in one run never try the same
    // name first.
    static unsigned counter = 0;
    char base[MAX_PATH] = {};
    // GetTempPathA's answer ends in a backslash, so the name below is joined to it with nothing
    // between.
    GetTempPathA(MAX_PATH, base);
    // Tries names until one is new. With process id 1234 the names run accessory_test_1234_0, then
    // _1, and so on, past folders left from earlier runs.
    for (;;) {
        char name[MAX_PATH + 64];
        std::snprintf(name, sizeof name, "%saccessory_test_%lu_%u", base,
                      static_cast<unsigned long>(GetCurrentProcessId()), counter++);
        if (CreateDirectoryA(name, nullptr)) {
            path_ = name;
            return;
        }
        // Any failure other than a name clash leaves path_ empty, and the destructor then removes
        // nothing.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return;
    }
}

TempDir::~TempDir()
{
    if (!path_.empty())
        RemoveTree(path_);
}

std::string TempDir::File(const std::string& name) const
{
    return path_ + "\\" + name;
}

// Removes depth first: each entry is deleted, and subfolders are removed through recursion, before
// RemoveDirectoryA runs on the folder itself. Failures are not reported.
void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = data.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string child = path + "\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                // Clears attributes such as read-only, which would make DeleteFileA fail.
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    RemoveDirectoryA(path.c_str());
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    // std::sort on std::string compares bytes, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes buffered data, so a failure there also counts as a failed write.
    return std::fclose(file) == 0 && ok;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    // Cleared first, so an open failure returns false with bytes empty.
    bytes.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return true;
}
