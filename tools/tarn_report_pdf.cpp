// PDF export of tarn_report through the engine's drawing library (Qt Gui).
#include <QGuiApplication>

#include "engine/render/PdfExport.h"
#include "platform/DesktopSession.h"
#include "tools/tarn_report.h"

namespace tarn::tools {

bool exportPdf(const std::vector<engine::PreparedPage>& pages, const std::string& path, int& argc,
               char** argv) {
    // Without a desktop, Qt draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !platform::desktopSessionAvailable()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    render::exportPdf(pages, path);
    return true;
}

}  // namespace tarn::tools
