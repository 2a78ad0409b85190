// The report engine's error for report files: what failed, in which file, at which line.
#pragma once

#include <stdexcept>
#include <string>

namespace tarn::engine {

class ReportError : public std::runtime_error {
public:
    ReportError(const std::string& message, std::string file, int line = 0, int column = 0)
        : std::runtime_error(message), m_file(std::move(file)), m_line(line), m_column(column) {}

    const std::string& file() const noexcept { return m_file; }
    int line() const noexcept { return m_line; }
    int column() const noexcept { return m_column; }
    // "FILE:LINE:COL: message", the form the tools print.
    std::string formatted() const {
        return m_file + ":" + std::to_string(m_line) + ":" + std::to_string(m_column) + ": " +
               what();
    }

private:
    std::string m_file;  // UTF-8
    int m_line;          // 1-based; 0 when unknown
    int m_column;
};

}  // namespace tarn::engine
