// Length conversions between the report file's units and the designer's.
#include "engine/ui/DesignUnit.h"

#include "engine/report/PreparedPage.h"

namespace tarn::ui {
namespace {

// Millimetres in one unit; Millimetres, and any value the switch does not name, give 1.
double millimetresPer(DesignUnit unit) {
    switch (unit) {
        case DesignUnit::Centimetres:
            return 10;
        case DesignUnit::Inches:
            return 25.4;
        case DesignUnit::Millimetres:
            break;
    }
    return 1;
}

double fileMillimetresPer(FileLength file) {
    // Pixels become millimetres by dividing by engine::kPixelsPerMm; millimetre properties pass
    // through unchanged.
    return file == FileLength::Pixels ? 1 / engine::kPixelsPerMm : 1;
}

}  // namespace

double fileToUnit(double fileValue, FileLength file, DesignUnit unit) {
    // File value to millimetres, then to the unit: 25 mm shown in centimetres is 25 * 1 / 10 =
    // 2.5.
    return fileValue * fileMillimetresPer(file) / millimetresPer(unit);
}

double unitToFile(double shown, FileLength file, DesignUnit unit) {
    // The inverse of fileToUnit: 1 inch typed for a millimetre property gives 1 * 25.4 / 1 = 25.4.
    return shown * millimetresPer(unit) / fileMillimetresPer(file);
}

std::u16string_view unitSymbol(DesignUnit unit) {
    switch (unit) {
        case DesignUnit::Centimetres:
            return u"cm";
        case DesignUnit::Inches:
            return u"in";
        case DesignUnit::Millimetres:
            break;
    }
    return u"mm";
}

std::optional<DesignUnit> unitOfSymbol(std::u16string_view symbol) {
    // Matches unitSymbol's text exactly, so "MM" or " mm" give nullopt.
    for (DesignUnit unit : {DesignUnit::Millimetres, DesignUnit::Centimetres, DesignUnit::Inches}) {
        if (unitSymbol(unit) == symbol) {
            return unit;
        }
    }
    return std::nullopt;
}

}  // namespace tarn::ui
