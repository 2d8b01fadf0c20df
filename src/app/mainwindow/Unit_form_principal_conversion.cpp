// The main form's conversion of map files (324): several charts chosen in the file
// dialog are converted into the own tiled raster format or ECW, as the user picks.

#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_pregunta_radios.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_mapas_raster.h"
#include "base/Idioma_zarvogps.h"

#include <QApplication>

#include <vector>

namespace {

constexpr int Tipo_Dialogo_Mapas_Varios = 32;
constexpr int Linea_Abrir_Mapa = 3;        // menu section
constexpr int Linea_Para_Convertir = 114;  // main section
constexpr int Linea_Titulo = 1;            // main section
constexpr int Linea_Formato_RMAP = 7;      // handheld section
constexpr int Linea_Formato_ECW = 8;       // handheld section
constexpr int Linea_Pregunta_Formato = 9;  // handheld section

void Comanda_Convierte_Mapas(TAForm_Pentaloc&, const TComandaComun&)
{
    DString titulo(IdiomaMenu.Texto(Linea_Abrir_Mapa));
    titulo << " " << IdiomaGPS.Texto(Linea_Para_Convertir);
    TStringNomFitx nombre;
    Vector<TStringNomFitx> elegidos;
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Mapas_Varios, nombre, Abrir_Varios, titulo.c_str(), &elegidos)) return;
    Vector<DString> opciones;
    opciones.Anyadir(DString(IdiomaPocketZarvoComm.Texto(Linea_Formato_RMAP)));
    opciones.Anyadir(DString(IdiomaPocketZarvoComm.Texto(Linea_Formato_ECW)));
    int eleccion = 0;
    TForm_Pregunta_Radios pregunta(QApplication::activeWindow());
    if (!pregunta.Pregunta(opciones, eleccion, IdiomaGPS.Texto(Linea_Titulo),
                           IdiomaPocketZarvoComm.Texto(Linea_Pregunta_Formato)))
        return;
    std::vector<TStringNomFitx> ficheros;
    for (int i = 0; i < elegidos.Num(); i++) ficheros.push_back(elegidos[i]);
    DString error;
    if (!Fabrica_Mapas_Raster().Convierte_Mapas(ficheros, eleccion == 0 ? "RMAP" : "ecw", error))
        Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(Linea_Titulo), Estilo_Error);
}

} // namespace

void Registra_Comandas_Conversion(TTablaComandasForm& t)
{
    Registra(t, {324}, Comanda_Convierte_Mapas);
}
