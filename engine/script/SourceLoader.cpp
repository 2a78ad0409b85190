// Reading included script files from disk.
#include "engine/script/SourceLoader.h"

#include <fstream>
#include <iterator>

#include "platform/TextCodec.h"
#include "platform/WindowsPath.h"

namespace tarn::script {

std::optional<std::u16string> loadSourceFile(const std::filesystem::path& path) {
    // Scripts written on Windows name their files in any letter case and with backslashes.
    std::ifstream in(platform::toNativePath(path.u16string()), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
    }
    return platform::utf8ToUtf16(bytes);
}

}  // namespace tarn::script
