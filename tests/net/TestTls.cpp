// Certificate making for the HTTPS tests; a config file of our own keeps the system's
// openssl.cnf out of it.
#include "TestTls.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tarn::net::test {

namespace {

constexpr const char* kConfig = R"(
[req]
distinguished_name = dn
prompt = no
[dn]
CN = Tarn Test
[ca_ext]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server_ext]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
)";

constexpr const char* kNewKey = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

}  // namespace

TestTls::TestTls() {
    std::ofstream(file("test.cnf")) << kConfig;
    const std::string cnf = " -config '" + file("test.cnf") + "'";
    run("req -x509 -days 2" + cnf + " -extensions ca_ext" + kNewKey + " -keyout '" +
        file("ca.key") + "' -out '" + caFile() + "' -subj '/CN=Tarn Test CA'");
    run("req -new" + cnf + kNewKey + " -keyout '" + serverKey() + "' -out '" + file("server.csr") +
        "' -subj '/CN=127.0.0.1'");
    run("x509 -req -days 2 -set_serial 2 -in '" + file("server.csr") + "' -CA '" + caFile() +
        "' -CAkey '" + file("ca.key") + "' -extfile '" + file("test.cnf") +
        "' -extensions server_ext -out '" + serverCert() + "'");
    run("req -x509 -days 2" + cnf + " -extensions server_ext" + kNewKey + " -keyout '" +
        untrustedKey() + "' -out '" + untrustedCert() + "' -subj '/CN=127.0.0.1'");
}

std::string TestTls::file(const char* name) const {
    return (m_dir.path() / name).string();
}

void TestTls::run(const std::string& arguments) const {
    const std::string command = "openssl " + arguments + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("openssl failed: " + command);
    }
}

}  // namespace tarn::net::test
