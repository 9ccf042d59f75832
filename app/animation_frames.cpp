#include "app/animation_frames.h"

#include "base/graphics/device_context.h"
#include "base/window/window_control.h"

#include <mmsystem.h>

namespace {

// The voice that plays now: kept until the next one has started, since the
// system reads it while it plays.
WaveBytes& PlayingWave()
{
    static WaveBytes playing;
    return playing;
}

} // namespace

void PlayFrameSound(const FrameMedia& media)
{
    if (!media.wave || media.wave->empty())
        return;
    const WaveBytes next = media.wave;
    ::PlaySoundA(reinterpret_cast<LPCSTR>(next->data()), nullptr, SND_ASYNC | SND_MEMORY);
    // The previous voice's bytes go only now that the system has let go.
    PlayingWave() = next;
}

void StopFrameSound()
{
    ::PlaySoundA(nullptr, nullptr, 0);
    PlayingWave().reset();
}

namespace {

// Gives the window the frame's shape unless it has it. Only a shape the
// window took is recorded: one that could not be made or given (no GDI
// handle left, say) is tried again at the next show.
void ShapeWindow(const FrameMedia& media, HWND window, FrameOnWindow& shown)
{
    if (shown.shaped && shown.shape == media.region.get())
        return;
    // A frame without a shape of its own shows nothing: an empty region,
    // not none, which would show the whole window.
    Region shape;
    const bool made = shape.CreateRect(0, 0, 0, 0) && (media.region == nullptr || shape.Copy(*media.region) != ERROR);
    // The system owns the region once it takes it.
    HRGN handle = made ? shape.Detach() : nullptr;
    if (handle == nullptr)
        return;
    if (!::SetWindowRgn(window, handle, TRUE)) {
        ::DeleteObject(handle);
        return;
    }
    shown.shaped = true;
    shown.shape = media.region.get();
}

// Puts the window at (x, y) with the frame's canvas size unless it stands
// so; true when it moved.
bool PlaceWindow(const FrameInfo& frame, HWND window, int32_t x, int32_t y)
{
    RECT placed = {};
    ::GetWindowRect(window, &placed);
    if (placed.left == x && placed.top == y && placed.right - placed.left == frame.canvasWidth &&
        placed.bottom - placed.top == frame.canvasHeight)
        return false;
    ::MoveWindow(window, x, y, frame.canvasWidth, frame.canvasHeight, TRUE);
    return true;
}

bool CopyCanvas(FrameMedia& media, HDC target)
{
    return DeviceContext(target).BitBlt(media.surface.Context(), 0, 0, media.surface.Image().ImageRect());
}

} // namespace

void ApplyFrameToWindow(FrameMedia& media, const FrameInfo& frame, WindowControl& window, int32_t x, int32_t y,
                        FrameOnWindow& shown)
{
    HWND hwnd = window.Hwnd();
    if (hwnd == nullptr)
        return;
    if (shown.window != hwnd)
        shown = FrameOnWindow{hwnd};
    ShapeWindow(media, hwnd, shown);
    const bool moved = PlaceWindow(frame, hwnd, x, y);
    if (shown.picture == &media && shown.copied && !moved)
        return;
    shown.picture = &media;
    shown.copied = false;
    if (!media.surface.IsBuilt())
        return;
    if (window.DC.Begin(false)) {
        shown.copied = CopyCanvas(media, window.DC.Hdc());
        window.DC.End();
    }
    if (!shown.copied) {
        // The window still shows what it showed before: painting will copy
        // the frame, or the next show of it will.
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    // The whole picture is there now: what the new shape or place asked to
    // be painted needs no second copy.
    ::ValidateRect(hwnd, nullptr);
}

namespace {

// The part of the client area that shows on screen, in client coordinates:
// the window's shape cut to the client area when it has a shape, else the
// whole client area. False when it cannot be told.
bool ShowingClientArea(HWND window, Region& showing)
{
    RECT client = {};
    if (!::GetClientRect(window, &client) || !showing.CreateRect(0, 0, client.right, client.bottom))
        return false;
    Region shape;
    if (!shape.CreateRect(0, 0, 0, 0))
        return false;
    if (::GetWindowRgn(window, shape.Handle()) == ERROR)
        return true; // no shape: the whole client area shows
    // The shape is placed from the window's corner, the client area from
    // its own, which a border would move.
    RECT frame = {};
    POINT clientOrigin = {0, 0};
    if (!::GetWindowRect(window, &frame) || !::ClientToScreen(window, &clientOrigin))
        return false;
    if (::OffsetRgn(shape.Handle(), frame.left - clientOrigin.x, frame.top - clientOrigin.y) == ERROR)
        return false;
    return showing.And(shape) != ERROR;
}

// Whether a copy of the picture through the window's painting context
// reached every part of the window that shows. The system clips that copy
// to what it asked to be painted (taken before painting began) and the
// picture ends where it ends; a paint rectangle would not do, since it is
// only the box around what was asked for, cut to the shape.
bool PaintCoversWindow(HWND window, Region& asked, FrameMedia& picture)
{
    Region showing;
    if (!ShowingClientArea(window, showing))
        return false;
    const Region pictureArea(0, 0, picture.surface.Image().Width(), picture.surface.Image().Height());
    if (pictureArea.Handle() == nullptr || asked.And(pictureArea) == ERROR)
        return false;
    return showing.Diff(asked) == NULLREGION;
}

// Whether the record names a frame with a picture for that window, copied
// there or not.
bool HasPictureFor(const WindowControl& window, const FrameOnWindow& shown)
{
    return window.Hwnd() != nullptr && shown.window == window.Hwnd() && shown.picture != nullptr &&
           shown.picture->surface.IsBuilt();
}

} // namespace

void PaintShownFrame(WindowControl& window, FrameOnWindow& shown)
{
    HWND hwnd = window.Hwnd();
    if (hwnd == nullptr)
        return;
    // What the system asks to be painted, read before painting empties it.
    Region asked;
    const bool askedKnown = asked.CreateRect(0, 0, 0, 0) && ::GetUpdateRgn(hwnd, asked.Handle(), FALSE) != ERROR;
    if (!window.DC.Begin(true)) {
        // Nothing can be painted now; asking again at once would repeat.
        // What the window shows is unknown: the next show of the frame
        // copies it.
        ::ValidateRect(hwnd, nullptr);
        shown.copied = false;
        return;
    }
    // A copy that fails leaves that part as it was. Asking for painting
    // again would repeat at once as well: the next show of the frame copies
    // it. One that succeeds over every part of the window that shows puts
    // the whole picture there, as a show's copy does (after one that failed,
    // say), so erasing need not paint the class brush over it any more; one
    // that leaves any part out leaves the record as it was.
    if (HasPictureFor(window, shown)) {
        if (!CopyCanvas(*shown.picture, window.DC.Hdc()))
            shown.copied = false;
        else if (askedKnown && PaintCoversWindow(hwnd, asked, *shown.picture))
            shown.copied = true;
    }
    window.DC.End();
}

bool ShowsPicture(const WindowControl& window, const FrameOnWindow& shown)
{
    return HasPictureFor(window, shown) && shown.copied;
}
