#pragma once
// Local sockets of the automation interface: AF_UNIX, SOCK_SEQPACKET (each send is
// one message, read whole), with the peer's credentials from the kernel.

#include <string>
#include <sys/types.h>

namespace platform {

// Who is at the other end of a connected local socket, as the kernel saw it when
// the connection was made.
struct TCredencialesPar {
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The peer may be served: it runs as the same user as we do (propio), root only
// when we are root ourselves.
bool Par_Autorizado(const TCredencialesPar& par, uid_t propio);
// The peer's credentials (SO_PEERCRED); false when the socket has none.
bool Lee_Credenciales_Par(int fd, TCredencialesPar& par);

// A listening socket at ruta, mode 0600, non-blocking and closed on exec. A socket
// left there by an earlier run goes first, so the caller must hold the instance
// lock. -1 with an error text (a path too long for a socket address included).
int Escucha_Local(const std::string& ruta, std::string& error);
// A connection to the socket at ruta, closed on exec; -1 with an error text.
int Conecta_Local(const std::string& ruta, std::string& error);

} // namespace platform
