// The narrow code page on Windows: the system's ANSI code page (GetACP) through
// MultiByteToWideChar and WideCharToMultiByte.
#include <windows.h>

#include <cctype>
#include <mutex>
#include <string>

#include "platform/TextCodec.h"
#include "platform/windows/WideText.h"

namespace tarn::platform {
namespace {

// Guards g_pinned, which the code page lookup, the name query and the testing setter all read or
// write.
std::mutex g_mutex;
// Code page name set by setAnsiCodePageForTesting; while it is empty the system's page from GetACP
// is used.
std::string g_pinned;

// Casting through unsigned char keeps std::toupper defined for bytes above 127.
std::string upperAscii(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Code page numbers for the names the rest of the system uses ("UTF-8", "CP1256",
// "windows-1256", "ISO-8859-6"); 0 when the name is not one of them.
UINT codePageOfName(const std::string& name) {
    const std::string upper = upperAscii(name);
    if (upper == "UTF-8" || upper == "UTF8") {
        return CP_UTF8;
    }
    // For example "CP1256" and "WINDOWS-1256" both strip their prefix and parse "1256", giving
    // page 1256; a remainder that does not start with digits makes std::stoul throw.
    for (const std::string_view prefix : {"CP", "WINDOWS-"}) {
        if (upper.rfind(prefix, 0) == 0 && upper.size() > prefix.size()) {
            return static_cast<UINT>(std::stoul(upper.substr(prefix.size())));
        }
    }
    // For example "ISO-8859-6" gives 28590 + 6 = 28596.
    if (upper.rfind("ISO-8859-", 0) == 0 && upper.size() > 9) {
        return 28590 + static_cast<UINT>(std::stoul(upper.substr(9)));  // 28591 is ISO-8859-1
    }
    return 0;
}

UINT activeCodePage() {
    std::lock_guard lock(g_mutex);
    // A pinned name that maps to 0 falls back to GetACP, while ansiCodePageName still returns the
    // pinned name.
    if (!g_pinned.empty()) {
        if (const UINT page = codePageOfName(g_pinned); page != 0) {
            return page;
        }
    }
    return GetACP();
}

}  // namespace

std::string ansiCodePageName() {
    std::lock_guard lock(g_mutex);
    if (!g_pinned.empty()) {
        return g_pinned;
    }
    const UINT page = GetACP();
    // For example page 1252 gives "CP1252", which codePageOfName maps back to 1252.
    return page == CP_UTF8 ? std::string("UTF-8") : "CP" + std::to_string(page);
}

void setAnsiCodePageForTesting(std::string name) {
    std::lock_guard lock(g_mutex);
    g_pinned = std::move(name);
}

std::string utf16ToAnsi(std::u16string_view text) {
    const UINT page = activeCodePage();
    if (page == CP_UTF8) {
        return utf16ToUtf8(text);
    }
    if (text.empty()) {
        return {};
    }
    // No best-fit mapping: a character the page lacks becomes '?', never a look-alike.
    const std::wstring wide = toWideString(text);
    const int size = static_cast<int>(wide.size());
    // The first call, with no buffer and size 0, returns the byte count needed and the second
    // fills the buffer; a failure yields 0 and an empty result.
    const int length = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr,
                                           0, "?", nullptr);
    std::string out(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), size, out.data(), length, "?",
                            nullptr);
    }
    return out;
}

std::u16string ansiToUtf16(std::string_view bytes) {
    const UINT page = activeCodePage();
    if (page == CP_UTF8) {
        return utf8ToUtf16(bytes);
    }
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    // Same two-pass sizing as above; a count of 0 from a failed call leaves the result empty.
    const int length = MultiByteToWideChar(page, 0, bytes.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(page, 0, bytes.data(), size, out.data(), length);
    }
    return fromWideText(out);
}

}  // namespace tarn::platform
