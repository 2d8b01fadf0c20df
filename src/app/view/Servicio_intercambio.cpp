/*
 * Opens, saves and exports elements through one replaceable service. The free functions pass their
 * calls to the object that instalado points at, which is formas_minimas until another is
 * installed. In those least forms a TTareaFichero carries the element and file name to Tarea_Abrir
 * or Tarea_Guardar, run by the slow-task runner or, for a quick open, called directly.
 * Guarda_Elemento_En does not go through the installed object, so its marking of the element after
 * a save is the same for every service.
 */
#include "app/view/Servicio_intercambio.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Nombres_descarga.h"
#include "app/view/Sesion_gpx_kml.h"
#include "base/Archivos_temporales.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Internet_ulx.h"
#include "base/Memoria_mapas.h"
#include "base/Procesos_lentos.h"
#include "data/Elemento_gps.h"
#include "tracks/Vol_gps.h"

namespace {

// Lines of the general language section.
constexpr int Linea_Titulo = 1;
constexpr int Linea_Guardar_Cambios = 8;
constexpr int Linea_Fichero_Modificado = 52;
constexpr int Linea_Leyendo = 82;
constexpr int Linea_Guardando = 122;
constexpr const char* Texto_Poca_Memoria =
    "The operation of loading %s can be very slou due to memory lack. Continue?";

// instalado is never null: Instala_Servicio_Intercambio puts this object back when it is given
// null, so the entry points call through it without a test.
TServicioIntercambio formas_minimas;
TServicioIntercambio* instalado = &formas_minimas;

// One open or save task of the slow-task runner.
struct TTareaFichero {
    // Borrowed from the caller. The task itself is a local of the function that starts it, so
    // nothing may keep its address after that function returns.
    TElementoGPS* elemento;
    TStringNomFitx fichero;
    // May be null; only Tarea_Abrir reads it, and Guarda_Elemento_En leaves it null.
    const char* opcion;
    // The name as given, for a web address.
    DString direccion;
};

// A web address is downloaded under its bare name into the temporary folder and
// opened from there; the element is new, so that saving asks for a name of its own.
bool Abre_Direccion_Web(TTareaFichero& t, DString& error, TMonitorProc* monitor)
{
    DString extension;
    // An address that yields no usable name gets a new temporary file, which still carries the
    // extension found, if any.
    const DString nombre = Nombre_Descarga(t.direccion.c_str(), extension);
    const TStringNomFitx local = nombre.Es_Vacia() ? GestorTemporales.Nuevo_Archivo(extension.c_str())
                                                   : GestorTemporales.Nombre_Temporal(nombre.c_str());
    TInternetULX red;
    if (!red.Descarga_Fichero(t.direccion.c_str(), local.c_str(), error, monitor)) {
        // A failed download may leave part of a file behind; error keeps the text of the download.
        GestorTemporales.Borra_Archivo(local.c_str());
        return false;
    }
    const bool ok = t.elemento->Abre(local, error, monitor);
    // Set whatever Abre answered. Guarda_Elemento reads this flag and asks for a name, so the
    // temporary file does not become the element's lasting home.
    t.elemento->Pon_Flag(Flag_Nuevo, true);
    return ok;
}

// The signature is the runner's, so datos must point to a TTareaFichero. monitor is null when
// Abre_Elemento calls this directly.
bool Tarea_Abrir(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& t = *static_cast<TTareaFichero*>(datos);
    if (Es_Direccion_Web(t.direccion.c_str())) return Abre_Direccion_Web(t, error, monitor);
    // A track leaves its flight analysis to its first reader.
    const int opcion = dynamic_cast<TVolGPS*>(t.elemento) ? 2 : 0;
    return t.elemento->Abre_Ex(t.fichero, error, monitor, opcion, t.opcion);
}

bool Tarea_Guardar(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& t = *static_cast<TTareaFichero*>(datos);
    return t.elemento->Guarda_Como(t.fichero, error, monitor);
}

const char* Titulo()
{
    return IdiomaGPS.Texto(Linea_Titulo);
}

} // namespace

bool Guarda_Elemento_En(TElementoGPS& elemento, const TStringNomFitx& fichero)
{
    // The task holds its own copy of the name. Guarda_Elemento passes elemento.fichero itself,
    // which could change while the element is being written.
    TTareaFichero tarea{&elemento, fichero, nullptr, DString()};
    DString error;
    const DString descripcion = Formatea_Seguro(IdiomaGPS.Texto(Linea_Guardando), {fichero.c_str()});
    const bool ok =
        Ejecuta_Proceso_Lento(Tarea_Guardar, &tarea, error, descripcion.c_str(), Titulo(), true, true, false);
    if (ok) {
        // Only a completed save clears the modified state; after a failure
        // Pregunta_Guardar_Elemento still finds changes to ask about.
        elemento.Marca_Guardado();
        return true;
    }
    // A failure without a text shows no box. Dropping the flag below makes the next
    // Pregunta_Guardar_Elemento ask instead of silently trying the same save again.
    if (!error.Es_Vacia()) Mensaje_Estilo(error.c_str(), Titulo(), Estilo_Error);
    elemento.Pon_Flag(Flag_Guardar_Sin_Preguntar, false);
    return false;
}

namespace {

// A KML or KMZ file holds the element as a data-set file holds it: an export, after
// which the element keeps its own file and its changes.
bool Exporta_Como_Datos(TElementoGPS& elemento, const TStringNomFitx& nombre)
{
    // The element stays the caller's and is used after this list is gone, so the list must not
    // delete it.
    VectorP<TElementoGPS> lista(1, 1, false);
    lista.Inserta(&elemento);
    DString error;
    if (Graba_Sesion_Datos(nombre, lista, error)) return true;
    if (error.Es_Vacia()) error = IdiomaGPS.Error_Crear(nombre.c_str());
    Mensaje_Estilo(error.c_str(), Titulo(), Estilo_Error);
    return false;
}

} // namespace

bool TServicioIntercambio::Abre_Elemento(TElementoGPS& elemento, const char* fichero, DString& error,
                                         int64_t tamano, bool lento, const char* opcion)
{
    TTareaFichero tarea{&elemento, TStringNomFitx(DString(fichero)), opcion, DString(fichero)};
    // With the default of -1 the memory budget is not consulted; a size of 0 or more is checked,
    // and the question comes only when it is refused.
    if (tamano >= 0 && !Memoria_Disponible(tamano)) {
        const DString texto = Formatea_Seguro(Texto_Poca_Memoria, {tarea.fichero.Nombre().c_str()});
        if (Mensaje_Estilo(texto.c_str(), Titulo(), Estilo_Si_No | Estilo_Informacion) != Respuesta_Si) {
            // The empty text is how a caller tells a refusal by the user from a failed read.
            error = "";
            return false;
        }
    }
    if (!lento) return Tarea_Abrir(&tarea, error, nullptr);
    const DString descripcion = Formatea_Seguro(IdiomaGPS.Texto(Linea_Leyendo), {fichero});
    return Ejecuta_Proceso_Lento(Tarea_Abrir, &tarea, error, descripcion.c_str(), Titulo(), true, true, false);
}

// True means that the caller may go on, not that the file was written: an unmodified element and
// the answer No give true as well.
bool TServicioIntercambio::Pregunta_Guardar_Elemento(TElementoGPS& elemento, bool con_cancelar)
{
    if (!elemento.Esta_Modificado()) return true;
    // A new element is excluded because it still needs a name, so it goes through the question
    // even with the flag set.
    if (elemento.Tiene_Flag(Flag_Guardar_Sin_Preguntar) && !elemento.Tiene_Flag(Flag_Nuevo))
        return Guarda_Elemento(elemento);
    DString texto = Formatea_Seguro(IdiomaGPS.Texto(Linea_Fichero_Modificado), {elemento.fichero.c_str()});
    texto += " ";
    texto += IdiomaGPS.Texto(Linea_Guardar_Cambios);
    // Without con_cancelar there is no No button: Cancel returns false below, and OK matches
    // neither test and falls through to the save.
    const int botones = con_cancelar ? Estilo_Si_No_Cancelar : 1; // 1: OK/Cancel
    const int respuesta = Mensaje_Estilo(texto.c_str(), Titulo(), botones | Estilo_Pregunta);
    if (respuesta == Respuesta_Cancelar) return false;
    if (respuesta == Respuesta_No) return true;
    return Guarda_Elemento(elemento);
}

bool TServicioIntercambio::Guarda_Elemento(TElementoGPS& elemento)
{
    // Nothing is written for an empty element, yet it counts as success, so closing it is not held
    // up.
    if (elemento.Es_Vacio()) return true;
    if (elemento.fichero.Es_Vacia() || elemento.Tiene_Flag(Flag_Nuevo)) return Guarda_Elemento_Como(elemento, -1);
    return Guarda_Elemento_En(elemento, elemento.fichero);
}

// The name question and the CSV export are virtual calls, so an installed service can replace just
// those and keep this sequence.
bool TServicioIntercambio::Guarda_Elemento_Como(TElementoGPS& elemento, int formato)
{
    // Taken before saving, because the save may give the element its new name.
    const TStringNomFitx anterior = elemento.fichero;
    TStringNomFitx nombre;
    if (!Pregunta_Nombre_Guardar(elemento, formato, nombre) || nombre.Es_Vacia()) return false;
    // Exports leave here, before Guarda_Elemento_En, so they neither mark the element as saved nor
    // touch its name.
    if (nombre.Es_Extension("CSV")) return Exporta_Como_CSV(elemento, nombre);
    if (nombre.Es_Extension("KML") || nombre.Es_Extension("KMZ")) return Exporta_Como_Datos(elemento, nombre);
    const bool ok = Guarda_Elemento_En(elemento, nombre);
    // If an element of a.trk fails to save as b.trk, its name is a.trk again and a later
    // Guarda_Elemento writes there. An element that does not admit saving gets its name back even
    // after success.
    if (!ok || !elemento.Admite_Guardar()) elemento.fichero = anterior;
    return ok;
}

// Without the field choice there is nothing to export.
bool TServicioIntercambio::Exporta_Como_CSV(TElementoGPS&, const TStringNomFitx&)
{
    return false;
}

// Without a file dialog the name is the one the element proposes.
bool TServicioIntercambio::Pregunta_Nombre_Guardar(TElementoGPS& elemento, int, TStringNomFitx& nombre)
{
    nombre = elemento.Retorna_Nombre_Guardar();
    return !nombre.Es_Vacia();
}

// The service is not owned: it must outlive its use here, and replacing it does not delete it.
void Instala_Servicio_Intercambio(TServicioIntercambio* servicio)
{
    instalado = servicio ? servicio : &formas_minimas;
}

TServicioIntercambio& Servicio_Intercambio()
{
    return *instalado;
}

bool Abre_Elemento(TElementoGPS& elemento, const char* fichero, DString& error, int64_t tamano, bool lento,
                   const char* opcion)
{
    return instalado->Abre_Elemento(elemento, fichero, error, tamano, lento, opcion);
}

bool Abre_Elemento(TElementoGPS& elemento, const char* fichero)
{
    DString error;
    // The defaults apply: size -1, not slow, no option. The least form therefore reads at once,
    // without the memory question or a slow task.
    if (Abre_Elemento(elemento, fichero, error)) return true;
    // An empty text (the user declined the memory question) shows the box as well.
    Mensaje_Estilo(error.c_str(), Titulo(), Estilo_Error);
    return false;
}

bool Pregunta_Guardar_Elemento(TElementoGPS& elemento, bool con_cancelar)
{
    return instalado->Pregunta_Guardar_Elemento(elemento, con_cancelar);
}

bool Guarda_Elemento(TElementoGPS& elemento)
{
    return instalado->Guarda_Elemento(elemento);
}

bool Guarda_Elemento_Como(TElementoGPS& elemento, int formato)
{
    return instalado->Guarda_Elemento_Como(elemento, formato);
}
