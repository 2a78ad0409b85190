// Points every proxy variable of the environment at a dead loopback port before any test
// runs: a request that honoured them would fail, so each passing test shows they are ignored.
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "ClosedLoopbackPort.h"

namespace {

// The port stays bound, never listening, for as long as the tests run: nothing else can take
// it meanwhile.
class ProxyTrap {
public:
    ProxyTrap() {
        const std::string proxy = "http://127.0.0.1:" + std::to_string(m_deadPort.port());
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            setenv(name, proxy.c_str(), 1);
        }
        unsetenv("no_proxy");
        unsetenv("NO_PROXY");
    }

private:
    tarn::net::test::ClosedLoopbackPort m_deadPort;
};

const ProxyTrap kTrap;

}  // namespace
