// Trust in the certificates of one PEM file instead of the system's store, for one WinHTTP
// request: the server's chain must end in one of them and name the host, checked when the
// connection is up and before any of the request has been sent.
#pragma once

#include <string>

namespace tarn::net {

class PemTrust {
public:
    // Reads the file (HttpError naming the host when it holds no certificate) and hooks the
    // check into the request; pass this object as the request's context.
    PemTrust(const std::string& caFile, const std::string& host, void* request);
    ~PemTrust();
    PemTrust(const PemTrust&) = delete;
    PemTrust& operator=(const PemTrust&) = delete;

    // Why the server was refused; empty while it was not.
    const std::string& failure() const noexcept { return m_failure; }

    // Checks the request's server certificate; false (with failure() set) when refused.
    bool verify(void* request);

private:
    void* m_store = nullptr;  // HCERTSTORE with the file's certificates
    std::wstring m_host;
    std::string m_failure;
};

}  // namespace tarn::net
