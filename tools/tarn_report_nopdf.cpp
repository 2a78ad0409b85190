// tarn_report built without the drawing library (the Windows build has no Qt): no PDF export.
#include <iostream>

#include "tools/tarn_report.h"

namespace tarn::tools {

bool exportPdf(const std::vector<engine::PreparedPage>&, const std::string&, int&, char**) {
    std::cerr << "tarn_report: this build has no PDF export\n";
    return false;
}

}  // namespace tarn::tools
