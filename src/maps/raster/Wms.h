#pragma once
// TWms: a WMS server (version 1.1.1 and earlier) opened as one multi-layer chart. It
// reads the server's capabilities, writes one layer file (".cwms") per layer with
// a ready GetMap request and the layer's extent, and a calibration file "Wms.imp"
// naming them, all in a private folder that goes with the client.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <memory>
#include <string>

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

// --- Layer files (".cwms"), as the map plug-in reads them ---

// The keys of a layer file. The box is in degrees of WGS 84, LAT1/LON1 its
// south-west and LAT2/LON2 its north-east corner.
struct TCapaWms {
    DString Web;    // the GetMap address up to its fixed parameters
    DString Params; // "&LAYERS=...&FORMAT=...&STYLES=..."
    double Lat1 = 0, Lon1 = 0, Lat2 = 0, Lon2 = 0;
    double Dxm = 0, Dym = 0;
    int32_t Cache_Dx = 0, Cache_Dy = 0; // tile size in pixels
    DString Formato;                    // "JPG" or "PNG"
    DString Datum;
    double Escala = 1;
};

// Reads the keys of a layer file held in memory; false with the error text when a
// key is missing, given twice or out of range.
bool Lee_Claves_Wms(const std::string& texto, TCapaWms& capa, DString& error);
bool Lee_Capa_Wms(const char* fichero, TCapaWms& capa, DString& error);

// The GetMap request of a box (degrees, west south east north) at an image size.
DString Peticion_GetMap(const TCapaWms& capa, double oeste, double sur, double este, double norte, int ancho,
                        int alto);
// The request of the tile at a column and row of a grid of the layer's tile size,
// starting at the box's north-west corner, at that many degrees a pixel.
DString Peticion_Tesela(const TCapaWms& capa, double grados_pixel, int columna, int fila);

// A text as a URL query value: letters, digits, "-._~" and ":/" stay, every other
// byte becomes %XX.
DString Codifica_URL(const char* texto);
