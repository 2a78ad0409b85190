// Win32 error texts through FormatMessageW, in the user's language.
#include "platform/windows/SystemErrorText.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace tarn::platform {

// Any failure of FormatMessageW returns length 0, which leaves the text empty and falls through to
// the fallback below.
std::u16string systemErrorText(std::uint32_t errorCode) {
    wchar_t buffer[1024];
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       errorCode, 0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    std::u16string text = fromWideText(buffer, length);
    // System messages end in a line break, sometimes after a space; all such trailing characters
    // are removed.
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) {
        text.pop_back();
    }
    // A message that was only whitespace also ends up here; for example, code 123456 gives "error
    // 123456".
    if (text.empty()) {
        text = u"error " + fromWideText(std::to_wstring(errorCode));
    }
    return text;
}

}  // namespace tarn::platform
