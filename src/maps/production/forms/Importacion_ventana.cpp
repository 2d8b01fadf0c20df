/*
 * Puts the map importer to work for a view: it asks for files, runs TImportadorMapas with dialogs
 * that belong to the window, and opens what was produced. The importer does not talk to the user
 * itself; it calls back through TDialogosVentana for projection, destination, cell size and
 * errors. Each command builds the dialogs first and the importer over them, as locals that end
 * with the command. After a successful run Importa_Visor and Importa_DEM_Visor hand the importer's
 * producidos list to Abre_Producidos. The last import folder and filter are kept in ConfigGPS,
 * which may be null, so each use of it is guarded.
 */
#include "maps/production/forms/Importacion_ventana.h"

#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_messagebox_check.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "coords/forms/Unit_form_proyeccion_datum.h"
#include "drawing/Idc_zarvogps.h"
#include "exchange/forms/Intercambio_forms.h"
#include "maps/production/Importador_mapas.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "terrain/Tin.h"

#include <cstdlib>

namespace {

// File kinds of the open dialogs: map files to import, elevation files.
constexpr int Tipo_Importar = 28, Tipo_Elevacion = 24;
// "Mapas": the projection dialog's title with the file name; the import dialog's
// title; the notice's lines.
constexpr int Linea_Titulo_Proyeccion = 73, Linea_Titulo_Importar = 23, Linea_Aviso = 72, Linea_Autocad = 70,
              Linea_Arcinfo = 71, Linea_Microstation = 85, Linea_Calibrar_A_Mano = 135;
// The command that opens an image to calibrate it by hand.
constexpr int Comanda_Calibrar_Imagen = 306;

// The kinds of files the import takes, shown before the file dialog until the user
// ticks the box that stops it.
void Aviso_Importar()
{
    // Without a configuration the notice is skipped, since there would be nowhere to keep the
    // user's answer about showing it again.
    if (!ConfigGPS || !ConfigGPS->Mostrar_Aviso_Importar_Mapas) return;
    DString texto = IdiomaMapas.Texto(Linea_Aviso);
    texto << "\r\n\r\n  DRG   (tif+tfw,  jpg+jpw, ...)\r\n  MrSID\r\n  ECW\r\n  APRS\r\n  "
          << IdiomaMapas.Texto(Linea_Autocad) << "\r\n  " << IdiomaMapas.Texto(Linea_Arcinfo) << " (E00,SHP)\r\n  "
          << IdiomaMapas.Texto(Linea_Microstation) << " (*.DGN)\r\n  MapInfo Vector Maps (*.MIF, *.TAB)";
    bool otra_vez = true;
    Form_MessageBox_Check().Muestra(texto.c_str(), Titulo_Mensajes(), Estilo_Pregunta, otra_vez, false);
    ConfigGPS->Mostrar_Aviso_Importar_Mapas = otra_vez;
}

// The importer's questions answered with the window's own dialogs. It holds the view by reference,
// so it must not outlive the command that received that view.
class TDialogosVentana : public TDialogosImportacion {
public:
    explicit TDialogosVentana(TVisor_ZarvoGPS& visor) : visor_(visor) {}

    bool Proyeccion_Datum(const TStringNomFitx& fichero, const TRectDouble& extension, bool vectorial,
                          bool ofrece_carpeta, TProyeccion& proyeccion, int& datum,
                          TOpciones_Importacion& opciones) override
    {
        TForm_Proyeccion_Datum dialogo;
        // The file name goes into the title without its extension, while the dialog itself
        // receives the full name.
        const DString titulo =
            Formatea_Seguro(IdiomaMapas.Texto(Linea_Titulo_Proyeccion), {fichero.Nombre_Sin_Ext().c_str()});
        return dialogo.Ejecuta(proyeccion, datum, titulo.c_str(), extension, vectorial, fichero.c_str(), opciones,
                               ofrece_carpeta);
    }
    bool Destino(TStringNomFitx& destino, int tipo, const char* titulo) override
    {
        // The dialog edits a copy, so a cancelled question leaves the caller's destino as it was.
        DString nombre = destino;
        if (!Pregunta_Nombre_Archivo(tipo, nombre, Guardar_Aviso, titulo)) return false;
        destino = TStringNomFitx(nombre.c_str());
        return true;
    }
    // Asks for the cell size and returns false when the question is cancelled or the answer is not
    // a positive number; paso then keeps its value, so a caller must look at the result and not at
    // paso.
    bool Parametros_DEM(double& paso) override
    {
        DString respuesta;
        // The proposal is cut to a whole number, but the answer may have decimals: 50 is offered
        // as "50", and a typed "25.5" comes back as 25.5.
        respuesta << int(paso);
        if (!Pregunta_Texto("Cell size of the grid (metres)", Titulo_Mensajes(), respuesta)) return false;
        // strtod gives 0 for text that does not start with a number, so "abc" fails the test for a
        // positive value just as "0" or "-5" does.
        const double v = std::strtod(respuesta.c_str(), nullptr);
        if (v > 0) paso = v;
        return v > 0;
    }
    void Error(const DString& texto) override { visor_.Mensaje(texto.c_str(), Titulo_Mensajes(), Estilo_Error, 0); }
    // The calibration starts once the import's dialogs are closed: it first closes
    // every open map, the one being opened too.
    void Calibracion_Manual(const TStringNomFitx& imagen) override
    {
        // Any answer but yes ends here, with no command posted.
        if (visor_.Mensaje(IdiomaMapas.Texto(Linea_Calibrar_A_Mano), Titulo_Mensajes(), Estilo_Si_No, 0) !=
            Respuesta_Si)
            return;
        pentaloc::Posta_Mensaje(AForm_Pentaloc(), pentaloc::Msg_Comanda, Comanda_Calibrar_Imagen,
                                reinterpret_cast<intptr_t>(imagen.c_str()));
    }

private:
    TVisor_ZarvoGPS& visor_;
};

// The produced maps into the view: charts into the map index and opened, grids and
// reliefs as reliefs.
void Abre_Producidos(TVisor_ZarvoGPS& visor, const TImportadorMapas& importador)
{
    // Each name is a copy, so nothing done to it while opening can alter the importer's list.
    for (TStringNomFitx f : importador.producidos) {
        // Grids and triangulated reliefs leave the loop here, so they are not added to the map
        // index nor opened as charts.
        if (f.Es_Extension("HDR") || f.Es_Extension("3DR")) {
            visor.Anyadir_Relieve(f, true, nullptr);
            continue;
        }
        visor.Anyadir_Indice_Mapas(f.c_str());
        visor.Abre_Mapa(f, 2, true, nullptr);
    }
}

} // namespace

bool Elige_Ficheros_Importar(Vector<DString>& ficheros)
{
    Aviso_Importar();
    TStringNomFitx nombre;
    // Without a configuration the filter starts at -1 and the folder is empty, which is passed to
    // the dialog as a null pointer.
    int filtro = ConfigGPS ? int(ConfigGPS->Importing_Default_Type) : -1;
    const DString carpeta = ConfigGPS ? DString(ConfigGPS->Mapas_Import.c_str()) : DString();
    if (!Pregunta_Nombre_Archivo_Dialogo(Tipo_Importar, nombre, Abrir_Varios, IdiomaMapas.Texto(Linea_Titulo_Importar),
                                         &ficheros, carpeta.Es_Vacia() ? nullptr : carpeta.c_str(), &filtro))
        return false;
    // The dialog can leave the list empty and give a single name in nombre. Moving that name into
    // the list lets the callers read the list alone.
    if (ficheros.Num() == 0 && !nombre.Es_Vacia()) ficheros.Anyadir(DString(nombre.c_str()));
    DString error;
    // The check decides just what is remembered: a refused selection leaves folder and filter as
    // they were, and is still returned to the caller with true.
    if (ConfigGPS && ficheros.Num() > 0 && TImportadorMapas::Comprueba_Seleccion(ficheros, error)) {
        ConfigGPS->Mapas_Import = TStringNomFitx(ficheros[0].c_str()).Directorio().c_str();
        ConfigGPS->Importing_Default_Type = filtro;
    }
    return true;
}

// Runs the image import alone and opens nothing, unlike Importa_Visor; the caller finds the result
// in ficheros.
bool Importa_Mapas_Visor(TVisor_ZarvoGPS& visor, Vector<DString>& ficheros)
{
    TDialogosVentana dialogos(visor);
    TImportadorMapas importador(dialogos);
    return importador.Importa_Imagenes(ficheros);
}

void Importa_Visor(TVisor_ZarvoGPS& visor)
{
    Vector<DString> ficheros(8, 8);
    if (!Elige_Ficheros_Importar(ficheros)) return;
    // The dialogs are declared before the importer that refers to them, so they are also destroyed
    // after it. Keep this order.
    TDialogosVentana dialogos(visor);
    TImportadorMapas importador(dialogos);
    if (importador.Importa(ficheros)) Abre_Producidos(visor, importador);
}

void Importa_DEM_Visor(TVisor_ZarvoGPS& visor)
{
    DString nombre;
    if (!Pregunta_Nombre_Archivo(Tipo_Elevacion, nombre, Abrir_Uno, "Import an elevation file")) return;
    Vector<DString> ficheros(1, 1);
    ficheros.Anyadir(nombre);
    TDialogosVentana dialogos(visor);
    TImportadorMapas importador(dialogos);
    // The kind of file picks the route: a vector drawing goes through the vector import, any other
    // file through the elevation import. The produced names are read from producidos in both
    // cases.
    const bool ok = TImportadorMapas::Es_Vectorial(TStringNomFitx(nombre.c_str()))
                        ? importador.Importa_Vectorial(ficheros, false)
                        : importador.Importa_DEM(ficheros);
    if (ok) Abre_Producidos(visor, importador);
}

void Crea_DEM_Relieve_Visor(TVisor_ZarvoGPS& visor)
{
    // With no relief, or with several, there is no single source for the grid and the command ends
    // without a message.
    if (!visor.Relieves || visor.Relieves->Num() != 1) return;
    auto* relieve = dynamic_cast<TRelieve*>(visor.Relieves->Relieve(0));
    // A relief of another class, one that is already a grid, or one whose landscape holds no lines
    // ends the command before any question is asked.
    if (!relieve || relieve->Es_Rejilla() || relieve->Paisaje().lineas.Num() == 0) return;
    TDialogosVentana dialogos(visor);
    // The 50 metres are just the proposal shown in the question; the accepted value replaces it
    // and is passed on through paso_dem.
    double paso = 50;
    if (!dialogos.Parametros_DEM(paso)) return;
    // The proposed name is the relief's own with the extension changed, so "valley.3dr" offers
    // "valley.hdr" in the same folder. The change is made on a copy and the relief keeps its name.
    TStringNomFitx nombre = relieve->fichero;
    nombre.Cambia_Extension("hdr");
    if (!dialogos.Destino(nombre, 14, nullptr)) return;
    TImportadorMapas importador(dialogos);
    importador.paso_dem = paso;
    // The relief's own projection comes first. The view's is copied when the relief gives none and
    // the view has one; otherwise the importer keeps the projection it was built with.
    if (!relieve->Retorna_Proyeccion(importador.proyeccion) && visor.IDC_Vista &&
        visor.IDC_Vista->Retorna_Proyeccion())
        importador.proyeccion.Copia(visor.IDC_Vista->Retorna_Proyeccion());
    DString error;
    if (!importador.Crea_DEM(*relieve, nombre, error)) {
        dialogos.Error(error);
        return;
    }
    // The grid is opened directly under the name just written, without going through producidos.
    visor.Anyadir_Relieve(nombre, true, nullptr);
}
