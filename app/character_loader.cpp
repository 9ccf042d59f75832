#include "app/character_loader.h"

#include "app/wave_image.h"
#include "base/graphics/effect.h"
#include "base/io/pack_file.h"
#include "base/io/zlc3.h"

#include <new>
#include <utility>

namespace {

// No desktop is wider or taller than this; a script asking for a larger
// canvas is damaged, and each of its frames would hold a section this large.
constexpr int32_t kLargestCanvasSide = 8192;

bool CanvasSizeAllowed(int32_t width, int32_t height)
{
    return width > 0 && height > 0 && width <= kLargestCanvasSide && height <= kLargestCanvasSide;
}

// The data of a shape of that many rectangles: 16 bytes each, after the
// data's header. A checkerboard has one for every other pixel: some 8
// bytes a pixel, twice its canvas's section.
uint64_t ShapeBytes(uint64_t rectangles)
{
    return sizeof(RGNDATAHEADER) + sizeof(RECT) * rectangles;
}

void FillWithKeyColour(Bitmap& canvas)
{
    if (!canvas.Lock())
        return;
    cEffect fill;
    fill.destination = &canvas.LockView();
    fill.constantColour = Colour(kKeyColour);
    fill.Draw(kEffectFill);
    canvas.Unlock();
}

// The size a ZLC3 block of that many bytes states it inflates to; 0 when
// the bytes are stored plain, or their header is one refused before
// anything is inflated.
uint64_t StatedPlainSize(const uint8_t* data, size_t size)
{
    ZlcBlockView view;
    if (HasZlcMagic(data, size) && ReadZlcHeader(data, size, view) &&
        IsPlausiblePlainSize(view.plainSize, view.streamSize))
        return view.plainSize;
    return 0;
}

// What decoding an entry of that many bytes as stored, stating plain bytes,
// takes: the size it states, which inflating it makes before the stream's
// checksum is known, or the entry's own size when it states none. An entry
// larger than what it states has been read whole all the same, so it costs
// its own size.
uint64_t DecodingCost(size_t stored, uint64_t plain)
{
    return plain > stored ? plain : stored;
}

} // namespace

bool ReadNumberedScript(const uint8_t* data, size_t size, AnimationSlot& slot)
{
    return slot.LoadScript(data, size);
}

void KeepScriptLayout(FrameInfo&, const FrameMedia&)
{
}

void CharacterLoader::LoadSlotScript(CharacterSlot& slot, const std::string& scriptName)
{
    // A character too large for the memory there is does not stop the
    // program: the slot whose load ran out of memory stays empty.
    try {
        LoadSlotParts(slot, scriptName);
    } catch (const std::bad_alloc&) {
        slot = CharacterSlot();
        LetGo();
    }
}

void CharacterLoader::LoadSlotParts(CharacterSlot& slot, const std::string& scriptName)
{
    PackFile pack;
    if (!LoadScriptEntry(scriptName, pack))
        return;
    if (!form_.readScript(pack.Data(), static_cast<size_t>(pack.LoadedSize()), slot.slot))
        return;
    pack.Release();
    slot.media.clear();
    slot.media.resize(slot.slot.frames.size());
    for (size_t i = 0; i < slot.media.size(); ++i) {
        FrameInfo& frame = slot.slot.frames[i];
        FrameMedia& media = slot.media[i];
        media.wave = LoadVoice(frame.soundName);
        if (frame.aliasIndex == -1)
            ComposeFrame(media, frame);
    }
}

const PackEntry* CharacterLoader::FindEntry(const std::string& name)
{
    if (!indexTried_) {
        // Tried once: an index that could not be held the first time would
        // not be held for the next slot either.
        indexTried_ = true;
        ReadIndex();
    }
    return index_.Find(name);
}

void CharacterLoader::ReadIndex()
{
    // The count as the archive's size can hold it bounds what the index
    // takes before anything is allocated for it. An archive that cannot be
    // opened has no entries.
    const uint64_t most = PackIndex::BytesFor(static_cast<uint64_t>(PackFile().GetEntryCount(archive_)));
    if (!Fits(most))
        return;
    try {
        index_.Read(archive_);
    } catch (const std::bad_alloc&) {
        index_ = PackIndex();
        ended_ = true;
        return;
    }
    Keep(most);
}

bool CharacterLoader::LoadScriptEntry(const std::string& name, PackFile& pack)
{
    const PackEntry* entry = FindEntry(name);
    if (entry == nullptr || entry->size > LargestZlcBlock(form_.largestScript) ||
        !pack.LoadEntry(archive_, *entry, false))
        return false;
    const size_t size = static_cast<size_t>(pack.LoadedSize());
    if (!HasZlcMagic(pack.Data(), size))
        return size <= form_.largestScript;
    // A header refused before anything is inflated states nothing, and
    // inflating it fails.
    return StatedPlainSize(pack.Data(), size) <= form_.largestScript && pack.Inflate();
}

WaveBytes CharacterLoader::LoadVoice(const std::string& name)
{
    // Editions attach voices outside a slot's load: a voice the memory
    // there is cannot hold is left out here as well.
    try {
        return LoadVoiceBytes(name);
    } catch (const std::bad_alloc&) {
        LetGo();
        return nullptr;
    }
}

WaveBytes CharacterLoader::LoadVoiceBytes(const std::string& name)
{
    if (name.empty() || ended_)
        return nullptr;
    PackFile pack;
    if (!LoadDecoded(name, pack))
        return nullptr;
    // The voice kept is a copy of the bytes loaded, which are held until it
    // is made: both must fit.
    const uint8_t* bytes = pack.Data();
    const size_t size = static_cast<size_t>(pack.LoadedSize());
    WaveBytes voice;
    if (WaveFitsItsBytes(bytes, size) && Keep(size))
        voice = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size);
    pack.Release();
    LetGo();
    return voice;
}

CharacterLoader::CharacterLoader(std::string archive, uint64_t byteBudget, const CharacterForm& form,
                                 uint64_t shapeRectangles)
    : archive_(std::move(archive)), budget_(byteBudget),
      decodingBytesLeft_(byteBudget > UINT64_MAX / kDecodedBytesPerBudgetByte ? UINT64_MAX
                                                                                : byteBudget * kDecodedBytesPerBudgetByte),
      shapeRectanglesLeft_(shapeRectangles), form_(form)
{
}

Bitmap& CharacterLoader::Picture(const std::string& name, LastPicture& last)
{
    if (last.loaded && last.name == name)
        return last.picture;
    last.picture.Release();
    last.name = name;
    last.loaded = true;
    // An empty name is no picture: the archive reader would take it for the
    // whole file.
    if (name.empty() || ended_)
        return last.picture;
    PackFile pack;
    if (!LoadDecoded(name, pack))
        return last.picture;
    const size_t size = static_cast<size_t>(pack.LoadedSize());
    // Held from now on as the picture, or freed when it holds none.
    last.picture.Attach(pack.Take().Release(), size);
    LetGo();
    NotePeak();
    return last.picture;
}

bool CharacterLoader::LoadDecoded(const std::string& name, PackFile& pack)
{
    LetGo();
    const PackEntry* entry = FindEntry(name);
    // An entry whose data the archive does not hold is damaged, and only
    // what names it goes without: its size says nothing of what the
    // character needs.
    if (entry == nullptr || !index_.LiesInside(*entry))
        return false;
    if (!Fits(entry->size) || !pack.LoadEntry(archive_, *entry, false))
        return false;
    const size_t stored = static_cast<size_t>(pack.LoadedSize());
    HoldForNow(stored);
    const uint64_t plain = StatedPlainSize(pack.Data(), stored);
    // Charged before it inflates: a decode that fails at the end of its
    // stream has done all its work by then, and the next frame naming the
    // entry would do it again.
    const uint64_t cost = DecodingCost(stored, plain);
    if (cost > decodingBytesLeft_) {
        decodingBytesLeft_ = 0;
        ended_ = true;
        LetGo();
        return false;
    }
    decodingBytesLeft_ -= cost;
    if (!HasZlcMagic(pack.Data(), stored))
        return true;
    // What it inflates to is made beside the block it inflates from, only
    // when there is room for both. A stated size refused before anything
    // is made needs none.
    if (!Fits(plain)) {
        LetGo();
        return false;
    }
    HoldForNow(stored + plain);
    if (!pack.Inflate()) {
        LetGo();
        return false;
    }
    HoldForNow(plain);
    return true;
}

void CharacterLoader::HoldForNow(uint64_t bytes)
{
    transientBytes_ = bytes;
    NotePeak();
}

uint64_t CharacterLoader::HeldBytes() const
{
    return uint64_t{lastImage_.picture.BlockSize()} + lastMask_.picture.BlockSize() + canvas_.BlockSize() +
           transientBytes_;
}

uint64_t CharacterLoader::Room() const
{
    const uint64_t taken = keptBytes_ + HeldBytes();
    return ended_ || taken >= budget_ ? 0 : budget_ - taken;
}

bool CharacterLoader::Fits(uint64_t bytes)
{
    if (bytes > Room()) {
        ended_ = true;
        return false;
    }
    return true;
}

bool CharacterLoader::Keep(uint64_t bytes)
{
    if (!Fits(bytes))
        return false;
    keptBytes_ += bytes;
    NotePeak();
    return true;
}

void CharacterLoader::NotePeak()
{
    const uint64_t now = keptBytes_ + HeldBytes();
    if (now > peakBytes_)
        peakBytes_ = now;
}

void CharacterLoader::ComposeFrame(FrameMedia& media, FrameInfo& frame)
{
    if (framesLeft_ == 0)
        return;
    Bitmap& image = Picture(frame.imageName, lastImage_);
    if (image.HasImage()) {
        media.imageWidth = image.Width();
        media.imageHeight = image.Height();
    }
    Bitmap& mask = Picture(frame.maskName, lastMask_);
    if (mask.HasImage()) {
        media.maskWidth = mask.Width();
        media.maskHeight = mask.Height();
    }
    form_.arrangeFrame(frame, media);
    if (!CanvasSizeAllowed(frame.canvasWidth, frame.canvasHeight))
        return;
    // The frames of a character share one canvas size, so one canvas serves
    // them all; each frame is copied out of it into a section of its own as
    // large, which it keeps.
    const uint64_t section = 4 * static_cast<uint64_t>(frame.canvasWidth) * static_cast<uint64_t>(frame.canvasHeight);
    const bool canvasServes =
        canvas_.HasImage() && canvas_.Width() == frame.canvasWidth && canvas_.Height() == frame.canvasHeight;
    if (!canvasServes)
        canvas_.Release();
    const uint64_t newCanvas = canvasServes ? 0 : kBmpHeadersSize + section;
    if (!Fits(section + newCanvas))
        return;
    if (!canvasServes) {
        if (!canvas_.Create(frame.canvasWidth, frame.canvasHeight, 32, 256))
            return;
        NotePeak();
    }
    FillWithKeyColour(canvas_);
    // The image covers the mask where they overlap. A picture that is
    // missing or not 32 bits per pixel draws nothing.
    if (mask.HasImage())
        canvas_.Blit(&mask, frame.maskX, frame.maskY);
    if (image.HasImage())
        canvas_.Blit(&image, frame.imageX, frame.imageY);
    // Building the shape takes time with its rectangles, which the canvas's
    // runs bound; a shape equal to an earlier one is built all the same. A
    // shape no window can take is not built at all.
    const uint64_t rectangles = canvas_.ShapeRectanglesAtMost(kKeyColour);
    if (rectangles > kMostRectanglesAShape)
        return;
    if (rectangles > shapeRectanglesLeft_) {
        framesLeft_ = 0;
        return;
    }
    shapeRectanglesLeft_ -= rectangles;
    // Making the frame's shape holds its data twice, the region and the
    // copy compared with the shapes kept; how large it is is known only
    // once it is made, but the rectangles bound it.
    const uint64_t largestShape = ShapeBytes(rectangles);
    if (!Fits(section + 2 * largestShape) || !Keep(section))
        return;
    if (media.surface.Build(canvas_)) {
        Region shape;
        media.surface.Image().BuildRegion(kKeyColour, shape);
        const uint64_t shapeBytes = shape.DataSize();
        HoldForNow(2 * shapeBytes);
        const size_t shapesBefore = shapes_.Count();
        media.region = shapes_.Share(std::move(shape));
        LetGo();
        // A shape that no earlier frame has is kept from now on, at the size
        // of its data; there was room for it.
        if (shapes_.Count() != shapesBefore)
            Keep(shapeBytes);
        --framesLeft_;
    }
}

void LoadSlotScript(CharacterSlot& slot, const std::string& archive, const std::string& scriptName)
{
    CharacterLoader(archive).LoadSlotScript(slot, scriptName);
}
