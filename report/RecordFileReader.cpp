// Block reading of data files with one block read ahead: whole records only; a short tail at the
// end of the file is dropped.
#include "report/RecordFileReader.h"

#include <ios>
#include <system_error>

#include "report/AccountingRecord.h"

namespace tarn::report {

namespace {
constexpr std::size_t kBlockBytes = RecordFileReader::kRecordsPerBlock * kRecordSize;
}

RecordFileReader::RecordFileReader(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) {
        return;  // some systems open a folder for reading; it is no data file
    }
    m_file.open(file, std::ios::in | std::ios::binary);
    m_open = m_file.is_open();
    if (!m_open) {
        return;
    }
    for (Block& block : m_blocks) {
        block.bytes = std::make_unique_for_overwrite<std::byte[]>(kBlockBytes);
    }
    try {
        m_thread = std::thread([this] { readAhead(); });
    } catch (const std::system_error&) {
        m_inline = true;  // no thread to spare: read each block when it is asked for
    }
}

RecordFileReader::~RecordFileReader() {
    if (m_thread.joinable()) {
        m_stop = true;
        m_free.release();  // wakes the thread if it waits for a free block
        m_thread.join();
    }
}

void RecordFileReader::readAhead() {
    for (std::size_t i = 0;; i ^= 1) {
        m_free.acquire();
        if (m_stop) {
            return;
        }
        Block& block = m_blocks[i];
        fill(block);
        m_filled.release();
        if (block.last) {
            return;
        }
    }
}

// The block size is a multiple of the record size, so only the last, short fill of the file can
// end in a fragment, and that fragment is dropped.
void RecordFileReader::fill(Block& block) {
    std::size_t have = 0;
    block.last = false;
    try {
        while (have < kBlockBytes) {
            const std::streamsize got =
                m_file.sgetn(reinterpret_cast<char*>(block.bytes.get() + have),
                             static_cast<std::streamsize>(kBlockBytes - have));
            if (got <= 0) {
                block.last = true;  // end of file or a failed read
                break;
            }
            have += static_cast<std::size_t>(got);
        }
    } catch (...) {
        block.last = true;  // a failed read ends the reading like the end of the file
    }
    block.size = have / kRecordSize * kRecordSize;
}

std::span<const std::byte> RecordFileReader::nextBlock() {
    if (!m_open || m_ended) {
        return {};
    }
    if (m_inline) {
        fill(m_blocks[0]);
        m_ended = m_blocks[0].last;
        return {m_blocks[0].bytes.get(), m_blocks[0].size};
    }
    if (m_holding) {
        m_free.release();  // the caller is done with the previous block
    }
    m_filled.acquire();
    const Block& block = m_blocks[m_next];
    m_next ^= 1;
    m_holding = true;
    m_ended = block.last;
    return {block.bytes.get(), block.size};
}

}  // namespace tarn::report
