// PDF and the other exports of tarn_report through the engine's drawing library (Qt Gui).
#include <QGuiApplication>
#include <filesystem>

#include "engine/export/ReportExport.h"
#include "engine/render/LaidOutTextMeasure.h"
#include "engine/render/PdfExport.h"
#include "platform/DesktopSession.h"
#include "tools/tarn_report.h"

namespace tarn::tools {
namespace {

// Owns the QGuiApplication for as long as the tool draws. The application exists before the text
// measure or any export is used, and it goes away when the unique_ptr is released.
class QtDrawing final : public Drawing {
public:
    // Qt needs argc by reference and valid for the application's whole life; main's argc outlives
    // this object.
    QtDrawing(int& argc, char** argv) : m_app(argc, argv) {}

    std::shared_ptr<const engine::TextMeasure> textMeasure() const override {
        return render::laidOutTextMeasure();
    }

    void exportPdf(const std::vector<engine::PreparedPage>& pages,
                   const std::string& path) override {
        // u8path keeps non-ASCII UTF-8 paths from the command line intact.
        render::exportPdf(pages, std::filesystem::u8path(path));
    }

    void exportPages(const std::vector<engine::PreparedPage>& pages, const std::string& path,
                     std::optional<int> page) override {
        report_export::exportPages(pages, std::filesystem::u8path(path), page);
    }

private:
    QGuiApplication m_app;
};

}  // namespace

std::unique_ptr<Drawing> startDrawing(int& argc, char** argv) {
    // Without a desktop, Qt draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !platform::desktopSessionAvailable()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return std::make_unique<QtDrawing>(argc, argv);
}

}  // namespace tarn::tools
