// Sequential reader of a data file in large blocks of whole 75-byte records; a trailing
// fragment shorter than a record is never handed out. The file is open only while it lives.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>

namespace tarn::report {

class RecordFileReader {
public:
    // Records per block: 1536 records (112.5 KiB) per read, so that a block the kernel has just
    // copied is still in the core's cache when its records are added up (larger blocks measured
    // slower; the system calls stay few).
    static constexpr std::size_t kRecordsPerBlock = 1536;

    // Opens the file for binary reading; isOpen() tells whether that worked. A folder is not
    // opened.
    explicit RecordFileReader(const std::filesystem::path& file);
    RecordFileReader(const RecordFileReader&) = delete;
    RecordFileReader& operator=(const RecordFileReader&) = delete;
    ~RecordFileReader();

    bool isOpen() const { return m_file.is_open(); }
    // The next block of whole records, in file order; empty at the end of the file or after a
    // failed read (both end the reading the same way). Valid until the next call.
    std::span<const std::byte> nextBlock();

private:
    std::filebuf m_file;
    std::unique_ptr<std::byte[]> m_buffer;
    bool m_ended = false;
};

}  // namespace tarn::report
