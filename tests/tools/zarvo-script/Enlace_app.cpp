/*
 * Binds a script to a viewer that has no window, so that a command-line run can drive the
 * application. Saca_App takes the options out of the arguments, prepares the program data, builds
 * the binding and opens the files, and hands the binding over only when all of that worked.
 * Vincula then gives the script a pointer to the viewer and callbacks into the binding, so the
 * binding must outlive the script's run. Commands print a line as they arrive, while message boxes
 * gather in the viewer until Imprime_Cajas prints them.
 */
#include "Enlace_app.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_produccion_mapas.h"
#include "Entorno_view.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "drawing/Dibig_format.h"
#include "maps/production/Importador_mapas.h"
#include "platform/gdi/Gdi_objetos.h"
#include "script/Zarvoscript.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace script_runner {

namespace {

constexpr int Cmd_Nuevo_Vectorial = 314, Cmd_Cierra_Todo = 503, Cmd_Exporta_Vista = 550, Cmd_Abre = 554;

// The map import's dialogs answered as their defaults: the projection and datum the
// file gives (none: cancelled), the calibration file beside it; errors are boxes.
class TDialogosDefecto : public TDialogosImportacion {
public:
    explicit TDialogosDefecto(TVisor_ZarvoGPS& visor) : visor_(visor) {}
    bool Proyeccion_Datum(const TStringNomFitx&, const TRectDouble&, bool, bool, TProyeccion& proyeccion, int& datum,
                          TOpciones_Importacion&) override
    {
        // A negative datum means the file gave none, and the current one of the datum list takes
        // its place. A missing projection has no such default.
        if (datum < 0) datum = Lista_Datums().Indice_Actual();
        return !proyeccion.No_Definida();
    }
    bool Destino(TStringNomFitx&, int, const char*) override { return true; }
    bool Parametros_DEM(double&) override { return true; }
    void Error(const DString& texto) override { visor_.Mensaje(texto.c_str(), "", 16, 0); }

private:
    TVisor_ZarvoGPS& visor_;
};

// A picture without calibration opens through the map import, as in the program.
class TImportacionDefecto : public TServicioProduccionMapas {
public:
    bool Importa_Mapas(TVisor_ZarvoGPS& visor, Vector<DString>& ficheros) override
    {
        TDialogosDefecto dialogos(visor);
        return TImportadorMapas(dialogos).Importa_Imagenes(ficheros);
    }
};

class TEnlaceVisor : public TEnlaceApp {
public:
    TEnlaceVisor(int ancho, int alto) : visor_(ancho, alto), ancho_(ancho), alto_(alto)
    {
        // The installed service is a plain pointer to a member, so the destructor takes it out
        // again before the member goes.
        Instala_Servicio_Produccion_Mapas(&importacion_);
    }
    ~TEnlaceVisor() override { Instala_Servicio_Produccion_Mapas(nullptr); }
    // A copy would leave the service and the script's callbacks pointing at the first object.
    TEnlaceVisor(const TEnlaceVisor&) = delete;
    TEnlaceVisor& operator=(const TEnlaceVisor&) = delete;

    bool Abre(const std::string& fichero, std::string& error)
    {
        if (visor_.Abre_Archivo(TStringNomFitx(fichero.c_str()), false, nullptr, nullptr, "")) return true;
        error = "cannot open " + fichero;
        return false;
    }

    void Vincula(TZarvoScript& script) override
    {
        script.visor = &visor_;
        script.OnExecCommand = [this](void*, int id, const char* texto, int) { return Comanda(id, texto); };
        script.OnCreateView2D = [this](TElementoGPS& e, const char* fichero, int ancho, int alto, DString& error) {
            return Exporta_Vista_Elemento(visor_, e, fichero, ancho, alto, error);
        };
        script.OnCreateGraph = [this](TElementoGPS& e, const char* fichero, int ancho, int alto, DString& error) {
            return Exporta_Grafica_Elemento(visor_, e, fichero, ancho, alto, error);
        };
    }

    void Imprime_Cajas() override
    {
        for (const auto& m : visor_.Mensajes) std::printf("box %s\n", m.texto.c_str());
    }

private:
    TElementoGPS* Comanda(int id, const char* texto)
    {
        // The branches below test t, where a null text counts as empty; the last call passes the
        // pointer itself, so null stays distinct from "".
        const DString t(texto ? texto : "");
        // Every command as the main window would receive it: "-" for no text.
        std::printf("cmd %d %s\n", id, texto ? texto : "-");
        if (id == Cmd_Abre) return t.Es_Vacia() ? nullptr : visor_.Abre_Archivo(Nombre_De(t), false, nullptr, nullptr, "");
        if (id == Cmd_Nuevo_Vectorial)
            return t.Es_Vacia() ? nullptr : static_cast<TElementoGPS*>(visor_.Nuevo_Mapa_Vectorial(t.c_str()));
        if (id == Cmd_Cierra_Todo) {
            visor_.Cierra_Todo(false);
            return nullptr;
        }
        if (id == Cmd_Exporta_Vista) {
            Exporta_Vista(t.c_str());
            return nullptr;
        }
        // Whatever the selected element does with the command, the script gets no element back
        // from it.
        visor_.Ejecuta_Comanda_Elemento(id, visor_.Seleccionado, 0, texto);
        return nullptr;
    }

    // The screen view's area into the file, at the view's size.
    void Exporta_Vista(const char* fichero)
    {
        TRectCoord area;
        TDibIGformat imagen;
        DString error;
        if (!visor_.Extension_Vista(area, 1.0) ||
            !visor_.Exporta_Imagen_Ex(area, ancho_, alto_, imagen, error))
            return;
        imagen.Convierte_32_a_24();
        imagen.Guarda(fichero, error);
    }

    // A quoted name with parameters after it opens the name.
    static TStringNomFitx Nombre_De(const DString& t)
    {
        // For "a b.gpx" in quotes followed by a parameter, the closing quote is at 8, so 7
        // characters are taken from position 1. Without a closing quote, everything after the
        // first one is the name.
        if (t.Caracter(0) != '"') return TStringNomFitx(t.c_str());
        const int fin = t.Busca_Caracter_Desde(1, '"');
        return TStringNomFitx(Sub_Texto_N(t, 1, fin > 0 ? fin - 1 : t.Longitud() - 1).c_str());
    }

    // Declared before the viewer, so it is destroyed after it.
    TImportacionDefecto importacion_;
    TVisorSinVentana visor_;
    int ancho_, alto_;
};

} // namespace

bool Saca_App(runner::Args& args, std::unique_ptr<TEnlaceApp>& app, std::string& error)
{
    auto con_app = std::find(args.begin(), args.end(), "--app");
    std::vector<std::string> abrir;
    std::string tamano;
    for (;;) {
        std::string f;
        // Each call takes one --open and its value out of the arguments; f stays empty once none
        // is left, which ends the loop.
        if (!runner::Saca_Opcion(args, "--open", f, error)) return false;
        if (f.empty()) break;
        abrir.push_back(f);
    }
    if (!runner::Saca_Opcion(args, "--size", tamano, error)) return false;
    // Searched for only now that the other options are gone, because taking them out shifts the
    // elements and an earlier iterator may no longer hold.
    con_app = std::find(args.begin(), args.end(), "--app");
    if (con_app == args.end()) {
        if (!abrir.empty() || !tamano.empty()) {
            error = "--open and --size need --app";
            return false;
        }
        return true;
    }
    args.erase(con_app);
    int ancho = 800, alto = 600;
    // Both numbers must be read and be at least 1: "1024x768" passes, "1024" gives only one number
    // and "0x600" has no width. Without --size the 800 by 600 above stays.
    if (!tamano.empty() && (std::sscanf(tamano.c_str(), "%dx%d", &ancho, &alto) != 2 || ancho < 1 || alto < 1)) {
        error = "bad size " + tamano;
        return false;
    }
    if (!view_runner::Prepara(args, error)) return false;
    gdi::Pon_Familia_Fija("DejaVu Sans");
    auto enlace = std::make_unique<TEnlaceVisor>(ancho, alto);
    for (const std::string& f : abrir)
        if (!enlace->Abre(f, error)) return false;
    // Reached only when every file opened. On an earlier return the local binding is destroyed,
    // which removes the import service, and app is left as it was.
    app = std::move(enlace);
    return true;
}

} // namespace script_runner
