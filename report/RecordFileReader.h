// Sequential reader of a data file in large blocks of whole 75-byte records; a trailing
// fragment shorter than a record is never handed out. The file is open only while it lives.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <semaphore>
#include <span>
#include <thread>

namespace tarn::report {

// The next block is read ahead on a helper thread while the caller works through the current
// one, so the system's copying of the file overlaps the caller's work (measured: close to the
// time of the copy alone instead of the sum of both). Blocks still come in file order, and only
// the caller sees them.
class RecordFileReader {
public:
    // Records per block: 4096 records (300 KiB) per read keeps the system calls few.
    static constexpr std::size_t kRecordsPerBlock = 4096;

    // Opens the file for binary reading; isOpen() tells whether that worked.
    explicit RecordFileReader(const std::filesystem::path& file);
    RecordFileReader(const RecordFileReader&) = delete;
    RecordFileReader& operator=(const RecordFileReader&) = delete;
    ~RecordFileReader();

    bool isOpen() const { return m_open; }
    // The next block of whole records, in file order; empty at the end of the file or after a
    // failed read (both end the reading the same way). Valid until the next call.
    std::span<const std::byte> nextBlock();

private:
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size = 0;  // whole records only
        bool last = false;     // nothing follows (end of file or a failed read)
    };

    void readAhead();
    void fill(Block& block);

    std::filebuf m_file;  // used only by the read-ahead thread once it runs
    bool m_open = false;
    std::array<Block, 2> m_blocks;
    std::counting_semaphore<3> m_free{2};    // blocks the thread may fill (+1 to stop it)
    std::counting_semaphore<2> m_filled{0};  // blocks the caller may take
    std::atomic<bool> m_stop{false};
    std::size_t m_next = 0;  // the block the caller takes next
    bool m_holding = false;  // the caller holds the block before m_next
    bool m_ended = false;    // the caller has seen the last block
    bool m_inline = false;   // no thread could be started: blocks are read on demand
    std::thread m_thread;    // last member: starts after, and is joined before, the rest
};

}  // namespace tarn::report
