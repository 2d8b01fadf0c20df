// zarvo-view downloaded [--fail] [--answer KEY=yes|no]... FILE...: the tracks read
// from the files stand for what a device download delivered and are handed to the
// viewer as one download (--fail: a download that failed). The questions about
// splitting at pauses (KEY split) and cutting the ground parts (KEY ground) get the
// answers given, No otherwise. Prints "backup PATH" for every backup copy written
// and "track NAME POINTS" for every track added.
#include "Entorno_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "base/Idioma_zarvogps.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* Uso = "[--fail] [--answer KEY=yes|no]... [--set SECTION/KEY=VALUE]... FILE...";
constexpr int Linea_Pausas = 53;
constexpr int Linea_Suelo = 122;

struct TRespuestas {
    int split = Respuesta_No;
    int ground = Respuesta_No;
};

int Responde(void* datos, const char* texto, const char*, int estilo, int)
{
    const auto& r = *static_cast<const TRespuestas*>(datos);
    const std::string t = texto ? texto : "";
    if (t == IdiomaVuelos.Texto(Linea_Pausas)) return r.split;
    if (t == IdiomaVuelos.Texto(Linea_Suelo)) return r.ground;
    return (estilo & 0xF) == 0 ? Respuesta_OK : Respuesta_No;
}

bool Lee_Respuesta(const std::string& v, TRespuestas& r)
{
    const size_t igual = v.find('=');
    if (igual == std::string::npos) return false;
    const std::string clave = v.substr(0, igual), valor = v.substr(igual + 1);
    if (valor != "yes" && valor != "no") return false;
    const int respuesta = valor == "yes" ? Respuesta_Si : Respuesta_No;
    if (clave == "split")
        r.split = respuesta;
    else if (clave == "ground")
        r.ground = respuesta;
    else
        return false;
    return true;
}

std::set<std::string> Ficheros(const std::string& carpeta)
{
    std::set<std::string> r;
    std::error_code ec;
    if (carpeta.empty()) return r;
    for (const auto& e : std::filesystem::directory_iterator(carpeta, ec)) r.insert(e.path().lexically_normal());
    return r;
}

int Downloaded(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    bool ok = true;
    TRespuestas respuestas;
    std::vector<std::string> nombres;
    for (size_t i = 0; i < resto.size(); i++) {
        const std::string& a = resto[i];
        if (a == "--fail") {
            ok = false;
        } else if (a == "--answer") {
            if (i + 1 >= resto.size() || !Lee_Respuesta(resto[i + 1], respuestas))
                return runner::Fail("bad argument --answer");
            i++;
        } else if (a.rfind("--", 0) == 0) {
            return runner::Fail("unknown option " + a);
        } else {
            nombres.push_back(a);
        }
    }
    if (nombres.empty()) return runner::Fail(std::string("usage: downloaded ") + Uso);
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();

    TVisorSinVentana visor;
    visor.Callback_Mensaje = Responde;
    visor.Datos_Callback_Mensaje = &respuestas;
    VectorP<TVolGPS> descarga(10, 10, true);
    for (const std::string& f : nombres) {
        auto* track = new TVolGPS(nullptr);
        DString texto;
        if (!track->Abre(TStringNomFitx(f.c_str()), texto, nullptr)) {
            delete track;
            return runner::Fail(texto.Es_Vacia() ? "cannot read " + f : texto.Std());
        }
        // A delivered track has no file yet.
        track->fichero = "";
        descarga.Inserta(track);
    }

    // The backup folder is chosen by the download itself: both places it may be.
    const std::string defecto = Retorna_Directorio_Usuario().Std() + "/backuptracks/";
    std::set<std::string> antes = Ficheros(defecto);
    antes.merge(Ficheros(ConfigGPS->Backup_Tracks.Valor().Std()));
    visor.Anyade_Tracks_Descargados(ok, descarga);
    for (const std::string& f : Ficheros(ConfigGPS->Backup_Tracks.Valor().Std()))
        if (!antes.count(f)) std::printf("backup %s\n", f.c_str());
    for (int i = 0; i < visor.Vuelos.Vuelos.Num(); i++) {
        TVolGPS& t = visor.Vuelos.Vuelo(i);
        std::printf("track %s %d\n", t.fichero.c_str(), t.Num_Puntos());
    }
    return 0;
}

const runner::Runner_Command descargados("downloaded", Uso, Downloaded);

} // namespace
