// The one failure type of the HTTP client: names the host and the reason, never what was sent.
#pragma once

#include <stdexcept>
#include <string>

namespace tarn::net {

class HttpError : public std::runtime_error {
public:
    // status is the HTTP status for an error reply, 0 when the transfer itself failed.
    HttpError(std::string host, std::string reason, long status = 0);

    const std::string& host() const noexcept { return m_host; }
    long status() const noexcept { return m_status; }

private:
    std::string m_host;
    long m_status;
};

}  // namespace tarn::net
