// The designer's list of recent report files.
#include "engine/ui/RecentFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/FileReplacement.h"
#include "platform/TextCodec.h"

namespace tarn::ui {
namespace {

// Eight paths take a few kilobytes; more is no list of ours.
constexpr std::size_t kMaxStoredBytes = 64 * 1024;

// Two spellings of one file compare equal: "./a/../rep1.fr3" and "rep1.fr3", or a link and
// its target.
std::filesystem::path sameFileKey(const std::filesystem::path& file) {
    // The error_code overloads report failure without throwing and clear the code on success, so
    // each fallback tests only its own call; weakly_canonical still gives a key for a file that
    // has already been deleted.
    std::error_code error;
    std::filesystem::path key = std::filesystem::weakly_canonical(file, error);
    if (error) {
        key = std::filesystem::absolute(file, error).lexically_normal();
    }
    return error ? file.lexically_normal() : key;
}

}  // namespace

void RecentFiles::add(const std::filesystem::path& file) {
    if (file.empty()) {
        return;
    }
    // The key, not the spelling given, is what gets stored and written.
    const std::filesystem::path key = sameFileKey(file);
    std::erase_if(m_files, [&key](const std::filesystem::path& listed) {
        return sameFileKey(listed) == key;
    });
    // A ninth distinct file pushes out the oldest one; adding a file that is already listed only
    // moves it to the front.
    m_files.insert(m_files.begin(), key);
    if (m_files.size() > kLimit) {
        m_files.resize(kLimit);
    }
    store();
}

void RecentFiles::remove(const std::filesystem::path& file) {
    const std::filesystem::path key = sameFileKey(file);
    std::erase_if(m_files, [&key](const std::filesystem::path& listed) {
        return sameFileKey(listed) == key;
    });
    store();
}

std::vector<RecentFile> RecentFiles::entries() const {
    std::vector<RecentFile> listed;
    for (const std::filesystem::path& file : m_files) {
        std::error_code error;
        // This is also false when the path names a folder or cannot be checked.
        listed.push_back({file, std::filesystem::is_regular_file(file, error)});
    }
    return listed;
}

std::string RecentFiles::toText() const {
    std::string text;
    for (const std::filesystem::path& file : m_files) {
        text += platform::utf16ToUtf8(file.u16string());
        text += '\n';
    }
    return text;
}

RecentFiles RecentFiles::fromText(std::string_view text) {
    RecentFiles read;
    std::vector<std::filesystem::path> lines;
    while (!text.empty()) {
        // Without a newline, find gives npos and min makes the rest of the text the last line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            lines.emplace_back(platform::utf8ToUtf16(line));
        }
    }
    // Added oldest first, so that the first line stays the newest.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        // Earlier lines are added later, so a repeated path keeps its first place and the limit
        // drops the lines past the eighth distinct one; read has no store file, so nothing is
        // written here.
        read.add(*line);
    }
    return read;
}

void RecentFiles::keepIn(std::filesystem::path file) {
    std::ifstream in(file, std::ios::binary);
    if (in) {
        // A longer file is cut at kMaxStoredBytes, possibly in the middle of a line; gcount trims
        // the buffer to what was actually read.
        std::string text(kMaxStoredBytes, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        m_files = fromText(text).m_files;
    }
    // The store file is kept even when it could not be opened, so the first change creates it.
    m_storeFile = std::move(file);
}

void RecentFiles::store() const {
    if (!m_storeFile.empty()) {
        [[maybe_unused]] const platform::ReplacementFailure ignored =
            platform::replaceFileContents(m_storeFile, toText());
    }
}

}  // namespace tarn::ui
