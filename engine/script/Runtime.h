// What the interpreter's nodes share while a script runs: variable cells, frames, the cell
// stack, counters and limits, and the host's hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/script/Ast.h"
#include "engine/script/RunLimit.h"
#include "engine/script/Script.h"
#include "engine/value/ScriptError.h"
#include "engine/value/Value.h"

namespace tarn::script {

class BuiltinContext;

// How a variable is stored: numbers of a declared numeric type unboxed, everything else as a
// Value.
enum class Storage : std::uint8_t { Int32, Int64, Double, Bool, Value };

// What an expression is known to produce before the run. Int32: always an Int32 value.
// IntAuto: an integer that is an Int32 value when it fits, else Int64 (sums of Int32s).
// Int64: always Int64. Text: a Value that is always a text. Value: anything.
enum class Kind : std::uint8_t { Int32, IntAuto, Int64, Double, Bool, Text, Value };

inline bool isIntegerKind(Kind k) {
    return k == Kind::Int32 || k == Kind::IntAuto || k == Kind::Int64;
}
inline bool isNumericKind(Kind k) {
    return isIntegerKind(k) || k == Kind::Double;
}

Storage storageOf(DeclaredType type, bool isArray);
Kind kindOf(Storage storage, DeclaredType type);

struct Cell {
    union Raw {
        std::int64_t i;  // Int32, Int64 and Bool storage
        double d;        // Double storage
        Cell* ref;       // a parameter passed by reference: the caller's cell
    } raw{};
    Value value;  // Value storage
};

// The Value a cell holds under the given storage.
Value cellValue(const Cell& cell, Storage storage);
// Stores a value into a cell of the given storage and declared type, converting it.
void storeValue(Cell& cell, Storage storage, DeclaredType type, const Value& value);

class Runtime;

struct Frame {
    Cell* cells;
    Cell* globals;
    Frame* outer;  // the frame of the enclosing routine (Pascal nested routines)
    Runtime* rt;
};

// Frames' cells live in chunks that never move, so references into a caller's frame stay
// valid while callees push their own.
class CellStack {
public:
    struct Mark {
        std::size_t chunk;
        std::size_t top;
    };
    Cell* push(std::size_t count, Mark& mark) {
        mark = Mark{m_chunk, m_top};
        if (m_base != nullptr && m_top + count <= m_size) {
            Cell* cells = m_base + m_top;
            m_top += count;
            return cells;
        }
        return pushInNextChunk(count);
    }
    void pop(const Mark& mark) {
        if (mark.chunk != m_chunk) {
            m_chunk = mark.chunk;
            m_base = m_chunks[m_chunk].cells.get();
            m_size = m_chunks[m_chunk].size;
        }
        m_top = mark.top;
    }

private:
    Cell* pushInNextChunk(std::size_t count);

    static constexpr std::size_t kChunkCells = 4096;
    struct Chunk {
        std::unique_ptr<Cell[]> cells;
        std::size_t size;
    };
    std::vector<Chunk> m_chunks;
    std::size_t m_chunk = 0;
    std::size_t m_top = 0;
    // The current chunk's cells and size, kept at hand: a call pushes a frame (fewer loads).
    Cell* m_base = nullptr;
    std::size_t m_size = 0;
};

class StmtNode;

struct SlotLayout {
    Storage storage;
    DeclaredType type;
    bool byReference;
};

struct CompiledRoutine {
    std::u16string name;
    std::vector<SlotLayout> slots;  // parameters, result, locals; then one shadow per by-ref
    std::size_t frameSize = 0;      // slots.size() plus the shadows
    std::vector<int> valueSlots;    // cells to clear when the frame ends
    std::vector<Value> zeros;       // initial value per slot (Value storage)
    int paramCount = 0;
    int resultSlot = -1;
    int level = 0;
    std::unique_ptr<StmtNode> body;
    // The body's statements when it is a block (it always is once compiled), run in place.
    const std::vector<std::unique_ptr<StmtNode>>* bodyStatements = nullptr;
};

class Runtime {
public:
    // Recursion ends in a script error when the native stack left to the run falls below this
    // reserve, kept for what runs above the deepest script frame (built-ins, the host's
    // callbacks, unwinding).
    static constexpr std::size_t kStackReserve = std::size_t{1} << 20;
    // The budget when the system does not tell the stack's size.
    static constexpr std::size_t kFallbackStackBudget = std::size_t{4} << 20;
    static constexpr std::size_t kMaxStackBudget = std::size_t{256} << 20;

    // Hooks and state set by the owner before a run.
    std::vector<std::string> files;
    std::vector<std::unique_ptr<CompiledRoutine>> routines;
    std::vector<Cell> globals;
    std::vector<SlotLayout> globalLayout;
    const std::vector<FunctionInfo>* hostFunctions = nullptr;
    const UserFunctionCallback* userFunction = nullptr;
    const ReportVariableResolver* reportVariables = nullptr;
    BuiltinContext* builtinContext = nullptr;
    const std::unordered_map<std::u16string, ObjectRef>* globalObjects = nullptr;  // folded keys

    CellStack stack;
    std::uint64_t steps = 0;
    std::uint64_t stepLimit = UINT64_MAX;
    const RunLimit* runLimit = nullptr;
    // The step after which checkpoint() looks at both limits: the step limit itself, or sooner
    // when a run limit wants to be asked. One comparison per step either way.
    std::uint64_t nextCheck = UINT64_MAX;
    std::uintptr_t stackBase = 0;
    std::size_t stackBudget = kFallbackStackBudget;  // native stack the run may use
    std::vector<ScriptError> handledErrors;          // of the handlers running, innermost last
    std::vector<Value> arguments;  // argument values of built-in, host and method calls

    SourcePosition position(ast::Position at) const;
    // Called from a catch handler: rethrows the error being handled, placed at `at` when it
    // has no place yet; a failure of the library below becomes a script error there. The one
    // place where run-time errors get their position.
    [[noreturn]] void rethrowAt(ast::Position at) const;
    // Counts a statement or a round of a loop; every loop back-edge and routine body passes here.
    void countStep(ast::Position at) {
        if (++steps > nextCheck) {
            checkpoint(at);
        }
    }
    // At an outermost entry from the host: counts steps afresh and asks the run limit at once.
    void beginEntry(ast::Position at);
    // The native stack check on entering a routine.
    // Inline: every call passes here.
    void enter() {
        const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        const std::uintptr_t used = stackBase > here ? stackBase - here : here - stackBase;
        if (used > stackBudget) {
            recursionTooDeep();
        }
    }
    [[noreturn]] static void recursionTooDeep();
    // Starts the stack measurement at an entry point of the engine.
    void markStackBase();

    // A global object or report variable by name; ScriptError when there is neither.
    Value lookupDynamic(std::u16string_view name) const;
    ObjectRef findGlobalObject(std::u16string_view name) const;
    Value reportVariable(std::u16string_view name) const;
    Value dataField(std::u16string_view set, std::u16string_view field) const;
    Value callHost(int index, std::span<const Value> args) const {
        if (userFunction == nullptr || !*userFunction) {
            noHostHandler(index);
        }
        return (*userFunction)((*hostFunctions)[static_cast<std::size_t>(index)].name, args);
    }
    [[noreturn]] void noHostHandler(int index) const;

private:
    // RunStoppedError when the step limit is passed or the run limit says stop.
    void checkpoint(ast::Position at);
    void checkRunLimit(ast::Position at) const;
};

}  // namespace tarn::script
