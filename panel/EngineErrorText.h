// The panel's error box text for a failure of the report engine: the file and the place in
// words. The command-line tools keep the compact FILE:LINE:COL form.
#pragma once

#include <string>

#include "engine/report/Report.h"
#include "engine/report/ReportError.h"
#include "engine/value/ScriptError.h"

namespace tarn::panel {

// "FILE, line L, column C: message"; the place is left out when it is unknown.
std::string engineErrorText(const engine::ReportError& error);

// An error in the report's own script names the report file and a script line, since
// "rep1.fr3:6:20" would send the user to line 6 of the report file, another line:
// "rep1.fr3, script line 6, column 20: message". An error of one of the report's objects
// ("Name: message" at the object's line) and one in an included script file name their file's
// own line.
std::string engineErrorText(const script::ScriptError& error, const engine::Report& report);

}  // namespace tarn::panel
