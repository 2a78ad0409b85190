// The interpreter's compiled statements and how control leaves them.
#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "engine/script/Runtime.h"

namespace tarn::script {

// How a statement ended: normally or by a jump that an enclosing statement handles.
enum class Flow : std::uint8_t { Normal, Break, Continue, Return, Exit };

class StmtNode {
public:
    explicit StmtNode(ast::Position at) : m_pos(at) {}
    virtual ~StmtNode() = default;
    StmtNode(const StmtNode&) = delete;
    StmtNode& operator=(const StmtNode&) = delete;

    virtual Flow exec(Frame& f) const = 0;
    ast::Position position() const { return m_pos; }
    // A block's statements, so that a routine call can run them without the block's call.
    virtual const std::vector<std::unique_ptr<StmtNode>>* statements() const { return nullptr; }

private:
    ast::Position m_pos;
};
using StmtNodePtr = std::unique_ptr<StmtNode>;

// Runs statements in order, a step counted for each, until one jumps; an error from one gets
// that statement's position. What a block does, inline for the routine call's sake.
inline Flow runStatements(const std::vector<StmtNodePtr>& statements, Frame& f) {
    std::size_t i = 0;
    try {
        for (; i < statements.size(); ++i) {
            const StmtNode& statement = *statements[i];
            f.rt->countStep(statement.position());
            const Flow flow = statement.exec(f);
            if (flow != Flow::Normal) {
                return flow;
            }
        }
    } catch (const std::exception&) {
        f.rt->rethrowAt(statements[i]->position());
    }
    return Flow::Normal;
}

}  // namespace tarn::script
