// Sends one datagram; the service's tick talks to the network only through this.
#pragma once

#include <string_view>

namespace tarn {

class DatagramSender {
public:
    virtual ~DatagramSender() = default;
    // Throws std::system_error when the system refuses the datagram.
    virtual void send(std::string_view payload) = 0;
};

}  // namespace tarn
