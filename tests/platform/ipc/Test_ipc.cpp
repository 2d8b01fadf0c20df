/*
 * Checks how a process meets others on the same machine: who may connect, which folder holds the
 * shared files, how the local socket is opened and who holds the instance lock. The tests use real
 * sockets, files and modes in a folder of their own and look for the telling words in the error
 * text. The folder's path is worked out from environment variables, which belong to the whole
 * process, so the order of the changes in that test matters.
 */
#include "platform/ipc/Bloqueo_instancia.h"
#include "platform/ipc/Carpeta_ejecucion.h"
#include "platform/ipc/Socket_local.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Ipc : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep parallel runs apart. The folder is also cleared
        // first, since an id can come round again after a run that died before TearDown.
        dir_ = fs::temp_directory_path() / ("ipc_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ::chmod(dir_.c_str(), 0700);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// Uses lstat, so a link reports its own mode and not its target's. The mask keeps the set-id and
// sticky bits as well, and a failure gives 0, which matches no mode expected here.
mode_t Modo(const std::string& ruta)
{
    struct stat st;
    return ::lstat(ruta.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(PeerCheck, OnlyTheSameUserIsServed)
{
    // Equality of the two users is the whole rule: root gets no exception, neither as the peer (0
    // to 1000) nor as the server (1000 to 0).
    struct Case {
        uid_t par, propio;
        bool servido;
    } cases[] = {{1000, 1000, true}, {1001, 1000, false}, {0, 1000, false}, {1000, 0, false}, {0, 0, true}};
    for (const Case& c : cases) {
        platform::TCredencialesPar par;
        par.uid = c.par;
        EXPECT_EQ(platform::Par_Autorizado(par, c.propio), c.servido) << c.par << " to " << c.propio;
    }
    // The kernel's credentials of a real peer: ourselves.
    int fds[2];
    // Both ends are made by this process, so the kernel must name our own process id and effective
    // user.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
    platform::TCredencialesPar par;
    ASSERT_TRUE(platform::Lee_Credenciales_Par(fds[0], par));
    EXPECT_EQ(par.pid, ::getpid());
    EXPECT_EQ(par.uid, ::geteuid());
    EXPECT_TRUE(platform::Par_Autorizado(par, ::geteuid()));
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_FALSE(platform::Lee_Credenciales_Par(-1, par));
}

TEST_F(Ipc, RuntimeFolderFromTheEnvironment)
{
    ::setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
    ::setenv("ZARVOGPS_HOME", "/h", 1);
    ::setenv("XDG_CONFIG_HOME", "/c", 1);
    EXPECT_EQ(platform::Ruta_Carpeta_Ejecucion(), "/run/user/7/zarvogps");
    ::setenv("XDG_RUNTIME_DIR", "relative", 1);
    // A relative XDG_RUNTIME_DIR counts as unset. The search then goes to ZARVOGPS_HOME,
    // XDG_CONFIG_HOME and at last .config under HOME, and each step below removes one variable to
    // uncover the next.
    EXPECT_EQ(platform::Ruta_Carpeta_Ejecucion(), "/h/run");
    ::unsetenv("ZARVOGPS_HOME");
    EXPECT_EQ(platform::Ruta_Carpeta_Ejecucion(), "/c/zarvogps/run");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(platform::Ruta_Carpeta_Ejecucion(), "/home/u/.config/zarvogps/run");
    ::unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(Ipc, RuntimeFolderIsARealFolderOfOursWithMode0700)
{
    std::string error;
    const std::string nueva = Path("a/b/run");
    // With the creation flag off a missing folder is a failure; with it on, the missing parents
    // are made too.
    EXPECT_FALSE(platform::Comprueba_Carpeta_Ejecucion(nueva, false, error));
    ASSERT_TRUE(platform::Comprueba_Carpeta_Ejecucion(nueva, true, error)) << error;
    EXPECT_EQ(Modo(nueva), 0700u);

    const std::string abierta = Path("open");
    fs::create_directory(abierta);
    ::chmod(abierta.c_str(), 0755);
    // The flag allows creating, not repairing: an existing folder with a wider mode is refused as
    // it stands.
    EXPECT_FALSE(platform::Comprueba_Carpeta_Ejecucion(abierta, true, error));
    EXPECT_NE(error.find("has mode 0755, not 0700"), std::string::npos) << error;

    const std::string enlace = Path("link");
    fs::create_directory_symlink(nueva, enlace);
    // The link leads to a folder that has just passed, so the refusal shows that the link itself
    // is examined.
    EXPECT_FALSE(platform::Comprueba_Carpeta_Ejecucion(enlace, true, error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;

    const std::string fichero = Path("file");
    std::ofstream(fichero) << "x";
    EXPECT_FALSE(platform::Comprueba_Carpeta_Ejecucion(fichero, true, error));

    // Giving a folder to another user needs root, so this part is skipped for ordinary users.
    if (::geteuid() == 0) {
        const std::string ajena = Path("foreign");
        fs::create_directory(ajena);
        ::chmod(ajena.c_str(), 0700);
        ASSERT_EQ(::chown(ajena.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(platform::Comprueba_Carpeta_Ejecucion(ajena, true, error));
        EXPECT_NE(error.find("belongs to user 65534"), std::string::npos) << error;
    }
}

TEST_F(Ipc, FilesOfTheRuntimeFolder)
{
    std::string error, texto;
    ASSERT_TRUE(platform::Escribe_Fichero_Ejecucion(dir_.string(), "exe", "/usr/bin/true", error)) << error;
    EXPECT_EQ(Modo(Path("exe")), 0600u);
    ASSERT_TRUE(platform::Lee_Fichero_Ejecucion(dir_.string(), "exe", texto, error)) << error;
    EXPECT_EQ(texto, "/usr/bin/true");
    ::chmod(Path("exe").c_str(), 0620);
    // Mode 0620 lets the group write, so the content may no longer be ours and the read is
    // refused.
    EXPECT_FALSE(platform::Lee_Fichero_Ejecucion(dir_.string(), "exe", texto, error));
    EXPECT_FALSE(platform::Lee_Fichero_Ejecucion(dir_.string(), "missing", texto, error));

    EXPECT_TRUE(platform::Es_Ejecutable_Seguro("/bin/sh"));
    const std::string script = Path("script");
    std::ofstream(script) << "#!/bin/sh\n";
    ::chmod(script.c_str(), 0700);
    EXPECT_TRUE(platform::Es_Ejecutable_Seguro(script));
    ::chmod(script.c_str(), 0722);
    // 0722 lets others write to the program, 0600 below lacks the execute bit, and a folder fails
    // although its own execute bit is set.
    EXPECT_FALSE(platform::Es_Ejecutable_Seguro(script));
    ::chmod(script.c_str(), 0600);
    EXPECT_FALSE(platform::Es_Ejecutable_Seguro(script));
    EXPECT_FALSE(platform::Es_Ejecutable_Seguro(dir_.string()));
}

TEST_F(Ipc, ListeningSocketReplacesAStaleOne)
{
    std::string error;
    const std::string ruta = Path("api2");
    int fd = platform::Escucha_Local(ruta, error);
    ASSERT_GE(fd, 0) << error;
    EXPECT_EQ(Modo(ruta), 0600u);
    // A socket left behind by a server that died.
    ::close(fd);
    // Closing the descriptor leaves the socket's file in place, so a connection finds the name but
    // no listener. Escucha_Local must then replace the file instead of failing on the used name.
    EXPECT_LT(platform::Conecta_Local(ruta, error), 0);
    fd = platform::Escucha_Local(ruta, error);
    ASSERT_GE(fd, 0) << error;
    const int cliente = platform::Conecta_Local(ruta, error);
    ASSERT_GE(cliente, 0) << error;
    ::close(cliente);
    ::close(fd);

    std::ofstream(Path("plain")) << "x";
    EXPECT_LT(platform::Escucha_Local(Path("plain"), error), 0);
    EXPECT_NE(error.find("is not a socket"), std::string::npos) << error;
    // Replacement is for sockets alone; a plain file under that name must survive the refused
    // call.
    EXPECT_TRUE(fs::exists(Path("plain")));

    // 5 + 120 + 5 makes 130 bytes, over the limit of 107. A cut path would name a different
    // socket, so both calls refuse it.
    const std::string larga = "/tmp/" + std::string(120, 'x') + "/api2";
    EXPECT_LT(platform::Escucha_Local(larga, error), 0);
    EXPECT_NE(error.find("longer than the 107 bytes a socket address holds"), std::string::npos) << error;
    EXPECT_LT(platform::Conecta_Local(larga, error), 0);
}

TEST_F(Ipc, OneHolderOfTheInstanceLock)
{
    std::string error;
    // Both holders live in one process, so the lock has to tell open files apart. A POSIX record
    // lock belongs to the process and would let the second one in.
    platform::TBloqueoInstancia primero, segundo;
    ASSERT_TRUE(primero.Toma(Path("lock"), error)) << error;
    EXPECT_EQ(Modo(Path("lock")), 0600u);
    EXPECT_FALSE(segundo.Toma(Path("lock"), error));
    EXPECT_NE(error.find("another instance holds"), std::string::npos) << error;
    EXPECT_FALSE(segundo.Tomado());
    primero.Suelta();
    // The object that was refused can try again once the first lets go.
    EXPECT_TRUE(segundo.Toma(Path("lock"), error)) << error;
}

} // namespace
