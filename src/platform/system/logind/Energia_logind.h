#pragma once
// The power services of the system: a block on sleeping while the program needs the
// machine awake, notice of a suspend and of the resume after it, and switching the
// machine off. The running program uses logind on the system bus; without a system
// bus nothing is blocked, no notice arrives and switching off fails with a text.
// Tests install their own.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class TEnergia {
public:
    virtual ~TEnergia() = default;
    // Holds (or releases) the block on sleeping; true when the block is held after
    // the call (false also when it cannot be taken).
    virtual bool Bloquea_Suspension(bool bloquear) = 0;
    virtual bool Suspension_Bloqueada() const = 0;
    // The function called with true before the system sleeps and false once it has
    // woken up (null: none).
    virtual void Al_Suspender(std::function<void(bool antes)> aviso) = 0;
    // Asks the system to switch off, letting it ask the user when it must; false
    // with a text when the request was refused or cannot be sent.
    virtual bool Apaga(std::string& error) = 0;
};

// The services in use: the installed ones, else logind's, made on first use.
TEnergia& Energia();
// Installs other services (null: logind's again); the caller keeps ownership.
void Instala_Energia(TEnergia* energia);

} // namespace platform
