// The main window's logbook commands: open another logbook (718), create a logbook
// (719), add the track to the logbook (763), file it into its country's logbook
// (770), the logbook window (704), closing the logbook (1203) and the commands on a
// logbook flight (1250 open, 1251 properties, 1252 delete).

#include "app/mainwindow/Formularios_libro.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Marco_2d.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

namespace {

constexpr int Tipo_Dialogo_Libro = 35;
constexpr int Linea_Titulo = 1;
// "Vuelos": filing a flight in its country's logbook.
constexpr int Linea_Sin_Pais = 710, Linea_Sin_Categoria = 711, Linea_Sin_Libro_Pais = 712;

// Success or failure changes only the icon; the caption is the same either way. It returns void,
// so void commands can report and leave in one statement, "return Informa(...)".
void Informa(bool ok, const DString& texto)
{
    Mensaje_Estilo(texto.c_str(), IdiomaGPS.Texto(Linea_Titulo), ok ? Estilo_Informacion : Estilo_Error);
}

// Takes a filled Abre entry as the sign that the logbook operations are installed. Entries that
// may be empty on their own (Crea_Frame, Disponible, Cierra, Edita_Polar) are tested where they
// are used. A negative answer shows an error box, so this is a check for the start of a command,
// not a silent query.
bool Operaciones_Instaladas()
{
    if (Operaciones_Libro().Abre) return true;
    Informa(false, DString("The flight logbook is not available"));
    return false;
}

void Abre_Otro_Libro(TAForm_Pentaloc& f, const TComandaComun&)
{
    if (!Operaciones_Instaladas()) return;
    TStringNomFitx nombre(ConfigGPS->Logbook_Name.Valor());
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Libro, nombre, Abrir_Uno, IdiomaVuelos.Texto(131))) return;
    // The setting is not touched here: Abre_Libro_Vuelos writes it once the file has opened, so a
    // cancelled dialog or a failed open keeps the previous logbook.
    Abre_Libro_Vuelos(f, nombre);
}

void Crea_Libro(TAForm_Pentaloc& f, const TComandaComun&)
{
    if (!Operaciones_Instaladas()) return;
    TStringNomFitx nombre("LOGBOOK.db");
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Libro, nombre, Guardar, IdiomaVuelos.Texto(135))) return;
    // The extension is set after the dialog, so a name given as "club.mdb" creates "club.db", and
    // that same name is the one opened below.
    nombre.Cambia_Extension("db");
    DString error;
    if (!Operaciones_Libro().Crea(nombre.c_str(), error)) {
        Informa(false, error);
        return;
    }
    Abre_Libro_Vuelos(f, nombre);
}

void Anyade_Al_Libro(TAForm_Pentaloc& f, const TComandaComun&)
{
    if (!Operaciones_Instaladas() || !f.Visor()) return;
    int punto = -1;
    TVolGPS* track = f.Track_Bajo_Raton(punto);
    // The track under the mouse wins over the selection. The point index found with it is not
    // used.
    if (!track) track = f.Visor()->Busca_Vuelo(f.Visor()->Seleccionado);
    if (!track) return;
    DString texto, fichero;
    bool falta = false;
    // On failure fichero names the logbook wanted, texto holds the reason, and falta tells a
    // missing file, which can be created, from other failures, which are only reported.
    if (!Operaciones_Libro().Asegura_Abierto(fichero, texto, falta)) {
        // A missing logbook is made at the user's word, then opened; No needs no
        // error after it.
        bool es_mdb = false;
        if (!falta) return Informa(false, texto);
        if (Mensaje_Estilo(IdiomaVuelos.Texto(72), IdiomaGPS.Texto(Linea_Titulo),
                           Estilo_Si_No | Estilo_Pregunta) != Respuesta_Si)
            return;
        // Abre runs only if Crea succeeded, so texto holds the message of the step that failed.
        if (!Operaciones_Libro().Crea(fichero.c_str(), texto) ||
            !Operaciones_Libro().Abre(fichero.c_str(), texto, es_mdb))
            return Informa(false, texto);
    }
    // Informa takes the text by reference, so it shows what Anyade_Track wrote into it, whichever
    // argument is evaluated first. Taking it by value could show the older text.
    Informa(Operaciones_Libro().Anyade_Track(*track, texto), texto);
    f.Visor()->Repinta(nullptr);
}

// The folder of the country logbooks, with a separator at its end: the setting, else
// "logbooks" in the data folder.
DString Carpeta_Libros_Pais()
{
    DString carpeta(ConfigGPS->Country_Logbooks_Folder.Valor());
    if (carpeta.Es_Vacia()) carpeta << Retorna_Directorio_Datos() << "/logbooks";
    // The fallback above guarantees a last character to look at. A setting of "/home/books" gives
    // "/home/books/"; one that already ends in '/' stays as it is.
    if (carpeta.Caracter(carpeta.Longitud() - 1) != '/') carpeta << "/";
    return carpeta;
}

// 770: the selected flight goes into the logbook of the country of its first point
// and of its activity; the world map tells the country.
void Archiva_Libro_Pais(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!Operaciones_Instaladas() || !v) return;
    TVolGPS* track = v->Busca_Vuelo(v->Seleccionado);
    if (!track || track->Puntos.Num() < 2) return;
    TStringNomFitx mundo("world.mpv");
    mundo.Hace_Absoluto(ConfigGPS->Directorios_Mapas.Valor().c_str());
    if (!v->Abre_Mapa(mundo, 1, true, nullptr)) return;
    v->Actualiza_Estado_Comandas();
    TGeoCode direccion;
    // The lookup uses the scale and projection of the current view. An answer without a country
    // counts as a failure, since the country is needed for the logbook's name.
    if (!v->Coords_a_Geocode(track->Puntos.Elem(0).Posicion, v->IDC_Vista->Retorna_Metros_Pixel(),
                             v->IDC_Vista->Retorna_Proyeccion(), direccion) ||
        direccion.country.Es_Vacia())
        return Informa(false, DString(IdiomaVuelos.Texto(Linea_Sin_Pais)));
    DString fichero;
    if (!Operaciones_Libro().Nombre_Libro_Pais(fichero, direccion.country.c_str(), *track,
                                               Carpeta_Libros_Pais().c_str()))
        return Informa(false, DString(IdiomaVuelos.Texto(Linea_Sin_Categoria)));
    DString texto;
    bool es_mdb = false;
    // The settings keep the user's logbook unless the country's opened.
    if (!Operaciones_Libro().Abre(fichero.c_str(), texto, es_mdb))
        return Informa(false, Formatea_Seguro(IdiomaVuelos.Texto(Linea_Sin_Libro_Pais), {fichero.c_str()}));
    // Set before the track is added: if adding fails, the country's logbook is still the open one
    // and the setting agrees with it.
    ConfigGPS->Logbook_Name = fichero.c_str();
    v->Repinta(nullptr);
    Informa(Operaciones_Libro().Anyade_Track(*track, texto), texto);
}

// Null when the slot is empty or holds another class, so this is also the test for an open logbook
// window.
TFrameLibroBase* Frame_Libro(TAForm_Pentaloc& f)
{
    return dynamic_cast<TFrameLibroBase*>(f.Frames_Laterales[TAForm_Pentaloc::Frame_Libro_Vuelo]);
}

// The window follows the view's selection and the data changes from then on.
void Enlaza_Frame_Libro(TAForm_Pentaloc& f)
{
    // The property on the form marks the callbacks as already wrapped. Without it each reopening
    // of the window would wrap them again, and after three openings one selection change would
    // reach the window three times. With no Frame_2D the mark is not set, so a later opening tries
    // again.
    if (!f.Frame_2D || f.property("libro_enlazado").toBool()) return;
    f.setProperty("libro_enlazado", true);
    TCallbacks_Frame_2D& c = f.Frame_2D->Callbacks;
    // The earlier callback is copied into the capture before the assignment replaces it, so the
    // chain ends at the old one and does not call itself. The window is looked up at each call
    // instead of captured, because it can be closed and created again while the callback stays.
    c.Seleccion_Cambiada = [&f, antes = c.Seleccion_Cambiada] {
        if (antes) antes();
        if (TFrameLibroBase* l = Frame_Libro(f); l && f.Visor()) l->Sincroniza_Seleccion(f.Visor()->Seleccionado);
    };
    c.Datos_Cambiados = [&f, antes = c.Datos_Cambiados](TElementoGPS* e) {
        if (antes) antes(e);
        if (TFrameLibroBase* l = Frame_Libro(f)) l->Elemento_Cambiado(e);
    };
}

// 704: opens the logbook window, or closes an open one. Without a logbook file it
// offers to create one first.
void Ventana_Libro(TAForm_Pentaloc& f, const TComandaComun& c)
{
    if (Frame_Libro(f)) {
        f.Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Libro_Vuelo);
        f.Actu_Checks_Global();
        return;
    }
    if (!Operaciones_Instaladas() || !Operaciones_Libro().Crea_Frame || !f.Visor()) return;
    if (const auto& disponible = Operaciones_Libro().Disponible) {
        bool pregunta = true;
        if (!disponible(pregunta)) {
            // The flag comes back from Disponible: still true allows the offer to create a
            // logbook, false ends the command quietly.
            if (!pregunta) return;
            Crea_Libro(f, c);
            // Crea_Libro returns nothing and the user may have cancelled, so availability is asked
            // again, this time with the flag false. The nested call cannot dock a second window:
            // Abre_Libro_Vuelos reopens one only if it was already there.
            if (!disponible(pregunta = false)) return;
        }
    }
    DString error;
    TFrameLibroBase* frame = Operaciones_Libro().Crea_Frame(&f, *f.Visor(), error);
    if (!frame) return Informa(false, error);
    f.Frames_Laterales[TAForm_Pentaloc::Frame_Libro_Vuelo] = frame;
    f.Pon_Frame(frame, Lado_Inferior, IdiomaMenu.Texto(151), true);
    // Linked after the slot is filled, since the callbacks find the window through it.
    Enlaza_Frame_Libro(f);
    f.Actu_Checks_Global();
}

// 1203: the window closes with the logbook.
void Cierra_Libro(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Libro_Vuelo);
    // Tested by itself because this command does not go through Operaciones_Instaladas.
    if (Operaciones_Libro().Cierra) Operaciones_Libro().Cierra();
    if (f.Visor()) f.Visor()->Repinta(nullptr);
    f.Actu_Checks_Global();
}

void Comanda_Vuelo(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS* v = f.Visor();
    TElementoGPS* vuelo = v ? v->Seleccionado : nullptr;
    if (!vuelo || vuelo->Tipo() != Tipo_Vuelo_Libro) return;
    // Properties go to general command 151 and need no logbook window. Opening and deleting are
    // done by the window, so without it they do nothing.
    if (c.Id == 1251) {
        f.Ejecuta_Comanda(151, nullptr, 0);
        return;
    }
    TFrameLibroBase* l = Frame_Libro(f);
    if (!l) return;
    // Whatever is not 1250 deletes at this point. Another id registered for this handler must be
    // dealt with before this line.
    if (c.Id == 1250) l->Abre_Vuelo(vuelo);
    else l->Elimina_Vuelo(vuelo);
}

// 724 a new glider polar, 725 the default polar, in the polar editor.
void Edita_Polar(TAForm_Pentaloc& f, const TComandaComun& c)
{
    if (!Operaciones_Instaladas() || !Operaciones_Libro().Edita_Polar) return;
    // The last argument is true for a new polar (724) and false for the default one (725).
    Operaciones_Libro().Edita_Polar(&f, f.Visor(), c.Id == 724);
}

} // namespace

// Shared end of the open and create commands. Returns true only with the logbook open and its name
// in the settings; each false return leaves the setting unchanged. A failed open with es_mdb set
// is not final: the file can be imported into a new one.
bool Abre_Libro_Vuelos(TAForm_Pentaloc& f, const TStringNomFitx& fichero)
{
    if (!Operaciones_Instaladas()) return false;
    DString texto;
    bool es_mdb = false;
    TStringNomFitx ruta = fichero;
    if (!Operaciones_Libro().Abre(ruta.c_str(), texto, es_mdb)) {
        if (!es_mdb) {
            Informa(false, texto);
            return false;
        }
        TStringNomFitx nuevo = ruta;
        nuevo.Cambia_Extension("db");
        // The text of the failed open becomes the question, followed by the target name:
        // "club.mdb" asks about "club.db?".
        DString pregunta(texto);
        pregunta << "\n\n" << nuevo.c_str() << "?";
        if (Mensaje_Estilo(pregunta.c_str(), IdiomaGPS.Texto(Linea_Titulo), Estilo_Si_No) != Respuesta_Si)
            return false;
        if (!Operaciones_Libro().Importa(ruta.c_str(), nuevo.c_str(), texto) ||
            !Operaciones_Libro().Abre(nuevo.c_str(), texto, es_mdb)) {
            Informa(false, texto);
            return false;
        }
        // Changed only after import and open both succeed, so the settings keep the converted file
        // and not the source.
        ruta = nuevo;
    }
    ConfigGPS->Logbook_Name = ruta.c_str();
    // An open logbook window shows the new logbook.
    if (Frame_Libro(f)) {
        // Ventana_Libro is a toggle: called with the window still docked it would only close it.
        // The empty command is enough, as neither it nor Crea_Libro reads its fields.
        f.Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Libro_Vuelo);
        Ventana_Libro(f, TComandaComun{});
    }
    Informa(true, texto);
    return true;
}

void Registra_Mensajes_Libro(TTablaMensajesForm& t)
{
    Registra(t, {pentaloc::Msg_Libro_Vuelo}, [](TAForm_Pentaloc& f, ui::TMensajeVentana& m) {
        // The message is dropped when no logbook window is open.
        if (TFrameLibroBase* l = Frame_Libro(f)) l->Vuelo_Guardado(int(m.param1));
    });
}

void Registra_Comandas_Libro(TTablaComandasForm& t)
{
    Registra(t, {704}, Ventana_Libro);
    Registra(t, {1203}, Cierra_Libro);
    Registra(t, {724, 725}, Edita_Polar);
    Registra(t, {1250, 1251, 1252}, Comanda_Vuelo);
    Registra(t, {718}, Abre_Otro_Libro);
    Registra(t, {719}, Crea_Libro);
    Registra(t, {763}, Anyade_Al_Libro);
    Registra(t, {770}, Archiva_Libro_Pais);
}
