#pragma once

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <new>
#include <string>

namespace voltaro::testing_support {

// Runs `action` (returning a std::string) in a child process and returns what
// it returned, or how the child failed: "out of memory", "killed by signal 14",
// "exception: ...". `prepare` runs in the child first; a text it returns is
// the child's failure. What the child does to itself (limits, a user) stays
// there, and an action that never ends is stopped after `seconds`.
template <class Prepare, class Action>
std::string inChild(Prepare prepare, Action action, unsigned seconds = 10)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(seconds);
        std::string result = prepare();
        if (result.empty()) {
            try {
                result = action();
            } catch (const std::bad_alloc&) {
                result = "out of memory";
            } catch (const std::exception& error) {
                result = std::string("exception: ") + error.what();
            }
        }
        const ssize_t written = ::write(channel[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return result;
}

inline std::string nothingToPrepare()
{
    return {};
}

// The address space the process has now, in bytes.
inline rlim_t addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        unsigned long long kilobytes = 0;
        if (key == "VmSize:" && status >> kilobytes)
            return static_cast<rlim_t>(kilobytes) * 1024;
    }
    return 0;
}

// For inChild: lets the child map no more than `bytes` beyond what it has.
// (Relative, since a sanitizer build has reserved terabytes before main.)
inline auto withMemoryLimit(rlim_t bytes)
{
    return [bytes] {
        const rlim_t inUse = addressSpaceInUse();
        const rlimit limit{inUse + bytes, inUse + bytes};
        return inUse > 0 && ::setrlimit(RLIMIT_AS, &limit) == 0 ? std::string() : "no memory limit";
    };
}

// The unprivileged user the permission tests run as when started by root.
struct Unprivileged {
    uid_t uid;
    gid_t gid;
};

// "nobody" when running as root, else this user itself, who is then already
// unprivileged.
inline Unprivileged unprivilegedUser()
{
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? Unprivileged{nobody->pw_uid, nobody->pw_gid} : Unprivileged{65534, 65534};
}

// For inChild: the child becomes unprivilegedUser(), for good.
inline std::string asUnprivilegedUser()
{
    if (::geteuid() != 0)
        return {};
    const Unprivileged user = unprivilegedUser();
    if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
        return "cannot become the unprivileged user";
    return ::geteuid() == 0 ? "still root" : "";
}

}  // namespace voltaro::testing_support
