#pragma once

#include "app/animation_slot.h"
#include "app/frame_media.h"
#include "app/shape_book.h"
#include "base/graphics/bitmap.h"
#include "base/io/pack_index.h"

#include <cstddef>
#include <cstdint>
#include <string>

class PackFile;

// What a loader keeps for a character, all its slots together, and holds
// beside it while it loads: the voices' bytes, the canvases composed for its
// frames and their window shapes (at the size of their region data), which
// stay as long as the program; the last image and mask and the one canvas
// the frames are composed on, held until others replace them; and while an
// entry is decoded, its bytes as stored beside what they inflate to, and a
// voice's bytes beside the copy kept of them. A 32-bit program cannot hold
// more beside everything else, and a damaged archive of many frames with
// large canvases, pictures, voices or fragmented shapes would otherwise
// keep start-up busy for hours before running out of memory. Nothing is
// taken that would bring what is kept and held together past it: an entry,
// picture, voice, section, canvas or shape without room is not taken, and
// loading ends there.
constexpr uint64_t kMostLoadedBytes = uint64_t{1} << 30;

// How many bytes of pictures and voices a loader may decode, in all, for
// each byte of its budget, whether they turn out to hold what they should
// or not. A sound character's frames each have an image and a mask of
// about their canvas's size, and the budget holds the canvases and the
// voices; a damaged archive whose frames name picture after large picture
// (each of them fitting the budget), or entries that inflate far and then
// fail their checksum, would otherwise keep start-up decoding for hours.
constexpr uint64_t kDecodedBytesPerBudgetByte = 4;

// How many rectangles of window shapes a loader builds, in all: a frame's
// shape is built from its canvas, and a shape of many rectangles takes long
// to build, whether it turns out to equal an earlier frame's shape or not;
// a damaged archive of 2000 frames of fragmented shapes kept start-up busy
// for minutes. Each frame is charged the most rectangles its canvas's runs
// can make before its shape is built; once that does not fit in what is
// left, composing ends, as past kMostComposedFrames. Building this many
// takes about a second under Wine, and a character's outlines need far
// fewer: a figure's outline is a few runs a row, some 450 rectangles a
// frame at most and 21,000 for a whole demo character.
constexpr uint64_t kMostShapeRectangles = 4'000'000;

// How many rectangles one frame's window shape may have: a frame whose
// canvas could make more is not composed, and shows nothing. Under Wine a
// window given a shape of more than about 32,000 rectangles ends the
// program (the X request that carries the shape outgrows its length
// field), and no character's outline comes near either figure.
constexpr uint64_t kMostRectanglesAShape = 16384;

// How many frames a loader composes for a character: each holds a DIB
// section and a memory DC, and a region unless its shape is an earlier
// frame's (up to three GDI objects, however small the frame), and Windows
// gives a process 10,000 GDI objects, after which no dialog or message box
// opens. A damaged archive of many tiny frames that differ stays far below
// the byte budget and would reach that quota.
constexpr int32_t kMostComposedFrames = 2000;

// How a character's animations are stored and composed: the reader of its
// script entries, the layout that gives a frame its canvas size and its
// pictures' places once the pictures are loaded (media holds their sizes),
// and the largest script entry of the form (the most frames, every name as
// long as an entry's name field). Scripts are not counted in the byte
// budget, so that slots loaded after it is spent still keep their frames'
// records: a script entry that states more than the largest is refused
// before it is read or inflated instead. Slots may share one small entry
// that states up to 2 GiB.
using ScriptReader = bool (*)(const uint8_t* data, size_t size, AnimationSlot& slot);
using FrameLayout = void (*)(FrameInfo& frame, const FrameMedia& media);
struct CharacterForm {
    ScriptReader readScript;
    FrameLayout arrangeFrame;
    uint32_t largestScript;
};

// The numbered scripts (AnimationSlot::LoadScript), whose header gives the
// canvas size and whose records place both pictures: the layout leaves the
// frame as the script made it.
bool ReadNumberedScript(const uint8_t* data, size_t size, AnimationSlot& slot);
void KeepScriptLayout(FrameInfo& frame, const FrameMedia& media);
inline constexpr CharacterForm kNumberedCharacterForm = {ReadNumberedScript, KeepScriptLayout, kLargestScriptEntry};

// Loads animation slots from one archive. What frames have in common is
// kept between them while the loader lives: the canvas they are composed
// on, the last image and mask picture, which the next frame often repeats
// (a backdrop under several poses), the shapes made so far, which frames of
// equal shape share, and the archive's directory, read at the first lookup:
// a name that no entry has costs a lookup in it, and no reading. Start-up
// keeps one loader for all its slots.
class CharacterLoader {
public:
    explicit CharacterLoader(std::string archive, uint64_t byteBudget = kMostLoadedBytes,
                             const CharacterForm& form = kNumberedCharacterForm,
                             uint64_t shapeRectangles = kMostShapeRectangles);

    // Loads the script entry scriptName into an empty slot, then every
    // frame's voice and, for frames that are not aliases, its composed
    // picture. A script that is missing, unreadable or larger than the
    // form's largest leaves the slot empty, and so does a load that runs
    // out of memory; a missing or damaged picture (its entry outside the
    // archive, failing to inflate or holding no picture), or a voice whose
    // bytes do not hold the wave they describe, leaves only that part out.
    // Once loading has ended (the archive's index, a voice, picture or
    // canvas had no room in the byte budget beside what is kept and held,
    // or the pictures and voices decoded came to kDecodedBytesPerBudgetByte
    // times the budget), frames keep their records but get no voice and no
    // picture; once it has composed kMostComposedFrames frames, or its
    // shapes' rectangles have spent their allowance, the frames after keep
    // their records and voices but get no picture.
    void LoadSlotScript(CharacterSlot& slot, const std::string& scriptName);

    // Composes a frame's canvas: the pictures loaded, the frame laid out by
    // the character's form (canvas size and places), then the key colour,
    // the mask picture at its place, the image picture over it; then the
    // DIB section and the window shape (the one an earlier frame has, when
    // equal). A canvas of a size no window could have is not made, nor one
    // the byte budget has no room for, nor any once the loader has composed
    // its most frames or spent its shape allowance, nor one whose shape
    // could have more rectangles than a frame's may (the frame then shows
    // nothing; see kMostShapeRectangles and kMostRectanglesAShape). Each
    // picture decoded is charged to the decoding allowance before it
    // inflates, whether it then inflates or not. A picture, section or canvas that the budget
    // has no room for beside what is kept and held is not taken, nor a
    // frame without room for the largest shape its composed pixels can make
    // (its size is known only once it is made), and loading ends.
    void ComposeFrame(FrameMedia& media, FrameInfo& frame);

    // The voice of that entry name, from the byte budget; none when the
    // name is empty, the entry is missing, damaged or does not inflate, the
    // budget has no room for it, its bytes do not hold the wave they
    // describe or the memory there is does not hold it. Its decoding is
    // charged as a picture's is (ComposeFrame).
    WaveBytes LoadVoice(const std::string& name);

    // The most this loader has kept and held together so far, in bytes:
    // the sections, shapes and voices kept, the pictures and the canvas
    // held, and what a decode holds for the while (see kMostLoadedBytes).
    // It never exceeds the budget.
    uint64_t PeakBytes() const { return peakBytes_; }

private:
    struct LastPicture {
        std::string name;
        Bitmap picture;
        bool loaded = false;
    };

    void LoadSlotParts(CharacterSlot& slot, const std::string& scriptName);
    WaveBytes LoadVoiceBytes(const std::string& name);
    // The directory entry of that name; null when there is none.
    const PackEntry* FindEntry(const std::string& name);
    // Reads the archive's directory into the index, once, as bytes kept:
    // an index the budget or the memory there is cannot hold ends loading.
    void ReadIndex();
    // Loads the script entry of that name into pack and inflates it; false
    // when it is missing, does not inflate or states more than the form's
    // largest script.
    bool LoadScriptEntry(const std::string& name, PackFile& pack);
    // The picture of that entry name, loaded unless it is the last one; one
    // without an image when there is none (or no room for it).
    Bitmap& Picture(const std::string& name, LastPicture& last);
    // Loads the entry of that name into pack and inflates it, once what
    // that takes is charged to the decoding allowance; false when it is
    // missing, lies outside the archive or does not inflate, or the
    // allowance or the budget has no room for it (which ends loading). The
    // entry as stored must fit in the room left before it is read, and what
    // it inflates to beside it before it inflates. What pack holds on
    // success is held until the caller lets go of it (LetGo).
    bool LoadDecoded(const std::string& name, PackFile& pack);
    // Holds that many bytes for the while, in place of those held so; notes
    // the peak.
    void HoldForNow(uint64_t bytes);
    void LetGo() { transientBytes_ = 0; }
    // The bytes of the pictures, the canvas and what is held for the while.
    uint64_t HeldBytes() const;
    // What the budget has room for beside what is kept and held; none once
    // loading has ended.
    uint64_t Room() const;
    // Whether that many bytes more, kept or held, fit in the room left;
    // when they do not, loading ends.
    bool Fits(uint64_t bytes);
    // Counts that many bytes as kept, when they fit.
    bool Keep(uint64_t bytes);
    // Notes what is kept and held now, for PeakBytes.
    void NotePeak();

    std::string archive_;
    uint64_t budget_;
    uint64_t keptBytes_ = 0;
    uint64_t peakBytes_ = 0;
    bool ended_ = false;
    uint64_t decodingBytesLeft_;
    int32_t framesLeft_ = kMostComposedFrames;
    uint64_t shapeRectanglesLeft_;
    uint64_t transientBytes_ = 0;
    CharacterForm form_;
    PackIndex index_;
    bool indexTried_ = false;
    Bitmap canvas_;
    LastPicture lastImage_;
    LastPicture lastMask_;
    ShapeBook shapes_;
};

// One slot with a loader of its own.
void LoadSlotScript(CharacterSlot& slot, const std::string& archive, const std::string& scriptName);
