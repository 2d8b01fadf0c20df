/*
 * Fills a polyline set from the files of one folder. The paths are listed and sorted, Clase keeps
 * those whose extension matches a kind the caller asked for, and Carga opens each one and appends
 * its contents. The projection and the layers are set once, after the last file, so a cancelled
 * run leaves the set with what was read until then and without that last step.
 */
#include "maps/vector/Carga_carpeta.h"

#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Polilineas_util.h"
#include "maps/vector/Polilineas.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

enum class TClase { Ninguna, Track, Balizas };

TClase Clase(const TStringNomFitx& f, bool tracks, bool balizas)
{
    if (tracks && (f.Es_Extension("trk") || f.Es_Extension("igc") || f.Es_Extension("plt"))) return TClase::Track;
    if (balizas && f.Es_Extension("wpt")) return TClase::Balizas;
    return TClase::Ninguna;
}

void Carga(const TStringNomFitx& f, TClase clase, TCjtoPolilineasCoords& cjto)
{
    DString error;
    if (clase == TClase::Track) {
        TVolGPS track(nullptr);
        if (track.Abre(f, error, nullptr)) cjto.Anyade_Track(track, 0);
        return;
    }
    TBalizas balizas(nullptr);
    if (!balizas.Abre(f, error, nullptr)) return;
    // The index starts at Primera_Baliza(), not necessarily 0: with a first index of 1 and three
    // waypoints it runs over 1, 2 and 3.
    for (int i = balizas.Primera_Baliza(); i < balizas.Primera_Baliza() + balizas.Num_Balizas(); i++) {
        auto* p = new TPolilineaCoords(&cjto);
        Convierte_Baliza_a_Polilinea(balizas.Retorna_Baliza(i), *p, 0);
        cjto.Anyade_Polilinea(p);
    }
}

} // namespace

bool Carga_Carpeta_En_Polilineas(const char* carpeta, TCjtoPolilineasCoords& cjto, TMonitorProc* monitor,
                                 bool tracks, bool balizas)
{
    std::error_code ec;
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(carpeta, ec))
        if (e.is_regular_file(ec)) nombres.push_back(e.path().string());
    if (ec) return false;
    // The directory iterator gives the entries in no specified order; sorting makes the result
    // repeatable.
    std::sort(nombres.begin(), nombres.end());
    std::vector<std::pair<TStringNomFitx, TClase>> ficheros;
    for (const std::string& n : nombres) {
        TStringNomFitx f(n.c_str());
        if (const TClase c = Clase(f, tracks, balizas); c != TClase::Ninguna) ficheros.emplace_back(f, c);
    }
    if (monitor) {
        monitor->Texto = "Reading dir...";
        monitor->Pon_Total(int(ficheros.size()));
    }
    for (const auto& [f, clase] : ficheros) {
        if (monitor) {
            // Cancelling is noticed only between files, never within one.
            if (monitor->Cancelado()) return false;
            monitor->Texto = f.Nombre();
            monitor->Avanza();
        }
        Carga(f, clase, cjto);
    }
    cjto.proyeccion.Set_Tipo(1);
    cjto.Asigna_Capas();
    return true;
}
