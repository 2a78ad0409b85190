// One Load_Data over a folder, for timing whole runs against other commands.
#include <cstdio>
#include <exception>

#include "platform/TextCodec.h"
#include "report/AccountingData.h"

// Exit codes are 2 for a wrong argument count, 1 when the load throws a std::exception, and 0
// after the figure is printed.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarn_load_data_driver FOLDER\n");
        return 2;
    }
    try {
        tarn::report::SumTable table;
        const double sales =
            tarn::report::Load_Data(table, tarn::platform::utf8ToUtf16(argv[1]), 0, 0, 0, 0);
        std::printf("%.0f\n", sales);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarn_load_data_driver: %s\n", error.what());
        return 1;
    }
    return 0;
}
