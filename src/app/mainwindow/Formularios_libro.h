#pragma once
// The flight logbook as the main window reaches it: opening a logbook file in place
// of the open one, importing an old MDB logbook, creating a logbook and storing a
// track in it. The logbook library installs them at start; until then the commands
// say that the logbook is not there.

#include "app/mainwindow/Frame_alojado.h"

#include <functional>

class DString;
class QWidget;
class TElementoGPS;
class TVisor_ZarvoGPS;
class TVolGPS;

// The docked logbook window: its flight list, calendar and statistics.
class TFrameLibroBase : public TFrameAlojado {
public:
    using TFrameAlojado::TFrameAlojado;
    // The logbook commands 1201, 1202, 1207 to 1210.
    virtual void Ejecuta_Comanda(int id) = 0;
    // 1250 and 1252 on a logbook flight.
    virtual void Abre_Vuelo(TElementoGPS* vuelo) = 0;
    virtual void Elimina_Vuelo(TElementoGPS* vuelo) = 0;
    // A flight of that id was stored (message 21825).
    virtual void Vuelo_Guardado(int id) = 0;
    virtual void Elemento_Cambiado(TElementoGPS* elemento) = 0;
    virtual void Sincroniza_Seleccion(TElementoGPS* elemento) = 0;
};

struct TOperacionesLibro {
    // Opens the file as the program's logbook; the text says what was opened or why
    // not. `es_mdb` tells an old MDB logbook, which Importa makes into a new file.
    std::function<bool(const char* fichero, DString& texto, bool& es_mdb)> Abre;
    std::function<bool(const char* mdb, const char* nuevo, DString& texto)> Importa;
    std::function<bool(const char* fichero, DString& error)> Crea;
    // Whether the logbook file of the settings exists; without it and with `pregunta`
    // set, asks whether to create one and leaves `pregunta` set on a Yes.
    std::function<bool(bool& pregunta)> Disponible;
    // Opens the logbook of the settings unless one is open; `fichero` receives its
    // file, `falta` whether that file is missing.
    std::function<bool(DString& fichero, DString& error, bool& falta)> Asegura_Abierto;
    // Whether the open logbook is a server logbook of the track-upload service.
    std::function<bool()> Es_Libro_Internet;
    // Stores the track in the open logbook.
    std::function<bool(TVolGPS& track, DString& texto)> Anyade_Track;
    // The file of the country logbook in the folder (ending in a separator) for the
    // track's activity; false for an activity without a logbook.
    std::function<bool(DString& fichero, const char* pais, TVolGPS& track, const char* carpeta)> Nombre_Libro_Pais;
    // The logbook window over the program's logbook, opened first; null with the
    // error when the logbook does not open.
    std::function<TFrameLibroBase*(QWidget* padre, TVisor_ZarvoGPS& visor, DString& error)> Crea_Frame;
    // Closes the program's logbook.
    std::function<void()> Cierra;
    // Reads each flight of the program's logbook (opened first) into a track of its
    // own in turn and hands it over; false with the error when the logbook does not
    // open. A flight whose track cannot be read is passed over.
    std::function<bool(const std::function<void(TVolGPS&)>& cada, DString& error)> Cada_Vuelo;
    // The polar editor over a new polar (nuevo) or the default polar.
    std::function<void(QWidget* padre, TVisor_ZarvoGPS* visor, bool nuevo)> Edita_Polar;
};

void Instala_Operaciones_Libro(const TOperacionesLibro& operaciones);

class TAForm_Pentaloc;
class TStringNomFitx;
// Opens the file as the program's logbook; an old MDB logbook is offered to be
// imported into a new file beside it, which then opens. An open logbook window
// shows the new logbook. False when nothing opened.
bool Abre_Libro_Vuelos(TAForm_Pentaloc& f, const TStringNomFitx& fichero);
const TOperacionesLibro& Operaciones_Libro();
