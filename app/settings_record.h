#pragma once

#include "app/edition.h"
#include "base/io/file_replace.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class EasyFile;

// The user's settings: edited by the settings dialog, read from setting.dat
// once at start-up and written back once at exit.
struct SettingsRecord {
    bool keepOnTop = true;
    // 0 plays every voice, 1 only those of scripts without the voice flag,
    // 2 none. Other stored values are kept as they are.
    int32_t VoiceMode = 0;
    bool alarmOn = false;
    // The alarm has fired for the stored alarm time.
    bool alarmFired = false;
    bool mailCheckOn = false;
    bool reportConnectionErrors = false;
    // Full path of setting.dat; not stored in the file.
    std::string path;
    // Carried from the file to the file unchanged.
    std::array<uint8_t, 16> reserved{};
    // Only wHour and wMinute take part in the alarm.
    SYSTEMTIME alarmTime{};
    // POP3 port; only its low 16 bits are used.
    int32_t port = 110;
    std::string server;
    std::string user;
    // Kept and stored as plain text: existing setting.dat files hold it so.
    std::string password;

    // Reads path into this record and the window position. Where nothing is
    // at path, a save's new file beside it (PartialSettingsPath) is read
    // instead when it holds a whole block (kSettingsFileSize bytes): a save
    // that could not move it into path's place after path was deleted kept
    // it as the only copy of the settings. False when neither is read;
    // then the record and the position stay as they were. A damaged or
    // short setting.dat gives what can be read of it (see DecodeSettings).
    bool Load(int32_t& windowX, int32_t& windowY);
};

// The defaults, with path pointing at setting.dat in the edition's folder
// under the user's documents folder. Folders are never created: without
// them the file is neither read nor written. path stays empty when the
// documents folder is unknown.
SettingsRecord InitSettings();

// documents\Quillmarsh\<shared folder>\<edition folder>\setting.dat, as bytes
// in the ANSI code page, with the edition's separator between every level.
std::string SettingsFilePath(const std::string& documentsFolder, const SettingsParameters& settings);

// Writes the record and the window position to path with fresh random
// filler from rand(). The whole block goes to a new file beside path
// (PartialSettingsPath), is flushed, and only then takes path's place, so
// a save cut short (a full disk, a drive taken away, the process ended)
// never leaves a damaged setting.dat. False when the file cannot be
// written (no folder is created); then path is as it was, the new file is
// gone, and nothing is reported. The one exception: where path is missing
// (this save deleted it, or an earlier one did, or there was none) and the
// whole new file could not take its place, the new file stays, as the only
// copy of the settings, which the next Load reads.
bool SaveSettings(const SettingsRecord& record, int32_t windowX, int32_t windowY);

// The new file of a save, in path's folder: path with its extension
// replaced by "tmp" (setting.dat gives setting.tmp), so its path is no
// longer than path's and it can be written wherever path can. A name whose
// extension is shorter than three bytes, missing, or "tmp" already has
// ".tmp" added instead. The name is fixed, so one left behind by a save
// that never ended is simply written over by the next.
std::string PartialSettingsPath(const std::string& path);

// How a save puts the block into its new file (open for writing): one
// write, giving the count written. Test seam: a write that stops short
// stands for a full disk or a drive taken away part-way. An empty one is
// the file layer's own write.
using SettingsBlockWrite = std::function<int32_t(EasyFile& file, const uint8_t* block, int32_t size)>;
// Makes write the one saves use; gives the one used before.
SettingsBlockWrite SetSettingsBlockWrite(SettingsBlockWrite write);

// The move with flags that puts a save's new file in path's place. Test
// seam: a stand-in that is not implemented takes the road of a system
// without that call. Gives the one used before.
MoveWithFlags SetSettingsMove(MoveWithFlags move);
