/*
 * Reads a whole regular file into a string, up to a byte limit, and reports failure as an empty
 * optional with a reason. The path is opened first and the checks are made on the open descriptor,
 * so the file that was checked is the one that is read. The reasons are phrases without the path,
 * which leaves the caller to put the file's name in front.
 */
#include "pg/base/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace pg {

namespace {
std::optional<std::string> refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

std::optional<std::string> readFileLimited(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* error) {
    // Non-blocking, so that opening a pipe nobody writes to does not wait for ever.
    Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) return refuse(error, std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) return refuse(error, std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(error, "is not a regular file");
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return refuse(error, "is " + std::to_string(st.st_size) + " bytes, more than the limit of " +
                                 std::to_string(maxBytes));
    // The size may change while it is read; never more than the limit is kept.
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    for (;;) {
        // The buffer is full, so make room for more: a read of 0 is what proves the end. With a
        // limit of 10, a 10-byte file grows the buffer to 11; if an eleventh byte arrives, the
        // loop ends and the file is refused below.
        if (done == text.size()) {
            if (text.size() >= maxBytes + 1) break;
            text.resize(std::min(maxBytes + 1, text.size() + 4096));
        }
        ssize_t n = ::read(in.fd, text.data() + done, text.size() - done);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(error, std::string("cannot be read: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes)
        return refuse(error, "grew past the limit of " + std::to_string(maxBytes) + " bytes while it was read");
    text.resize(done);
    return text;
}

}  // namespace pg
