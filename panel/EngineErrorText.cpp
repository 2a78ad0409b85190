// Report engine failures in the words of the panel's error box.
#include "panel/EngineErrorText.h"

#include <string_view>

#include "engine/report/ReportObject.h"
#include "platform/TextCodec.h"

namespace tarn::panel {
namespace {

// "FILE, <lineWord> L, column C: message", shortened as far as the place is unknown.
std::string placedText(const std::string& file, std::string_view lineWord, int line, int column,
                       const char* message) {
    std::string text = file;
    if (line > 0) {
        text.append(", ").append(lineWord).append(" ").append(std::to_string(line));
        if (column > 0) {
            text.append(", column ").append(std::to_string(column));
        }
    }
    return text.append(": ").append(message);
}

// The engine reports a failing object's expression or event as "Name: message" at the line of
// the object's element in the report file.
bool isObjectPlace(const script::ScriptError& error, const engine::Report& report) {
    const std::string_view message = error.what();
    const auto nameEnd = message.find(": ");
    if (nameEnd == std::string_view::npos || nameEnd == 0) {
        return false;
    }
    const engine::ReportObject* object =
        report.findObject(platform::utf8ToUtf16(message.substr(0, nameEnd)));
    return object != nullptr && object->sourceLine() == error.position().line;
}

}  // namespace

std::string engineErrorText(const engine::ReportError& error) {
    return placedText(error.file(), "line", error.line(), error.column(), error.what());
}

std::string engineErrorText(const script::ScriptError& error, const engine::Report& report) {
    const script::SourcePosition& place = error.position();
    const std::string reportFile = report.fileName().string();
    const bool inReportScript =
        place.file.empty() || (place.file == reportFile && !isObjectPlace(error, report));
    const std::string& file = place.file.empty() ? reportFile : place.file;
    return placedText(file, inReportScript ? "script line" : "line", place.line, place.column,
                      error.what());
}

}  // namespace tarn::panel
