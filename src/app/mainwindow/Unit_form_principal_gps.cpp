// The GPS transfers of the main window: downloads through the viewer, and the device
// commands without data through the device facade of port 0.

#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Elemento_gps.h"

#include <memory>

namespace {

constexpr int Linea_Borrar_Track = 54; // "Vuelos": delete the device's track log?
constexpr int Linea_Nombre_GPS = 31;   // "Comunicaciones": the new device name
constexpr int Linea_Enviar_Almanaque = 273; // "Menu": send almanac
constexpr int Dialogo_Almanaque = 37;       // the almanac files' dialog kind

// Device operations without data, by command.
struct TOrdenComanda {
    int comanda;
    int operacion;
};
constexpr TOrdenComanda Ordenes[] = {{1007, 18}, {1009, 19}, {1011, 12}, {1016, 21}, {1017, 22}};

void Borra_Track(TAForm_Pentaloc& f, const TComandaComun&)
{
    TInterfazProtocolos& gps = Protocolos_GPS();
    if (!gps.Ofrece_Comanda(1015)) return;
    if (f.Visor()->Mensaje(IdiomaVuelos.Texto(Linea_Borrar_Track), IdiomaGPS.Texto(1), Estilo_Si_No + Estilo_Pregunta,
                           0) == Respuesta_No)
        return;
    gps.Orden(11);
}

void Nombre_GPS(TAForm_Pentaloc&, const TComandaComun&)
{
    TInterfazProtocolos& gps = Protocolos_GPS();
    if (!gps.Ofrece_Comanda(1018)) return;
    DString modelo, nombre, serie, extra, error;
    if (!gps.Identidad(modelo, nombre, serie, extra, error)) return;
    if (Pregunta_Texto(IdiomaComm.Texto(Linea_Nombre_GPS), IdiomaGPS.Texto(1), nombre)) gps.Pon_Nombre(nombre);
}

// The almanac file is opened into the device library's element, which is then sent;
// a failed open shows its error and sends nothing.
void Envia_Almanaque(TAForm_Pentaloc&, const TComandaComun&)
{
    TInterfazProtocolos& gps = Protocolos_GPS();
    std::unique_ptr<TElementoGPS> almanaque(gps.Crea_Almanaque());
    if (!almanaque) return;
    DString titulo(IdiomaMenu.Texto(Linea_Enviar_Almanaque));
    titulo.Reemplaza("&", "", false);
    DString nombre;
    if (!Pregunta_Nombre_Archivo(Dialogo_Almanaque, nombre, Abrir_Uno, titulo.c_str())) return;
    if (!Abre_Elemento(*almanaque, nombre.c_str())) return;
    gps.Envia_Almanaque(*almanaque);
}

} // namespace

void TAForm_Pentaloc::Descarga_Tracks_Frame()
{
    if (Frames_Laterales[Frame_Esperar_GPS]) return;
    if (!Fabrica_Frame_Descarga) {
        Visor()->Descarga_Tracks();
        return;
    }
    Visor()->Acaba_Edicion_Track();
    TFrameAlojado* frame = Fabrica_Frame_Descarga(*this);
    Frames_Laterales[Frame_Esperar_GPS] = frame;
    DString titulo(IdiomaMenu.Texto(39));
    titulo.Reemplaza("&", "", false);
    Pon_Frame(frame, Lado_Inferior, titulo.c_str(), false);
}

void Registra_Comandas_GPS(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {1001}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Descarga_Tracks_Frame(); });
    Registra<TAForm_Pentaloc>(t, {1002}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Visor()->Descarga_Balizas(); });
    Registra<TAForm_Pentaloc>(t, {1003}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Visor()->Descarga_Rutas(); });
    for (const TOrdenComanda& o : Ordenes)
        Registra<TAForm_Pentaloc>(t, {o.comanda}, [](TAForm_Pentaloc&, const TComandaComun& c) {
            for (const TOrdenComanda& x : Ordenes)
                if (x.comanda == c.Id) Protocolos_GPS().Orden(x.operacion);
        });
    Registra(t, {1015}, Borra_Track);
    Registra(t, {1018}, Nombre_GPS);
    Registra<TAForm_Pentaloc>(t, {1020}, [](TAForm_Pentaloc&, const TComandaComun&) {
        if (Protocolos_GPS().Ofrece_Comanda(1020)) Protocolos_GPS().Panel_Control();
    });
    Registra(t, {1008}, Envia_Almanaque);
}
