// The systemd user unit that runs the service program (see SystemdUnitFile.h).
#include "platform/service/linux/SystemdUnitFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/TextCodec.h"

namespace tarn::platform {

namespace {

// The path's text becomes the exception's message, so a failure names the file or folder it was
// about.
[[noreturn]] void throwErrno(int error, const std::filesystem::path& file) {
    throw std::system_error(error, std::generic_category(), file.string());
}

// Owns a file descriptor; closing reports its error to the caller that asks.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // Closes only when close() was not called first. The result is dropped here, so a caller that
    // must know of a failed close calls close() itself.
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const noexcept { return m_fd; }
    // Sets the held descriptor to -1 before closing, so the destructor never closes it a second
    // time. Returns ::close's result, with errno set when it is -1.
    int close() noexcept { return ::close(std::exchange(m_fd, -1)); }

private:
    int m_fd;
};

// "%" would start a specifier in any value of a unit file.
std::string escapeSpecifiers(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // Example: "Backup 100%" becomes "Backup 100%%", which systemd reads back as one percent
        // sign.
        escaped += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return escaped;
}

std::filesystem::path homeFolder() {
    // HOME counts only when it is an absolute path. Otherwise the password database entry of the
    // real user id decides.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (found == nullptr) {
        // getpwuid_r returns 0 with a null result when the user has no entry, so ENOENT is
        // reported then.
        throw std::system_error(error != 0 ? error : ENOENT, std::generic_category(),
                                "the home folder");
    }
    return found->pw_dir;
}

}  // namespace

std::string quoteExecStartWord(std::string_view word) {
    std::string quoted = "\"";
    for (const char c : word) {
        // Compared as unsigned, so bytes from 0x80 up, such as those of UTF-8 text, fall through
        // to the last branch unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '%' || c == '$') {
            // Example: "/srv/a%b" is written "\"/srv/a%%b\"", and "$HOME" as "\"$$HOME\"".
            quoted += c;
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Four characters such as "\x1b" plus the terminating null fill the five bytes.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string systemdUnitFileText(const ServiceDefinition& service) {
    return "[Unit]\n"
           "Description=" +
           escapeSpecifiers(utf16ToUtf8(service.displayName)) +
           "\n"
           "\n"
           "[Service]\n"
           "Type=notify\n"
           "ExecStart=" +
           quoteExecStartWord(service.program.native()) +
           "\n"
           "Restart=on-failure\n"
           "NoNewPrivileges=yes\n"
           // Whatever a report script writes stays the user's alone.
           "UMask=0077\n"
           "\n"
           "[Install]\n"
           "WantedBy=default.target\n";
}

std::filesystem::path userUnitFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one. Only then is the home folder looked
    // up, so only that case can throw.
    const std::filesystem::path base = config != nullptr && config[0] == '/'
                                           ? std::filesystem::path(config)
                                           : homeFolder() / ".config";
    return base / "systemd" / "user";
}

void writeFileReplacing(const std::filesystem::path& file, std::string_view text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        throwErrno(error.value(), file.parent_path());
    }
    // The temporary sits in the same folder, so the rename stays on one file system and replaces
    // the file in one step: a reader sees the old text or the new. O_TRUNC discards a temporary
    // left by an earlier run.
    const std::filesystem::path temporary = file.string() + ".new";
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        throwErrno(errno, temporary);
    }
    while (!text.empty()) {
        const ssize_t written = ::write(fd.get(), text.data(), text.size());
        // On EINTR, written is -1 and nothing is removed from text, so the same bytes are written
        // again.
        if (written < 0 && errno != EINTR) {
            const int saved = errno;
            ::unlink(temporary.c_str());
            throwErrno(saved, temporary);
        }
        // A short write removes only what went out, and the loop goes on with the rest.
        text.remove_prefix(written > 0 ? static_cast<std::size_t>(written) : 0);
    }
    // close is checked as well as write, because a write error can first show at close. The errno
    // of whichever call failed is reported, and the temporary is removed first.
    if (fd.close() != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        throwErrno(saved, file);
    }
}

}  // namespace tarn::platform
