#pragma once
// What the main form reaches of the internet services: the web frame that shows a
// page, and a background question to one address whose answer comes back on the
// user-interface thread. The internet library installs its service at start; until
// then no page is shown and no question leaves the program.

#include "base/Dstring.h"

#include <functional>
#include <memory>

class TServicioInternet {
public:
    // recibido false: no answer; the text is then the error.
    using TRespuesta = std::function<void(bool recibido, const DString& texto)>;

    virtual ~TServicioInternet() = default;
    // Shows a page (an address or a file) in the web frame; a null or empty page
    // closes the frame. False without a web frame.
    virtual bool Muestra_Pagina(const char* /*pagina*/) { return false; }
    // The answer of the version question: a newer version gives its notice.
    virtual void Respuesta_Version(bool /*recibido*/, const DString& /*texto*/) {}
    // Whether a background question still runs.
    virtual bool Ocupado() const { return false; }
    // Starts a GET of the address in the background; false when one still runs or
    // it could not start (the answer then never comes).
    virtual bool Pregunta(const char* /*url*/, TRespuesta /*respuesta*/) { return false; }
};

// Replaces the service (null: none again).
void Instala_Servicio_Internet(std::unique_ptr<TServicioInternet> servicio);
TServicioInternet& Servicio_Internet();
