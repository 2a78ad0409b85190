// Message format of HttpError: "HTTP request to <host> failed: <reason>".
#include "net/HttpError.h"

#include <utility>

namespace tarn::net {

HttpError::HttpError(std::string host, std::string reason, long status)
    : std::runtime_error("HTTP request to " + host + " failed: " + reason),
      m_host(std::move(host)),
      m_status(status) {}

}  // namespace tarn::net
