#pragma once
// The program's internet service: background questions, the docked web frame
// "Web" of the main window with its hooks, the notices of the version answer and
// their links (scripts, web pages, the download and check of a new installer).

#include "app/view/Servicio_internet.h"
#include "base/Nom_fitx.h"
#include "net/Internet_thread_ask.h"

#include <QPointer>

struct TNoticia;

class TServicioInternetZarvo : public TServicioInternet {
public:
    bool Muestra_Pagina(const char* pagina) override;
    bool Muestra_Pagina_Estrecha(const char* pagina) override;
    bool Ocupado() const override { return ask_.Ocupado(); }
    bool Pregunta(const char* url, TRespuesta respuesta) override;
    void Respuesta_Version(bool recibido, const DString& texto) override;
    DString Descarga_Mapas(const char* inicio, const TRectCoord& vista, double resolucion) override;
    DString Descarga_Directa(const char* texto, const TRectCoord& vista) override;
    DString Descarga_Datos(int tipo, const TRectCoord& zona, bool modal) override;
    DString Fichero_Descargado() const override { return descargado_; }
    bool Asistente_Amigos() override;
    void Pon_Usuario_Difusion(const char* nombre) override;
    DString Descarga_Libro_Publicado() override;
    bool Publica_Vuelo(TVolGPS* vuelo) override;
    DString Direccion_Servicio() const override;
    bool Envia_Fichero_Servicio(const char* local, const char* remoto, const char* email, DString& error) override;

    // Shows a notice in the notification window.
    static void Muestra_Noticia(const TNoticia& noticia);
    // A notice's link: a script, a web page in the narrow web panel, or an installer.
    static void Enlace_Noticia(const DString& enlace);
    // A failed navigation of the web panel: a page that cannot be shown leaves no
    // error page behind; the panel closes when it had shown nothing else.
    static void Error_Navegacion(const DString& pagina, int navegaciones, const DString& direccion,
                                 DString& nueva, int codigo, bool& cancela, bool& cierra);
    // Downloads the installer into the settings folder's "versions" and keeps it only
    // when its signature holds; nothing is installed or run. False when it is not kept.
    static bool Descarga_Instalador(const char* url, DString& mensaje);

private:
    TInternetThreadAsk ask_;
    TStringNomFitx descargado_;
};

// Installs the service, the web frame's link scheme and the notices.
void Instala_Net_Forms();
