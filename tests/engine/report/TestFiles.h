// Paths of the engine's test files and a temporary folder that removes itself.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fakes/TempFolder.h"

namespace tarn::engine::test {

inline std::filesystem::path dataFile(const std::string& name) {
    return std::filesystem::path(TARN_ENGINE_TEST_DATA) / name;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

using TempFolder = fakes::TempFolder;

}  // namespace tarn::engine::test
