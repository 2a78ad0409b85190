// The unit the designer shows lengths in, and the conversion of a length property between what
// the report file holds (pixels at 96 dpi for places and sizes, millimetres for the paper) and
// what the author reads and types.
#pragma once

#include <optional>
#include <string_view>

namespace tarn::ui {

enum class DesignUnit { Millimetres, Centimetres, Inches };

// How a length property is written in the file.
enum class FileLength { Pixels, Millimetres };

// A length as the file holds it, in the designer's unit.
double fileToUnit(double fileValue, FileLength file, DesignUnit unit);
// A length typed in the designer's unit, as the file holds it.
double unitToFile(double shown, FileLength file, DesignUnit unit);
// "mm", "cm", "in": the short name shown beside numbers.
std::u16string_view unitSymbol(DesignUnit unit);
// The unit of a short name; nullopt for any other text.
std::optional<DesignUnit> unitOfSymbol(std::u16string_view symbol);

}  // namespace tarn::ui
