// Small RAII layer over sd-bus for the systemd service code: connections, messages, errors,
// method calls and property reads. Failures throw BusFailure carrying an errno value.
#pragma once

#include <systemd/sd-bus.h>

#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace tarn::platform::sdbus {

struct BusClose {
    void operator()(sd_bus* bus) const noexcept { sd_bus_flush_close_unref(bus); }
};
using BusPtr = std::unique_ptr<sd_bus, BusClose>;

struct MessageUnref {
    void operator()(sd_bus_message* message) const noexcept { sd_bus_message_unref(message); }
};
using MessagePtr = std::unique_ptr<sd_bus_message, MessageUnref>;

// An OS or D-Bus failure: the errno value, what was attempted and the peer's error name.
class BusFailure : public std::system_error {
public:
    BusFailure(int errnoValue, const std::string& what, std::string busErrorName = {})
        : std::system_error(errnoValue, std::generic_category(), what),
          m_busErrorName(std::move(busErrorName)) {}
    const std::string& busErrorName() const noexcept { return m_busErrorName; }

private:
    std::string m_busErrorName;
};

// Throws BusFailure when an sd-bus call returned a negative errno.
void check(int result, const char* what);

enum class BusKind { user, system };

// Connects to the given address, or to the user's or the system's bus when it is empty.
BusPtr openBus(BusKind kind, const std::string& address);

// An object of a peer: bus name, object path and interface.
struct BusObject {
    const char* destination;
    std::string path;
    const char* interface;
};

using Arguments = std::function<void(sd_bus_message*)>;

// Calls a method and returns its reply; the arguments are appended by the callback.
MessagePtr callMethod(sd_bus* bus, const BusObject& object, const char* member,
                      const Arguments& arguments = {});

std::string getStringProperty(sd_bus* bus, const BusObject& object, const char* name);
std::vector<std::string> getStringListProperty(sd_bus* bus, const BusObject& object,
                                               const char* name);

// The errno value for a failed call: systemd's and D-Bus's error names where they matter,
// else sd-bus's own mapping (EIO for names it does not know), else the call's result.
int errnoOfBusError(const sd_bus_error& error, int callResult);

}  // namespace tarn::platform::sdbus
