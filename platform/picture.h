#pragma once
// Picture files (JPEG, GIF, bitmap, PNG, icon) loaded whole into memory and drawn into any device
// context at any size: product buttons, logos, the backdrop and the rest.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dc.h"

class CPicture {
public:
    CPicture();
    ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    void Free();
    // True when the file was read and a picture made from it; a failure leaves no picture.
    bool Load(const std::string& path);
    // As Load; on success also a new bitmap copied from the picture, which the caller owns
    // (DeleteBitmap, or CBitmap::Attach).
    bool LoadAsBitmap(const std::string& path, HBITMAP& bitmap);
    bool LoadFromBuffer(const uint8_t* bytes, size_t count);
    // The whole picture stretched into the rectangle; false when none is held or drawing fails.
    bool Render(CDC* dc, int x, int y, int width, int height) const;
    // Width and height in the context's pixels; (0, 0) when none is held.
    CSize GetSize(CDC* dc) const;
    bool IsLoaded() const { return Picture != nullptr; }
    // HIMETRIC (hundredths of a millimetre; 2540 to the inch).
    CSize GetHimetricSize() const { return {HimetricWidth, HimetricHeight}; }
    // A picture of a HIMETRIC size of its own (as a metafile or a scaled picture has).
    void SetHimetricSize(int width, int height);

private:
    std::unique_ptr<CBitmap> Picture;
    int HimetricWidth = 0;
    int HimetricHeight = 0;
};

// The window outline of a picture: the bitmap, its width cut down to a multiple of 4, less
// every pixel of the key colour. Null when the pixels cannot be read (a picture narrower than 4
// pixels has none to read) or the region cannot be made. The window is where the pixels
// would be read through; our bitmaps are read directly.
std::unique_ptr<CRgn> BitmapToRegion(HBITMAP bitmap, uint8_t red, uint8_t green, uint8_t blue, CWnd* wnd);
