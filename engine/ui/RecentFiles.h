// The report files the designer opened or saved last, newest first, as its "Recent Files" menu
// lists them; kept with the designer's settings, so that every designer opened with them shares
// the list.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::ui {

struct RecentFile {
    std::filesystem::path path;
    bool available = true;  // false when the file is gone (a folder renamed, a drive away)
};

class RecentFiles {
public:
    static constexpr std::size_t kLimit = 8;

    // The file goes to the front; an earlier entry for the same file (the same path once made
    // absolute and normal, links followed) goes, and so does the oldest beyond the limit.
    void add(const std::filesystem::path& file);
    void remove(const std::filesystem::path& file);
    const std::vector<std::filesystem::path>& files() const noexcept { return m_files; }
    // The files with whether each still exists, in the list's order.
    std::vector<RecentFile> entries() const;

    // One path a line in UTF-8, for keeping the list between runs; fromText skips blank lines
    // and duplicates and keeps at most kLimit.
    std::string toText() const;
    static RecentFiles fromText(std::string_view text);

    // The list is read from the file (when it exists) and written there after every change,
    // so that the next run of the program lists the same files. A list that cannot be written
    // is no reason to stop the designer: it is simply not kept.
    void keepIn(std::filesystem::path file);

private:
    void store() const;

    std::vector<std::filesystem::path> m_files;
    std::filesystem::path m_storeFile;  // empty: kept for this run only
};

}  // namespace tarn::ui
