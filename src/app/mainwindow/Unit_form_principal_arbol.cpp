// The main form's data tree and proximity search: command 126 shows or hides the
// docked tree, which follows the map's selection and the data changes; commands 152
// to 156 search what the map index knows at the last clicked point.
#include "app/mainwindow/Arbol_datos_ppal.h"
#include "app/mainwindow/Frame_propiedades_base.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punt_coords.h"
#include "drawing/Idc_zarvogps.h"

namespace {

TCreaArbolDatos crea_arbol = nullptr;
TBuscaProximidad busca_proximidad = nullptr;

} // namespace

void Instala_Arbol_Datos(TCreaArbolDatos crea)
{
    crea_arbol = crea;
}

TInterfazArbolDatos* Crea_Arbol_Datos()
{
    return crea_arbol ? crea_arbol() : nullptr;
}

void Instala_Busca_Proximidad(TBuscaProximidad busca)
{
    busca_proximidad = busca;
}

TInterfazArbolDatos* TAForm_Pentaloc::Arbol_Datos() const
{
    return static_cast<TInterfazArbolDatos*>(Frames_Laterales[Frame_Arbol_Datos]);
}

void TAForm_Pentaloc::Conmuta_Arbol_Datos()
{
    if (Arbol_Datos()) {
        Cierra_Frame_Lateral(Frame_Arbol_Datos);
        if (ConfigGPS) ConfigGPS->Ver_Arbol = false;
    } else if (TInterfazArbolDatos* arbol = Crea_Arbol_Datos()) {
        Enlaza_Arbol_Datos();
        arbol->Al_Seleccionar = [this] { Arbol_Selecciono(); };
        Frames_Laterales[Frame_Arbol_Datos] = arbol;
        std::string titulo = IdiomaMenu.Texto(152);
        std::erase(titulo, '&');
        Pon_Frame(arbol, Lado_Izquierda, titulo.c_str(), false);
        arbol->Inicia(Visor(), this);
        if (ConfigGPS) ConfigGPS->Ver_Arbol = true;
    }
    Actu_Checks_Global();
}

// The map frame's callbacks reach the tree once: a selection made on the map shows
// in the tree, a data change updates it. Both keep what they did before.
void TAForm_Pentaloc::Enlaza_Arbol_Datos()
{
    if (!Frame_2D || Arbol_Enlazado) return;
    TCallbacks_Frame_2D& c = Frame_2D->Callbacks;
    c.Seleccion_Cambiada = [this, antes = c.Seleccion_Cambiada] {
        if (antes) antes();
        if (TInterfazArbolDatos* a = Arbol_Datos(); a && Visor() && Visor()->Seleccionado)
            a->Selecciona_Elemento(Visor()->Seleccionado);
    };
    c.Datos_Cambiados = [this, antes = c.Datos_Cambiados](TElementoGPS* e) {
        if (antes) antes(e);
        if (TInterfazArbolDatos* a = Arbol_Datos()) a->Actualiza(e);
    };
    Arbol_Enlazado = true;
}

// The tree chose an element: the open property grid follows it.
void TAForm_Pentaloc::Arbol_Selecciono()
{
    auto* propiedades = static_cast<TFramePropiedadesBase*>(Frames_Laterales[Frame_Propiedades]);
    if (propiedades && Visor() && Visor()->Seleccionado) propiedades->Cambia_Elemento(Visor()->Seleccionado);
}

void TAForm_Pentaloc::Busca_Mapas_Punto()
{
    TVisor_ZarvoGPS* v = Visor();
    if (!v || !v->IDC_Vista || !busca_proximidad) return;
    TPuntoCoord c;
    if (!v->IDC_Vista->Pixel_a_Coord(v->Punto_Pulsado, c)) return;
    Vector<DString> ficheros;
    bool internet = false;
    if (!busca_proximidad(*v, c, ficheros, internet)) {
        if (internet) Ejecuta_Comanda(338, nullptr, 0);
        return;
    }
    for (int i = 0; i < ficheros.Num(); i++) {
        TStringNomFitx n(ficheros[i]);
        Abre_Archivo_o_URL(n, true, nullptr, nullptr);
    }
}

namespace {

void Comanda_Arbol(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Conmuta_Arbol_Datos();
}

void Comanda_Busca_Mapas(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Busca_Mapas_Punto();
}

} // namespace

void Registra_Comandas_Arbol(TTablaComandasForm& t)
{
    Registra(t, {126}, Comanda_Arbol);
    Registra(t, {152, 153, 154, 155, 156}, Comanda_Busca_Mapas);
}
