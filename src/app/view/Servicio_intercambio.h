#pragma once
// File exchange of elements: opening a file into an element, the save question of a
// modified element, saving to its own file or under a new name. The least forms here
// work over the element's own open and save and the program's message box; the
// file-exchange library installs its forms (file dialogs, slow tasks) at start.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <functional>

class TDatos_ZarvoGPS;
class TElementoGPS;

// Modes of the file-name dialog.
enum TModoDialogoArchivo {
    Abrir_Uno = 0,      // one existing file
    Abrir_Varios = 1,   // one or more existing files, returned as a list
    Guardar = 2,        // a name to write, no question when it exists
    Guardar_Aviso = 3,  // a name to write, asking before overwriting
    Guardar_Existe = 4, // a save dialog whose file must exist
};
// The thumbnail painter that a file dialog shows beside the files (the dialog's own).
class TPintorMiniatura;

class TServicioIntercambio {
public:
    virtual ~TServicioIntercambio() = default;
    // Reads the file into the element (as a slow task when asked), handing it the
    // option text; a size in bytes (negative: unknown) that the memory budget refuses
    // is asked about first. A web address is downloaded first. False with the error
    // text on failure (empty when the user declined).
    virtual bool Abre_Elemento(TElementoGPS& elemento, const char* fichero, DString& error, int64_t tamano,
                               bool lento, const char* opcion);
    // Asks whether to save a modified element (Yes/No/Cancel, or OK/Cancel without
    // the flag); elements saved without asking are saved directly. False on cancel or
    // a failed save.
    virtual bool Pregunta_Guardar_Elemento(TElementoGPS& elemento, bool con_cancelar);
    // Saves to its own file; a new element is saved as.
    virtual bool Guarda_Elemento(TElementoGPS& elemento);
    // Saves under a name chosen for it (format: the kind of file dialog, -1 the
    // element's own); the element keeps its former name when that fails or the
    // format is only an export.
    virtual bool Guarda_Elemento_Como(TElementoGPS& elemento, int formato);
    // The name to save the element as, in nombre: true when one was chosen. The
    // least form takes the name the element proposes.
    virtual bool Pregunta_Nombre_Guardar(TElementoGPS& elemento, int formato, TStringNomFitx& nombre);
    // Save As to a CSV name: the rows of the element's children with the fields the
    // user chooses; the element keeps its file name. The least form writes nothing.
    virtual bool Exporta_Como_CSV(TElementoGPS& elemento, const TStringNomFitx& nombre);

    // --- Opening files into the view ---
    // The open/save dialog of a data kind (14 elevation models, 27 map images): the
    // name in and out, the mode (0 open, 1 several files into lista, 2 to 4 saving),
    // the title, a thumbnail painter and the zoom-to-data answer (both may be null).
    // False when cancelled; the least form has no dialog and answers false.
    virtual bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo,
                                         Vector<DString>* lista, TPintorMiniatura* pintor, bool* zoom);
    // Records an opened file in the recent-files lists and as the last file of its kind.
    virtual void Guarda_Carpeta_Reciente(const char* fichero);
    // The thumbnail painter over the document that the open commands hand to the
    // dialog; kept by the service. The least form has none.
    virtual TPintorMiniatura* Pintor_Documento(TDatos_ZarvoGPS& documento);
    // The folder chooser below the root folders: true on OK with the folder chosen;
    // every folder the user picks meanwhile is reported. The least form has no
    // chooser and answers false.
    virtual bool Elige_Carpeta(const char* titulo, const char* mensaje, DString& carpeta,
                               const Vector<DString>& raices, std::function<void(const char*)> cambio);
};

// Installs the file-exchange forms (null: the least forms again).
void Instala_Servicio_Intercambio(TServicioIntercambio* servicio);
TServicioIntercambio& Servicio_Intercambio();

// The program's entry points, over the installed forms. The overload without an error
// text shows the error in a message box.
bool Abre_Elemento(TElementoGPS& elemento, const char* fichero, DString& error, int64_t tamano = -1,
                   bool lento = false, const char* opcion = nullptr);
bool Abre_Elemento(TElementoGPS& elemento, const char* fichero);
bool Pregunta_Guardar_Elemento(TElementoGPS& elemento, bool con_cancelar);
bool Guarda_Elemento(TElementoGPS& elemento);
bool Guarda_Elemento_Como(TElementoGPS& elemento, int formato = -1);
// Saves under the name as a slow task; a failure is shown and the element is asked
// about again the next time.
bool Guarda_Elemento_En(TElementoGPS& elemento, const TStringNomFitx& fichero);
bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo, Vector<DString>* lista = nullptr,
                             TPintorMiniatura* pintor = nullptr, bool* zoom = nullptr);
void Guarda_Carpeta_Reciente(const char* fichero);
bool Elige_Carpeta(const char* titulo, const char* mensaje, DString& carpeta, const Vector<DString>& raices,
                   std::function<void(const char*)> cambio);
