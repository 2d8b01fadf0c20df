// zarvo-photo exif, set-gps, thumb, group and sync: the EXIF tags, date and
// position of a photo; a position written into a photo; its embedded thumbnail; the
// photos of a group; photos placed on a track by time.
#include "Entorno_ajustes.h"
#include "Bandera_runner.h"
#include "Runner.h"

#include "base/Temps.h"
#include "coords/Datums.h"
#include "media/Foto.h"
#include "media/Fotos.h"
#include "media/Jpeg_exif.h"
#include "media/Sincroniza_fotos.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Escapes line breaks and tabs so that one tag stays on one line.
std::string Una_Linea(const char* t)
{
    // The text must end in a null character and must not be null, since the loop reads it at once.
    // A value of A, line feed, B comes out as A\nB, with the break spelled as two characters;
    // other characters are copied unchanged.
    std::string s;
    for (; *t; t++) {
        if (*t == '\n')
            s += "\\n";
        else if (*t == '\r')
            s += "\\r";
        else if (*t == '\t')
            s += "\\t";
        else
            s += *t;
    }
    return s;
}

// Prints exactly one date line in either case. The reason for a failed read goes into error and is
// dropped, so a missing and an unreadable date look the same.
void Imprime_Fecha(const TJpegExif& exif)
{
    TTemps t;
    DString error;
    if (!exif.Lee_Fecha(t, error)) {
        std::printf("date none\n");
        return;
    }
    // The cast cuts the fraction of a second off. 59.9 prints as 59; rounding would give 60 and
    // need a carry into the minutes.
    std::printf("date %04d-%02d-%02dT%02d:%02d:%02d\n", t.Anyo, t.Mes, t.Dia, t.Hora, t.Minuto, int(t.Segundos));
}

void Imprime_GPS(const TJpegExif& exif)
{
    double lon = 0, lat = 0;
    int datum = 0;
    DString error;
    // Longitude comes first in the call, but latitude is printed first. The datum is read only
    // because the call fills it in; it is not printed.
    if (exif.Lee_GPS_Grados(lon, lat, datum, error))
        std::printf("gps %.9f %.9f\n", lat, lon);
    else
        std::printf("gps none\n");
}

// One photo's tags, date, position and reading error.
bool Imprime_Exif(const std::string& fichero)
{
    TJpegExif exif;
    DString e;
    // The result is kept and not acted on yet, so tags gathered before a failed read are still
    // listed, followed by the date, the position and the error.
    const bool ok = exif.Lee(TStringNomFitx(fichero.c_str()), e);
    for (int i = 0; i < exif.Num_Tags(); i++) {
        const TTifTag& t = *exif.Tag(i);
        std::printf("tag %d %u %u %u %s\n", t.ifd, unsigned(t.clave), unsigned(t.tipo), unsigned(t.cuenta),
                    Una_Linea(TTifTag::Texto_Valor(t).c_str()).c_str());
    }
    Imprime_Fecha(exif);
    Imprime_GPS(exif);
    if (!e.Es_Vacia()) std::printf("error %s\n", e.c_str());
    return ok;
}

// Several files are each introduced by "file NAME".
int Exif(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.empty()) return runner::Fail("usage: exif FILE...");
    bool ok = true;
    for (const std::string& f : args) {
        if (args.size() > 1) std::printf("file %s\n", f.c_str());
        // The call stands to the left of && so that it runs for each file. With the operands
        // swapped, the first failure would silence the files after it.
        ok = Imprime_Exif(f) && ok;
    }
    return ok ? 0 : 1;
}

// Reads the whole EXIF block, replaces the position in memory and then writes it back to the same
// file. The command line gives latitude first, while the calls below take longitude first.
int Pon_GPS(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, datum;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--datum", datum, error))
        return runner::Fail(error);
    double lat = 0, lon = 0;
    if (args.size() != 3 || !runner::Lee_Numero(args[1], lat) || !runner::Lee_Numero(args[2], lon))
        return runner::Fail("usage: set-gps FILE LAT LON [--datum NAME]");
    TJpegExif exif;
    DString e;
    const TStringNomFitx fichero(args[0].c_str());
    // A failed read is tolerated unless there are no tags and the message is exactly this text. A
    // photo that exists but has no EXIF can therefore still be given a position. Rewording the
    // message in TJpegExif would break this test.
    if (!exif.Lee(fichero, e) && exif.Num_Tags() == 0 && e == "File not found!") return runner::Fail(e.Std());
    bool puesto;
    // Without --datum the degrees go through as doubles. With it they pass through floats, whose
    // step near 41 degrees is about 0.000004 degrees.
    if (datum.empty()) {
        puesto = exif.Graba_GPS_Grados(lon, lat);
    } else {
        const int d = Lista_Datums().Busca_Datum(datum.c_str());
        if (d < 0) return runner::Fail("unknown datum " + datum);
        TPuntoCoord p{float(lon), float(lat)};
        p.Cambia_Datum(d, -1);
        puesto = exif.Graba_GPS(p);
    }
    // A refused position ends the command before Graba, so the photo on disk is left as it was.
    if (!puesto) return runner::Fail("not a valid position");
    // A tolerated read failure may have left its message in e. It is cleared so that it can't be
    // taken for a writing error.
    e = "";
    if (!exif.Graba(fichero, e)) return runner::Fail(e.Std());
    return 0;
}

// Any read failure ends this command, unlike set-gps, which can go on without existing tags.
int Miniatura(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: thumb FILE OUT.jpg");
    TJpegExif exif;
    DString e;
    if (!exif.Lee(TStringNomFitx(args[0].c_str()), e)) return runner::Fail(e.Std());
    if (!exif.Extrae_Thumbnail(TStringNomFitx(args[1].c_str()))) return runner::Fail("no thumbnail");
    return 0;
}

// Walks the group depth first: its own photos, then each subgroup by recursion. Subgroups get no
// line of their own, so the output is one flat list.
void Imprime_Grupo(TFotos& grupo)
{
    for (int i = 0; i < grupo.fotos.Num(); i++) {
        TFoto& f = grupo.Foto(i);
        std::string lugar = "none";
        if (f.posicion.Es_Valido()) {
            char t[64];
            std::snprintf(t, sizeof t, "%.9f %.9f", double(f.posicion.latitud), double(f.posicion.longitud));
            lugar = t;
        }
        TTemps fecha;
        DString e;
        // The text stays "none" unless a date is read. A full date such as 2024-05-01T12:30:00
        // takes 19 characters and the terminator.
        char fecha_texto[32] = "none";
        if (f.exif.Lee_Fecha(fecha, e))
            std::snprintf(fecha_texto, sizeof fecha_texto, "%04d-%02d-%02dT%02d:%02d:%02d", fecha.Anyo, fecha.Mes,
                          fecha.Dia, fecha.Hora, fecha.Minuto, int(fecha.Segundos));
        // A known position fills two fields and an unknown one a single "none", so a reader of
        // these lines can't count on a fixed number of fields.
        std::printf("photo %s %s %s\n", f.fichero.c_str(), lugar.c_str(), fecha_texto);
    }
    for (int i = 0; i < grupo.subgrupos.Num(); i++) Imprime_Grupo(grupo.subgrupos.Elem(i));
}

int Grupo(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: group DIR|FILE.fgrp");
    TFotos grupo(nullptr);
    DString e;
    if (!grupo.Abre(TStringNomFitx(args[0].c_str()), e, nullptr)) return runner::Fail(e.Std());
    Imprime_Grupo(grupo);
    return 0;
}

// Collects the options and the two inputs in d, lets Sincroniza_Fotos do the matching, then prints
// one line per photo from the results in r. Files are written only with --save.
int Sincroniza(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, zona, camara;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--track-offset", zona, error) ||
        !runner::Saca_Opcion(args, "--camera-offset", camara, error))
        return runner::Fail(error);
    TDades d;
    // The flags are taken out of args before its size is checked, because the check expects just
    // TRACK and PHOTOS to be left.
    d.adjuntar = runner::Saca_Bandera(args, "--attach");
    d.posicionar = runner::Saca_Bandera(args, "--position");
    const bool guardar = runner::Saca_Bandera(args, "--save");
    double zona_s = 0;
    if ((!zona.empty() && !runner::Lee_Numero(zona, zona_s)) ||
        (!camara.empty() && !runner::Lee_Numero(camara, d.desfase_camara)) || args.size() != 2)
        return runner::Fail("usage: sync TRACK PHOTOS [--track-offset S] [--camera-offset S] [--attach] "
                            "[--position] [--save]");
    TVolGPS track(nullptr);
    DString e;
    // Opening can fail with no message, so a text with the file name stands in for an empty one.
    if (!track.Abre_Ex(TStringNomFitx(args[0].c_str()), e, nullptr, 0, nullptr))
        return runner::Fail(e.Es_Vacia() ? "cannot open " + args[0] : e.Std());
    // Applied only when the option was given, so the track otherwise keeps its own setting. It has
    // to come before Sincroniza_Fotos, which matches by time.
    if (!zona.empty()) track.Pon_Zona_Horaria(TDifTemps(zona_s));
    TFotos grupo(nullptr);
    if (!grupo.Abre(TStringNomFitx(args[1].c_str()), e, nullptr)) return runner::Fail(e.Std());
    // d holds plain pointers to these two locals, so both must outlive the call below.
    d.track = &track;
    d.fotos = &grupo;
    // One result for each photo directly in the group, at the same index. Only a bare pointer is
    // passed on, so the size must be right here. Photos in subgroups have no slot and are not
    // printed.
    std::vector<TResultadoFoto> r(size_t(grupo.fotos.Num()));
    Sincroniza_Fotos(d, nullptr, r.data());
    for (int i = 0; i < grupo.fotos.Num(); i++) {
        TFoto& f = grupo.Foto(i);
        // A negative point index marks a photo that was not matched to the track.
        if (r[size_t(i)].punto < 0)
            std::printf("photo %s skipped\n", f.fichero.c_str());
        else
            std::printf("photo %s %d %.9f %.9f\n", f.fichero.c_str(), r[size_t(i)].punto, r[size_t(i)].latitud,
                        r[size_t(i)].longitud);
        // Unmodified photos are not rewritten. A failed save stops at once: photos saved earlier
        // stay saved, and the counts line is not printed.
        if (guardar && f.Esta_Modificado() && !f.Gravate(e, nullptr)) return runner::Fail(e.Std());
    }
    std::printf("counts %d %d\n", d.fotos_posicionadas, d.fotos_adjuntadas);
    return 0;
}

// These objects are built at program start, each with a command name, its argument text and its
// function. The argument text is repeated in the usage message of that function, so change both
// together.
runner::Runner_Command exif_command("exif", "FILE...", Exif);
runner::Runner_Command set_gps_command("set-gps", "FILE LAT LON [--datum NAME]", Pon_GPS);
runner::Runner_Command thumb_command("thumb", "FILE OUT.jpg", Miniatura);
runner::Runner_Command group_command("group", "DIR|FILE.fgrp", Grupo);
runner::Runner_Command sync_command("sync",
                                    "TRACK PHOTOS [--track-offset S] [--camera-offset S] [--attach] [--position] "
                                    "[--save]",
                                    Sincroniza);

} // namespace
