// Report engine failures in the words of the panel's error box.
#include "panel/EngineErrorText.h"

#include <string_view>

#include "engine/report/ReportObject.h"
#include "platform/TextCodec.h"

namespace tarn::panel {
namespace {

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

EngineErrorPlace engineErrorPlace(const engine::ReportError& error) {
    return {error.file(), false, error.line(), error.column(), error.what()};
}

EngineErrorPlace engineErrorPlace(const script::ScriptError& error, const engine::Report& report) {
    const script::SourcePosition& place = error.position();
    const std::string reportFile = report.fileName().string();
    const bool inReportScript =
        place.file.empty() || (place.file == reportFile && !isObjectPlace(error, report));
    return {place.file.empty() ? reportFile : place.file, inReportScript, place.line, place.column,
            error.what()};
}

std::string engineErrorText(const EngineErrorPlace& place) {
    std::string text = place.file;
    if (place.line > 0) {
        text.append(place.scriptLine ? ", script line " : ", line ")
            .append(std::to_string(place.line));
        if (place.column > 0) {
            text.append(", column ").append(std::to_string(place.column));
        }
    }
    return text.append(": ").append(place.message);
}

}  // namespace tarn::panel
