// The panel's error box text for a failure of the report engine: the file and the place in
// words. The command-line tools keep the compact FILE:LINE:COL form.
#pragma once

#include <string>

#include "engine/report/Report.h"
#include "engine/report/ReportError.h"
#include "engine/value/ScriptError.h"

namespace tarn::panel {

// Where a failure happened, as the error box names it; line and column 0 where unknown.
struct EngineErrorPlace {
    std::string file;
    bool scriptLine = false;  // a line of the report's script rather than of the file
    int line = 0;
    int column = 0;
    std::string message;
};

EngineErrorPlace engineErrorPlace(const engine::ReportError& error);

// An error in the report's own script names the report file and a script line, since
// "rep1.fr3:6:20" would send the user to line 6 of the report file, another line. An error of
// one of the report's objects ("Name: message" at the object's line) and one in an included
// script file name their file's own line.
EngineErrorPlace engineErrorPlace(const script::ScriptError& error, const engine::Report& report);

// The place in English: "FILE, line L, column C: message" or "FILE, script line L, ...", the
// place left out as far as it is unknown. The window words it in the user's language.
std::string engineErrorText(const EngineErrorPlace& place);

inline std::string engineErrorText(const engine::ReportError& error) {
    return engineErrorText(engineErrorPlace(error));
}

inline std::string engineErrorText(const script::ScriptError& error, const engine::Report& report) {
    return engineErrorText(engineErrorPlace(error, report));
}

}  // namespace tarn::panel
