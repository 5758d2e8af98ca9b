#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrova::test {

// Runs `body` in a forked child after `setUp` (a change of user, a mount of its own) and returns
// the text it answered; none when `setUp` fails or the child does not end normally.
inline std::optional<QString> inChild(const std::function<bool()> &setUp,
                                      const std::function<QString()> &body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (!setUp())
            ::_exit(2);
        const QByteArray answer = body().toUtf8();
        [[maybe_unused]] const auto written = ::write(channel[1], answer.constData(), size_t(answer.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[1024];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(answer);
}

} // namespace kestrova::test
