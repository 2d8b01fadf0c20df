// The main form's elevation-model commands: save all (603), save as (604), close
// (605), contour editing (606) with its new lines (1602-1604), the sub-model of the
// marked area (611), sea level inside the edited polygon (1631) and the regeneration
// of a landscape from its contour lines (607), which runs on a worker behind the
// regeneration window, and a landscape from the lines of a vector map (609).
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_regenerador.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "coords/Unidades.h"
#include "coords/Proyeccion.h"
#include "drawing/Idc_coord.h"
#include "drawing/Idc_zarvogps.h"
#include "platform/ui/Caja_mensaje.h"

#include <QEventLoop>
#include <QMetaObject>

#include <charconv>
#include <exception>
#include <thread>

namespace {

constexpr const char* Pregunta_Parcial = "Efectuar una regeneración parcial, usando solo la línea seleccionada?";
constexpr const char* Titulo_Error = "Error en la regeneración:";
constexpr const char* Pregunta_Puntos = "Número máximo de puntos? (-1 =ilimitado)";
// Texts of the relief section: the altitude of a new contour line, several models,
// a model not built from contour lines; of the application section: no map open.
constexpr int Pregunta_Altitud = 36, Varios_Relieves = 37, Relieve_Sin_Curvas = 38, Sin_Mapa = 66;
constexpr int Magnitud_Alturas = 2;
constexpr int Tipo_Dialogo_Mapas_Vectoriales = 25, Titulo_Mapa_Vectorial = 3;
// The kinds of contour line a new line may take: level (with an altitude), ridge and
// river.
constexpr int Linea_Nivel = 0, Linea_Arista = 1, Linea_Rio = 2;

// A regeneration is on. The window keeps the user out meanwhile, but requests
// through the automation socket still come in: another run, or closing the model
// that the worker writes, is dropped.
bool En_Curso = false;

TInterfazRelieves& Relieves(TAForm_Pentaloc& f)
{
    return *f.Visor()->Relieves;
}

// The only loaded model, or null.
TInterfazRelieve* Unico_Relieve(TAForm_Pentaloc& f)
{
    return Relieves(f).Num() == 1 ? Relieves(f).Relieve(0) : nullptr;
}

// 603
void Guarda_Relieves(TAForm_Pentaloc& f, const TComandaComun&)
{
    for (int i = 0; i < Relieves(f).Num(); i++)
        if (TInterfazRelieve* r = Relieves(f).Relieve(i)) Guarda_Elemento(*r);
    f.Visor()->Actualiza_Vista(0, nullptr);
}

// 604
void Guarda_Relieve_Como(TAForm_Pentaloc& f, const TComandaComun&)
{
    TInterfazRelieve* r = Unico_Relieve(f);
    if (!r) return;
    Guarda_Elemento_Como(*r);
    f.Visor()->Actualiza_Vista(0, nullptr);
}

// 605
void Cierra_Relieves(TAForm_Pentaloc& f, const TComandaComun&)
{
    if (En_Curso) return;
    f.Visor()->Cierra_Mapas_Relieves();
    pentaloc::Posta_Mensaje(&f, pentaloc::Msg_Actualiza_Estados, 0, 0);
}

// 611: the area marked with the selection rectangle, cut from the only model with at
// most the number of nodes the user gives, saved under a name asked for.
void Corta_Sub_Dem(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    if (!Unico_Relieve(f)) return;
    if (!v.Rect_Seleccion.Es_Valido()) {
        Mensaje_Estilo("Mark the area on the map first: drag a rectangle with the selection tool.",
                       IdiomaGPS.Texto(1), Estilo_Error);
        return;
    }
    DString texto("-1");
    if (!Pregunta_Texto(Pregunta_Puntos, IdiomaGPS.Texto(1), texto)) return;
    const std::string_view t = texto.c_str();
    int64_t maximo = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), maximo);
    if (ec != std::errc() || fin != t.data() + t.size() || maximo == 0 || maximo < -1) {
        Mensaje_Estilo("The number of points is a whole number above 0, or -1 for all of them.",
                       IdiomaGPS.Texto(1), Estilo_Error);
        return;
    }
    v.Crea_SubDem(v.Rect_Seleccion, maximo);
}

// The regeneration window, made once as a child of the form.
TForm_Regenerador& Regenerador(TAForm_Pentaloc& f)
{
    auto* ventana = static_cast<TForm_Regenerador*>(f.findChild<QDialog*>("TForm_Regenerador"));
    if (!ventana) {
        ventana = new TForm_Regenerador(&f);
        // Only its Abort button answers while the worker runs.
        ventana->setWindowModality(Qt::ApplicationModal);
    }
    return *ventana;
}

// Runs the regeneration on a worker while the window is up; the form's event loop
// keeps the Abort button alive and ends once the worker has finished. The error
// text, empty on success.
DString Regenera_En_Hilo(TAForm_Pentaloc& f, TInterfazRelieve& relieve, TProyeccion& proyeccion, bool parcial)
{
    TForm_Regenerador& ventana = Regenerador(f);
    if (std::atomic<bool>* parada = relieve.Parada_Regeneracion()) ventana.Muestra(*parada);
    DString error;
    QEventLoop bucle;
    std::thread hilo([&] {
        try {
            relieve.Regenera(proyeccion, parcial);
        } catch (const DString& e) {
            error = e;
        } catch (const char* e) {
            error = e;
        } catch (const std::exception& e) {
            // Anything else leaving the worker would end the program.
            error = e.what();
        }
        QMetaObject::invokeMethod(&bucle, [&bucle] { bucle.quit(); }, Qt::QueuedConnection);
    });
    bucle.exec();
    hilo.join();
    ventana.hide();
    return error;
}

// 607: the only model, when it is built from contour lines; with a selected line
// (contour editing on) the user chooses a partial or a whole run.
void Regenera_Relieve(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    TInterfazRelieve* r = Unico_Relieve(f);
    TProyeccion* vista = v.IDC_Vista->Retorna_Proyeccion();
    if (En_Curso || !r || !r->Regenerable() || !vista) return;
    bool parcial = false;
    if (v.Modo_Raton == TVisor_ZarvoGPS::Modo_Lineas_Relieve && r->Linea_Seleccionada() >= 0) {
        const int respuesta = ui::Caja_Mensaje(Pregunta_Parcial, IdiomaGPS.Texto(1), 3 + 64, &f);
        if (respuesta == ui::Resultado_Cancelar) return;
        parcial = respuesta == ui::Resultado_Si;
    }
    // The worker works on its own copy: the view may move meanwhile.
    TProyeccion proyeccion;
    proyeccion.Copia(vista);
    En_Curso = true;
    const DString error = Regenera_En_Hilo(f, *r, proyeccion, parcial);
    En_Curso = false;
    if (!error.Es_Vacia()) ui::Caja_Mensaje(error.c_str(), Titulo_Error, 16, &f);
    // The lines lie in the view's base image, which the error marks change.
    v.Repinta(&Modo_Repintado_Total);
}

// 606: contour editing on or off; with maps and no model a new landscape is edited.
void Edita_Curvas(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    const int num = Relieves(f).Num();
    if (v.Cjto_Charts->Num() == 0) {
        v.Edita_Relieve(false);
        Mensaje_Estilo(IdiomaGPS.Texto(Sin_Mapa), IdiomaGPS.Texto(1), Estilo_Informacion);
    } else if (num == 0) {
        v.Nuevo_Relieve();
    } else if (num == 1 && Relieves(f).Relieve(0)->Regenerable()) {
        v.Edita_Relieve(v.Modo_Raton != TVisor_ZarvoGPS::Modo_Lineas_Relieve);
    } else {
        v.Edita_Relieve(false);
        Mensaje_Estilo(IdiomaRelieves.Texto(num == 1 ? Relieve_Sin_Curvas : Varios_Relieves), IdiomaGPS.Texto(1),
                       Estilo_Informacion);
    }
    v.Repinta(&Modo_Repintado_Total);
    pentaloc::Posta_Mensaje(&f, pentaloc::Msg_Actualiza_Estados, 0, 0);
}

// The altitude of a new level line, asked in the user's altitude unit; false on
// Cancel or a text that is not a number.
bool Pide_Altitud(double& metros)
{
    DString texto;
    const DString pregunta = DString(IdiomaRelieves.Texto(Pregunta_Altitud)) + "\n(" +
                             TUnidades::Retorna_Nombre_Usuario(Magnitud_Alturas) + ")";
    if (!Pregunta_Texto(pregunta.c_str(), IdiomaGPS.Texto(1), texto)) return false;
    const std::string_view t = texto.c_str();
    double valor = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), valor);
    if (ec != std::errc() || fin != t.data() + t.size()) {
        Mensaje_Estilo("The altitude is a number.", IdiomaGPS.Texto(1), Estilo_Error);
        return false;
    }
    metros = TUnidades::Convierte_de_Usuario(valor, Magnitud_Alturas);
    return true;
}

// 1602 (a level line at an asked altitude), 1603 (a ridge) and 1604 (a river) in the
// contour set being edited; from the map's context menu the line starts where the
// menu was opened.
void Nueva_Curva(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    if (!v.Poligonos_Editados || (c.Id != 1604 && Relieves(f).Num() != 1)) return;
    TPuntoCoord inicio;
    const bool en_punto = (c.Paso & 1) && v.IDC_Vista->Pixel_a_Coord(v.Punto_Raton_Popup, inicio);
    double altitud = 0;
    if (c.Id == 1602) {
        // The menu's point stays marked while the altitude is asked.
        v.Marca_Popup = {inicio, en_punto};
        if (en_punto) v.Repinta(nullptr);
        const bool ok = Pide_Altitud(altitud);
        v.Marca_Popup.Visible = false;
        if (en_punto) v.Repinta(nullptr);
        if (!ok) return;
    }
    const int tipo = c.Id == 1602 ? Linea_Nivel : c.Id == 1603 ? Linea_Arista : Linea_Rio;
    Servicio_Edicion_Vectorial().Nueva_Linea(v, tipo, altitud, en_punto ? &inicio : nullptr);
}

struct TCeroPoligono {
    TInterfazRelieves* relieves;
    const TPolilineaCoords* poligono;
};

bool Pon_Cero(void* datos, DString&, TMonitorProc* monitor)
{
    const auto* t = static_cast<TCeroPoligono*>(datos);
    for (int i = 0; i < t->relieves->Num(); i++)
        if (TInterfazRelieve* r = t->relieves->Relieve(i); r && !r->Pon_Cero_en_Poligono(*t->poligono, monitor))
            return false;
    return true;
}

// 1631: every loaded grid at 0 inside the edited polyline, on a worker behind the
// wait window.
void Modifica_DEM_Linea(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    TInterfazCjtoPolilineas* cjto =
        Consulta_Cjto_Editado().Como_Interfaz ? Consulta_Cjto_Editado().Como_Interfaz(v.Poligonos_Editados) : nullptr;
    const TPolilineaCoords* poligono = cjto ? cjto->Polilinea_Actual() : nullptr;
    if (!poligono || !v.Relieves) return;
    TCeroPoligono tarea{v.Relieves.get(), poligono};
    DString error;
    if (Ejecuta_Proceso_Lento(Pon_Cero, &tarea, error, "Modificando DEM", IdiomaGPS.Texto(1), true, true, false)) v.Repinta(&Modo_Repintado_Total);
    else if (!error.Es_Vacia()) Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error);
}

// 609: a landscape built from the lines of a vector map file in the view's projection.
void Paisaje_De_Vectorial(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Termina_Herramienta();
    TVisor_ZarvoGPS& v = *f.Visor();
    DString nombre;
    if (En_Curso || !Pregunta_Nombre_Archivo(Tipo_Dialogo_Mapas_Vectoriales, nombre, Abrir_Uno,
                                             IdiomaMenu.Texto(Titulo_Mapa_Vectorial)))
        return;
    DString error;
    if (!Relieves(f).Anyade_Desde_Vectorial(*v.IDC_Vista, TStringNomFitx(nombre.c_str()), error)) {
        Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error);
        return;
    }
    v.Cjto_Charts->Actualiza_Relieves();
    v.Actualiza_Vista(0, nullptr);
    v.Repinta(&Modo_Repintado_Total);
    pentaloc::Posta_Mensaje(&f, pentaloc::Msg_Actualiza_Estados, 0, 0);
}

} // namespace

void Registra_Comandas_Relieves(TTablaComandasForm& t)
{
    Registra(t, {1631}, Modifica_DEM_Linea);
    Registra(t, {606}, Edita_Curvas);
    Registra(t, {1602, 1603, 1604}, Nueva_Curva);
    Registra(t, {603}, Guarda_Relieves);
    Registra(t, {604}, Guarda_Relieve_Como);
    Registra(t, {605}, Cierra_Relieves);
    Registra(t, {611}, Corta_Sub_Dem);
    Registra(t, {607}, Regenera_Relieve);
    Registra(t, {609}, Paisaje_De_Vectorial);
}
