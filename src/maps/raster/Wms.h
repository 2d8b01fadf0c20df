#pragma once
// TWms: a WMS server (version 1.1.1 and earlier) opened as one multi-layer chart. It
// reads the server's capabilities, writes one layer file (".cwms") per layer with
// a ready GetMap request and the layer's extent, and a calibration file "Wms.imp"
// naming them, all in a private folder that goes with the client.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"
#include "maps/raster/Wms_capa.h"

#include <memory>

class TItemXML;
class TVisor_ZarvoGPS_Comun;

// One layer of a server: its name and geographic box as the server wrote them.
struct TLayer {
    DString Nombre;
    DString Min_X;
    DString Min_Y;
    DString Max_X;
    DString Max_Y;
    DString SRS;
    int32_t Indice_Estilo = -1;
    Vector<DString> Estilos{1, 1};
};

class TWms : public Vector<TLayer> {
public:
    TWms();
    // Deletes every file the client wrote and its folder.
    ~TWms();
    TWms(const TWms&) = delete;
    TWms& operator=(const TWms&) = delete;

    // Reads the server and opens its layers in the viewer as one chart; a failure
    // is shown in a message box. True when the chart was opened.
    bool Crea_Mapa(const char* url, TVisor_ZarvoGPS_Comun* visor);
    // What Crea_Mapa does before the viewer opens the chart: the calibration file
    // written, its path in imp; false with the error text.
    bool Prepara_Mapa(const char* url, TStringNomFitx& imp, DString& error);

    // The server URL, without line ends, quotes and outer blanks.
    void Pon_URL(const char* url);
    bool Descarga_Capacidades(const char* fichero, DString& error);
    // Parses the file and reads the version, formats and layers.
    bool Lee_Capacidades(const char* fichero, DString& error);
    bool Lee_Version();
    bool Lee_Formatos();
    bool Lee_Capas();
    // Writes the layer file of the current layer; false with the error text.
    bool Graba_Capa(const char* fichero, DString& error);
    // Writes the calibration file and every layer file beside it.
    bool Graba_IMP(const char* fichero, DString& error);

    // The GetCapabilities request of the server URL.
    DString Peticion_Capacidades() const;
    const DString& Version() const { return version_; }
    const Vector<DString>& Formatos() const { return formatos_; }
    // The GetMap format chosen from the formats ("image/jpeg" before "image/png"),
    // and its name in the layer file ("JPG", "PNG"); false when neither is offered.
    bool Formato_Elegido(DString& mime, DString& nombre) const;
    // The private folder; empty until the client made it.
    const TStringNomFitx& Carpeta() const { return carpeta_; }

private:
    bool Abre_Carpeta(DString& error);
    // A file of the private folder, recorded for deletion.
    TStringNomFitx Archivo(const char* nombre);
    void Lee_Capa(TItemXML& capa);

    TLayer capa_actual_;
    std::unique_ptr<TItemXML> capacidades_;
    TVisor_ZarvoGPS_Comun* visor_ = nullptr;
    TStringNomFitx carpeta_;
    Vector<TStringNomFitx> archivos_{4, 4};
    DString url_;
    DString version_;
    Vector<DString> formatos_{1, 2};
};

// A new client opens the server in the viewer. A client whose chart opened is kept
// to the end of the program, since its chart's files live in its folder.
bool Conecta_WMS(const char* url, TVisor_ZarvoGPS_Comun& visor);
