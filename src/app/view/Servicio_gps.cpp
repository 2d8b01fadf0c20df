/*
 * Gives access to the GPS device link and the Pocket PC link, and tells which element type a file
 * opens as. Each link comes from the installed factory or, when the factory has no maker for it,
 * from a fixed object whose transfers fail with an error text, so callers need just one failure
 * path. The file type comes from a table of extensions first and from the installed plug-in
 * function after it.
 */
#include "app/view/Servicio_gps.h"

#include "base/Nom_fitx.h"

#include <atomic>
#include <cstring>
#include <strings.h>

namespace {

constexpr const char* GPS_No_Disponible = "The GPS device link is not available";
constexpr const char* PDA_No_Disponible = "The Pocket PC link is not available on Linux";

// The facade until the device library is installed: every operation fails.
class TProtocolosNoDisponibles : public TInterfazProtocolos {
public:
    bool Envia_Balizas(TBalizas&, bool, DString& error) override { return Falla(error); }
    bool Envia_Tracks(TVecVuelos&, DString& error) override { return Falla(error); }
    bool Identidad(DString&, DString&, DString&, DString&, DString& error) override { return Falla(error); }
    bool Envia_Ruta(TRuta&, DString& error) override { return Falla(error); }
    bool Necesita_Numero_Ruta() override { return false; }
    bool Texto_Campo(int, DString& texto) override
    {
        // The text is set in spite of the false, so a caller that shows it anyway gets dashes and
        // not an old value.
        texto = "--";
        return false;
    }

private:
    static bool Falla(DString& error)
    {
        error = GPS_No_Disponible;
        return false;
    }
};

class TCommPDANoDisponible : public TInterfazCommPDA {
public:
    bool Envia_Fichero(const Vector<DString>&, int, const DString*, DString& error) override
    {
        error = PDA_No_Disponible;
        return false;
    }
};

TFabricaGPS fabrica_instalada;
// Atomic, so that the function can be installed while another thread looks up a type.
std::atomic<int (*)(const char*)> tipo_plugin{nullptr};

struct TExtensionTipo {
    const char* extension;
    int tipo;
};

// Searched from the top, and the first match wins. Extensions are written without the dot; 35 and
// 36 are the codes of the photo group and the photo.
constexpr TExtensionTipo Extensiones[] = {
    {"IMP", 8},   {"MAP", 8},  {"TIF", 8},  {"ECW", 8},  {"MPV", 8},  {"MPR", 8},  {"SID", 8},  {"KAP", 8},
    {"GEO", 8},   {"DBX", 8},  {"MPVF", 8}, {"RMAP", 8}, {"JP2", 8},  {"HMAP", 8}, {"GML", 8},  {"VMAP", 8},
    {"WPT", 3},   {"MRK", 3},  {"UPT", 3},  {"LOC", 3},  {"RTE", 1},  {"PRF", 19}, {"CJT", 19}, {"GPX", 19},
    {"KMZ", 19},  {"KML", 19}, {"TRK", 0},  {"IGC", 0},  {"PLT", 0},  {"CMP", 0},  {"FLG", 0},  {"FPT", 0},
    {"HRM", 0},   {"NMEA", 0}, {"LOG", 0},  {"IGZ", 0},  {"APRS", 0}, {"ZNA", 10}, {"3DR", 6},  {"HDR", 6},
    {"DAT", 6},   {"VDEM", 6}, {"JPG", 36}, {"AVI", 37}, {"WMV", 37}, {"MPG", 37}, {"MPEG", 37}, {"ASF", 37},
    {"VOB", 37},  {"FGRP", 35}, {"POL", 13}, {"JPEG", 36},
    // The vector files of the built-in loaders open as maps, as those of map plug-ins do.
    {"SHP", 8},   {"DXF", 8},  {"DGN", 8},  {"TAB", 8},  {"MIF", 8},
};

} // namespace

// TProtocolosNoDisponibles has no form of its own for this and takes its failure from here.
bool TInterfazProtocolos::Envia_Posiciones(const std::vector<TDatosGPSActual>&, bool, DString& error)
{
    error = GPS_No_Disponible;
    return false;
}

void Instala_Fabrica_GPS(const TFabricaGPS& fabrica)
{
    fabrica_instalada = fabrica;
}

TInterfazProtocolos& Protocolos_GPS()
{
    static TProtocolosNoDisponibles no_disponibles;
    // The maker is asked on each call, so a newly installed factory takes effect at the next one.
    // Its result is dereferenced at once and must not be null.
    if (fabrica_instalada.Protocolos) return *fabrica_instalada.Protocolos();
    return no_disponibles;
}

bool TInterfazCommPDA::Recibe_Fichero(const Vector<DString>&, int, DString& error)
{
    error = PDA_No_Disponible;
    return false;
}

bool TInterfazCommPDA::Envia_NMEA(const DString&, DString& error)
{
    error = PDA_No_Disponible;
    return false;
}

TInterfazCommPDA& Comm_PDA()
{
    static TCommPDANoDisponible no_disponible;
    if (fabrica_instalada.Comm_PDA) return *fabrica_instalada.Comm_PDA();
    return no_disponible;
}

int Tipo_Elemento_Extension(const char* fichero)
{
    if (!fichero) return -1;
    DString extension = TStringNomFitx(DString(fichero)).Retorna_Extension();
    const char* e = extension.c_str();
    // The table holds no dots, so one in front is skipped: "track.gpx" leaves "gpx", which matches
    // "GPX" without regard to case and gives 19.
    if (*e == '.') e++;
    for (const TExtensionTipo& x : Extensiones)
        if (strcasecmp(e, x.extension) == 0) return x.tipo;
    // Loaded once, so that the pointer tested is the one called even if another is installed in
    // between. The plug-in gets the whole file name, and only when the table has no match, so it
    // cannot change a listed type.
    const auto plugin = tipo_plugin.load();
    return plugin ? plugin(fichero) : -1;
}

void Instala_Tipo_Elemento_PlugIn(int (*tipo)(const char* fichero))
{
    tipo_plugin = tipo;
}
