// What a declaration tells the parser about a value's layout: the low bounds of the array
// dimensions still to be indexed and the record under them. Only PascalScript fills it in;
// C++Script arrays all count from 0 and it has no records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/Ast.h"

namespace tarn::script {

struct RecordLayout;

struct DeclaredShape {
    std::vector<std::int64_t> lows;  // outermost first; a dynamic array's dimension counts from 0
    std::shared_ptr<const RecordLayout> record;  // the record the value is once indexed, or null
    bool set = false;  // a Pascal set (held as an array of its members), once indexed
};

struct RecordField {
    std::u16string name;
    ast::TypeSpec type;
    std::vector<std::pair<std::int64_t, std::int64_t>> bounds;  // a static array field's bounds
    DeclaredShape shape;
};

// A record value is an array of its fields in declaration order.
struct RecordLayout {
    std::vector<RecordField> fields;
    // How many levels of a record value are values (the record, its static array and record
    // fields): assignment copies this deep so that no two variables share a record.
    int depth = 1;
};

}  // namespace tarn::script
