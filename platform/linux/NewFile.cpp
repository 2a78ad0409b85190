// The new file is created readable by its owner alone and opened up to the model's mode only
// once it is whole, so that no other user can read it meanwhile.
#include "platform/NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tarn::platform {
namespace {

// Owns the descriptor of the file being made; a file not finished is removed again.
class NewFileDescriptor {
public:
    NewFileDescriptor(const std::filesystem::path& file, mode_t mode)
        : m_file(file), m_fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)) {}
    NewFileDescriptor(const NewFileDescriptor&) = delete;
    NewFileDescriptor& operator=(const NewFileDescriptor&) = delete;
    ~NewFileDescriptor() {
        if (m_fd >= 0) {
            const int saved = errno;
            ::close(m_fd);
            ::unlink(m_file.c_str());
            errno = saved;
        }
    }
    int get() const noexcept { return m_fd; }
    bool finish() noexcept { return ::close(std::exchange(m_fd, -1)) == 0 || removeAfterFailure(); }

private:
    bool removeAfterFailure() noexcept {
        const int saved = errno;
        ::unlink(m_file.c_str());
        errno = saved;
        return false;
    }

    const std::filesystem::path& m_file;
    int m_fd;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The owner only where the process may give it away (as root); the group where the user
// belongs to it. A refusal keeps the process's own, which is the user's file anyway.
void takeOwnerOf(int fd, const struct stat& model) {
    if (::fchown(fd, model.st_uid, model.st_gid) != 0) {
        static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), model.st_gid));
    }
}

}  // namespace

bool writeNewFile(const std::filesystem::path& file, std::string_view bytes,
                  const std::filesystem::path& model) {
    struct stat modelStatus {};
    const bool hasModel = ::stat(model.c_str(), &modelStatus) == 0;
    // Without a model the umask decides, as for any file the program makes.
    NewFileDescriptor fd(file, hasModel ? S_IRUSR | S_IWUSR : 0666);
    if (fd.get() < 0 || !writeAll(fd.get(), bytes)) {
        return false;
    }
    if (hasModel) {
        takeOwnerOf(fd.get(), modelStatus);
        // After the owner: a change of owner clears the set-user and set-group bits.
        if (::fchmod(fd.get(), modelStatus.st_mode & 07777) != 0) {
            return false;
        }
    }
    return fd.finish();
}

}  // namespace tarn::platform
