// One 75-byte record of raz.dat or rbz.dat: the five fields the reader uses, little-endian,
// decoded straight from a byte buffer so the reading loop stays free of allocation.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "report/PackedJalaliDate.h"

namespace tarn::report {

inline constexpr std::size_t kRecordSize = 75;
// Byte offsets of the fields; the other bytes of a record are not read.
inline constexpr std::size_t kKindOffset = 0;
inline constexpr std::size_t kDateOffset = 1;
inline constexpr std::size_t kKalCodeOffset = 11;
inline constexpr std::size_t kShsCodeOffset = 15;
inline constexpr std::size_t kAmountOffset = 30;
// Kind codes in use; bit 7 of byte 0 is not part of the kind.
inline constexpr int kMaxKind = 69;
inline constexpr std::uint8_t kKindMask = 0x7F;

struct AccountingRecord {
    std::uint8_t kind = 0;  // byte 0 with bit 7 cleared
    PackedJalaliDate date = 0;
    std::uint32_t kal_code = 0;
    std::uint32_t shs_code = 0;
    double amount = 0.0;
};

namespace detail {

template <typename T>
T loadLittleEndian(const std::byte* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    if constexpr (std::endian::native == std::endian::big) {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (std::size_t i = 0; i < sizeof value / 2; ++i) {
            std::swap(bytes[i], bytes[sizeof value - 1 - i]);
        }
        std::memcpy(&value, bytes, sizeof value);
    }
    return value;
}

template <typename T>
void storeLittleEndian(std::byte* at, T value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof value / 2; ++i) {
            std::swap(bytes[i], bytes[sizeof value - 1 - i]);
        }
    }
    std::memcpy(at, bytes, sizeof value);
}

}  // namespace detail

// The kind code of a record: byte 0 without bit 7.
inline std::uint8_t recordKind(const std::byte* record) {
    return static_cast<std::uint8_t>(std::to_integer<std::uint8_t>(record[kKindOffset]) &
                                     kKindMask);
}

inline AccountingRecord decodeRecord(const std::byte* record) {
    AccountingRecord r;
    r.kind = recordKind(record);
    r.date = detail::loadLittleEndian<std::uint16_t>(record + kDateOffset);
    r.kal_code = detail::loadLittleEndian<std::uint32_t>(record + kKalCodeOffset);
    r.shs_code = detail::loadLittleEndian<std::uint32_t>(record + kShsCodeOffset);
    r.amount = detail::loadLittleEndian<double>(record + kAmountOffset);
    return r;
}

// Writes the five fields into a 75-byte record; kindByte is byte 0 as stored (bit 7 included).
// Bytes the reader does not use are left as they are.
inline void encodeRecord(std::byte* record, std::uint8_t kindByte, const AccountingRecord& r) {
    record[kKindOffset] = std::byte{kindByte};
    detail::storeLittleEndian(record + kDateOffset, r.date);
    detail::storeLittleEndian(record + kKalCodeOffset, r.kal_code);
    detail::storeLittleEndian(record + kShsCodeOffset, r.shs_code);
    detail::storeLittleEndian(record + kAmountOffset, r.amount);
}

}  // namespace tarn::report
