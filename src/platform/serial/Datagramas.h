#pragma once
// Reading the datagrams of the moving-map pseudo-port.

#include <string>

namespace platform {

// Largest message the pseudo-port takes; longer ones are cut.
constexpr int Tam_Mensaje_Pseudo = 400;

// Appends to texto the messages that arrive on the datagram socket fd, at most
// maximo bytes: each round waits espera_ms for one message; a round without one, a
// total time past timeout_ms or no room for a whole message ends it. Returns the
// bytes appended; *rondas counts the rounds.
int Lee_Datagramas(int fd, std::string& texto, int maximo, int timeout_ms, int espera_ms, int* rondas);

} // namespace platform
