#pragma once
// Paints Picture1 on a device context laid out like its surface: the sunken edge, the plain background of
// a picture box, and the shown picture at the inner area's top-left, unscaled and clipped to the inner
// area. The background never covers the picture, so a new picture replaces the old without a flash.

#include <windows.h>

#include "platform/win32/Win32Picture.h"

namespace platform::win32 {

// Paints the whole of Picture1, with `picture` unless it is null. False when GDI fails.
bool paintPicture1(HDC dc, const Win32Picture* picture);

}  // namespace platform::win32
