// The program's start around the main form: the services installed before it, its
// creation and the end of the start phase, and the after-start sequence (message
// 17747) with the recent-files entries and the version question.
#include "app/mainwindow/Unit_form_principal.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Dialogos_ventana.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_esperar_proceso.h"
#include "app/settings/Config.h"
#include "app/settings/Version_zarvogps.h"
#include "app/view/Perfil.h"
#include "app/view/Servicio_internet.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "data/Catalogo_campos.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "base/Temps.h"
#include "drawing/Colores_idc.h"

namespace {

// The edition number the version question sends: the desktop program.
constexpr int Edicion_Producto = 1;
// The version question is asked at most once in this time.
constexpr double Intervalo_Version_S = 7 * 24 * 3600.0;
constexpr int Comanda_Tiempo_Real = 201;

void Traza(const char* texto)
{
    RegistroGPS().Escribe(texto, true);
}

// Arguments that begin with '-' are switches, not names (absolute paths begin with
// '/').
bool Es_Nombre(const std::string& argumento)
{
    return !argumento.empty() && argumento[0] != '-';
}

// The version question's address on the maker's web server.
DString Direccion_Version()
{
    DString url(Config_Base().Maker_Web_Address.c_str());
    if (!url.Es_Vacia() && url.c_str()[url.Longitud() - 1] != '/') url += "/";
    DString consulta;
    consulta.Formatea("zarvoversioninfo2.php?actver=%d&prod=%d&lang=%d", int(Version_Numero()), Edicion_Producto,
                      static_cast<int>(Config_Base().num_idioma.Valor()));
    url += consulta;
    return url;
}

} // namespace

void TAForm_Pentaloc::Prepara_Servicios()
{
    Crea_Config_Global();
    // New tracks take the user's basic colours in turn.
    Pon_Colores_Basicos(ConfigGPS->Basic_Colors.c_str());
    // The legends and value axes of the map name their fields from the catalogue.
    Instala_Catalogo_Campos();
    Instala_Interfaz_Ventanas();
    Instala_Form_Esperar_Proceso();
    Instala_Dialogos_Ventana();
    Carga_Idioma();
}

int TAForm_Pentaloc::Arranca()
{
    switch (FormCreate()) {
    case Creacion_Fallida:
        return 1;
    case Creacion_Cierra:
        // The window is never shown: the ordinary close runs and the program ends.
        close();
        return 0;
    case Creacion_Completa:
        break;
    }
    Muestra_Splash();
    return -1;
}

void TAForm_Pentaloc::MsgInicioTrasSplash()
{
    // The menus are set once before the files open, so that a file's messages show
    // over the right ones; the bars are refreshed once at the end, not after every
    // file opened.
    Actu_Checks_Global();
    Refresco_Estados = false;
    Inicio_Tras_Splash();
    if (ConfigGPS && ConfigGPS->Puertos.ActivateMovingMap_at_Start)
        pentaloc::Posta_Mensaje(this, pentaloc::Msg_Comanda, Comanda_Tiempo_Real, 0);
    Refresco_Estados = true;
    Actu_Checks_Global();
}

namespace {

// The index refresh of the start, as a slow task: a scan only when it is due.
bool Actualiza_Indice(void* datos, DString&, TMonitorProc* monitor)
{
    static_cast<TInterfazIndiceMapas*>(datos)->Actualiza(monitor, false);
    return true;
}

} // namespace

void TAForm_Pentaloc::Inicio_Tras_Splash()
{
    inicio_terminado_ = false;
    if (Datos.Indice_Mapas) {
        DString error;
        Ejecuta_Proceso_Lento(Actualiza_Indice, Datos.Indice_Mapas.get(), error, IdiomaMapas.Texto(54),
                              IdiomaGPS.Texto(1), true, true, false);
    }
    bool abierto = false;
    for (const std::string& a : linea_comandos_)
        if (Es_Nombre(a) && Abre_Archivo_o_URL(a.c_str())) abierto = true;
    if (!abierto && ConfigGPS) Inicio_Sin_Ficheros();
    if (ConfigGPS && ConfigGPS->Ver_Arbol && !Arbol_Datos()) Conmuta_Arbol_Datos();
    Datos.Repinta_Todo(&Modo_Repintado_Total);
    inicio_terminado_ = true;
}

void TAForm_Pentaloc::Inicio_Sin_Ficheros()
{
    for (TstringConfig* nombre : {&ConfigGPS->Tracks, &ConfigGPS->AutoOpen_Marcas, &ConfigGPS->AutoOpen_Mapas})
        if (!nombre->Valor().Es_Vacia()) Abre_Archivo_o_URL(nombre->c_str());
    if (ConfigGPS->Cargar_Ultimos_Objetos)
        Restaura_Sesion();
    else if (ConfigGPS->Cargar_Mapa_Unico && Datos.Indice_Mapas && Datos.Indice_Mapas->Num_Mapas() == 1)
        if (TInterfazMapa* mapa = Datos.Indice_Mapas->Mapa(0)) Abre_Archivo_o_URL(mapa->fichero.c_str());
    Datos.Carga_Radares();
    if (!ConfigGPS->AutoOpen_Web.Valor().Es_Vacia() && !Servicio_Internet().Muestra_Pagina(ConfigGPS->AutoOpen_Web.c_str()))
        Traza("No web frame for the start page");
    Pregunta_Version();
}

void TAForm_Pentaloc::Restaura_Sesion()
{
    const TStringNomFitx fichero(Datos.Archivo_Sesion);
    if (!fichero.Existe()) return;
    TPerfil perfil;
    DString error;
    const bool leido = perfil.Lee(fichero, error);
    // Read or not, the session is used once.
    fichero.Borra_Fichero();
    if (!leido) {
        Traza((DString("Session ") + fichero.c_str() + ": " + error.c_str()).c_str());
        return;
    }
    if (!perfil.Libro.Es_Vacia()) ConfigGPS->Logbook_Name = perfil.Libro.c_str();
    Datos.Abre_Contenido_Perfil(perfil);
    if (!perfil.Archivo_Final.Es_Vacia()) Abre_Archivo_o_URL(perfil.Archivo_Final.c_str());
}

bool TAForm_Pentaloc::Pregunta_Version()
{
    if (!ConfigGPS->Search_New_Version_) return false;
    TTemps ahora;
    ahora.Ahora();
    if (!(TTemps::Diferencia(ahora, ConfigGPS->Last_Search_New_Version.Valor_Temps()).Segundos > Intervalo_Version_S))
        return false;
    TServicioInternet& internet = Servicio_Internet();
    if (internet.Ocupado()) return false;
    const DString url = Direccion_Version();
    // The question goes only over a verified secure connection.
    if (url.Compara_N("https://", 8) != 0) {
        Traza((DString("Version question not sent, not https: ") + url.c_str()).c_str());
        return false;
    }
    if (!internet.Pregunta(url.c_str(), [this](bool recibido, const DString& texto) {
            Respuesta_Version(recibido, texto);
        }))
        return false;
    ConfigGPS->Last_Search_New_Version.Pon(ahora);
    return true;
}

void TAForm_Pentaloc::Respuesta_Version(bool recibido, const DString& texto)
{
    Traza((DString(recibido ? "Version answer: " : "Version question failed: ") + texto.c_str()).c_str());
    Servicio_Internet().Respuesta_Version(recibido, texto);
}

void TAForm_Pentaloc::Abre_Reciente(int n)
{
    if (!ConfigGPS || !ConfigGPS->Recent.Existe_Reciente(n - 1)) return;
    const DString nombre = ConfigGPS->Recent.Entrada(n - 1);
    Abre_Archivo_o_URL(nombre.c_str());
}
