// The interpreter's compiled statements and how control leaves them.
#pragma once

#include <memory>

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

private:
    ast::Position m_pos;
};
using StmtNodePtr = std::unique_ptr<StmtNode>;

}  // namespace tarn::script
