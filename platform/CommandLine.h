// The programs' command lines: switches given as whole arguments.
#pragma once

#include <string_view>

namespace tarn::platform {

// Whether one of argv[1..argc-1] is exactly the switch.
inline bool hasArgument(int argc, char** argv, std::string_view wanted) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace tarn::platform
