#pragma once
#include <QByteArray>
#include <cerrno>
#include <unistd.h>

// Writes every byte to `fd`, going on after a signal interrupted the write; false on failure
// (errno tells why).
inline bool WriteFully(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
