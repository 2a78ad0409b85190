// service_command: runs one of the panel's service-control routines against the system's
// service control manager, as the panel's check box does, and prints serviceMessage() exactly.
// Usage: service_command start|stop|is_run SERVICE; the exit code is runServiceCommand's result.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <string_view>

#include "panel/ServiceCommands.h"
#include "platform/TextCodec.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: service_command start|stop|is_run SERVICE\n";
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY);  // the message's line feeds exactly as written
    using tarn::platform::utf8ToUtf16;
    const int result = tarn::panel::runServiceCommand(utf8ToUtf16(argv[1]), utf8ToUtf16(argv[2]));
    std::cout << tarn::platform::utf16ToUtf8(tarn::panel::serviceMessage()) << std::flush;
    return result;
}
