// registration_stand_in: takes the service program's place in the panel's elevated install
// test. Exits with 0 for "/install" and with 3 for anything else.
#include <cstring>

int main(int argc, char** argv) {
    return argc == 2 && std::strcmp(argv[1], "/install") == 0 ? 0 : 3;
}
