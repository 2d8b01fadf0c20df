/*
 * Runs a text import from start to end: file name, column mapping, projection and datum, reading,
 * parsing, and handing the result to the viewer. Each step needs the answer of the one before, and
 * a cancelled dialog returns before the viewer is touched. Tracks and waypoints share this path
 * and differ in the fields offered, the parser called and the way the result is added. The parser
 * collects its complaints in one warnings object, whose summary is shown once at the end.
 */
#include "exchange/forms/Importa_texto_forms.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Rect_double.h"
#include "coords/Proyeccion.h"
#include "coords/forms/Unit_form_proyeccion_datum.h"
#include "data/Avisos_lectura.h"
#include "data/Cjto_balizas.h"
#include "exchange/Importa_texto.h"
#include "exchange/forms/Unit_form_importar_txt.h"
#include "tracks/Vol_gps.h"

#include <QApplication>

#include <memory>

namespace {

constexpr int Tipo_Tracks_Texto = 1, Tipo_Balizas_Texto = 49;
constexpr int Linea_Track = 155, Linea_Balizas = 156; // TIdiomaMenu
constexpr int Linea_Titulo_Proyeccion = 73;          // TIdiomaMapas
constexpr int Linea_Error_Abrir = 51, Linea_Titulo = 1;

const int Campos_Track[] = {-1, 1, 2, 2501, Campo_Importa_X, Campo_Importa_Y, 43, 44, 56, 94};
const int Campos_Balizas[] = {-1, 2501, Campo_Importa_X, Campo_Importa_Y, 701, 702, 704, 706, 707, 708,
                              709, 710, 712, 713, 716};

template <size_t N> void Rellena(TCampos& campos, const int (&ids)[N])
{
    for (int id : ids) campos.Inserta(new TDatosCampo(id));
}

} // namespace

void Importa_Texto_Visor(TVisor_ZarvoGPS& visor, bool track)
{
    // The menu text without its key letter mark.
    DString texto_titulo(IdiomaMenu.Texto(track ? Linea_Track : Linea_Balizas));
    // A menu text such as "&Track" becomes "Track", since a window title would show the mark as it
    // is.
    texto_titulo.Reemplaza("&", "", false);
    // Points into texto_titulo, which must therefore stay alive and unchanged until the dialogs
    // below are done.
    const char* titulo = texto_titulo.c_str();
    DString fichero;
    if (!Pregunta_Nombre_Archivo(track ? Tipo_Tracks_Texto : Tipo_Balizas_Texto, fichero, Abrir_Uno, titulo))
        return;
    TCampos disponibles, elegidos;
    if (track) Rellena(disponibles, Campos_Track);
    else Rellena(disponibles, Campos_Balizas);
    TOpcionesImportaTexto o;
    DString sep, sep2;
    TForm_Importar_TXT columnas(QApplication::activeWindow());
    // Only tracks can be cut into sections, so waypoints pass null for that option.
    if (!columnas.Muestra(titulo, fichero.c_str(), disponibles, elegidos, sep, sep2, track ? &o.corta_tramos : nullptr))
        return;
    // The coordinates start as degrees on WGS 84; the dialog keeps the datum chosen.
    static TProyeccion proyeccion;
    // The initialiser of a static runs once, on the first import that gets this far; later imports
    // start from the projection left by the previous one.
    static const bool en_grados = [] {
        proyeccion.Set_Tipo(1);
        proyeccion.Set_Metros_LatLon(false);
        return true;
    }();
    (void)en_grados;
    int datum = 0;
    TOpciones_Importacion opciones;
    TForm_Proyeccion_Datum sistema(QApplication::activeWindow());
    const DString titulo_sistema =
        Formatea_Seguro(IdiomaMapas.Texto(Linea_Titulo_Proyeccion), {TStringNomFitx(fichero).Nombre_Sin_Ext().c_str()});
    if (!sistema.Ejecuta(proyeccion, datum, titulo_sistema.c_str(), TRectDouble(), false, fichero.c_str(), opciones,
                         false))
        return;
    // The file is read after both dialogs, so cancelling either one costs no reading.
    std::string texto;
    if (!Lee_Texto_Importa(fichero.c_str(), texto)) {
        // A track import that cannot read its file ends quietly, as the command did.
        if (!track)
            Mensaje_Estilo(Formatea_Seguro(IdiomaGPS.Texto(Linea_Error_Abrir), {fichero.c_str()}).c_str(),
                           IdiomaGPS.Texto(Linea_Titulo), Estilo_Error);
        return;
    }
    // The options hold plain addresses of elegidos and proyeccion; both outlive the import calls
    // below.
    o.campos = &elegidos;
    o.separadores = sep.Std();
    o.secundarios = sep2.Std();
    o.proyeccion = &proyeccion;
    o.datum = datum;
    // Rows that do not read are left out; the user is told which and how many.
    TAvisosLectura avisos;
    DString aviso;
    if (track) {
        auto vol = std::make_unique<TVolGPS>(&visor.Vuelos);
        Importa_Track_Texto(fichero.c_str(), texto, o, *vol, avisos);
        // Termina is asked first, so a track without points never reaches the viewer. The pointer
        // is released only once the viewer has accepted the track; otherwise it is deleted at the
        // end of the block.
        if (avisos.Termina(vol->Puntos.Num() > 0, aviso) && visor.Anyadir_Track(vol.get())) vol.release();
    } else {
        auto balizas = std::make_unique<TBalizas>(nullptr);
        Importa_Balizas_Texto(texto, o, *balizas, avisos);
        if (avisos.Termina(balizas->Num_Balizas() > 0, aviso) && visor.Anyadir_Balizas(balizas.get())) {
            // The viewer already holds the waypoints here, so release gives up ownership and
            // passes the same pointer on for reframing.
            visor.Reencuadra(true, balizas.release());
        }
    }
    // Shown whether or not something was added, so a refused import can also explain itself.
    if (!aviso.Es_Vacia()) Mensaje_Estilo(aviso.c_str(), IdiomaGPS.Texto(Linea_Titulo), Estilo_Aviso);
    visor.Actualiza_Vista(0, nullptr);
    visor.Actualiza_Estado_Comandas();
}
