// The commands of the application object "ZarvoGPS": most hand a numbered command
// of the main window to OnExecCommand; the rest act on the viewer, the document,
// the settings, the fleet and the user directly.
#include "script/Zarvoscript.h"

#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Archivos_temporales.h"
#include "base/Ficheros_sistema.h"
#include "base/Idioma_zarvogps.h"
#include "base/Internet_ulx.h"
#include "base/Warnings.h"
#include "coords/Proyeccion.h"
#include "data/Catalogo_campos.h"
#include "drawing/Idc_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "tracks/Vol_gps.h"

#include <chrono>
#include <thread>

namespace {

constexpr int Cmd_Broadcast = 258, Cmd_Nuevo_Vectorial = 314, Cmd_Une_Mapas = 317, Cmd_Cierra_Todo = 503;
constexpr int Cmd_Exporta_Vista = 550, Cmd_Abre = 554, Cmd_Web = 556, Cmd_Une_Relieves = 660;

struct TNombreId {
    const char* nombre;
    int id;
};

constexpr TNombreId Comandas_Metodo[] = {
    {"DownloadTrack", 1001}, {"SendTrackGPS", 756},    {"OpenTrazium", 705},
    {"SetAsPrimaryMap", 355}, {"SendToBack", 357}, {"BringToFront", 358},
};

// The merge text of UnifyMaps: numbers with 6 decimals.
DString Texto_Union(const TTokenCS& args)
{
    using S = TZarvoScript;
    DString t;
    t << S::Param_Texto(args, 0) << "," << S::Param_Texto(args, 1);
    DString n;
    n.Formatea(",%.6f,%.6f,%d", S::Param_Real(args, 2), S::Param_Real(args, 3), S::Param_Entero(args, 4) != 0);
    t << n;
    const int num = args.Num_Hijos();
    if (num >= 9) {
        for (int i = 5; i <= 8; i++) {
            n.Formatea(",%.6f", S::Param_Real(args, i));
            t << n;
        }
    }
    if (num >= 10) t << "," << S::Param_Entero(args, 9);
    if (num >= 11) t << "," << S::Param_Texto(args, 10);
    return t;
}

DString Expande_Idioma(const DString& texto)
{
    DString t = texto;
    IdiomaDefGPS().Resuelve_Referencia(t);
    return t;
}

} // namespace

int TZarvoScript::Id_Comanda_Metodo(const char* nombre)
{
    for (const TNombreId& c : Comandas_Metodo)
        if (DString(nombre) == c.nombre) return c.id;
    return -1;
}

void TZarvoScript::Ejecuta_Comando(const DString& nombre, TTokenCS& args, TTokenCS& resultado)
{
    const char* n = nombre.c_str();
    const int num = args.Num_Hijos();
    auto exacto = [&](int k) { Comprueba_Num_Params(args, k, n); };
    auto al_menos = [&](int k) {
        if (num < k) Comprueba_Num_Params(args, k, n);
    };
    const int tabla = Id_Comanda_Metodo(n);
    if (tabla >= 0) {
        exacto(1);
        Resultado_Objeto(resultado, Comanda(tabla, Param_Texto(args, 0).c_str()));
        return;
    }
    if (nombre == "Exec") {
        Comprueba(num >= 1, "Need parameters in Exec command.");
        const int id = Param_Entero(args, 0);
        const DString texto = num >= 2 ? Param_Texto(args, 1) : DString("");
        Resultado_Objeto(resultado, Comanda(id, texto.c_str()));
    } else if (nombre == "Open") {
        DString texto;
        if (num >= 1) texto = Param_Texto(args, 0);
        if (num >= 2) {
            const DString segundo = Param_Texto(args, 1);
            if (!segundo.Es_Vacia()) texto = DString("\"") + texto + "\" " + segundo;
        }
        Resultado_Objeto(resultado, Comanda(Cmd_Abre, num ? texto.c_str() : nullptr));
    } else if (nombre == "new") {
        exacto(1);
        const DString tipo = Param_Texto(args, 0);
        if (tipo == "TBroadcast") {
            Resultado_Nuevo(resultado, std::make_shared<TBroadCastChannel>());
        } else if (tipo == "TWaypoints") {
            Comprueba(visor != nullptr, "Internal ZarvoScript Error");
            auto* balizas = new TBalizas(nullptr);
            if (!visor->Anyadir_Balizas(balizas)) {
                delete balizas;
                throw TXErrorScript("Error creating TWaypoints");
            }
            Resultado_Objeto(resultado, balizas);
        } else if (tipo == "TCoord") {
            auto c = std::make_shared<TVarZarvo>();
            c->tipo = VZ_Coordenada;
            Resultado_Nuevo(resultado, std::move(c));
        } else if (tipo == "TArray") {
            Resultado_Nuevo(resultado, std::make_shared<TVecZarvo>());
        } else {
            DString e;
            e.Formatea("Unknown type for new '%s' ", tipo.c_str());
            throw TXErrorScript(e);
        }
    } else if (nombre == "CloseAll") {
        exacto(0);
        Resultado_Objeto(resultado, Comanda(Cmd_Cierra_Todo, nullptr));
    } else if (nombre == "CloseWeb") {
        exacto(0);
        Resultado_Objeto(resultado, Comanda(Cmd_Web, nullptr));
    } else if (nombre == "UnifyMaps") {
        al_menos(5);
        Comanda(Cmd_Une_Mapas, Texto_Union(args).c_str());
    } else if (nombre == "UnifyDems") {
        al_menos(1);
        Comanda(Cmd_Une_Relieves, (Param_Texto(args, 0) + ",").c_str());
    } else if (nombre == "Convert") {
        exacto(2);
    } else if (nombre == "StartBroadcast") {
        exacto(1);
        auto* canal = dynamic_cast<TBroadCastChannel*>(&Param_Objeto(args, 0));
        Comprueba(canal != nullptr, "Internal ZarvoScript Error");
        Comanda(Cmd_Broadcast, (canal->Id + "," + canal->Web).c_str());
    } else if (nombre == "NewVectorMap") {
        exacto(1);
        Resultado_Objeto(resultado, Comanda(Cmd_Nuevo_Vectorial, Param_Texto(args, 0).c_str()));
    } else if (nombre == "CreateWpts" || nombre == "CreateTrack") {
        exacto(0);
        Comprueba(visor != nullptr, "Internal ZarvoScript Error");
        TElementoGPS* nuevo = nombre == "CreateWpts" ? static_cast<TElementoGPS*>(new TBalizas(&visor->Balizas))
                                                     : static_cast<TElementoGPS*>(new TVolGPS(&visor->Vuelos));
        nuevo->Marca_Modificado();
        DString error;
        if (!visor->Anyade_Elemento_Raiz(nuevo, nullptr, error)) {
            delete nuevo;
            throw TXErrorScript(error.Es_Vacia() ? DString("Internal ZarvoScript Error") : error);
        }
        visor->Actualiza_Vista(0, nullptr);
        Resultado_Objeto(resultado, nuevo);
    } else if (nombre == "DownloadPlugIn") {
        exacto(2);
        Param_Texto(args, 0);
        Param_Entero(args, 1);
        throw TXErrorScript("Map plug-ins cannot be downloaded in this version");
    } else if (nombre == "DownloadMap") {
        exacto(1);
        const DString texto = Param_Texto(args, 0);
        if (OnDownloadMap) OnDownloadMap(texto.c_str());
    } else if (nombre == "DirScan") {
        exacto(1);
        auto vec = std::make_shared<TVecZarvo>();
        TIteradorFitx it(Param_Texto(args, 0).c_str());
        while (it.Siguiente()) {
            const DString nom = it.Nombre();
            if (nom == "." || nom == "..") continue;
            auto* v = new TVarZarvo;
            v->texto = it.Ruta();
            vec->elementos.Inserta(v);
        }
        Resultado_Nuevo(resultado, std::move(vec));
    } else if (nombre == "MessageBox") {
        exacto(1);
        const DString texto = Param_Texto(args, 0);
        TEsperaUsuario espera(*this);
        if (visor) visor->Mensaje(texto.c_str(), IdiomaGPS.Texto(1), 0, 0);
    } else if (nombre == "InputUser") {
        exacto(2);
        const DString pregunta = Param_Texto(args, 0);
        DString respuesta = Param_Texto(args, 1);
        TEsperaUsuario espera(*this);
        Comprueba(Pregunta_Texto(pregunta.c_str(), IdiomaGPS.Texto(1), respuesta), "Script Stopped InputUser");
        resultado.Pon_Texto(respuesta.c_str());
    } else if (nombre == "Warning") {
        exacto(2);
        CallbackWarnings().Aviso(0, Param_Texto(args, 0).c_str(), Aviso_Registro);
    } else if (nombre == "ZoomTo") {
        exacto(2);
        TElementoGPS& e = Param_Objeto(args, 0);
        const double escala = Param_Real(args, 1);
        Comprueba(visor && visor->Zoom_A_Elemento(&e, escala), "Error in ZoomTo");
    } else if (nombre == "ZoomPercent") {
        exacto(1);
        const double p = Param_Real(args, 0);
        Comprueba(visor != nullptr, "Internal ZarvoScript Error");
        // Without a current ratio the view counts as 100 %.
        double l = visor->Zoom_Relativo_Mapa();
        if (!(l > 0)) l = 1;
        if (p > 0) visor->IDC_Vista->Zoom(l / (p * 0.01), nullptr, true);
    } else if (nombre == "ZoomMPix") {
        exacto(1);
        Param_Real(args, 0);
    } else if (nombre == "Repaint2D") {
        exacto(0);
        if (visor) {
            TModoRepintado modo;
            modo.total = true;
            visor->Repinta_Todo(&modo);
        }
        if (OnRepaint2D) OnRepaint2D(0);
    } else if (nombre == "Selected") {
        exacto(0);
        if (visor) Resultado_Objeto(resultado, visor->Seleccionado);
    } else if (nombre == "LandAltitude") {
        exacto(1);
        const TPuntoCoord c = Param_Coord(args, 0);
        resultado.Pon_Numero(visor ? visor->Altura(c, -1.0) : -1.0);
    } else if (nombre == "DownloadTrackGPS") {
        exacto(0);
    } else if (nombre == "OpenWebPage") {
        exacto(1);
        Resultado_Objeto(resultado, Comanda(Cmd_Web, Param_Texto(args, 0).c_str()));
    } else if (nombre == "OpenWebPageExternaly") {
        exacto(1);
        Param_Texto(args, 0);
    } else if (nombre == "IsMovingMapOn") {
        exacto(0);
        resultado.Pon_Numero(visor && visor->Flota->Tiempo_Real_En_Puerto(0) ? 1 : 0);
    } else if (nombre == "MovingMapCoord") {
        exacto(0);
        TPuntoCoord c;
        for (int intento = 0; visor; intento++) {
            const int seguido = visor->Flota->Movil_Seguido();
            TInterfazMovil* m = seguido >= 0 ? visor->Flota->Movil(seguido) : nullptr;
            if (m) m->Retorna_Posicion(c);
            if (c.Es_Valido() || intento >= 10) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        auto v = std::make_shared<TVarZarvo>();
        v->tipo = VZ_Coordenada;
        v->coord = c;
        Resultado_Nuevo(resultado, std::move(v));
    } else if (nombre == "NewTempFileName") {
        exacto(1);
        resultado.Pon_Texto(GestorTemporales.Nuevo_Archivo(Param_Texto(args, 0).c_str()).c_str());
    } else if (nombre == "ExportGraph" || nombre == "Export2DViewEx") {
        exacto(4);
        const bool grafica = nombre == "ExportGraph";
        TOnCreaImagen& hook = grafica ? OnCreateGraph : OnCreateView2D;
        Comprueba(bool(hook), grafica ? "Error in event OnCreateGraph" : "Error in event OnCreateView2D");
        TElementoGPS& e = Param_Objeto(args, 0);
        DString error;
        if (!hook(e, Param_Texto(args, 1).c_str(), Param_Entero(args, 2), Param_Entero(args, 3), error))
            throw TXErrorScript(error);
    } else if (nombre == "Export2DView") {
        exacto(1);
        Comanda(Cmd_Exporta_Vista, Param_Texto(args, 0).c_str());
    } else if (nombre == "PropertyName") {
        exacto(1);
        DString t;
        Retorna_Nombre_Campo(Param_Entero(args, 0), t);
        resultado.Pon_Texto(t.c_str());
    } else if (nombre == "IsPocketPCPresent") {
        exacto(0);
        resultado.Pon_Numero(0);
    } else if (nombre == "CopyToPocketPC") {
        exacto(3);
        Param_Texto(args, 0);
        Param_Entero(args, 1);
        Param_Entero(args, 2);
        throw TXErrorScript("The handheld-PC link is not available");
    } else if (nombre == "ConfigComm") {
        exacto(4);
        Comprueba(bool(OnConfigComm), "OnConfigComm not defined!");
        OnConfigComm(Param_Entero(args, 0), Param_Texto(args, 1).c_str(), Param_Texto(args, 2).c_str(),
                     Param_Entero(args, 3));
    } else if (nombre == "Idioma") {
        exacto(1);
        resultado.Pon_Texto(Expande_Idioma(DString("{") + Param_Texto(args, 0) + "}").c_str());
    } else if (nombre == "StartRectSelector") {
        exacto(9);
        const double x1 = Param_Real(args, 0), y1 = Param_Real(args, 1);
        const double x2 = Param_Real(args, 2), y2 = Param_Real(args, 3);
        const DString proy = Param_Texto(args, 4);
        Param_Entero(args, 5);
        const double precio = Param_Real(args, 6);
        const DString texto_precio = Param_Texto(args, 7);
        Param_Real(args, 8);
        if (visor) visor->Inicia_Selector_Rect(x1, y1, x2, y2, proy.c_str(), precio, texto_precio.c_str());
    } else if (nombre == "EndRectSelector") {
        exacto(0);
        DString t;
        if (!visor || !visor->Acaba_Selector_Rect(t))
            t = "x1=0.0000000&y1=0.0000000&x2=0.0000000&y2=0.0000000";
        resultado.Pon_Texto(t.c_str());
    } else if (nombre == "InternetWebTxRx") {
        exacto(1);
        TInternetULX cliente("", "");
        DString texto, error;
        if (!cliente.Descarga_Texto(Param_Texto(args, 0).c_str(), texto, error)) throw TXErrorScript(error);
        resultado.Pon_Texto(texto.c_str());
    } else {
        Funcion_Desconocida(n);
    }
}
