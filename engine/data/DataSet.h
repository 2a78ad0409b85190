// Rows with named fields, as data bands walk them: go to the first row, to the next, ask whether
// the end is reached, read a field of the current row. Sets the script fills, sets the host
// registers (the ledger) and in-memory tables all look the same to preparation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value/Value.h"

namespace tarn::engine {

class DataSet {
public:
    virtual ~DataSet() = default;

    // Field names in their order; value() takes an index into this list.
    virtual const std::vector<std::u16string>& fieldNames() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The current row's 0-based place among all rows of the set.
    virtual std::size_t rowIndex() const = 0;
    virtual script::Value value(std::size_t field) const = 0;

    // Sets that reach any row directly can be sorted in place by an index of rows; preparation
    // copies the rows of the others before sorting them.
    virtual bool canSeek() const { return false; }
    // Makes row (less than rowCount()) the current row; only when canSeek().
    virtual void seek(std::size_t /*row*/) {}
    // The number of rows when known without reading them all.
    virtual std::optional<std::size_t> rowCount() const { return std::nullopt; }

    // The field's index without regard to case, or nullopt.
    std::optional<std::size_t> fieldIndex(std::u16string_view name) const;
};

}  // namespace tarn::engine
