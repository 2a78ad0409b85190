// Field lookup shared by every data set.
#include "engine/data/DataSet.h"

#include "engine/value/ScriptObject.h"

namespace tarn::engine {

std::optional<std::size_t> DataSet::fieldIndex(std::u16string_view name) const {
    const auto& names = fieldNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (script::sameName(names[i], name)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace tarn::engine
