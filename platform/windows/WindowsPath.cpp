// Windows-form paths on Windows: used as given.
#include "platform/WindowsPath.h"

#include "platform/TextCodec.h"
#include "platform/windows/WideText.h"

namespace tarn::platform {

std::filesystem::path toNativePath(std::u16string_view path) {
    return std::filesystem::path(toWideString(path));
}

std::filesystem::path toNativePath(std::string_view utf8Path) {
    return toNativePath(utf8ToUtf16(utf8Path));
}

}  // namespace tarn::platform
