// Points every proxy variable of the environment at a dead loopback port before any test
// runs: a request that honoured them would fail, so each passing test shows they are ignored.
#include <cstdlib>
#include <initializer_list>

namespace {

struct ProxyTrap {
    ProxyTrap() {
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            setenv(name, "http://127.0.0.1:9", 1);
        }
        unsetenv("no_proxy");
        unsetenv("NO_PROXY");
    }
};

const ProxyTrap kTrap;

}  // namespace
