// The viewer's terrain: the choice between the quad layers and the single-grid
// model, the creation of the layers behind a slow task, the regeneration requests,
// the answers to window message 19491 and the charts' vector parts drawn over it.

#include "view3d/Visor3d.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "base/Warnings.h"
#include "drawing/Idc_3d.h"
#include "maps/vector/Mapa_vectorial_base.h"
#include "platform/system/Memoria_fisica.h"
#include "view3d/Modelo_montanyas_3d.h"
#include "view3d/Quads_capa_total.h"

namespace {

// The camera as the surface on which the charts' vector parts draw themselves.
class TLienzo3D : public IDC3D {
public:
    explicit TLienzo3D(IDC_3D_Coords& dc) : dc_(dc) {}
    bool Coord_a_Mundo(const TPuntoCoord& c, double altitud, vector3D& p) const override
    {
        return dc_.Coord_a_Mundo(c, altitud, p);
    }
    void SetColor(TColorIG c) override { dc_.SetColor(c); }
    void Pinta_Linea_Strip(const vector3D* p, int n) override { dc_.Pinta_Linea_Strip(p, n); }
    void Pinta_Poligono(const vector3D* p, int n) override { dc_.Pinta_Poligono(p, n, nullptr, 0); }
    // Walls are seen from either side.
    TColorIG Color_Iluminado(TColorIG c, const vector3D& normal) const override
    {
        dc_.Color_Iluminado(c, normal, true);
        return c;
    }

private:
    // Held by reference, so the canvas must not outlive the camera it draws on.
    IDC_3D_Coords& dc_;
};

constexpr int Linea_Creando_Capas = 36; // "3D": title of the creation of the terrain layers

// Once per process: small machines use fewer layers or the single grid.
void Ajusta_Sistema_Por_Memoria()
{
    static bool hecho = false;
    if (hecho) return;
    // Set before the memory is read, so a failed reading is not tried again.
    hecho = true;
    platform::Estado_Memoria m;
    if (!platform::Lee_Estado_Memoria(m)) return;
    // Bytes become MiB: 268435456 gives 256, which falls under the limit of 280 below.
    const double disponible = double(m.disponible) / 1048576, total = double(m.total) / 1048576;
    auto& sistema = ConfigGPS->Use_2004__3D_System;
    // The limits only lower the setting. Scarce free memory reduces it to 1 at most, while a total
    // under 100 forces 0 whatever was chosen before.
    if (disponible < 10 && sistema.Valor() >= 2) sistema = 1;
    if (total < 100) sistema = 0;
    else if (total < 280) {
        if (sistema.Valor() >= 2) sistema = 1;
        ConfigGPS->Regenerate_all3D__Automaticly = false;
    }
}

// Carries the arguments through the task's untyped pointer. Apart from the centre, its members
// point to objects of the caller, which must exist until the task ends.
struct TCreacionCapas {
    TQuadsCapaTotal* cadena;
    TPuntoCoord centro;
    TDatos_ZarvoGPS* documento;
    IDCOpenGL* gl;
    const TParamsCapas3D* params;
};

bool Crea_Capas_Tarea(void* datos, DString& error, TMonitorProc* monitor)
{
    auto* c = static_cast<TCreacionCapas*>(datos);
    return c->cadena->Crea_Capas(c->centro, *c->documento, c->gl, *c->params, monitor, false, error);
}

} // namespace

// Returns false when the single grid is used and true for the layers, even if their creation fails
// or is stopped.
bool TVisor3D_ZarvoGPS::Crea_Modelo_3D(int modo)
{
    if (!documento_) return false;
    Ajusta_Sistema_Por_Memoria();
    TInterfazRelieves& relieves = *documento_->Relieves;
    // Layers need every loaded relief to be a grid. Without any relief they are used even if the
    // setting is 0, and fuerza_rejilla_unica overrules both.
    const bool capas = !fuerza_rejilla_unica &&
                       (ConfigGPS->Use_2004__3D_System.Valor() != 0 || relieves.Num() == 0) &&
                       (relieves.Num() == 0 || relieves.Todos_Rejilla());
    TQuadsCapaTotal& cadena = modelo_->Cadena();
    if (!capas) {
        modelo_->Copia_Vista(documento_);
        modelo_->Regenera_Modelo(camara_, area_, true);
        return false;
    }
    // Mode 2 renews only the textures of a valid chain and keeps its geometry. Without a valid
    // chain it goes on to a full creation.
    if (modo == 2 && cadena.valido) {
        cadena.Crea_Texturas(*documento_, &camara_, true, false, nullptr);
        return true;
    }
    cadena.Vaciate();
    modelo_->Copia_Vista(documento_);
    modelo_->Inicia_Colores();
    // The callbacks capture this view, so it must exist as long as the chain can call them.
    TCallbacksCapa& cb = *cadena.callbacks;
    cb.lista = [this] { Repintate(false, false); };
    cb.notifica = [this](int codigo) { Notifica_Capa_Regenerada(codigo, 0); };
    cb.reporte = [this](const DString& texto) { Aviso(3011, texto, Aviso_Registro); };
    TPuntoCoord centro(0, 0);
    if (area_.Es_Valido()) area_.Centro(centro);
    // The parameters are kept from one creation to the next. They are computed again only in mode
    // 4 or while the number of layers is still 0.
    if (modo == 4 || params_capas_->capas == 0)
        cadena.Calcula_Parametros(centro, *documento_, &camara_, *params_capas_,
                                  area_.Es_Valido() ? std::max(area_.Ancho_Metros(), area_.Alto_Metros()) : 0);
    params_capas_->texturas_hechas = false;
    TCreacionCapas datos{&cadena, centro, documento_, &camara_, params_capas_.get()};
    DString error;
    if (!Ejecuta_Proceso_Lento(Crea_Capas_Tarea, &datos, error, Idioma3D.Texto(Linea_Creando_Capas),
                               IdiomaGPS.Texto(1), true, true, false)) {
        // A stop that leaves no error text ends without a message.
        if (!error.Es_Vacia()) documento_->Mensaje(error.c_str(), IdiomaGPS.Texto(1), 0, 0);
        return true;
    }
    // Turns on the regeneration notice until Capa_Regenerada receives code 4. It is set before the
    // textures are requested, so an early answer is not overwritten.
    regenerando_ = true;
    cadena.Crea_Texturas(*documento_, &camara_, false, true, nullptr);
    return true;
}

// Timer_Play calls this on the ticks it processes, so it obeys the automatic setting and asks for
// no error text. Regenera_Todo ignores that setting.
void TVisor3D_ZarvoGPS::Pide_Regeneracion()
{
    if (!inicializado_ || !documento_ || !ConfigGPS->Regenerate_all3D__Automaticly.Valor()) return;
    modelo_->Cadena().Regenera(*documento_, camara_, true, nullptr, bucle);
}

void TVisor3D_ZarvoGPS::Regenera_Todo()
{
    if (!inicializado_ || !documento_) return;
    DString error;
    modelo_->Cadena().Regenera(*documento_, camara_, false, &error, false);
}

void TVisor3D_ZarvoGPS::Capa_Regenerada(int codigo)
{
    TQuadsCapaTotal& cadena = modelo_->Cadena();
    if (codigo == 1 && documento_) {
        // The tracks must receive their new terrain heights before they are loaded again into the
        // scene.
        cadena.Escribe_Alturas_Tracks(*documento_);
        Recarga_Tracks_3D();
    }
    if (codigo == 2) {
        Carga_Texturas();
        Carga_Modelos_3D();
    }
    if (codigo == 4) {
        DString error;
        // Textures can be created only while the camera's OpenGL context is current. The notice
        // below goes away even if this fails.
        if (camara_.MakeCurrent() && !cadena.Crea_Texturas_GL(camara_, error)) error_gl_ = error;
        regenerando_ = false;
    }
    Repintate(codigo == 1 || codigo == 2, false);
    // Each finished stage asks for the next regeneration, so the work goes on without waiting for
    // a play tick.
    Pide_Regeneracion();
    if (vista_cambiada) vista_cambiada();
    Estado_Cambiado();
}

void TVisor3D_ZarvoGPS::Pinta_Mapas_Vectoriales_3D(IDC_3D_Coords& dc)
{
    // Charts without a vector map, or with one of another type, give null in the cast below and
    // are passed over.
    if (!documento_ || !documento_->Cjto_Charts) return;
    TLienzo3D lienzo(dc);
    for (int i = 0; i < documento_->Cjto_Charts->Num(); ++i)
        if (TInterfazMapa* chart = documento_->Cjto_Charts->Chart(i))
            if (auto* vectorial = dynamic_cast<TMapaVectorialBase*>(chart->Retorna_Mapa_Vectorial()))
                vectorial->Pinta_3D(lienzo);
}

void TVisor3D_ZarvoGPS::Pinta_Zona_3D_en_2D(IDC_ZarvoGPS& dc)
{
    // Draws nothing while there is no model.
    if (modelo_) modelo_->Cadena().Pinta_2D(dc);
}
