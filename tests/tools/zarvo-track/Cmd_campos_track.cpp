// zarvo-track stats, fields, at and igc-fields: a track file opened by its extension
// and recalculated; its whole-track field values, its per-point field values as CSV,
// its state at the UTC times read one a line from standard input, and the extension
// fields of its IGC B records, one line each ("CODE FIRST LAST FIELD UNIT DECIMALS",
// FIELD -1 for a code kept as read only, UNIT "-" when none), then the points'
// values of the fields that fill a point field, in the file's units, as CSV.
#include "Entrada_lineas.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Datos_extra_campos.h"
#include "tracks/Campos_track.h"
#include "tracks/Extensiones_igc.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// With `diferido` the flight analysis waits for the first field that needs it.
bool Abre_Track(TVolGPS& track, const std::string& nombre, std::string& error, bool diferido = false)
{
    // The settings are created before the program data and the track are loaded.
    Crea_Config_Global();
    if (!runner::Prepara_Datos_Programa(error)) return false;
    DString e;
    if (!track.Abre_Ex(TStringNomFitx(DString(nombre.c_str())), e, nullptr, diferido ? 2 : 0, nullptr)) {
        // The opener's own message is preferred; the general one serves when it left none.
        error = e.Es_Vacia() ? "cannot open " + nombre : e.Std();
        return false;
    }
    // Text left after a successful opening is only a warning. It goes to stderr so that the values
    // on standard output can still be parsed.
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    track.Recalculate();
    return true;
}

// "ID[,ID...]": numbers, or names of registered fields.
bool Lee_Ids(const std::string& texto, std::vector<int32_t>& ids, std::vector<std::string>& nombres,
             std::string& error)
{
    size_t inicio = 0;
    // The test is <= because inicio ends one past the text. For "3,7" the parts start at 0 and 2,
    // and inicio is then 4, above the size of 3. Empty parts, as after a trailing comma, are
    // skipped.
    while (inicio <= texto.size()) {
        size_t fin = texto.find(',', inicio);
        if (fin == std::string::npos) fin = texto.size();
        const std::string parte = texto.substr(inicio, fin - inicio);
        inicio = fin + 1;
        if (parte.empty()) continue;
        char* resto = nullptr;
        long id = std::strtol(parte.c_str(), &resto, 10);
        // Characters left after the digits make the whole part a name, so "12abc" is looked up as
        // it stands and not read as 12. A negative number is refused below like an unknown name.
        if (*resto) id = CamposRegistrados().Busca_Campo_Nombre(parte.c_str());
        if (id < 0) {
            error = "unknown field " + parte;
            return false;
        }
        ids.push_back(int32_t(id));
        // Kept as typed and in step with ids, for use as column headings.
        nombres.push_back(parte);
    }
    if (ids.empty()) error = "no field ids";
    return !ids.empty();
}

std::string Numero(bool hay, double v)
{
    // An empty cell keeps a missing value apart from a real 0, which prints as 0.000000.
    if (!hay) return "";
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.6f", v);
    return texto;
}

int Stats(const runner::Args& args)
{
    if (args.empty() || args.size() > 2) return runner::Fail("usage: stats FILE [ID,...]");
    TVolGPS track(nullptr);
    std::string error;
    // Opened with the analysis deferred, so asking for a few simple fields need not pay for it.
    if (!Abre_Track(track, args[0], error, true)) return runner::Fail(error);
    std::vector<int32_t> ids;
    std::vector<std::string> nombres;
    if (args.size() == 2 && !Lee_Ids(args[1], ids, nombres, error)) return runner::Fail(error);
    if (args.size() == 1) ids = Ids_Campos_Track();
    for (int32_t id : ids) {
        TValCampo base, texto;
        // Each field is asked for twice, first for its number and then for its display text. A
        // field without a value prints no line at all, and one that has only text leaves the
        // number column empty.
        if (!track.Retorna_Val_Campo_Global(id, base, true, false)) continue;
        track.Retorna_Val_Campo_Global(id, texto, false, true);
        std::printf("%d\t%s\t%s\n", id, Numero(Campo_Track_Con_Numero(track, id, false), base.valor).c_str(),
                    texto.texto.c_str());
    }
    return 0;
}

int Fields(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: fields FILE ID[,ID...]");
    std::vector<int32_t> ids;
    std::vector<std::string> nombres;
    TVolGPS track(nullptr);
    std::string error;
    if (!Abre_Track(track, args[0], error)) return runner::Fail(error);
    if (!Lee_Ids(args[1], ids, nombres, error)) return runner::Fail(error);
    std::printf("No");
    for (const std::string& n : nombres) std::printf(",%s", n.c_str());
    std::printf("\n");
    for (int i = 0; i < track.Num(); i++) {
        std::printf("%d", i);
        for (int32_t id : ids) {
            // Unlike in Stats, a missing value still prints its comma, so that each row has as
            // many columns as the heading.
            TValCampo v;
            const bool hay = track.Retorna_Val_Campo_Punto(id, i, v, true, false) &&
                             Campo_Track_Con_Numero(track, id, true);
            std::printf(",%s", Numero(hay, v.valor).c_str());
        }
        std::printf("\n");
    }
    return 0;
}

// "YYYY-MM-DDTHH:MM:SS[.fff]Z".
bool Lee_Hora_ISO(std::string_view texto, TTempsUTC& t)
{
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string s(texto);
    int anyo, mes, dia, hora, minuto, usados = 0;
    double segundos;
    // The %n stores how many characters were read and does not count among the 6 conversions. What
    // follows that position must be exactly "Z", so a time with an offset or with trailing text is
    // refused.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &anyo, &mes, &dia, &hora, &minuto, &segundos,
                    &usados) != 6)
        return false;
    if (s.substr(size_t(usados)) != "Z") return false;
    t = TTempsUTC(anyo, mes, dia, hora, minuto, 0);
    // The constructor is given 0 seconds and the field is set afterwards, which keeps the
    // fraction: 7.5 stays 7.5.
    t.Segundos = float(segundos);
    return t.Es_Valido();
}

int At(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: at FILE < TIMES");
    TVolGPS track(nullptr);
    std::string error;
    if (!Abre_Track(track, args[0], error)) return runner::Fail(error);
    // Checked before any input is read, as there is no point to interpolate from.
    if (track.Num() == 0) return runner::Fail("empty track");
    runner::Entrada_Lineas entrada;
    std::string_view linea;
    while (entrada.Siguiente(linea)) {
        if (linea.empty()) continue;
        TTempsUTC t;
        // A bad line ends the run with an error, but the results of the lines before it are
        // already printed.
        if (!Lee_Hora_ISO(linea, t)) return runner::Fail("not a UTC time: " + std::string(linea));
        TDatosPosTrack d;
        // Every part of the state is asked for except the attachments and the extra field, which
        // are not printed here.
        d.Mascara = ~(TDatosPosTrack::Pide_Adjuntos | TDatosPosTrack::Pide_Campo);
        track.Interpola_Punto_Tiempo(t, d);
        // The datum is changed on a copy, so the interpolated state keeps its own position.
        TPuntoCoord w = d.Posicion;
        w.Cambia_Datum(-1, 0);
        // The input line is echoed first so that each result can be matched to its time. It is
        // printed with an explicit length because the view need not be terminated.
        std::printf("%.*s %d %d %.7f %.7f %.3f %.3f %.6f %.6f %.6f\n", int(linea.size()), linea.data(),
                    int(d.Interpolado), int(d.Despues_Final), w.latitud, w.longitud, d.Altitud_GPS, d.Altitud_Baro,
                    d.Velocidad, d.Vario, d.Rumbo);
    }
    return 0;
}

int Campos_IGC(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: igc-fields FILE");
    TVolGPS track(nullptr);
    std::string error;
    if (!Abre_Track(track, args[0], error)) return runner::Fail(error);
    const TCamposPuntVol& campos = track.Campos_Punto;
    // The CSV heading is gathered while the field lines are printed, and comes out after them.
    std::string cabecera = "No";
    for (int i = 0; i < campos.Num(); i++) {
        const TCampoPuntVol& c = campos.Elem(i);
        DString codigo(c.Codigo);
        // A field that carries no code of its own gets the one that belongs to its field id.
        if (codigo.Es_Vacia()) Codigo_IGC_de_Campo(c.Id_Campo, codigo);
        const TExtensionIGC* x = c.Extension();
        std::printf("%s %d %d %d %s %d\n", codigo.c_str(), c.Columna_Inicio, c.Columna_Fin, c.Id_Campo,
                    x && *x->Unidad ? x->Unidad : "-", Decimales_Extension_IGC(x, c.Ancho()));
        // Only fields that fill a point field get a column. The loop over the points skips by the
        // same test, and the two must agree or the values would slide under the wrong headings.
        if (c.Id_Campo >= 0) cabecera += "," + codigo.Std();
    }
    std::printf("%s\n", cabecera.c_str());
    for (int p = 0; p < track.Num(); p++) {
        std::printf("%d", p);
        for (int i = 0; i < campos.Num(); i++) {
            const TCampoPuntVol& c = campos.Elem(i);
            if (c.Id_Campo < 0) continue;
            double v = 0;
            const TExtensionIGC* x = c.Extension();
            if (track.Punto(p).Valor_Campo_IGC(c.Id_Campo, v))
                std::printf(",%.4f", x && c.Id_Campo != 14 ? v / x->Factor : v);
            else
                std::printf(",");
        }
        std::printf("\n");
    }
    return 0;
}

} // namespace

// These objects stand outside the unnamed namespace, so their names must be unique in the whole
// program.
runner::Runner_Command stats_command("stats", "FILE [ID,...]", Stats);
runner::Runner_Command fields_command("fields", "FILE ID[,ID...]", Fields);
runner::Runner_Command at_command("at", "FILE < TIMES", At);
runner::Runner_Command igc_fields_command("igc-fields", "FILE", Campos_IGC);
