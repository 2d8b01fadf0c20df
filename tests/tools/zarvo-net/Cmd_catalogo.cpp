// zarvo-net catalogue --server URL [--rect W,S,E,N] [--lang N] [--all] [--icons DIR]:
// the map catalogue of the download server: "entry ID KIND VISIBLE SCALE NAME" per
// listed row (visible ones only without --all), then "icon ID FILE|none".
// zarvo-net catalogue-save DB --text DIRECT...: each direct-download text as a new
// entry written into the SQLite catalogue DB: "saved N", "kept ID" for rows refused.
// zarvo-net dem-download --server URL --kind K --rect W,S,E,N --out FILE
// [--poll-ms MS] [--cancel-at N]: the elevation download of the zone: "zone W S E N"
// as requested, "poll N" per poll of the service seen (cancelled as a user does at
// poll N or the first seen after it), "size BYTES" expected, then "file PATH" or "error TEXT".
// zarvo-net map-download --server URL --text DIRECT --out PATH [--rect W,S,E,N]
// [--plugins DIR]: the catalogue entry of the direct-download text downloaded
// through its plug-in for the zone (the statistics request sent to the server
// first), its files moved beside PATH under PATH's name: "file PATH" per file, then
// "result PATH" (a web address for a map served as one), or "error TEXT".
#include "Entorno_ajustes.h"
#include "Plugins_runner.h"
#include "Runner.h"

#include "base/Config_base.h"
#include "base/Internet_ulx.h"
#include "maps/raster/Lista_plugins.h"
#include "net/Descarga_plugin.h"
#include "net/Descargador_mapas.h"
#include "net/Lista_mapas_descargar.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace {

bool Lee_Rect(const std::string& texto, double v[4])
{
    std::istringstream in(texto);
    char c1 = 0, c2 = 0, c3 = 0;
    return bool(in >> v[0] >> c1 >> v[1] >> c2 >> v[2] >> c3 >> v[3]) && c1 == ',' && c2 == ',' && c3 == ',';
}

bool Saca_Bandera(runner::Args& args, const char* nombre)
{
    for (auto i = args.begin(); i != args.end(); ++i)
        if (*i == nombre) {
            args.erase(i);
            return true;
        }
    return false;
}

bool Descarga_Directa(const char* url, const char* fichero, const char*)
{
    TInternetULX internet;
    DString error;
    return internet.Descarga_Fichero(url, fichero, error);
}

int Catalogue(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string servidor, rect, idioma, iconos, error;
    if (!runner::Saca_Opcion(args, "--server", servidor, error) || !runner::Saca_Opcion(args, "--rect", rect, error) ||
        !runner::Saca_Opcion(args, "--lang", idioma, error) || !runner::Saca_Opcion(args, "--icons", iconos, error))
        return runner::Fail(error);
    const bool todos = Saca_Bandera(args, "--all");
    double r[4] = {-180, -90, 180, 90};
    if (!args.empty() || servidor.empty() || (!rect.empty() && !Lee_Rect(rect, r)))
        return runner::Fail("usage: catalogue --server URL [--rect W,S,E,N] [--lang N] [--all] [--icons DIR]");
    TListaMapaDownload lista;
    DString e;
    if (!lista.Descarga_Servidor(servidor.c_str(), Descarga_Directa, e))
        return runner::Fail(e.Es_Vacia() ? "the catalogue could not be downloaded" : e.c_str());
    lista.Traduce(idioma.empty() ? 0 : std::atoi(idioma.c_str()));
    TRectCoord vista;
    vista.Set_Grados(r[0], r[1], r[2], r[3]);
    lista.Calcula_Visibles(vista);
    if (!iconos.empty()) lista.Carga_Iconos(iconos.c_str(), Descarga_Directa);
    for (int i = 0; i < lista.Num(); i++) {
        const TMapaDownload& m = lista[i];
        if (!m.visible && !todos) continue;
        std::printf("entry %d %d %d %g %s\n", m.IdMapa, m.Tipo, m.visible ? 1 : 0, m.Escala, m.Nombre.c_str());
    }
    if (!iconos.empty())
        for (int i = 0; i < lista.Num(); i++)
            std::printf("icon %d %s\n", lista[i].IdMapa, lista[i].icono.Es_Vacia() ? "none" : lista[i].icono.c_str());
    return 0;
}

int Catalogue_Save(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::vector<std::string> textos;
    std::string t, error;
    for (;;) {
        if (!runner::Saca_Opcion(args, "--text", t, error)) return runner::Fail(error);
        if (t.empty()) break;
        textos.push_back(t);
        t.clear();
    }
    if (args.size() != 1 || textos.empty()) return runner::Fail("usage: catalogue-save DB --text DIRECT...");
    TListaMapaDownload lista;
    for (const std::string& texto : textos) {
        auto m = std::make_unique<TMapaDownload>();
        m->Lee_De_Texto(texto.c_str());
        // "IdMapa=N" edits that row; without it the entry is new.
        const size_t i = texto.find("IdMapa=");
        if (i != std::string::npos) m->IdMapa = std::atoi(texto.c_str() + i + 7);
        m->Nombre = m->DLLDownloadParam;
        m->modificado = true;
        lista.Anyade(std::move(m));
    }
    DString e;
    if (!lista.Guarda_Proto(args[0].c_str(), e)) return runner::Fail(e.c_str());
    int guardadas = 0;
    for (int i = 0; i < lista.Num(); i++)
        if (!lista[i].modificado) guardadas++;
    std::printf("saved %d\n", guardadas);
    for (int i = 0; i < lista.Num(); i++)
        if (lista[i].modificado) std::printf("kept %d\n", lista[i].IdMapa);
    return 0;
}

int Dem_Download(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string servidor, tipo, rect, salida, espera, cancela, error;
    if (!runner::Saca_Opcion(args, "--server", servidor, error) || !runner::Saca_Opcion(args, "--kind", tipo, error) ||
        !runner::Saca_Opcion(args, "--rect", rect, error) || !runner::Saca_Opcion(args, "--out", salida, error) ||
        !runner::Saca_Opcion(args, "--poll-ms", espera, error) ||
        !runner::Saca_Opcion(args, "--cancel-at", cancela, error) || !runner::Prepara_Ajustes(args, error))
        return runner::Fail(error);
    double r[4];
    if (!args.empty() || servidor.empty() || tipo != "2" || !Lee_Rect(rect, r) || salida.empty())
        return runner::Fail("usage: dem-download --server URL --kind 2 --rect W,S,E,N --out FOLDER [--poll-ms MS] "
                            "[--cancel-at N]");
    int argc = 1;
    char nombre[] = "zarvo-net";
    char* argv[] = {nombre, nullptr};
    QCoreApplication app(argc, argv);
    TDescargador_Dem_Nima d;
    d.servidor = servidor.c_str();
    d.carpeta_mapas = salida.c_str();
    if (!espera.empty()) d.espera_ms = std::atoi(espera.c_str());
    d.zona.Set_Grados(r[0], r[1], r[2], r[3]);
    double z[4] = {r[0], r[1], r[2], r[3]};
    TDescargador_Dem_Nima::Zona_DTED(z[0], z[1], z[2], z[3]);
    std::printf("zone %g %g %g %g\n", z[0], z[1], z[2], z[3]);
    TStringNomFitx fichero;
    d.fichero_resultado = &fichero;
    bool ok = false;
    std::atomic<bool> fin{false};
    DString e;
    std::thread trabajador([&] {
        ok = d.Descarga(e);
        fin = true;
    });
    // The poll count is the number that ends the monitor's text.
    std::string visto;
    auto mira = [&] {
        const std::string texto = d.monitor.Texto.Valor().c_str();
        if (texto == visto) return;
        visto = texto;
        const size_t p = texto.find_last_not_of("0123456789");
        if (texto.empty() || p == texto.size() - 1) return;
        std::printf("poll %s\n", texto.c_str() + p + 1);
        if (!cancela.empty() && std::atoi(texto.c_str() + p + 1) >= std::atoi(cancela.c_str())) d.monitor.Cancela();
        std::fflush(stdout);
    };
    while (!fin) {
        mira();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    trabajador.join();
    mira();
    if (d.tamano_esperado >= 0) std::printf("size %d\n", int(d.tamano_esperado));
    if (!ok) {
        std::printf("error %s\n", e.c_str());
        return 1;
    }
    std::printf("file %s\n", fichero.c_str());
    return 0;
}

int Map_Download(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string servidor, texto, salida, rect, error;
    if (!runner::Saca_Opcion(args, "--server", servidor, error) || !runner::Saca_Opcion(args, "--text", texto, error) ||
        !runner::Saca_Opcion(args, "--out", salida, error) || !runner::Saca_Opcion(args, "--rect", rect, error) ||
        !runner::Prepara_Ajustes(args, error) || !runner::Saca_PlugIns(args, error))
        return runner::Fail(error);
    double r[4] = {0, 0, 0, 0};
    if (!args.empty() || servidor.empty() || texto.empty() || salida.empty() || (!rect.empty() && !Lee_Rect(rect, r)))
        return runner::Fail("usage: map-download --server URL --text DIRECT --out PATH [--rect W,S,E,N] "
                            "[--plugins DIR]");
    TMapaDownload m;
    m.Lee_De_Texto(texto.c_str());
    TRectCoord zona;
    if (!rect.empty()) zona.Set_Grados(r[0], r[1], r[2], r[3]);
    DString e;
    TInternetULX internet;
    DString respuesta;
    internet.Descarga_Texto(Url_Estadistica(servidor.c_str(), "", m, zona, 0, ""), respuesta, e);
    if (!m.Es_Descargable()) return runner::Fail("the entry is a web page, not a download");
    if (m.Tipo == 1) {
        std::printf("result %s\n", m.URLprivate.c_str());
        return 0;
    }
    if (m.DLLDownload.Es_Vacia() || ListaMapasPlugIn().Busca_PlugIn(m.DLLDownload.c_str()) < 0) {
        std::printf("error There is No plugIn for this...\n");
        return 1;
    }
    TDatosDownloadMap peticion = Peticion_Descarga(zona, 0, 1);
    std::vector<std::string> ficheros;
    e.Vacia();
    if (!Descarga_Con_PlugIn(m, peticion, Config_Base().Temporal.Valor().c_str(), ficheros, e)) {
        std::printf("error %s\n", e.c_str());
        return 1;
    }
    Mueve_Ficheros(ficheros, salida.c_str());
    for (const std::string& f : ficheros) std::printf("file %s\n", f.c_str());
    std::printf("result %s\n", salida.c_str());
    return 0;
}

const runner::Runner_Command catalogue("catalogue", "--server URL [--rect W,S,E,N] [--lang N] [--all] [--icons DIR]",
                                       Catalogue);
const runner::Runner_Command catalogue_save("catalogue-save", "DB --text DIRECT...", Catalogue_Save);
const runner::Runner_Command dem_download("dem-download",
                                          "--server URL --kind 2 --rect W,S,E,N --out FOLDER [--poll-ms MS] [--cancel-at N]",
                                          Dem_Download);
const runner::Runner_Command map_download("map-download",
                                          "--server URL --text DIRECT --out PATH [--rect W,S,E,N] [--plugins DIR]",
                                          Map_Download);

} // namespace
