// Block reading of data files: whole records only; a short tail at the end of the file is dropped.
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
    if (m_file.is_open()) {
        m_buffer = std::make_unique_for_overwrite<std::byte[]>(kBlockBytes);
    }
}

RecordFileReader::~RecordFileReader() = default;  // std::filebuf closes without throwing

// The block size is a multiple of the record size, so only the last, short fill of the file can
// end in a fragment, and that fragment is dropped.
std::span<const std::byte> RecordFileReader::nextBlock() {
    if (!m_file.is_open() || m_ended) {
        return {};
    }
    std::size_t have = 0;
    try {
        while (have < kBlockBytes) {
            const std::streamsize got =
                m_file.sgetn(reinterpret_cast<char*>(m_buffer.get() + have),
                             static_cast<std::streamsize>(kBlockBytes - have));
            if (got <= 0) {
                m_ended = true;  // end of file or a failed read
                break;
            }
            have += static_cast<std::size_t>(got);
        }
    } catch (...) {
        m_ended = true;  // a failed read ends the reading like the end of the file
    }
    const std::size_t whole = have / kRecordSize * kRecordSize;
    if (whole == 0) {
        m_ended = true;
    }
    return {m_buffer.get(), whole};
}

}  // namespace tarn::report
