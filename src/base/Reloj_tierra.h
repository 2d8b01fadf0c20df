#pragma once
// TRelojTierra: shows the wait cursor for as long as a scope lasts. The user
// interface installs the functions that change the cursor; until then the guard
// does nothing.

// Pon makes the wait cursor current and returns what Restaura needs to bring the
// previous cursor back.
struct TCursorEspera {
    void* (*Pon)();
    void (*Restaura)(void* previo);
};

// Installs the cursor functions of the user interface (null: none).
void Instala_Cursor_Espera(const TCursorEspera* cursor);

class TRelojTierra {
public:
    explicit TRelojTierra(bool empieza = true);
    ~TRelojTierra() { Acaba(); }
    TRelojTierra(const TRelojTierra&) = delete;
    TRelojTierra& operator=(const TRelojTierra&) = delete;

    // Sets the wait cursor, unless this guard already holds it.
    void Empieza();
    // Brings the previous cursor back when this guard set the wait cursor.
    void Acaba();

private:
    const TCursorEspera* cursor_ = nullptr; // the functions that set it, while held
    void* previo_ = nullptr;
};
