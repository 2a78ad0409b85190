// Cells, the cell stack, limits and the host's hooks as the nodes use them.
#include "engine/script/Runtime.h"

#include <algorithm>

#include "engine/script/Resolver.h"
#include "engine/value/ScriptObject.h"
#include "platform/TextCodec.h"
#include "platform/ThreadStack.h"

namespace tarn::script {

// Arrays always get Value storage, whatever their element type; only scalar Integer, Int64, Double
// and Boolean are kept unboxed, and Text, Variant and every other declared type fall to Value.
Storage storageOf(DeclaredType type, bool isArray) {
    if (isArray) {
        return Storage::Value;
    }
    switch (type) {
        case DeclaredType::Integer:
            return Storage::Int32;
        case DeclaredType::Int64:
            return Storage::Int64;
        case DeclaredType::Double:
            return Storage::Double;
        case DeclaredType::Boolean:
            return Storage::Bool;
        default:
            return Storage::Value;
    }
}

// Each unboxed storage maps to its own kind; Value storage gives Text only for a declared Text and
// Value otherwise. IntAuto is never produced here.
Kind kindOf(Storage storage, DeclaredType type) {
    switch (storage) {
        case Storage::Int32:
            return Kind::Int32;
        case Storage::Int64:
            return Kind::Int64;
        case Storage::Double:
            return Kind::Double;
        case Storage::Bool:
            return Kind::Bool;
        case Storage::Value:
            break;
    }
    return type == DeclaredType::Text ? Kind::Text : Kind::Value;
}

// Int32 storage narrows the 64-bit raw integer back to 32 bits, and Bool storage reads any nonzero
// raw integer as true.
Value cellValue(const Cell& cell, Storage storage) {
    switch (storage) {
        case Storage::Int32:
            return Value(static_cast<std::int32_t>(cell.raw.i));
        case Storage::Int64:
            return Value(cell.raw.i);
        case Storage::Double:
            return Value(cell.raw.d);
        case Storage::Bool:
            return Value(cell.raw.i != 0);
        case Storage::Value:
            break;
    }
    return cell.value;
}

// Each case first checks whether the value already has the stored type and takes it directly,
// calling convertedTo only otherwise; Int64 storage also widens an Int32 value without converting.
// Under Value storage a Variant keeps the value as given, and any other declared type converts it.
void storeValue(Cell& cell, Storage storage, DeclaredType type, const Value& value) {
    switch (storage) {
        case Storage::Int32:
            cell.raw.i = value.type() == ValueType::Int32
                             ? value.int32Unchecked()
                             : value.convertedTo(DeclaredType::Integer).int32Unchecked();
            return;
        case Storage::Int64:
            if (value.type() == ValueType::Int64) {
                cell.raw.i = value.int64Unchecked();
            } else if (value.type() == ValueType::Int32) {
                cell.raw.i = value.int32Unchecked();
            } else {
                cell.raw.i = value.convertedTo(DeclaredType::Int64).int64Unchecked();
            }
            return;
        case Storage::Double:
            cell.raw.d = value.type() == ValueType::Double
                             ? value.doubleUnchecked()
                             : value.convertedTo(DeclaredType::Double).doubleUnchecked();
            return;
        case Storage::Bool:
            cell.raw.i = value.type() == ValueType::Boolean
                             ? value.booleanUnchecked()
                             : value.convertedTo(DeclaredType::Boolean).booleanUnchecked();
            return;
        case Storage::Value:
            cell.value = type == DeclaredType::Variant ? value : value.convertedTo(type);
            return;
    }
}

// Reached from push only when the current chunk lacks room. Chunks after the current one that are
// too small are skipped but kept for later pushes. A new chunk holds max(4096, count) cells, so a
// 5000-cell frame gets a 5000-cell chunk. The frame starts at the chunk's base, so the top becomes
// count. Earlier chunks are never freed or moved, which keeps callers' cells in place.
Cell* CellStack::pushInNextChunk(std::size_t count) {
    // Move on to the next chunk that is large enough, making one when needed.
    std::size_t next = m_chunks.empty() ? 0 : m_chunk + 1;
    while (next < m_chunks.size() && m_chunks[next].size < count) {
        ++next;
    }
    if (next >= m_chunks.size()) {
        const std::size_t size = std::max(kChunkCells, count);
        m_chunks.push_back(Chunk{std::make_unique<Cell[]>(size), size});
        next = m_chunks.size() - 1;
    }
    m_chunk = next;
    m_top = count;
    m_base = m_chunks[next].cells.get();
    m_size = m_chunks[next].size;
    return m_base;
}

// A negative or out-of-range file index gives an empty file name, with line and column still set.
SourcePosition Runtime::position(ast::Position at) const {
    std::string file;
    if (at.file >= 0 && static_cast<std::size_t>(at.file) < files.size()) {
        file = files[static_cast<std::size_t>(at.file)];
    }
    return SourcePosition{file, at.line, at.column};
}

// The bare throw needs an exception being handled. A ScriptError that already has a place is
// rethrown unchanged, so the innermost place wins; one without a place is copied with `at`.
// Exceptions not derived from std::exception match neither handler and pass through as they are.
void Runtime::rethrowAt(ast::Position at) const {
    try {
        throw;
    } catch (const ScriptError& e) {
        if (e.hasPosition()) {
            throw;
        }
        throw e.placedAt(position(at));
    } catch (const std::exception& e) {
        // Failures of the library below (allocation, host objects) become script errors.
        throw ScriptError(e.what(), position(at));
    }
}

void Runtime::checkRunLimit(ast::Position at) const {
    if (runLimit != nullptr) {
        if (std::optional<std::string> reason = runLimit->stopReason()) {
            throw RunStoppedError(*reason, position(at));
        }
    }
}

// The step limit is tested before the run limit. With a run limit, the next check comes 65536
// steps on, capped at the step limit: at step 65537 the next is 131073. Without one, only passing
// the step limit calls this again.
void Runtime::checkpoint(ast::Position at) {
    if (steps > stepLimit) {
        throw RunStoppedError("Step limit reached", position(at));
    }
    checkRunLimit(at);
    nextCheck = runLimit != nullptr ? std::min(stepLimit, steps + RunLimit::kStepsBetweenChecks)
                                    : stepLimit;
}

// The run limit is asked before the first statement, so an entry into a run that is already
// cancelled or out of time stops at once.
void Runtime::beginEntry(ast::Position at) {
    steps = 0;
    nextCheck =
        runLimit != nullptr ? std::min(stepLimit, RunLimit::kStepsBetweenChecks) : stepLimit;
    checkRunLimit(at);
}

// The base is this function's own frame address; enter() measures distance from it in either
// direction. With 8 MiB of room the budget is 7 MiB, with 1.5 MiB it is 0.75 MiB, and it never
// exceeds 256 MiB.
void Runtime::markStackBase() {
    stackBase = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::size_t room = platform::stackRoomBelow(stackBase);
    if (room == 0) {
        stackBudget = kFallbackStackBudget;
    } else {
        // An unlimited stack still gets a bound, so that runaway recursion ends soon.
        stackBudget =
            std::min(room > 2 * kStackReserve ? room - kStackReserve : room / 2, kMaxStackBudget);
    }
}

// Thrown without a place; a catch that calls rethrowAt gives it the routine's position.
void Runtime::recursionTooDeep() {
    throw ScriptError("Recursion too deep");
}

// The key is folded with foldName, as addGlobalObject stores it, so lookup ignores ASCII case.
ObjectRef Runtime::findGlobalObject(std::u16string_view name) const {
    if (globalObjects == nullptr) {
        return nullptr;
    }
    const auto found = globalObjects->find(foldName(name));
    return found == globalObjects->end() ? nullptr : found->second;
}

// The resolver must be set and non-empty; when it returns nullopt the name is an error.
Value Runtime::reportVariable(std::u16string_view name) const {
    if (reportVariables != nullptr && *reportVariables) {
        if (std::optional<Value> value = (*reportVariables)(name)) {
            return *value;
        }
    }
    throw ScriptError("Unknown report variable '" + platform::utf16ToUtf8(name) + "'");
}

// A global object wins over a report variable of the same name.
Value Runtime::lookupDynamic(std::u16string_view name) const {
    if (ObjectRef object = findGlobalObject(name)) {
        return Value(std::move(object));
    }
    if (reportVariables != nullptr && *reportVariables) {
        if (std::optional<Value> value = (*reportVariables)(name)) {
            return *value;
        }
    }
    throw ScriptError("Unknown identifier '" + platform::utf16ToUtf8(name) + "'");
}

// The name asked for has the form Orders."Total" for set Orders and field Total.
Value Runtime::dataField(std::u16string_view set, std::u16string_view field) const {
    // A field of a set with nothing behind it reads as empty text.
    if (reportVariables != nullptr && *reportVariables) {
        std::u16string name(set);
        name += u".\"";
        name += field;
        name += u"\"";
        if (std::optional<Value> value = (*reportVariables)(name)) {
            return *value;
        }
    }
    return Value(std::u16string());
}

// Only reached through callHost when no callback is set; `index` must be valid in hostFunctions.
void Runtime::noHostHandler(int index) const {
    const FunctionInfo& info = (*hostFunctions)[static_cast<std::size_t>(index)];
    throw ScriptError("No handler for function '" + platform::utf16ToUtf8(info.name) + "'");
}

}  // namespace tarn::script
