/*
 * Wraps one GDI region handle with single ownership. A move hands the handle over and leaves the
 * source empty with an ERROR result. CreateRect, Release and destruction each delete a held
 * handle, while Detach gives it away undeleted.
 */
#include "base/window/region.h"

#include <utility>

Region::Region(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    CreateRect(left, top, right, bottom);
}

Region::~Region()
{
    Release();
}

Region::Region(Region&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), lastResult_(std::exchange(other.lastResult_, ERROR))
{
}

Region& Region::operator=(Region&& other) noexcept
{
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, nullptr);
        lastResult_ = std::exchange(other.lastResult_, ERROR);
    }
    return *this;
}

bool Region::CreateRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Replacing the handle without deleting it would leak a GDI object on
    // every call.
    HRGN created = CreateRectRgn(left, top, right, bottom);
    // The new region is made before the old one is deleted, so a failed creation leaves the object
    // empty rather than holding a deleted handle.
    if (handle_)
        DeleteObject(handle_);
    handle_ = created;
    return handle_ != nullptr;
}

void Region::Release()
{
    if (handle_)
        DeleteObject(handle_);
    handle_ = nullptr;
    lastResult_ = ERROR;
}

int32_t Region::Combine(const Region& other, Region* destination, int32_t mode)
{
    // Every case except a copy without a destination uses this region as the first source; that
    // case copies other over this region instead.
    if (destination || mode != kCopy) {
        HRGN target = destination ? destination->handle_ : handle_;
        lastResult_ = CombineRgn(target, handle_, other.handle_, mode);
    } else {
        lastResult_ = CombineRgn(handle_, other.handle_, nullptr, RGN_COPY);
    }
    return lastResult_;
}

uint32_t Region::DataSize() const
{
    return handle_ ? ::GetRegionData(handle_, 0, nullptr) : 0;
}

HRGN Region::Detach()
{
    lastResult_ = ERROR;
    return std::exchange(handle_, nullptr);
}
