// tarn_report built without the drawing library: no PDF export.
#include <iostream>

#include "tools/tarn_report.h"

namespace tarn::tools {

std::unique_ptr<Drawing> startDrawing(int&, char**) {
    std::cerr << "tarn_report: this build has no PDF export\n";
    return nullptr;
}

}  // namespace tarn::tools
