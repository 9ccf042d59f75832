/*
 * Builds test inputs for character loading and reads back what loading produced. The inputs are
 * pictures, WAVE voices, animation scripts and whole archives written to a temporary folder; the
 * readings are canvas pixels, window shapes and screen pixels. Picture and PictureOf fill a Bitmap
 * pixel by pixel and return its whole block as bytes, and Script encodes the frames that Frame
 * makes. OwnImageCharacter and FramesShowingTheirOwnImage share OwnImageColour, so a frame counts
 * only when its canvas shows the colour its own image was made in. LostCanvas swaps a frame's
 * surface out for its lifetime and puts it back in its destructor.
 */
#include "tests/shell/character_fixtures.h"

#include "base/graphics/bitmap.h"
#include "base/util/byte_writer.h"
#include "tools/pack_archive/archive_builder.h"

#include <cstring>
#include <utility>

std::string Picture(int32_t width, int32_t height, uint32_t rgb, const Rect& keyArea, int32_t bitsPerPixel)
{
    Bitmap picture;
    if (!picture.Create(width, height, bitsPerPixel, 256))
        return std::string();
    // On little-endian Windows the first bytesPerPixel bytes of value are its low ones, so a
    // 24-bit picture keeps the blue, green and red bytes and drops the zero top byte.
    const int32_t bytesPerPixel = bitsPerPixel / 8;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t value = keyArea.Contains(x, y) ? kKey : rgb;
            std::memcpy(picture.PixelAddress(x, y), &value, static_cast<size_t>(bytesPerPixel));
        }
    }
    // An empty string means Create failed; otherwise the bytes are the Bitmap's whole block.
    return std::string(reinterpret_cast<const char*>(picture.Block()), picture.BlockSize());
}

std::string PictureOf(int32_t width, int32_t height, const std::function<uint32_t(int32_t x, int32_t y)>& pixel)
{
    Bitmap picture;
    if (!picture.Create(width, height, 32, 256))
        return std::string();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t value = pixel(x, y);
            std::memcpy(picture.PixelAddress(x, y), &value, sizeof value);
        }
    }
    return std::string(reinterpret_cast<const char*>(picture.Block()), picture.BlockSize());
}

std::string Voice(uint8_t seed)
{
    // All 64 samples equal seed, so voices of different seeds differ only in their data bytes.
    const std::string samples(64, static_cast<char>(seed));
    auto u32 = [](uint32_t value) {
        std::string bytes;
        AppendU32LE(bytes, value);
        return bytes;
    };
    // The fmt chunk holds 16 bytes: PCM tag 1, one channel, 8000 samples a second, 8000 bytes a
    // second, block align 1 and 8 bits a sample.
    const std::string format = std::string("fmt ") + u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(8000) +
                               u32(8000) + std::string("\x01\x00\x08\x00", 4);
    const std::string data = std::string("data") + u32(static_cast<uint32_t>(samples.size())) + samples;
    // The RIFF size counts everything after its own field: "WAVE" (4), the fmt chunk (8 + 16 = 24)
    // and the data chunk (8 + 64 = 72), 100 in all, in a 108-byte image.
    return std::string("RIFF") + u32(static_cast<uint32_t>(4 + format.size() + data.size())) + "WAVE" + format + data;
}

ScriptFrame Frame(const std::string& image, const std::string& sound, const std::string& mask, uint32_t durationMs,
                  int32_t maskX, int32_t maskY, int32_t imageX, int32_t imageY)
{
    return ScriptFrame{image, sound, mask, durationMs, maskX, maskY, imageX, imageY};
}

std::string Script(int32_t version, int32_t width, int32_t height, const std::vector<ScriptFrame>& frames,
                   uint8_t voiceFlag)
{
    const std::vector<uint8_t> bytes = EncodeAnimationScript(AnimationScript{version, width, height, frames, voiceFlag});
    return std::string(bytes.begin(), bytes.end());
}

// Slot goes in the red byte and frame in the green byte, so slot 2, frame 5 gives 0x00020580;
// slots and frames under 256 each get a colour of their own.
uint32_t OwnImageColour(int32_t slot, int32_t frame)
{
    // Blue is never 0, so no frame is the key colour.
    return static_cast<uint32_t>(slot) << 16 | static_cast<uint32_t>(frame) << 8 | 0x80;
}

// Each slot adds its images, named own<slot>_<frame>.bmz and each the size of the quarter canvas,
// then its script under scriptName(slot). The script receives the image names without ".bmz".
std::vector<std::pair<std::string, std::string>> OwnImageCharacter(int32_t slots, int32_t framesPerSlot,
                                                                   OwnImageScript script, SlotScriptName scriptName)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (int32_t slot = 0; slot < slots; ++slot) {
        std::vector<std::string> images;
        for (int32_t frame = 0; frame < framesPerSlot; ++frame) {
            images.push_back("own" + std::to_string(slot) + "_" + std::to_string(frame));
            entries.push_back({images.back() + ".bmz", Picture(kQuarterQuennaWidth, kQuarterQuennaHeight,
                                                               OwnImageColour(slot, frame))});
        }
        entries.push_back({scriptName(slot), script(images)});
    }
    return entries;
}

// Frames without a built surface are skipped. A built frame counts when both its top-left and
// bottom-right canvas pixels equal OwnImageColour of its own slot and frame index. A frame showing
// another frame's colour, or the key, therefore does not count. slots is non-const only because
// CanvasAt takes a non-const FrameMedia.
int32_t FramesShowingTheirOwnImage(std::vector<CharacterSlot>& slots)
{
    int32_t showing = 0;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        for (size_t frame = 0; frame < slots[slot].media.size(); ++frame) {
            FrameMedia& media = slots[slot].media[frame];
            if (!media.surface.IsBuilt())
                continue;
            const uint32_t colour = OwnImageColour(static_cast<int32_t>(slot), static_cast<int32_t>(frame));
            const int32_t right = media.surface.Image().Width() - 1;
            const int32_t bottom = media.surface.Image().Height() - 1;
            if (CanvasAt(media, 0, 0) == colour && CanvasAt(media, right, bottom) == colour)
                ++showing;
        }
    }
    return showing;
}

// path_ is built from folder_, which is declared first and so exists by then. When BuildArchive
// fails, no file is written and its error text is dropped.
CharacterArchive::CharacterArchive(const std::vector<std::pair<std::string, std::string>>& entries, bool packEach)
    : path_(folder_.File("character.pac"))
{
    std::vector<ArchiveItem> items;
    for (const auto& entry : entries)
        items.push_back(ArchiveItem{entry.first, entry.second});
    std::string archive;
    std::string error;
    if (BuildArchive(items, packEach, archive, error))
        WriteWholeFile(path_, archive);
}

// The frame's surface is moved into canvas_, then a blank 32-bit surface of the same size is built
// in the frame and its context deleted. Delete runs only if the build succeeded, and lost_ is true
// only when both succeeded.
LostCanvas::LostCanvas(FrameMedia& media) : media_(media), canvas_(std::move(media.surface))
{
    lost_ = media_.surface.BuildBlank(canvas_.Image().Width(), canvas_.Image().Height(), 32) &&
            media_.surface.Context().Delete();
}

// Puts the original canvas back in place of the blank one built in the constructor.
LostCanvas::~LostCanvas()
{
    media_.surface = std::move(canvas_);
}

// Reads four bytes at the pixel and masks off the top byte, so a 32-bit canvas yields 0x00RRGGBB
// whatever its fourth byte holds. x and y must lie inside the image.
uint32_t CanvasAt(FrameMedia& media, int32_t x, int32_t y)
{
    uint32_t value = 0;
    std::memcpy(&value, media.surface.Image().PixelAddress(x, y), 4);
    return value & 0x00FFFFFF;
}

// A frame without a shape contains no point.
bool InShape(const FrameMedia& media, int32_t x, int32_t y)
{
    return media.Shape() != nullptr && PtInRegion(media.Shape(), x, y);
}

// GetRgnBox answers NULLREGION when the region has no area.
bool ShapeIsEmpty(const FrameMedia& media)
{
    RECT box = {};
    return media.Shape() == nullptr || GetRgnBox(media.Shape(), &box) == NULLREGION;
}

// The empty region only receives a copy of the window's region. GetWindowRgn answers ERROR when
// the window has none, and then the result is false. The copy is deleted on both paths.
bool WindowHasShape(HWND window, const FrameMedia& media)
{
    HRGN windowShape = CreateRectRgn(0, 0, 0, 0);
    const bool same = GetWindowRgn(window, windowShape) != ERROR && EqualRgn(windowShape, media.Shape());
    DeleteObject(windowShape);
    return same;
}

// Twenty rounds of draining the queue, then sleeping 10 ms. Messages that arrive during the last
// sleep are left unhandled.
void PumpMessagesAWhile()
{
    for (int i = 0; i < 20; ++i) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(10);
    }
}

// GetPixel's COLORREF keeps red in its low byte; the bytes are reordered so red is high, as in the
// pictures.
uint32_t ScreenAt(int32_t x, int32_t y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// RGB takes red, green and blue separately, so 0x00RRGGBB is split into its three bytes first. The
// brush and DC are released before returning.
void Smear(HWND window, uint32_t rgb)
{
    HDC dc = GetDC(window);
    RECT client = {};
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}
