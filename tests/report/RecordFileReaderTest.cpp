// Tests of the block reader: whole records in file order, the tail dropped, early ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "fakes/TempFolder.h"
#include "report/AccountingRecord.h"
#include "report/RecordFileReader.h"

namespace tarn::report {
namespace {

using fakes::TempFolder;

// Byte i is (i * 7 + i / 251) & 0xFF. The i / 251 term keeps the sequence from repeating every 256
// bytes (i = 251 gives 222, not 93), so a record read twice, skipped or moved gives different
// bytes.
std::vector<std::byte> pattern(std::size_t size) {
    std::vector<std::byte> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = std::byte(static_cast<unsigned char>((i * 7 + i / 251) & 0xFF));
    }
    return bytes;
}

// The stream is a temporary, so it is flushed and closed at the end of this statement, before any
// reader opens the file.
void writeFile(const std::filesystem::path& file, const std::vector<std::byte>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// How many of this process's descriptors are open on the file (Linux's /proc/self/fd).
int descriptorsOpenOn(const std::filesystem::path& file) {
    // canonical needs the file to exist and resolves it to the absolute path that the
    // /proc/self/fd links point to.
    const auto target = std::filesystem::canonical(file);
    int open = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, read_symlink returns an empty path instead of throwing, and an empty
        // path never equals the target.
        std::error_code error;  // the iterator's own descriptor is gone by the time it is read
        if (std::filesystem::read_symlink(entry.path(), error) == target) {
            ++open;
        }
    }
    return open;
}

// Joins every block until the first empty one and checks that each block holds whole records. It
// also counts the blocks when a counter is given.
std::vector<std::byte> readAll(RecordFileReader& reader, std::size_t* blocks = nullptr) {
    std::vector<std::byte> all;
    for (auto block = reader.nextBlock(); !block.empty(); block = reader.nextBlock()) {
        EXPECT_EQ(block.size() % kRecordSize, 0u);
        all.insert(all.end(), block.begin(), block.end());
        if (blocks) {
            ++*blocks;
        }
    }
    EXPECT_TRUE(reader.nextBlock().empty());  // stays at the end
    return all;
}

// The sizes cover an empty file, less than one record, exactly one record, a partial tail, exactly
// one block, one block plus a fragment, and several blocks plus a partial block and a tail.
TEST(RecordFileReaderTest, WholeRecordsInFileOrderWithTheTailDropped) {
    const std::size_t perBlock = RecordFileReader::kRecordsPerBlock;
    const std::size_t sizes[] = {0,
                                 10,
                                 kRecordSize,
                                 kRecordSize * 3 + 74,
                                 kRecordSize * perBlock,
                                 kRecordSize * perBlock + 10,
                                 kRecordSize * (perBlock * 3 + 17) + 40};
    for (std::size_t size : sizes) {
        SCOPED_TRACE("file of " + std::to_string(size) + " bytes");
        TempFolder folder;
        const auto bytes = pattern(size);
        writeFile(folder.path() / "f.dat", bytes);
        RecordFileReader reader(folder.path() / "f.dat");
        ASSERT_TRUE(reader.isOpen());
        std::size_t blocks = 0;
        const auto all = readAll(reader, &blocks);
        // With 75-byte records, kRecordSize * 3 + 74 is 299 bytes, of which 225 (three records)
        // are read and the 74-byte tail is dropped.
        const std::size_t whole = size / kRecordSize * kRecordSize;
        EXPECT_EQ(all, std::vector<std::byte>(bytes.begin(), bytes.begin() + whole));
        // The block count is the whole bytes divided by the block's bytes, rounded up. An empty
        // file gives zero blocks, and perBlock * 3 + 17 records give four.
        EXPECT_EQ(blocks, (whole + perBlock * kRecordSize - 1) / (perBlock * kRecordSize));
    }
}

// A missing file and a folder with a record file's name both leave the reader closed, with nothing
// to read.
TEST(RecordFileReaderTest, MissingFileOrFolderIsNotOpenAndHasNoBlocks) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "folder.dat");
    for (const char* name : {"missing.dat", "folder.dat"}) {
        RecordFileReader reader(folder.path() / name);
        EXPECT_FALSE(reader.isOpen()) << name;
        EXPECT_TRUE(reader.nextBlock().empty()) << name;
    }
}

// Taking 0 to 6 blocks from a five-block file also covers calls past the end. One descriptor must
// stay open while the reader lives, and none after it is destroyed.
TEST(RecordFileReaderTest, StoppingEarlyLeavesNothingOpen) {
    TempFolder folder;
    const auto file = folder.path() / "f.dat";
    writeFile(file, pattern(kRecordSize * RecordFileReader::kRecordsPerBlock * 5));
    // A zero baseline shows that writeFile's own stream is already closed.
    ASSERT_EQ(descriptorsOpenOn(file), 0);
    for (int taken = 0; taken < 7; ++taken) {
        {
            RecordFileReader reader(file);
            for (int i = 0; i < taken; ++i) {
                reader.nextBlock();
            }
            EXPECT_EQ(descriptorsOpenOn(file), 1) << taken << " blocks taken";
        }
        EXPECT_EQ(descriptorsOpenOn(file), 0) << taken << " blocks taken";
    }
}

}  // namespace
}  // namespace tarn::report
