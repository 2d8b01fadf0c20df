#pragma once
// What the main form reaches of the internet services: the web frame that shows a
// page, and a background question to one address whose answer comes back on the
// user-interface thread. The internet library installs its service at start; until
// then no page is shown and no question leaves the program.

#include "base/Dstring.h"

#include <functional>
#include <memory>

class TRectCoord;
class TVolGPS;

class TServicioInternet {
public:
    // recibido false: no answer; the text is then the error.
    using TRespuesta = std::function<void(bool recibido, const DString& texto)>;

    virtual ~TServicioInternet() = default;
    // Shows a page (an address or a file) in the web frame; a null or empty page
    // closes the frame. False without a web frame.
    virtual bool Muestra_Pagina(const char* /*pagina*/) { return false; }
    // The same in the narrow web frame.
    virtual bool Muestra_Pagina_Estrecha(const char* /*pagina*/) { return false; }
    // The answer of the version question: a newer version gives its notice.
    virtual void Respuesta_Version(bool /*recibido*/, const DString& /*texto*/) {}
    // Whether a background question still runs.
    virtual bool Ocupado() const { return false; }
    // Starts a GET of the address in the background; false when one still runs or
    // it could not start (the answer then never comes).
    virtual bool Pregunta(const char* /*url*/, TRespuesta /*respuesta*/) { return false; }
    // The map catalogue over the view (start text of the command): the path or
    // address to open, empty when nothing was downloaded.
    virtual DString Descarga_Mapas(const char* /*inicio*/, const TRectCoord& /*vista*/, double /*resolucion*/)
    {
        return {};
    }
    // One catalogue entry given by a direct-download text, without the catalogue.
    virtual DString Descarga_Directa(const char* /*texto*/, const TRectCoord& /*vista*/) { return {}; }
    // Elevation data of a kind (2 DTED, 3 SRTM, 4 either) for the zone. Modal: the
    // file to open, empty when none. Modeless: empty at once; a finished download
    // posts message 5402 to the main form and leaves its file in Fichero_Descargado.
    virtual DString Descarga_Datos(int /*tipo*/, const TRectCoord& /*zona*/, bool /*modal*/) { return {}; }
    virtual DString Fichero_Descargado() const { return {}; }
    // The friends wizard; true when it ended with Finish.
    virtual bool Asistente_Amigos() { return false; }
    // The channel of the live broadcast (empty: none).
    virtual void Pon_Canal_Difusion(const char* /*canal*/) {}
    // The user name the tracking server is asked under (empty: none).
    virtual void Pon_Usuario_Difusion(const char* /*nombre*/) {}
    // A logbook published on the track-upload service, downloaded: its file, empty
    // when none.
    virtual DString Descarga_Libro_Publicado() { return {}; }
    // Publishes the flight on the track-upload service; true when it was uploaded.
    virtual bool Publica_Vuelo(TVolGPS* /*vuelo*/) { return false; }
    // The base address of the track-upload service's files, empty without one.
    virtual DString Direccion_Servicio() const { return {}; }
    // Uploads the file to the track-upload service's account under the remote name
    // and tells the service about it (with the e-mail when there is one); false with
    // the error text.
    virtual bool Envia_Fichero_Servicio(const char* /*local*/, const char* /*remoto*/, const char* /*email*/,
                                        DString& error)
    {
        error = "The track-upload service is not available";
        return false;
    }
};

// Replaces the service (null: none again).
void Instala_Servicio_Internet(std::unique_ptr<TServicioInternet> servicio);
TServicioInternet& Servicio_Internet();
