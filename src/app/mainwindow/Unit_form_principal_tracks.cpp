// The main form's commands on tracks, routes and waypoint files, the competition
// program, and the command ids that have no effect.

#include "app/mainwindow/Formularios_concurso.h"
#include "app/mainwindow/Formularios_libro.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_messagebox_check.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "drawing/Idc_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Multiplefiles.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Conversiones_tracks.h"
#include "drawing/Dibig_format.h"
#include "tracks/Vol_gps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <string>

namespace {

// As in any use of the language tables, a line number goes with its table: 132 is read from
// IdiomaMenu, 169 from IdiomaVuelos, 1 and 68 from IdiomaGPS.
constexpr int Tipo_Dialogo_Ejecutables = 40;
constexpr int Linea_Optimizacion = 132;
constexpr int Linea_Titulo_Aplicacion = 1;

constexpr int Linea_Aviso_Edicion = 169;
constexpr int Linea_Sin_Vista = 68;
constexpr int Comanda_Anyadir_Puntos = 1635;

// The document's open tracks, in order, into a list that does not own them.
void Tracks_Abiertos(TVisor_ZarvoGPS& v, VectorP<TVolGPS>& tracks)
{
    // Slots of the track list can be empty, so Existe is asked before Vuelo(i) is used.
    for (int i = 0; i < v.Vuelos.Vuelos.Num(); i++)
        if (v.Vuelos.Vuelos.Existe(i)) tracks.Inserta(&v.Vuelos.Vuelo(i));
}

} // namespace

// Joins the open tracks into the first one. For tracks A, B and C, A receives the join, and then C
// and B are offered for saving and closed.
void TAForm_Pentaloc::Une_Tracks()
{
    TVisor_ZarvoGPS& v = *Visor();
    // The list borrows the document's tracks: closing them is left to the viewer, and the list
    // going out of scope must not delete them.
    VectorP<TVolGPS> tracks(10, 10, false);
    Tracks_Abiertos(v, tracks);
    DString error;
    // The leading :: selects the free function; without it the name would find this method.
    if (!::Une_Tracks(tracks, error)) {
        Mensaje_Estilo(error.c_str(), Titulo_Mensajes(), Estilo_Error);
        return;
    }
    // The join is the first of the list; the others are closed, each unless its save
    // question is cancelled.
    for (int i = tracks.Num() - 1; i >= 1; i--) {
        TVolGPS& t = tracks.Elem(i);
        if (Pregunta_Guardar_Elemento(t, true)) v.Cierra_Elemento(&t);
    }
    v.Repinta(&Modo_Repintado_Total);
}

// Keeps at most one scoring panel, held in the Frame_Optimizacion slot. An open panel is dealt
// with first, then the flight is checked, and only then is a new panel created.
void TAForm_Pentaloc::Optimiza_Puntuacion()
{
    TVisor_ZarvoGPS& v = *Visor();
    v.Herramienta_Seleccion();
    int punto;
    // The track under the popup's click, else the selected one (the menu bar).
    TVolGPS* track = Track_Bajo_Raton(punto);
    if (!track) track = v.Busca_Vuelo(v.Seleccionado);
    const TFormulariosConcurso& concurso = Formularios_Concurso();
    if (TFrameAlojado* abierto = Frames_Laterales[Frame_Optimizacion]) {
        // Asked again for the flight it scores, the panel comes to the front; for
        // another flight a new panel replaces it.
        if (!track || (concurso.Track_Optimizacion && concurso.Track_Optimizacion(abierto) == track)) {
            // Also reached when no track was found: the command then just shows the panel that is
            // open.
            Gestor_Frames().Activa_Frame(abierto);
            return;
        }
        // The old panel closes before the checks below, so a flight refused by them leaves no
        // scoring panel open.
        Cierra_Frame_Lateral(Frame_Optimizacion);
    }
    const auto& crea = concurso.Crea_Optimizacion;
    if (!track || !crea) return;
    // The logbook's function may be unset; that counts as not being an internet logbook.
    if (const auto& internet = Operaciones_Libro().Es_Libro_Internet; internet && internet()) {
        Mensaje_Estilo("Trazium flights cannot be sent to OLC", IdiomaGPS.Texto(Linea_Titulo_Aplicacion), Estilo_Error);
        return;
    }
    if (track->Sin_Hora) {
        Mensaje_Estilo("This track has no time information. Tracks with no time cannot be optimised.",
                       IdiomaGPS.Texto(Linea_Titulo_Aplicacion), Estilo_Error);
        return;
    }
    // The panel asks for its own closing from inside its code, so the request is posted. Closing
    // it directly would destroy the frame while its method is still running.
    TFrameAlojado* frame = crea(this, v, *track, [this](TFrameAlojado* f) {
        pentaloc::Posta_Mensaje(this, pentaloc::Msg_Cierra_Frame, reinterpret_cast<intptr_t>(f), 0);
    });
    // The slot is filled only with a frame that was really created, since a filled slot is taken
    // above as an open panel.
    if (!frame) return;
    Frames_Laterales[Frame_Optimizacion] = frame;
    Pon_Frame(frame, Lado_Inferior, IdiomaMenu.Texto(Linea_Optimizacion), false);
}

void TAForm_Pentaloc::MenuVuelosCerrarClick()
{
    TVisor_ZarvoGPS& v = *Visor();
    // One question covers all the tracks before the first is closed, so cancelling leaves every
    // one of them open.
    if (!v.Pregunta_Guardar_Vuelos(true)) return;
    // Goes from last to first, so that removing a track cannot shift the ones still to be visited.
    for (int i = v.Vuelos.Vuelos.Num() - 1; i >= 0; i--)
        if (v.Vuelos.Vuelos.Existe(i)) v.Cierra_Elemento(&v.Vuelos.Vuelo(i));
    v.Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::Click_Command_Vuelos_GuardarTodos()
{
    TVisor_ZarvoGPS& v = *Visor();
    v.Herramienta_Seleccion();
    // A cancelled question ends the round: cancelled at the third of five tracks, the first two
    // have been dealt with and the last two are not asked about. The checks are refreshed in
    // either case.
    for (int i = 0; i < v.Vuelos.Vuelos.Num(); i++)
        if (v.Vuelos.Vuelos.Existe(i) && !Pregunta_Guardar_Elemento(v.Vuelos.Vuelo(i), true)) break;
    Actu_Checks_Global();
}

void TAForm_Pentaloc::Edita_Track()
{
    TVisor_ZarvoGPS& v = *Visor();
    auto* track = dynamic_cast<TVolGPS*>(v.Seleccionado);
    // The refusals come first, so the current tool and the route editor stay as they are when the
    // track cannot be edited.
    if (!track || !v.Confirma_Modificar_Firmado(track, true)) return;
    Termina_Herramienta();
    Cierra_Editor_Ruta();
    Aviso_Edicion_Tracks();
    // Editing needs a starting point: a selection of -1, the track as a whole, begins at point 0,
    // while 7 begins at point 7.
    v.Empieza_Edicion_Track(track, std::max(0, v.Indice_Seleccion[0]));
    if (Frame_2D) Frame_2D->Cursor_Herramienta(false);
    Actu_Checks_Global();
    v.Repinta(&Modo_Repintado_Total);
}

// A notice, not a question about going on: it returns nothing and the callers continue whatever
// the user presses. otra_vez carries the state of the check box both ways and is stored in the
// configuration, so unticking it silences later notices.
void TAForm_Pentaloc::Aviso_Edicion_Tracks()
{
    if (!ConfigGPS->Mostrar_Aviso_Tracks_Cntr) return;
    bool otra_vez = true;
    Form_MessageBox_Check().Muestra(IdiomaVuelos.Texto(Linea_Aviso_Edicion), IdiomaGPS.Texto(Linea_Titulo_Aplicacion),
                                    Estilo_Pregunta, otra_vez, false);
    ConfigGPS->Mostrar_Aviso_Tracks_Cntr = otra_vez;
}

// Tells the user itself when the view has no extent, so the caller simply stops on false.
bool TAForm_Pentaloc::Puede_Crear_Track()
{
    TRectCoord vista;
    if (Visor()->Extension_Vista(vista, 1.0)) return true;
    Mensaje_Estilo(IdiomaGPS.Texto(Linea_Sin_Vista), IdiomaGPS.Texto(Linea_Titulo_Aplicacion), Estilo_Informacion);
    return false;
}

// The new track is edited with the clicks adding its points.
void TAForm_Pentaloc::Dibuja_Track_Nuevo(const TPuntoCoord* posicion, double altitud)
{
    // A null position with altitude -1 means that no first point is given. The track has to exist
    // before command 1635 below, which adds points to the track being edited.
    Visor()->Crea_Track(posicion, altitud);
    if (Frame_2D) Frame_2D->Cursor_Herramienta(false);
    Actu_Checks_Global();
    Ejecuta_Comanda(Comanda_Anyadir_Puntos, nullptr, 0);
}

void TAForm_Pentaloc::MenuVuelosCrearTrackClick()
{
    // Checked before the route editor is closed, so a view that cannot take a track changes
    // nothing.
    if (!Puede_Crear_Track()) return;
    Cierra_Editor_Ruta();
    MenuDegrNingunoClick();
    Aviso_Edicion_Tracks();
    bool sin_relieve = false;
    Visor()->Asegura_Relieve_Vista(sin_relieve);
    Dibuja_Track_Nuevo(nullptr, -1);
}

// A selected waypoint gives the exact place; otherwise the clicked position is used. A waypoint
// with altitude 850 starts the track at 850, and one without altitude passes -1 and does not ask
// the terrain. For a click the altitude comes from the terrain.
void TAForm_Pentaloc::Nuevo_Track_Aqui()
{
    TVisor_ZarvoGPS& v = *Visor();
    TPuntoCoord posicion;
    double altitud = -1;
    if (auto* baliza = dynamic_cast<TBaliza*>(v.Seleccionado)) {
        posicion = baliza->coord;
        if (baliza->Tiene_Altitud()) altitud = baliza->altitud;
    } else {
        TElementoGPS* elemento = nullptr;
        if (!v.Posicion_Click(posicion, elemento)) return;
        altitud = v.Altura(posicion, -1);
    }
    Dibuja_Track_Nuevo(&posicion, altitud);
}

void TAForm_Pentaloc::Alterna_Balizas_Todo_Zoom()
{
    // A reference to the configuration value, so switching it here changes the setting itself.
    bool& todas = Config_Base().Ignorar_Nivel_Zoom_Marcas;
    todas = !todas;
    Visor()->Repinta(&Modo_Repintado_Total);
    Actu_Checks_Global();
}

void TAForm_Pentaloc::Invierte_Ruta()
{
    TRuta* ruta = Visor()->Ruta_Seleccionada();
    if (!ruta) return;
    ruta->Invierte();
    // The points are now in the opposite order, so an editor open on the route has to take it up
    // again.
    Reactiva_Editor_Ruta();
    Visor()->Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::PopupRutaCerrarClick()
{
    TVisor_ZarvoGPS& v = *Visor();
    TRuta* ruta = v.Ruta_Seleccionada();
    if (!ruta) return;
    // An unmodified route closes without a question; for a modified one, a cancelled question
    // stops the command before anything has closed.
    if (ruta->Esta_Modificado() && !Pregunta_Guardar_Elemento(*ruta, true)) return;
    // The editor goes first, while the route it works on still exists.
    Cierra_Editor_Ruta();
    v.Cierra_Elemento(ruta);
    v.Repinta(&Modo_Repintado_Total);
}

// Two passes: the first only asks, so a cancel at any file leaves them all open, and the second
// closes. Both start or end at Primero(), not at 0, because the list decides its first valid
// index.
void TAForm_Pentaloc::MenuCerrarMarcasClick()
{
    TVisor_ZarvoGPS& v = *Visor();
    for (int i = v.Balizas.Primero(); i < v.Balizas.Num(); i++)
        if (v.Balizas.Existe(i) && !Pregunta_Guardar_Elemento(v.Balizas.Balizas(i), true)) return;
    for (int i = v.Balizas.Num() - 1; i >= v.Balizas.Primero(); i--)
        if (v.Balizas.Existe(i)) v.Cierra_Elemento(&v.Balizas.Balizas(i));
    v.Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::MenuGuardarMarcasClick()
{
    // Only the active waypoint file is saved; with none active the command just repaints.
    if (TBalizas* b = Visor()->Balizas_Activas()) Guarda_Elemento(*b);
    Visor()->Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::Click_Command_Competicion_Arrancar_VELTA()
{
    // A reference to the stored setting: the user is asked while it is empty, and the answer is
    // kept for the next start. Cancelling stores nothing.
    TstringConfig& programa = ConfigGPS->Path_VELTA_program;
    if (programa.Valor().Es_Vacia()) {
        DString nombre;
        if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Ejecutables, nombre, 0, "Select the VELTA program")) return;
        programa = nombre;
    }
    // Started as a program with no arguments: its name never passes through a shell.
    if (!QProcess::startDetached(QString::fromUtf8(programa.c_str()), {}))
        Mensaje_Estilo(programa.c_str(), Titulo_Mensajes(), Estilo_Error);
}

namespace {

// The converted copy of one skin file in the folder: images as handheld images
// (".vbmp"), texts under their own name with their references to them renamed.
bool Convierte_Fichero_Skin(const QFileInfo& origen, const QString& carpeta, QString& copia, DString& error)
{
    const QString ext = origen.suffix().toLower();
    const bool imagen_skin = ext == "png" || ext == "bmp";
    // The name is set before anything can fail, so the caller can remove the copy in every case.
    // With the folder "skins", "fondo.PNG" gives "skins/fondo.vbmp", and "a.b.bmp" gives
    // "skins/a.b.vbmp", since only the last suffix is dropped.
    copia = carpeta + "/" + (imagen_skin ? origen.completeBaseName() + ".vbmp" : origen.fileName());
    if (imagen_skin) {
        // Read through Qt (PNG included), then stored as a 32-bit handheld image.
        const QImage leida = QImage(origen.filePath()).convertToFormat(QImage::Format_ARGB32);
        TDibIGformat imagen;
        // A file that Qt could not read stays a null image through the conversion and is caught
        // here, before its size is used.
        if (leida.isNull() || !imagen.Crea(leida.width(), leida.height(), 32, 0, nullptr)) {
            error = "Cannot read the image ";
            error += origen.filePath().toUtf8().constData();
            return false;
        }
        // ARGB32 holds one 32-bit value per pixel, which is what lets each scan line be passed on
        // as a row of uint32_t.
        for (int y = 0; y < leida.height(); y++)
            imagen.Escribe_Fila(y, reinterpret_cast<const uint32_t*>(leida.constScanLine(y)));
        return imagen.Guarda_VBMP(copia.toUtf8().constData(), error);
    }
    QFile entrada(origen.filePath());
    if (!entrada.open(QIODevice::ReadOnly)) {
        error = origen.filePath().toUtf8().constData();
        return false;
    }
    QByteArray texto = entrada.readAll();
    // Works on the raw bytes, so the text's encoding is kept. A reference "fondo.bmp" becomes
    // "fondo.vbmp", matching the name given to the converted image.
    texto.replace("\"png\"", "\"vbmp\"");
    texto.replace(".bmp", ".vbmp");
    texto.replace("value=\"default\"", "value=\"default.vskin\"");
    QFile salida(copia);
    // A short write counts as a failure too; error then holds the path of the copy.
    if (salida.open(QIODevice::WriteOnly) && salida.write(texto) == texto.size()) return true;
    error = copia.toUtf8().constData();
    return false;
}

} // namespace

// Packs the files of the folder carpeta/nombre into carpeta/nombre.vskin. Converted copies are
// made one at a time in carpeta, beside the source folder, so the sources are not changed and the
// list of files being read does not include them.
bool Empaqueta_Skin(const char* carpeta, const char* nombre, DString& error)
{
    const QString base = QString::fromUtf8(carpeta);
    const QString archivo = base + "/" + QString::fromUtf8(nombre) + ".vskin";
    TArchivoMultipleWrite salida;
    if (!salida.Abre(archivo.toUtf8().constData(), error)) return false;
    // Sorting by name gives the archive a fixed order of files, whatever order the disk lists them
    // in.
    const QFileInfoList ficheros = QDir(base + "/" + QString::fromUtf8(nombre)).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : ficheros) {
        QString copia;
        DString guardado;
        const bool ok = Convierte_Fichero_Skin(f, base, copia, error) &&
                        salida.Anyade_Fichero(copia.toUtf8().constData(), guardado, error);
        // Removed after success and failure alike, and only once Anyade_Fichero has finished with
        // it.
        QFile::remove(copia);
        if (!ok) {
            // A skin that cannot be packed leaves the previous archive as it was.
            salida.Abandona();
            return false;
        }
    }
    // The archive counts as made only if closing it succeeds as well, so that result is the
    // function's.
    return salida.Cierra(error);
}

void TAForm_Pentaloc::Empaqueta_Skins()
{
    DString carpeta = ConfigGPS->Skins_Source_Folder.Valor();
    if (carpeta.Es_Vacia()) carpeta = Retorna_Directorio_Exe() + "/skins";
    // Each skin has its own error text and archive: a failure in "default" is shown and "vista"
    // and "symbian" are still packed.
    for (const char* skin : {"default", "vista", "symbian"}) {
        DString error;
        if (!Empaqueta_Skin(carpeta.c_str(), skin, error)) {
            DString texto(skin);
            texto << ": " << error;
            Mensaje_Estilo(texto.c_str(), Titulo_Mensajes(), Estilo_Error);
        }
    }
}

// Binds each command id to its method through Llama, which suits methods that take nothing from
// the command.
void Registra_Comandas_Tracks(TTablaComandasForm& t)
{
    Registra(t, {729}, Llama<&TAForm_Pentaloc::Une_Tracks>);
    Registra(t, {766}, Llama<&TAForm_Pentaloc::Optimiza_Puntuacion>);
    Registra(t, {709}, Llama<&TAForm_Pentaloc::MenuVuelosCerrarClick>);
    Registra(t, {713}, Llama<&TAForm_Pentaloc::Click_Command_Vuelos_GuardarTodos>);
    Registra(t, {762}, Llama<&TAForm_Pentaloc::Edita_Track>);
    Registra(t, {720}, Llama<&TAForm_Pentaloc::MenuVuelosCrearTrackClick>);
    Registra(t, {2214}, Llama<&TAForm_Pentaloc::Nuevo_Track_Aqui>);
    Registra(t, {401}, Llama<&TAForm_Pentaloc::Alterna_Balizas_Todo_Zoom>);
    Registra(t, {852}, Llama<&TAForm_Pentaloc::PopupRutaCerrarClick>);
    Registra(t, {854}, Llama<&TAForm_Pentaloc::Invierte_Ruta>);
    Registra(t, {1112}, Llama<&TAForm_Pentaloc::Click_Command_Competicion_Arrancar_VELTA>);
    Registra(t, {565}, Llama<&TAForm_Pentaloc::Empaqueta_Skins>);
    // Competition features and a file format that are not offered.
    Registra(t, {551, 1108, 1109, 1110, 1111, 1123, 1124, 1125}, Sin_Efecto<TAForm_Pentaloc>);
}
