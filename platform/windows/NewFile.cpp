// The new file inherits the folder's access list, as every file made there does; the files a
// setup opened up for all users are written in place (FileReplacement.cpp) and keep theirs.
#include "platform/NewFile.h"

namespace tarn::platform {

bool writeNewFile(const std::filesystem::path& file, std::string_view bytes,
                  const std::filesystem::path&) {
    return writeWhole(file, bytes);
}

}  // namespace tarn::platform
