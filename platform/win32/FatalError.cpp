#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Form.h"

namespace {

std::wstring wide(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

// The message box runs a message loop of its own: with the program's windows disabled, no input of
// theirs reaches a handler behind it.
BOOL CALLBACK disableWindow(HWND window, LPARAM) {
    EnableWindow(window, FALSE);
    return TRUE;
}

}  // namespace

void platform::fatalError(std::string_view message) {
    const std::string text(message);
    std::fprintf(stderr, "ZORPtoMOQ: %s\n", text.c_str());
    std::fflush(stderr);
    EnumThreadWindows(GetCurrentThreadId(), disableWindow, 0);
    MessageBoxW(nullptr, wide(text).c_str(), L"ZORPtoMOQ", MB_OK | MB_ICONERROR);
    std::exit(EXIT_FAILURE);
}
