#pragma once

#include "app/animation_slot.h"
#include "base/graphics/dib_surface.h"
#include "base/window/region.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

// What a frame shows and plays once its slot is loaded: made by the loader,
// shown and played by the frames' show and play steps.

// Canvas pixels of this colour (green, 0x00RRGGBB with alpha 0) lie outside
// the window's shape.
constexpr uint32_t kKeyColour = 0x0000FF00;

// A frame's voice: a RIFF WAVE image as the archive holds it. Frames and the
// play buffer share it.
using WaveBytes = std::shared_ptr<const std::vector<uint8_t>>;

// What a frame shows and plays, made once when its slot loads: the composed
// canvas as a DIB section, the window shape cut from the key colour, the
// voice bytes. A frame that borrows an earlier frame's picture (an alias)
// has no canvas or shape of its own.
struct FrameMedia {
    // Shared with every frame of the character whose shape is equal; none
    // when the frame has no picture.
    std::shared_ptr<Region> region;
    DibSurface surface;
    WaveBytes wave;
    // Sizes of the pictures as loaded; 0 when a picture is missing.
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t maskWidth = 0;
    int32_t maskHeight = 0;

    // The shape's handle; null when the frame has none.
    HRGN Shape() const { return region ? region->Handle() : nullptr; }
};

// One animation: its script's frames and playback (slot) with each frame's
// pictures and voice beside it, by frame index.
struct CharacterSlot {
    AnimationSlot slot;
    std::vector<FrameMedia> media;
};
