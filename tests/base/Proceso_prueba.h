/*
 * Starts a program with pipes in place of its standard input and output. The constructor blocks
 * until the child has written a line or closed its output, and leaves that line, without its line
 * ending, in primera_linea. The destructor closes the child's input, gives it time to end and
 * kills it only if it is still running.
 */
#pragma once
// A helper program started by a test: its standard input and output are pipes,
// its first output line is read back, and it ends when the test closes its input.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

class Proceso_Prueba {
public:
    explicit Proceso_Prueba(const std::vector<std::string>& args)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, in[0], 0);
        posix_spawn_file_actions_adddup2(&acciones, out[1], 1);
        // With its own copy of in[1] open, the child would never see the end of its input.
        posix_spawn_file_actions_addclose(&acciones, in[1]);
        posix_spawn_file_actions_addclose(&acciones, out[0]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &acciones, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&acciones);
        close(in[0]);
        // With this copy open, fgets would see no end of file when the child ends without output.
        close(out[1]);
        entrada_ = in[1];
        salida_ = fdopen(out[0], "r");
        char linea[256] = "";
        if (pid_ > 0 && salida_ && std::fgets(linea, sizeof linea, salida_)) primera_linea = linea;
        while (!primera_linea.empty() && (primera_linea.back() == '\n' || primera_linea.back() == '\r'))
            primera_linea.pop_back();
    }
    ~Proceso_Prueba()
    {
        if (entrada_ >= 0) close(entrada_);
        if (pid_ > 0) {
            int estado;
            // Up to 50 pauses of 0.1 s, about 5 s. If the loop reaped the child, the next waitpid
            // gives -1, not 0, and no kill is sent.
            for (int i = 0; i < 50 && waitpid(pid_, &estado, WNOHANG) == 0; i++) usleep(100000);
            if (waitpid(pid_, &estado, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &estado, 0);
            }
        }
        if (salida_) std::fclose(salida_);
    }
    Proceso_Prueba(const Proceso_Prueba&) = delete;
    Proceso_Prueba& operator=(const Proceso_Prueba&) = delete;

    std::string primera_linea;

private:
    pid_t pid_ = -1;
    int entrada_ = -1;
    std::FILE* salida_ = nullptr;
};
