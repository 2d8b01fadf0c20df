/*
 * Starts a program directly and blocks until it ends, and finds the running one through a link in
 * /proc.
 */
#include "platform/system/Procesos.h"

#include <cerrno>
#include <climits>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

int Ejecuta_Programa(const std::vector<std::string>& args, int& estado)
{
    estado = 0;
    if (args.empty()) return EINVAL;
    std::vector<char*> argv;
    // These pointers borrow the strings of args, which must stay unchanged until the spawn
    // returns.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int e = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (e != 0) return e;
    int s = 0;
    while (waitpid(pid, &s, 0) < 0 && errno == EINTR) {
    }
    // A child ended by signal 9 gives 137.
    estado = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
    return 0;
}

std::string Ruta_Ejecutable_Actual()
{
    char exe[PATH_MAX];
    // readlink writes no terminator, so the string is built from the length n.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? std::string(exe, size_t(n)) : std::string();
}

} // namespace platform
