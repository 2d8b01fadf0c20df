#pragma once
// The instance lock: an exclusive flock on a file of the runtime folder, held for as
// long as the object lives, so that one automation server runs per user.

#include <string>

namespace platform {

class TBloqueoInstancia {
public:
    TBloqueoInstancia() = default;
    ~TBloqueoInstancia() { Suelta(); }
    TBloqueoInstancia(const TBloqueoInstancia&) = delete;
    TBloqueoInstancia& operator=(const TBloqueoInstancia&) = delete;

    // Takes the lock on the file at ruta (made with mode 0600 when missing); false
    // with an error text when another process holds it or the file cannot be opened.
    bool Toma(const std::string& ruta, std::string& error);
    void Suelta();
    bool Tomado() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace platform
