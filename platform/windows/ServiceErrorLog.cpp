// The service's errors on Windows: the Application event log, under the event source that the
// setup registers (and standard error, for a program run in a console).
#include "platform/ServiceErrorLog.h"

#include <windows.h>

#include <iostream>
#include <string>

#include "platform/TextCodec.h"
#include "platform/service/ServiceNames.h"
#include "platform/windows/WideText.h"

namespace tarn::platform {
namespace {

// The setup points the source at EventCreate.exe's message table, whose events 1 to 1000 show
// their one text as it is. Keep in step with EVENTLOG_KEY in packaging/windows/TarnSetup.nsi.
constexpr DWORD kErrorEventId = 1;

}  // namespace

void logServiceError(std::string_view line) {
    std::cerr << line << std::endl;
    const std::u16string source(kTarnServiceName);
    const HANDLE log = RegisterEventSourceW(nullptr, wideText(source));
    if (log == nullptr) {
        return;  // nowhere else to say it
    }
    const std::u16string text = utf8ToUtf16(line);
    const wchar_t* texts[] = {wideText(text)};
    ReportEventW(log, EVENTLOG_ERROR_TYPE, 0, kErrorEventId, nullptr, 1, 0, texts, nullptr);
    DeregisterEventSource(log);
}

}  // namespace tarn::platform
