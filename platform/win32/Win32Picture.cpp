/*
 * Turns stored picture records into Win32 pictures. loadPicture first runs the full record reader
 * with a sink that throws every pixel away, only to get its verdict. Only then does the
 * constructor copy the bitmap header and colour table and keep a view of the compressed codes.
 * draw hands that view to GDI.
 */
#include "platform/win32/Win32Picture.h"

#include <cstring>

#include "platform/PictureRecord.h"

namespace platform::win32 {

namespace {

// Checking a record needs none of its pixels.
struct IgnoredPixels final : PictureSink {
    void run(int, int, int, std::uint8_t) override {}
    void literal(int, int, const std::uint8_t*, int) override {}
    void rowEnd(int) override {}
};

}  // namespace

Win32Picture::Win32Picture(std::span<const std::uint8_t> record) {
    const StoredBitmap bitmap = storedBitmapOf(record);
    // The copy length is exactly the info header plus a full 256-entry colour table, with no
    // padding between them.
    static_assert(sizeof(Header) == sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    std::memcpy(&header_, bitmap.infoAndColours.data(), sizeof header_);
    codes_ = bitmap.codes;
}

bool Win32Picture::draw(HDC dc, int left, int top) const {
    // Compressed bitmaps are drawn whole: all rows, from the first.
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&header_);
    // Start scan 0 with all height() lines, because a compressed DIB is not drawn in bands. The
    // call returns the number of lines set, so zero means failure.
    return SetDIBitsToDevice(dc, left, top, width(), height(), 0, 0, 0, height(), codes_.data(), info,
                             DIB_RGB_COLORS) != 0;
}

std::shared_ptr<const Win32Picture> loadPicture(std::span<const std::uint8_t> record, int imageNumber,
                                                std::string& error) {
    // The reader's message goes to a local string, so `error` is left untouched on success.
    std::string problem;
    IgnoredPixels pixels;
    if (!readPictureRecord(record, pixels, problem)) {
        error = "frame record Image" + std::to_string(imageNumber) + ": " + problem;
        return nullptr;
    }
    return std::make_shared<const Win32Picture>(record);
}

}  // namespace platform::win32
