// Writing raz.dat and rbz.dat files for tests: 75-byte records, then any extra bytes (a trailing
// fragment), as the accounting product's files hold them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "report/AccountingRecord.h"

namespace tarn::report {

// `records` holds values with kindByte, date, kal, shs and amount, as the tests write them.
template <class Record>
void writeRecordFile(const std::filesystem::path& file, const std::vector<Record>& records,
                     std::size_t extraBytes = 0, std::uint8_t extraFill = 1) {
    std::vector<std::byte> bytes(records.size() * kRecordSize + extraBytes, std::byte{extraFill});
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::byte* at = bytes.data() + i * kRecordSize;
        std::fill(at, at + kRecordSize, std::byte{0});
        AccountingRecord r;
        r.date = records[i].date;
        r.kal_code = records[i].kal;
        r.shs_code = records[i].shs;
        r.amount = records[i].amount;
        encodeRecord(at, records[i].kindByte, r);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tarn::report
