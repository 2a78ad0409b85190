// Small RAII layer over sd-bus (see SdBus.h).
#include "platform/service/linux/SdBus.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tarn::platform::sdbus {

namespace {

// Owns an sd_bus_error; SD_BUS_ERROR_NULL is a compound literal, which C++ lacks.
class BusError {
public:
    BusError() = default;
    // Copying is forbidden because each copy would free the same error when destroyed.
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
    ~BusError() { sd_bus_error_free(&m_error); }
    sd_bus_error* get() noexcept { return &m_error; }

private:
    // Braced to the all-null value that SD_BUS_ERROR_NULL gives, so the destructor's free works
    // whether or not a call filled the error in.
    sd_bus_error m_error{nullptr, nullptr, 0};
};

// Deleter for the strings that sd-bus hands over, which were allocated with malloc.
struct FreeText {
    void operator()(char* text) const noexcept { std::free(text); }
};

// Builds the exception text from what the caller was doing plus the peer's message: "GetAll" with
// message M becomes "GetAll: M". The errno comes from errnoOfBusError, and the bus error name is
// empty when the peer set none.
[[noreturn]] void throwCallFailure(const sd_bus_error& error, int result, const std::string& what) {
    std::string text = what;
    if (error.message != nullptr) {
        text += ": ";
        text += error.message;
    }
    throw BusFailure(errnoOfBusError(error, result), text, error.name != nullptr ? error.name : "");
}

}  // namespace

void check(int result, const char* what) {
    // sd-bus returns negative errno values, so a result of -2 becomes errno 2. Zero and positive
    // results pass without a throw.
    if (result < 0) {
        throw BusFailure(-result, what);
    }
}

int errnoOfBusError(const sd_bus_error& error, int callResult) {
    // When no error was filled in, the failure was local to the call, so the negated call result
    // is used, or EIO if that result is not negative.
    if (sd_bus_error_is_set(&error) == 0) {
        return callResult < 0 ? -callResult : EIO;
    }
    // These systemd and D-Bus names are checked before sd-bus's general mapping. A missing,
    // unloadable or masked unit, or a needed authorisation, then gets the fixed errno the service
    // layer documents.
    if (sd_bus_error_has_name(&error, "org.freedesktop.systemd1.NoSuchUnit") != 0 ||
        sd_bus_error_has_name(&error, "org.freedesktop.systemd1.LoadFailed") != 0) {
        return ENOENT;
    }
    if (sd_bus_error_has_name(&error, "org.freedesktop.systemd1.UnitMasked") != 0) {
        return EPERM;
    }
    if (sd_bus_error_has_name(&error,
                              "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired") != 0) {
        return EACCES;
    }
    // sd-bus gives a positive errno for error names it knows. Anything else yields zero or less,
    // which becomes EIO.
    const int mapped = sd_bus_error_get_errno(&error);
    return mapped > 0 ? mapped : EIO;
}

BusPtr openBus(BusKind kind, const std::string& address) {
    sd_bus* raw = nullptr;
    // An empty address means the standard user or system bus. Otherwise a connection is built by
    // hand, with bus-client mode on so it says Hello like a normal client.
    if (address.empty()) {
        check(kind == BusKind::user ? sd_bus_open_user(&raw) : sd_bus_open_system(&raw),
              "connecting to the bus");
        return BusPtr(raw);
    }
    check(sd_bus_new(&raw), "creating a bus connection");
    // The connection is owned from this point on, so a failed address, client setup or start still
    // releases it when check throws.
    BusPtr bus(raw);
    check(sd_bus_set_address(raw, address.c_str()), "setting the bus address");
    check(sd_bus_set_bus_client(raw, 1), "setting up the bus connection");
    check(sd_bus_start(raw), "connecting to the bus");
    return bus;
}

MessagePtr callMethod(sd_bus* bus, const BusObject& object, const char* member,
                      const Arguments& arguments) {
    sd_bus_message* raw = nullptr;
    check(sd_bus_message_new_method_call(bus, &raw, object.destination, object.path.c_str(),
                                         object.interface, member),
          member);
    // The call message is owned before the callback runs, so it is released if appending an
    // argument throws.
    const MessagePtr call(raw);
    if (arguments) {
        arguments(raw);
    }
    BusError error;
    sd_bus_message* reply = nullptr;
    // A timeout of 0 asks sd-bus for its default timeout. On failure, the error object holds the
    // peer's name and message for throwCallFailure.
    const int result = sd_bus_call(bus, raw, 0, error.get(), &reply);
    if (result < 0) {
        throwCallFailure(*error.get(), result, member);
    }
    return MessagePtr(reply);
}

std::string getStringProperty(sd_bus* bus, const BusObject& object, const char* name) {
    BusError error;
    char* raw = nullptr;
    const int result = sd_bus_get_property_string(bus, object.destination, object.path.c_str(),
                                                  object.interface, name, error.get(), &raw);
    if (result < 0) {
        throwCallFailure(*error.get(), result, name);
    }
    const std::unique_ptr<char, FreeText> value(raw);
    // If sd-bus returns a null string, the result is an empty string.
    return value ? std::string(value.get()) : std::string();
}

std::vector<std::string> getStringListProperty(sd_bus* bus, const BusObject& object,
                                               const char* name) {
    BusError error;
    char** raw = nullptr;
    const int result = sd_bus_get_property_strv(bus, object.destination, object.path.c_str(),
                                                object.interface, name, error.get(), &raw);
    if (result < 0) {
        throwCallFailure(*error.get(), result, name);
    }
    std::vector<std::string> values;
    // Each string is owned while it is copied and freed afterwards. A null array gives an empty
    // list.
    for (char** item = raw; item != nullptr && *item != nullptr; ++item) {
        const std::unique_ptr<char, FreeText> owned(*item);
        values.emplace_back(owned.get());
    }
    // Frees only the array itself, because its strings were already freed one by one above.
    std::free(raw);
    return values;
}

}  // namespace tarn::platform::sdbus
