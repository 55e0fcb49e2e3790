// The picture loader: whole files through the platform's image reader, sizes in HIMETRIC.
#include <gtest/gtest.h>

#include "platform/dc.h"
#include "platform/picture.h"
#include "platform/wnd.h"
#include "support/test_support.h"

namespace {

// A 2 x 1 GIF: the smallest picture of that format, written out byte by byte.
const std::vector<uint8_t> kGif = {
    'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF,
    ',', 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';'};

// Writes its sample pictures into the test's own folder. The two colours let a test see that a
// picture is stretched as a whole and not cut or mirrored.
class PictureTest : public DataFolderTest {
protected:
    // A picture of width x height pixels, red left half, blue right half, in a file format.
    std::string Make(const std::string& name, const std::string& format, int width, int height) {
        CDC screen;
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, width, height);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width / 2, height, RGB(255, 0, 0));
        // The right part takes the rest of the width, so an odd width leaves no unpainted column:
        // 5 pixels split into 2 red and 3 blue.
        dc.FillSolidRect(width / 2, 0, width - width / 2, height, RGB(0, 0, 255));
        dc.SelectObject(static_cast<CBitmap*>(nullptr));
        std::string path = Root + name;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(bitmap.SaveFile(path, format));
        return path;
    }
    CDC Screen;
};

TEST_F(PictureTest, LoadsBitmapsGifsAndJpegs) {
    WriteBytes(Root + "tiny.gif", kGif);
    struct Case { std::string Path; int Width, Height; };
    // The files of the first two rows are written while the table is being filled; the GIF must
    // already exist by then only because the loop below loads it.
    const Case kCases[] = {
        {Make("logo.bmp", "BMP", 96, 48), 96, 48},
        {Make("logo.jpg", "JPG", 40, 30), 40, 30},
        {Root + "tiny.gif", 2, 1},
    };
    for (const auto& c : kCases) {
        CPicture picture;
        ASSERT_TRUE(picture.Load(c.Path)) << c.Path;
        CSize size = picture.GetSize(&Screen);
        // The size goes from pixels to HIMETRIC and back, rounding both times, and the expected
        // value repeats both steps. At 96 dots per inch, 96 pixels become 2540 units and then 96
        // pixels again.
        EXPECT_EQ(size.cx, MulDiv(MulDiv(c.Width, 2540, GetScreenDpiX()), Screen.GetDeviceCaps(LOGPIXELSX), 2540)) << c.Path;
        EXPECT_EQ(size.cy, MulDiv(MulDiv(c.Height, 2540, GetScreenDpiY()), Screen.GetDeviceCaps(LOGPIXELSY), 2540)) << c.Path;
    }
}

TEST_F(PictureTest, HimetricSizeMeasuresInThePixelsOfTheContext) {
    // The numbers below hold only at this resolution: 2540 units are one inch, or 96 pixels, and
    // 1270 are half an inch, or 48. The 10 x 10 pixels of the file no longer matter.
    ASSERT_EQ(Screen.GetDeviceCaps(LOGPIXELSX), 96);
    CPicture picture;
    ASSERT_TRUE(picture.Load(Make("p.bmp", "BMP", 10, 10)));
    picture.SetHimetricSize(2540, 1270);
    EXPECT_EQ(picture.GetSize(&Screen), CSize(96, 48));
}

TEST_F(PictureTest, FailuresLeaveNoPicture) {
    WriteBytes(Root + "empty.jpg", {});
    WriteText(Root + "notes.jpg", "not a picture at all");
    // Covers a file that is absent, one with no bytes and one whose content does not match its
    // extension.
    for (const std::string& path : {Root + "missing.jpg", Root + "empty.jpg", Root + "notes.jpg"}) {
        CPicture picture;
        EXPECT_FALSE(picture.Load(path)) << path;
        EXPECT_FALSE(picture.IsLoaded());
        EXPECT_EQ(picture.GetSize(&Screen), CSize(0, 0));
        EXPECT_FALSE(picture.Render(&Screen, 0, 0, 10, 10));
    }
    // A failed load also lets go of the picture held before.
    CPicture picture;
    ASSERT_TRUE(picture.Load(Make("ok.bmp", "BMP", 8, 8)));
    EXPECT_FALSE(picture.Load(Root + "missing.jpg"));
    EXPECT_FALSE(picture.IsLoaded());
}

TEST_F(PictureTest, ASecondLoadReplacesTheFirst) {
    CPicture picture;
    ASSERT_TRUE(picture.Load(Make("a.bmp", "BMP", 20, 10)));
    ASSERT_TRUE(picture.Load(Make("b.bmp", "BMP", 8, 4)));
    // Small sizes survive the rounding: at 96 dots per inch 8 pixels are 212 units, which give 8
    // again.
    EXPECT_EQ(picture.GetSize(&Screen), CSize(8, 4));
    picture.Free();
    EXPECT_EQ(picture.GetSize(&Screen), CSize(0, 0));
}

TEST_F(PictureTest, RenderStretchesIntoTheRectangle) {
    CPicture picture;
    ASSERT_TRUE(picture.Load(Make("s.bmp", "BMP", 10, 10)));
    CBitmap target;
    target.CreateCompatibleBitmap(&Screen, 40, 20);
    CDC dc;
    dc.CreateCompatibleDC(&Screen);
    dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 40, 20, RGB(255, 255, 255));
    // The colours meet in the middle of the source, so in the 40 pixel target red ends at x = 20.
    // The points at 5 and 35 lie well to either side.
    EXPECT_TRUE(picture.Render(&dc, 0, 0, 40, 20));  // twice the width, twice the height
    EXPECT_TRUE(picture.Render(&dc, 0, 0, 0, 0));    // draws nothing, still succeeds
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
    EXPECT_EQ(target.GetPixel(5, 10), RGB(255, 0, 0));
    EXPECT_EQ(target.GetPixel(35, 10), RGB(0, 0, 255));

    HBITMAP copy = nullptr;
    ASSERT_TRUE(picture.LoadAsBitmap(Root + "s.bmp", copy));
    CBitmap owned;
    // Attach puts the returned handle into a bitmap object, through which its size can be read.
    owned.Attach(copy);
    EXPECT_EQ(owned.GetSize(), CSize(10, 10));
}

TEST_F(PictureTest, LoadsFromBytes) {
    CPicture picture;
    EXPECT_TRUE(picture.LoadFromBuffer(kGif.data(), kGif.size()));
    // Six bytes hold just the signature, with no size or image data after it.
    EXPECT_FALSE(picture.LoadFromBuffer(kGif.data(), 6));
    EXPECT_FALSE(picture.LoadFromBuffer(nullptr, 0));
}

}  // namespace
