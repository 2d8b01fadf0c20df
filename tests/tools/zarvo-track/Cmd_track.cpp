// zarvo-track info, dump and convert: a track file opened by its extension, its
// summary as key=value lines, its points as CSV (the first six columns as gpsbabel's
// unicsv with utc=0 writes them) and its saving in another file. The settings are
// those of the settings folder. A reader's warning goes to stderr as "warning: TEXT".

#include "Plugins_runner.h"
#include "Runner.h"
#include "Texto_hora.h"
#include "Vista_mapa.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "coords/Datums.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Each command opens one TVolGPS through Abre, which sets up the settings and program data before
// the file is read, and then works on that track alone. Info and Dump print from it, Convierte
// saves it under another name, and Dibuja completes the view options from the track's extent
// before painting and saving an image. Helpers report failure as false plus a text in error, which
// the command hands to runner::Fail.
bool Prepara(std::string& error)
{
    Crea_Config_Global();
    return runner::Prepara_Datos_Programa(error);
}

// With `diferido` the flight analysis waits for a reader or a save that needs it.
bool Abre(TVolGPS& track, const std::string& nombre, std::string& error, bool diferido = false)
{
    if (!Prepara(error)) return false;
    DString e;
    if (!track.Abre_Ex(TStringNomFitx(DString(nombre.c_str())), e, nullptr, diferido ? 2 : 0, nullptr)) {
        error = e.Std();
        return false;
    }
    // Text left in e after a successful opening is only a warning; stderr keeps it out of the
    // key=value and CSV output.
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    return true;
}

TPuntoCoord En_WGS84(const TPuntoCoord& c)
{
    // Works on a copy, so the track's own point keeps its datum.
    TPuntoCoord w = c;
    w.Cambia_Datum(-1, 0);
    return w;
}

std::string Decimal(bool hay, double v)
{
    // A missing value becomes an empty CSV field, distinct from a real 0.0.
    if (!hay) return "";
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.1f", v);
    return texto;
}

int Info(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    // Runs before the argument count is checked, since the plug-in option and its folder would
    // otherwise count as arguments.
    if (!runner::Saca_PlugIns(args, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: info [--plugins DIR] FILE");
    TVolGPS track(nullptr);
    // The summary holds no result of the flight analysis: it is never made.
    if (!Abre(track, args[0], error, true)) return runner::Fail(error);
    const int n = track.Num();
    int piezas = n > 0 ? 1 : 0, segmentos = 0;
    for (int i = 0; i < n; i++) {
        const TPuntVol& p = track.Punto(i);
        // The first point opens piece 1 whatever its flag says; each later unconnected point opens
        // another. Five points with breaks at indexes 0 and 3 make 2 pieces.
        if (i > 0 && !p.Conectado) piezas++;
        if (p.Datos_Tramo && p.Datos_Tramo->Presente()) segmentos++;
    }
    DString formato = track.fichero.Retorna_Extension();
    if (formato.Caracter(0) == '.') formato.Quita_Inicio(1);
    formato.Mayusculas(false);
    std::printf("format=%s\npoints=%d\npieces=%d\nsegments=%d\n", formato.c_str(), n, piezas, segmentos);
    std::printf("start=%s\nend=%s\n", n > 0 ? runner::Hora_ISO(track.Punto(0).Hora).c_str() : "none",
                n > 0 ? runner::Hora_ISO(track.Punto(n - 1).Hora).c_str() : "none");
    TRectCoord r;
    if (track.Calcula_Extension(r) && r.Es_Valido()) {
        double lon1, lat1, lon2, lat2;
        r.Limites_Grados(lon1, lat1, lon2, lat2);
        // fmin and fmax fix the order as west, south, east, north, whichever way round the limits
        // come.
        std::printf("extent=%.6f,%.6f,%.6f,%.6f\n", std::fmin(lon1, lon2), std::fmin(lat1, lat2),
                    std::fmax(lon1, lon2), std::fmax(lat1, lat2));
    } else {
        std::printf("extent=none\n");
    }
    std::printf("pilot=%s\nglider=%s\nsite=%s\nsigned=%d\n", track.Piloto.c_str(), track.Tipo_Ala.c_str(),
                track.Despegue.c_str(), track.Estado_Seguridad());
    return 0;
}

int Dump(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: dump FILE");
    TVolGPS track(nullptr);
    std::string error;
    if (!Abre(track, args[0], error)) return runner::Fail(error);
    std::printf("No,Latitude,Longitude,Altitude,Date,Time,Baro,GPS,Break\n");
    for (int i = 0; i < track.Num(); i++) {
        const TPuntVol& p = track.Punto(i);
        const TPuntoCoord c = En_WGS84(p.Posicion);
        std::string fecha, hora;
        // A point without a time leaves both the date and time columns empty.
        if (!p.Hora.Es_Nulo()) {
            char t[64];
            std::snprintf(t, sizeof t, "%04d/%02d/%02d", p.Hora.Anyo, p.Hora.Mes, p.Hora.Dia);
            fecha = t;
            const double s = p.Hora.Segundos;
            const int entero = int(s);
            const int ms = int(std::lround((s - entero) * 1000.0));
            // Milliseconds are written only when there are some: 12.25 s gives "12.250", 12 s
            // gives "12".
            if (ms > 0 && ms < 1000)
                std::snprintf(t, sizeof t, "%02d:%02d:%02d.%03d", p.Hora.Hora, p.Hora.Minuto, entero, ms);
            else
                std::snprintf(t, sizeof t, "%02d:%02d:%02d", p.Hora.Hora, p.Hora.Minuto, entero);
            hora = t;
        }
        std::printf("%d,%.6f,%.6f,%s,%s,%s,%s,%s,%d\n", i + 1, double(c.latitud), double(c.longitud),
                    Decimal(p.Tiene_Altitudes(), p.Retorna_Altitud()).c_str(), fecha.c_str(), hora.c_str(),
                    Decimal(p.Altitud_Baro > Altitud_Ausente, p.Altitud_Baro).c_str(),
                    Decimal(p.Altitud_GPS > Altitud_Ausente, p.Altitud_GPS).c_str(), p.Conectado ? 0 : 1);
    }
    return 0;
}

int Convierte(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!runner::Saca_PlugIns(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: convert [--plugins DIR] IN OUT");
    TVolGPS track(nullptr);
    if (!Abre(track, args[0], error, true)) return runner::Fail(error);
    DString e;
    if (!track.Guarda_Como(TStringNomFitx(DString(args[1].c_str())), e, nullptr)) return runner::Fail(e.Std());
    return 0;
}

// The view of a render without --proj, --center and --mpp: the UTM zone of the
// extent's centre, the extent fitted with a margin.
bool Vista_Ajustada(TVolGPS& track, runner::Args& args, std::string& error)
{
    bool proyeccion = false, centro = false, escala = false;
    int ancho = 0, alto = 0;
    // Starts at 1 because args[0] is the track file, and stops before the last argument so that
    // args[i + 1] exists.
    for (size_t i = 1; i + 1 < args.size(); i++) {
        proyeccion |= args[i] == "--proj";
        centro |= args[i] == "--center";
        escala |= args[i] == "--mpp";
        double w, h;
        if (args[i] == "--size" && runner::Lee_Par(args[i + 1], 'x', w, h)) {
            ancho = int(w);
            alto = int(h);
        }
    }
    // A complete view is left as given; a partial one is refused below, not filled in.
    if (proyeccion && centro && escala) return true;
    if (proyeccion || centro || escala) {
        error = "--proj, --center and --mpp go together";
        return false;
    }
    TRectCoord r;
    // The size check also protects the divisions by ancho and alto further down.
    if (!track.Calcula_Extension(r) || !r.Es_Valido() || ancho <= 0 || alto <= 0) {
        error = "the track has no extent to fit";
        return false;
    }
    TPuntoCoord c;
    r.Centro(c);
    const TPuntoCoord w = En_WGS84(c);
    // Zones are 6 degrees wide, counted from 180 west: longitude 2.1 gives floor(182.1 / 6) + 1 =
    // 31. Longitude 180 would give 61, so the result is held to 60.
    const int zona = std::clamp(int(std::floor((w.longitud + 180.0) / 6.0)) + 1, 1, 60);
    // The larger of the two scales makes both dimensions fit, and 1.1 adds the margin: 8000 x 3000
    // m on 800 x 600 pixels gives max(10, 5) * 1.1 = 11 m per pixel. The 0.01 floor keeps the
    // scale above zero for a track of a single position.
    const double mpp = std::max({r.Ancho_Metros() / ancho, r.Alto_Metros() / alto, 0.01}) * 1.1;
    char texto[64];
    std::snprintf(texto, sizeof texto, "UTM%02d%c", zona, w.latitud < 0 ? 'S' : 'N');
    // The fitted view is added as ordinary options, so Lee_Opciones_Vista reads it just like one
    // typed by the user. Each text is copied into args, which lets the buffer be reused.
    args.insert(args.end(), {"--proj", texto, "--center"});
    std::snprintf(texto, sizeof texto, "%.9f,%.9f", double(w.longitud), double(w.latitud));
    args.push_back(texto);
    std::snprintf(texto, sizeof texto, "%.6f", mpp);
    args.insert(args.end(), {"--mpp", texto});
    return true;
}

int Dibuja(const runner::Args& entrada)
{
    const char* uso = "render FILE OUT.png --size WxH [--proj TEXT --center LON,LAT --mpp M]";
    if (entrada.empty()) return runner::Fail(std::string("usage: ") + uso);
    runner::Args args = entrada;
    TVolGPS track(nullptr);
    std::string error;
    // The order matters: fitting needs the opened track, and the options can be parsed only after
    // the fitted ones have been added.
    if (!Abre(track, args[0], error) || !Vista_Ajustada(track, args, error)) return runner::Fail(error);
    runner::Opciones_Vista o;
    if (!runner::Lee_Opciones_Vista(args, 1, o, error, uso)) return runner::Fail(error);
    runner::TVistaMapa vista;
    if (!vista.Prepara(o, error)) return runner::Fail(error);
    track.Pinta_Rango(0, vista.dc, -1, -1, nullptr, true, 0, false);
    vector2D centro;
    vista.dc.Coord_a_Pixel(TPuntoCoord(float(o.lon), float(o.lat)), centro);
    // Reports the pixel on which the requested centre falls in the painted view. This comes before
    // the save, so it is printed even when the image cannot be written.
    std::printf("centre %.3f %.3f\nmpp %.6f\n", centro.x, centro.y, o.metros_pixel);
    if (!vista.Guarda(o.salida)) return runner::Fail("cannot write " + o.salida);
    return 0;
}

// Constructing these objects ties each command name and its usage text to its function.
runner::Runner_Command info_command("info", "[--plugins DIR] FILE", Info);
runner::Runner_Command dump_command("dump", "FILE", Dump);
runner::Runner_Command convert_command("convert", "[--plugins DIR] IN OUT", Convierte);
runner::Runner_Command render_command("render", "FILE OUT.png --size WxH [--proj TEXT --center LON,LAT --mpp M]",
                                      Dibuja);

} // namespace
