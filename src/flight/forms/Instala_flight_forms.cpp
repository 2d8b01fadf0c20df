/*
 * Connects the logbook, the polar editor and the contest forms to the code that asks for them:
 * small adapters are gathered in two tables of callbacks, which go to Instala_Operaciones_Libro
 * and Instala_Formularios_Concurso. The logbook adapters share the one logbook that
 * Libro_Vuelos_Global() returns, so opening or closing it through one callback changes what the
 * others find.
 */
#include "flight/forms/Instala_flight_forms.h"

#include "flight/Calculos_rutas_tracks.h"
#include "flight/Olc.h"

#include "app/mainwindow/Formularios_concurso.h"
#include "app/mainwindow/Formularios_libro.h"
#include "flight/Basedatos_logbook.h"
#include "flight/Libro_de_vuelo.h"
#include "flight/Polar.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "platform/db/Sqlite_db.h"
#include "flight/forms/Unit_form_edit_polar.h"
#include "flight/forms/Unit_form_olc.h"
#include "flight/forms/Unit_frame_libro_vuelo.h"
#include "flight/forms/Unit_frame_lista_tramos.h"
#include "flight/forms/Unit_frame_optimizacion.h"
#include "tracks/Conversiones_tracks.h"

namespace {

// The form works on the frame's own claim, passed by address, and is destroyed when this returns.
void Muestra_Claim(TFrame_Optimizacion& frame)
{
    TForm_OLC form(&frame);
    form.Muestra(frame.Visor, frame.Track, &frame.Claim, false);
}

// Replaces the open logbook. The current one is closed first, so it does not stay open when the
// new file fails. texto carries the error on failure and a summary on success; es_mdb is set on
// both paths.
bool Abre_Libro(const char* fichero, DString& texto, bool& es_mdb)
{
    TLibro_de_Vuelos& libro = Libro_Vuelos_Global();
    libro.Cierra();
    es_mdb = platform::Tipo_Base_Datos(fichero) == platform::TTipoBaseDatos::Jet;
    texto = "";
    if (!libro.Abre_Libro(TStringNomFitx(fichero), texto)) return false;
    texto << libro.Nombre_Mostrado << ": " << libro.Num_Vuelos() << " flights";
    if (!libro.Retorna_Comentario().Es_Vacia()) texto << "\n" << libro.Retorna_Comentario();
    return true;
}

bool Importa_Libro(const char* mdb, const char* nuevo, DString& texto)
{
    int filas = 0;
    return TBasedatosLogbook::Importa_MDB(TStringNomFitx(mdb), TStringNomFitx(nuevo), filas, texto);
}

// On failure texto keeps what Guarda_Vuelo left in it. On success it is cleared and rewritten with
// the number that came back in id, after the notice of the stored flight has gone out.
bool Anyade_Track(TVolGPS& track, DString& texto)
{
    TLibro_de_Vuelos& libro = Libro_Vuelos_Global();
    int id = -1;
    if (!libro.Guarda_Vuelo(track, texto, id, true, true)) return false;
    Avisa_Vuelo_Guardado(id);
    texto = "";
    texto << "Flight " << id << " stored in " << libro.Nombre_Mostrado;
    return true;
}

} // namespace

// The tables are locals and are filled completely before they are handed over. The lambdas capture
// nothing, so they stay valid after this function returns.
void Instala_Flight_Forms()
{
    Instala_Libro_Vuelos();
    TOperacionesLibro libro;
    libro.Abre = &Abre_Libro;
    libro.Importa = &Importa_Libro;
    libro.Crea = [](const char* fichero, DString& error) {
        return TBasedatosLogbook::Crea(TStringNomFitx(fichero), error);
    };
    libro.Anyade_Track = &Anyade_Track;
    libro.Disponible = &Libro_Disponible;
    libro.Nombre_Libro_Pais = &Nombre_Libro_Pais;
    libro.Es_Libro_Internet = [] { return Libro_Vuelos_Global().Es_Libro_Internet(); };
    libro.Asegura_Abierto = [](DString& fichero, DString& error, bool& falta) {
        TLibro_de_Vuelos& l = Libro_Vuelos_Global();
        fichero = l.Fichero_Ajustes();
        // Worked out before the opening attempt, so it tells the state found on entry: nothing
        // loaded and no logbook present.
        falta = !l.Cargado && !l.Existe_Libro();
        return l.Asegura_Abierto(error);
    };
    libro.Crea_Frame = [](QWidget* padre, TVisor_ZarvoGPS& visor, DString& error) -> TFrameLibroBase* {
        auto* frame = new TFrame_Libro_Vuelo(padre);
        Pon_Destino_Mensajes_Libro(padre);
        if (frame->Inicia(&visor, error)) return frame;
        // The caller gets only null and the reason in error, so the failed frame has to be deleted
        // here.
        delete frame;
        return nullptr;
    };
    libro.Cierra = [] { Libro_Vuelos_Global().Cierra(); };
    // A flight that does not open is skipped and its message dropped; the result is false only
    // when the logbook itself cannot be opened. Each track lives for one turn of the loop, so the
    // callback must not keep a reference to it.
    libro.Cada_Vuelo = [](const std::function<void(TVolGPS&)>& cada, DString& error) {
        TLibro_de_Vuelos& l = Libro_Vuelos_Global();
        if (!l.Asegura_Abierto(error)) return false;
        for (int i = 0; i < l.Num_Vuelos(); i++) {
            TVolGPS track(nullptr);
            DString fallo;
            if (l.Abre_Vuelo(i, track, fallo, nullptr)) cada(track);
        }
        return true;
    };
    libro.Edita_Polar = [](QWidget* padre, TVisor_ZarvoGPS* visor, bool nuevo) {
        // Declared before the form, so a new polar outlives the dialog that edits it. Without
        // nuevo the pointer is moved to the default polar instead.
        TPolar creada;
        TPolar* polar = &creada;
        if (nuevo) {
            creada.Pon_Nombre_Nuevo();
        } else if (!(polar = Retorna_Polar_Defecto(true))) {
            Mensaje_Estilo(Formatea_Seguro(IdiomaGPS.Texto(50), {ConfigGPS->Default_Polar.c_str()}).c_str(),
                           IdiomaGPS.Texto(1), Estilo_Error);
            return;
        }
        TForm_Edit_Polar form(padre);
        form.Edita(polar, visor);
    };
    Instala_Operaciones_Libro(libro);
    TFormulariosConcurso f;
    f.Crea_Optimizacion = [](QWidget* padre, TVisor_ZarvoGPS& visor, TVolGPS& track,
                             std::function<void(TFrameAlojado*)> al_cerrar) -> TFrameAlojado* {
        auto* frame = new TFrame_Optimizacion(padre);
        // Both hooks are set before Inicia, so they are in place while the frame starts up.
        frame->Al_Cerrar_Frame = std::move(al_cerrar);
        frame->Muestra_Claim = &Muestra_Claim;
        frame->Inicia(&visor, &track, nullptr);
        return frame;
    };
    f.Track_Optimizacion = [](TFrameAlojado* frame) -> TVolGPS* {
        // Gives null for a null frame as well as for a frame of another class.
        auto* o = dynamic_cast<TFrame_Optimizacion*>(frame);
        return o ? o->Track : nullptr;
    };
    f.Crea_Lista_Tramos = [](QWidget* padre) -> TFrameListaTramosBase* { return new TFrame_Lista_Tramos(padre); };
    Instala_Formularios_Concurso(f);
    Instala_Conversion_Track_Ruta(&Convierte_Track_A_Ruta);
    Instala_Lector_Ruta_OLC(&Lee_Ruta_OLC);
}
