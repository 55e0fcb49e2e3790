/*
 * Keeps one loaded picture with its size in hundredths of a millimetre, and makes an outline
 * region from a bitmap. Load and LoadAsBitmap both go through LoadFromBuffer, which sets Picture
 * and the size together, so Render and GetSize need to test Picture alone. A load frees the
 * earlier picture first, so one that fails leaves the object empty.
 */
#include "platform/picture.h"

#include <fstream>
#include <vector>

#include "platform/wnd.h"

CPicture::CPicture() = default;
CPicture::~CPicture() = default;

void CPicture::Free() {
    Picture.reset();
    HimetricWidth = HimetricHeight = 0;
}

bool CPicture::Load(const std::string& path) {
    Free();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return false;
    return LoadFromBuffer(bytes.data(), bytes.size());
}

bool CPicture::LoadAsBitmap(const std::string& path, HBITMAP& bitmap) {
    if (!Load(path)) return false;
    // A copy is handed out, so it does not depend on how long Picture lives.
    bitmap = CopyBitmap(*Picture);
    return bitmap != nullptr;
}

bool CPicture::LoadFromBuffer(const uint8_t* bytes, size_t count) {
    Free();
    auto picture = std::make_unique<CBitmap>();
    if (!picture->LoadBytes(bytes, count)) return false;
    CSize pixels = picture->GetSize();
    if (pixels.cx <= 0 || pixels.cy <= 0) return false;
    // Pictures measure themselves at the screen's pixels per inch, as the platform's loader does.
    HimetricWidth = MulDiv(pixels.cx, 2540, GetScreenDpiX());
    // An inch is 2540 hundredths of a millimetre: 96 pixels at 96 per inch give 2540.
    HimetricHeight = MulDiv(pixels.cy, 2540, GetScreenDpiY());
    Picture = std::move(picture);
    return true;
}

bool CPicture::Render(CDC* dc, int x, int y, int width, int height) const {
    if (!Picture || !dc) return false;
    dc->DrawBitmap(*Picture, x, y, width, height);
    return true;
}

CSize CPicture::GetSize(CDC* dc) const {
    if (!Picture || !dc) return {0, 0};
    // The way back, at the device's resolution: 2540 becomes 300 on a device with 300 pixels per
    // inch.
    return {MulDiv(HimetricWidth, dc->GetDeviceCaps(LOGPIXELSX), 2540),
            MulDiv(HimetricHeight, dc->GetDeviceCaps(LOGPIXELSY), 2540)};
}

void CPicture::SetHimetricSize(int width, int height) {
    // Changes what GetSize reports until the next load; Render draws at the size it is given.
    if (!Picture) return;
    HimetricWidth = width;
    HimetricHeight = height;
}

std::unique_ptr<CRgn> BitmapToRegion(HBITMAP bitmap, uint8_t red, uint8_t green, uint8_t blue, CWnd*) {
    // The work is done on a copy, so the caller's own handle is not attached to pixels.
    HBITMAP copy = bitmap ? CopyBitmap(bitmap) : nullptr;
    if (!copy) return nullptr;
    CBitmap pixels;
    pixels.Attach(copy);
    const CSize size = pixels.GetSize();
    // The pixels are read as rows of 3-byte pixels without padding, so only a width that is a
    // multiple of 4 is read: the columns past it are outside the outline.
    const int width = size.cx / 4 * 4;
    // A width of 10 is read as 8, and one below 4 comes to 0 and gives no region.
    if (width <= 0 || size.cy <= 0) return nullptr;
    auto region = std::make_unique<CRgn>();
    if (!region->CreateFromBitmap(pixels, RGB(red, green, blue), width)) return nullptr;
    return region;
}
