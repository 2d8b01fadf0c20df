/*
 * Switches to the wait cursor and back through the installed functions; each guard keeps the table
 * it started with, so a later installation does not change how it restores.
 */
#include "base/Reloj_tierra.h"

#include <atomic>

namespace {
std::atomic<const TCursorEspera*> cursor_instalado{nullptr};
}

void Instala_Cursor_Espera(const TCursorEspera* cursor)
{
    cursor_instalado = cursor;
}

TRelojTierra::TRelojTierra(bool empieza)
{
    if (empieza) Empieza();
}

void TRelojTierra::Empieza()
{
    // A second Pon would overwrite previo_ and lose the cursor to restore.
    if (cursor_) return;
    const TCursorEspera* c = cursor_instalado.load();
    if (!c) return;
    previo_ = c->Pon();
    cursor_ = c;
}

void TRelojTierra::Acaba()
{
    if (!cursor_) return;
    // Once only, so that Acaba before the destructor does not restore twice.
    const TCursorEspera* c = cursor_;
    cursor_ = nullptr;
    c->Restaura(previo_);
    previo_ = nullptr;
}
