// The viewer's built-in models and the depth-ordered list of models drawn each
// frame, with the box of the orthographic view.
#include "view3d/Visor3d.h"

#include "app/settings/Config.h"
#include "view3d/Cache_3di.h"
#include "view3d/Carpetas_modelos.h"
#include "view3d/Lista_objetos_z.h"
#include "view3d/Objetos_3d.h"

#include <algorithm>

namespace {

// Caps the models drawn per frame; list entries from index 20 on are skipped.
constexpr int Max_Objetos_Z = 20;

// The model file of a setting: the path it holds when that is a model file, else
// the file of its name in the model folders.
TStringNomFitx Fichero_Modelo(const DString& nombre, bool con_ruta)
{
    TStringNomFitx f(nombre);
    if (con_ruta && Fichero_Modelo_Abrible(f.c_str())) return f;
    TStringNomFitx hallado;
    // A failed search returns the name unchanged, and Abre gets that.
    return Busca_Modelo(f.c_str(), hallado) ? hallado : f;
}

} // namespace

void TVisor3D_ZarvoGPS::Carga_Modelos_3D()
{
    Olvida_Carpetas_Modelos();
    const DString volando = ConfigGPS->Nom_Icono_Volando_3D.Valor();
    const struct {
        TModeloVisor modelo;
        DString nombre;
        bool con_ruta;
    } ficheros[] = {
        {Modelo_Volando, volando, true},
        {Modelo_Movil, volando, true},
        {Modelo_Waypoint, ConfigGPS->Nom_Icono_Waypoint_3D.Valor(), false},
        {Modelo_Simulador, ConfigGPS->Nom_Icono_Simulador_3D.Valor(), false},
        {Modelo_Caja, "box.3di", false},
        {Modelo_Brujula, "brujula.3di", false},
    };
    // OpenGL resources belong to the current context, so it is set before the old models are
    // replaced and the new ones opened.
    camara_.MakeCurrent();
    for (const auto& f : ficheros) {
        // The slot gets an object even when opening fails, since Pinta_Cajas dereferences it
        // without a null check and tells an empty model by its element count. The error text is
        // dropped.
        modelos_[f.modelo] = std::make_unique<TObjeto3D>();
        DString mensaje;
        modelos_[f.modelo]->Abre(Fichero_Modelo(f.nombre, f.con_ruta).c_str(), mensaje);
    }
    Cache_3DI().Vacia();
}

void TVisor3D_ZarvoGPS::Pinta_Objetos_Z(IDC_3D_Coords& dc)
{
    const uint32_t t0 = Tick_Sistema();
    // The reciprocal of the vertical proportion, 0.5 for 2; the addend avoids a division by zero.
    const double f = 1 / (ConfigGPS->Proporcion_Z.Valor() + 0.000001);
    const int n = std::min(objetos_z_->Num(), Max_Objetos_Z);
    // Runs backwards, so element 0 is painted last.
    for (int i = n - 1; i >= 0; --i) {
        const TObjetoZ& e = objetos_z_->Elem(i);
        if (!e.modelo || e.modelo->Num_Elementos() <= 0) continue;
        // A working copy for the local frame and the model; the label's line below starts from the
        // entry's own position, after the frame has ended.
        vector3D p = e.posicion;
        dc.Inicia_Marco_Local(p);
        e.modelo->Pinta(p, dc, e.rumbo, e.escala, e.cabeceo, f, 0);
        dc.Fin_Marco_Local();
        if (e.etiqueta.Es_Vacia()) continue;
        dc.SetLineWidth(2);
        dc.SetColor(0);
        dc.Pinta_Linea(e.ancla, e.posicion);
        dc.Pinta_Texto_3D(e.ancla, e.etiqueta.c_str());
    }
    tiempo_modelos_ = Tick_Sistema() - t0;
}

// Needs Carga_Modelos_3D to have run, as the box slot is dereferenced at once. It marks the
// reference point and the eye, each only if its position converts to world coordinates.
void TVisor3D_ZarvoGPS::Pinta_Cajas(IDC_3D_Coords& dc)
{
    TObjeto3D& caja = *modelos_[Modelo_Caja];
    if (caja.Num_Elementos() <= 0) return;
    vector3D p;
    if (dc.Coord_a_Mundo(dc.Coord_Referencia, dc.Altitud_Referencia, p)) caja.Pinta(p, dc, 0, 1, 0, 1, 0);
    // Within 100 of the reference point the eye gets no box of its own.
    if (dc.Distancia > 100 && dc.Coord_a_Mundo(dc.Coord_Ojo, dc.Altitud_Ojo(), p)) caja.Pinta(p, dc, 0, 1, 0, 1, 0);
}
