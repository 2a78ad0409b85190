// Test certificates made at test time with the openssl command: a private CA with a server
// certificate for 127.0.0.1, and a self-signed certificate that nobody trusts.
#pragma once

#include <filesystem>
#include <string>

#include "fakes/TempFolder.h"

namespace tarn::net::test {

class TestTls {
public:
    TestTls();  // runs openssl; throws when it fails

    std::string caFile() const { return file("ca.pem"); }
    std::string serverCert() const { return file("server.pem"); }
    std::string serverKey() const { return file("server.key"); }
    std::string untrustedCert() const { return file("self.pem"); }
    std::string untrustedKey() const { return file("self.key"); }

private:
    std::string file(const char* name) const;
    void run(const std::string& arguments) const;

    fakes::TempFolder m_dir;
};

}  // namespace tarn::net::test
