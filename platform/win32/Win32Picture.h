#pragma once
// A frame picture as the Win32 form holds it: its checked picture record, kept where the record lives,
// which Windows draws itself from the record's RLE8 codes. Nothing picture-sized is decoded.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/Form.h"

namespace platform::win32 {

class Win32Picture final : public Picture {
public:
    // `record` must stay valid as long as the picture and be one that readPictureRecord accepted.
    explicit Win32Picture(std::span<const std::uint8_t> record);

    int width() const { return header_.info.biWidth; }
    int height() const { return header_.info.biHeight; }

    // Draws the picture unscaled, its top-left at (left, top) of `dc`, within the DC's clipping. False
    // when GDI fails.
    bool draw(HDC dc, int left, int top) const;

private:
    // The info header and colour table, copied out of the record, which keeps them unaligned.
    struct Header {
        BITMAPINFOHEADER info;
        RGBQUAD colours[256];
    };
    Header header_;
    std::span<const std::uint8_t> codes_;
};

// Checks the picture record of Image<imageNumber> and makes its picture; the record must outlive it. On
// failure returns null and sets `error` to a message that names the record and what is wrong with it.
std::shared_ptr<const Win32Picture> loadPicture(std::span<const std::uint8_t> record, int imageNumber,
                                                std::string& error);

}  // namespace platform::win32
