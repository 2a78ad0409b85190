// UTF-16 text across the Win32 wide-character functions: wchar_t is 16 bits on Windows, so
// the project's std::u16string passes as it is.
#pragma once

#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16");

namespace tarn::platform {

// A null-terminated wide view of a UTF-16 string (the string must outlive the pointer).
inline const wchar_t* wideText(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline std::u16string fromWideText(const wchar_t* text, std::size_t length) {
    return {reinterpret_cast<const char16_t*>(text), length};
}

inline std::u16string fromWideText(std::wstring_view text) {
    return fromWideText(text.data(), text.size());
}

inline std::wstring toWideString(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

}  // namespace tarn::platform
