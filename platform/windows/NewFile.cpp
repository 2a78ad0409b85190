// The new file inherits the folder's access list, as every file made there does; the files a
// setup opened up for all users are written in place (FileReplacement.cpp) and keep theirs.
#include "platform/NewFile.h"

#include <fstream>

namespace tarn::platform {

bool writeNewFile(const std::filesystem::path& file, std::string_view bytes,
                  const std::filesystem::path&) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace tarn::platform
