/*
 * Builds a slot's frames from a parsed script and steps playback through them. Load turns each
 * script record into a FrameInfo and links frames that repeat an earlier frame's image and mask.
 * Advance and Restart move `current` between `first` and `last`, timed by the slot's `clock`.
 * BeginUpdate then picks the current frame's sound and the frame whose picture stands for it.
 */
#include "app/animation_slot.h"

#include <cstdint>

namespace {

std::string WithExtension(const std::string& name, const char* extension)
{
    // An empty name stays empty rather than becoming a bare extension.
    return name.empty() ? name : KeptEntryName(name + extension);
}

} // namespace

std::string KeptEntryName(std::string name)
{
    // Lookups read a name up to its first zero byte: the rest names nothing.
    const size_t end = name.find('\0');
    if (end != std::string::npos)
        name.resize(end);
    // A name that fits the field exactly is kept.
    return name.size() > PackEntry::kNameField ? std::string() : name;
}

bool AnimationSlot::LoadScript(const uint8_t* data, size_t size)
{
    AnimationScript script;
    if (!ParseAnimationScript(data, size, script))
        return false;
    Load(script);
    return true;
}

void AnimationSlot::Load(const AnimationScript& script)
{
    version = script.version;
    width = script.width;
    height = script.height;
    frames.assign(script.frames.size(), FrameInfo{});
    first = 0;
    // An empty script gives last -1, so Restart sets current to -1 and HasFrame refuses it.
    last = static_cast<int32_t>(frames.size()) - 1;
    step = 1;
    for (size_t i = 0; i < frames.size(); ++i) {
        const ScriptFrame& record = script.frames[i];
        FrameInfo& frame = frames[i];
        frame.imageName = WithExtension(record.imageName, ".bmz");
        frame.soundName = WithExtension(record.soundName, ".wav");
        frame.maskName = WithExtension(record.maskName, ".bmz");
        frame.soundPending = true;
        frame.durationMs = record.durationMs;
        frame.maskX = record.maskX;
        frame.maskY = record.maskY;
        frame.imageX = record.imageX;
        frame.imageY = record.imageY;
        frame.canvasWidth = width;
        frame.canvasHeight = height;
        // Runs before this frame is marked loaded, while later frames are still default records,
        // so only earlier frames can match. Each repeated pair points at its first occurrence,
        // never at another alias.
        frame.aliasIndex = FindSameFrame(frame.imageName, frame.maskName);
        frame.loaded = true;
    }
    voiceFlag = script.voiceFlag;
}

int32_t AnimationSlot::FindSameFrame(const std::string& imageName, const std::string& maskName) const
{
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameInfo& frame = frames[i];
        if (frame.loaded && frame.imageName == imageName && frame.maskName == maskName)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool AnimationSlot::Advance(MillisecondClock& timer)
{
    frameTimeUp = false;
    if (frames.empty())
        return false;
    elapsed = timer.Milliseconds() - clock;
    const uint32_t duration = HasFrame(current) ? frames[static_cast<size_t>(current)].durationMs : 0;
    // A frame moves on only once its time is passed, not reached: with durationMs 100, elapsed 100
    // stays and 101 moves.
    if (elapsed <= duration)
        return false;
    frameTimeUp = true;
    clock = timer.Milliseconds();
    const int32_t old = current;
    // Widened so current plus a large step cannot overflow. With first 0, last 3 and step 1, frame
    // 3 goes to 4, wraps to 0, and Advance returns true.
    int64_t next = int64_t{current} + step;
    if (next < first)
        next = last;
    if (next > last)
        next = first;
    current = static_cast<int32_t>(next);
    return old != 0 && current == 0;
}

void AnimationSlot::Restart(MillisecondClock& timer, bool rearmSounds)
{
    clock = timer.Milliseconds();
    current = first > 0 ? first : 0;
    if (current > last)
        current = last;
    if (rearmSounds) {
        for (FrameInfo& frame : frames)
            frame.soundPending = true;
    }
}

SlotUpdate AnimationSlot::BeginUpdate(int32_t voiceMode)
{
    SlotUpdate update;
    if (!HasFrame(current))
        return update;
    FrameInfo& frame = frames[static_cast<size_t>(current)];
    // A sound held back stays pending: with voiceFlag 1 under mode 1 it plays once mode 0 comes.
    const bool voicesWanted = voiceMode != 2 && (voiceFlag == 0 || voiceMode == 0);
    if (voicesWanted && frame.soundPending) {
        frame.soundPending = false;
        update.soundFrame = current;
    }
    // Only frames without an alias had their pictures composed, so an alias names the frame
    // holding the canvas.
    update.pictureFrame = HasFrame(frame.aliasIndex) ? frame.aliasIndex : current;
    return update;
}
