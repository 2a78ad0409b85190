// Numbers in a font's tables, which are big-endian; the caller checks that they lie inside.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace tarn::render {

inline std::uint16_t read16(const QByteArray& data, qsizetype at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

inline int readSigned16(const QByteArray& data, qsizetype at) {
    return static_cast<std::int16_t>(read16(data, at));
}

inline std::uint32_t read32(const QByteArray& data, qsizetype at) {
    return static_cast<std::uint32_t>(read16(data, at)) << 16 | read16(data, at + 2);
}

}  // namespace tarn::render
