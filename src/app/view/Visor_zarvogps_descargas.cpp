// The tracks that a device download delivers: each is first kept as a signed IGC
// backup copy in the backup folder, then split at long pauses and trimmed of its
// ground parts when the user agrees, named and added to the document.

#include "app/view/Visor_zarvogps_comun.h"

#include "app/settings/Config.h"
#include "app/settings/Config_carpetas.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "base/Temps.h"
#include "tracks/Servicio_despegues.h"
#include "tracks/Vol_gps.h"

namespace {

constexpr int Linea_Pregunta_Pausas = 53;
constexpr int Linea_Pregunta_Suelo = 122;
constexpr int Linea_Sin_Horas = 224;
constexpr int Maximo_Numero = 98;

using TTracks = VectorP<TVolGPS>;

bool Pregunta_Si(TVisor_ZarvoGPS& d, int linea)
{
    return d.Mensaje(IdiomaVuelos.Texto(linea), Titulo_Mensajes(), Estilo_Si_No + Estilo_Pregunta, 0) ==
           Respuesta_Si;
}

// The backup folder: a setting not chosen yet (beginning with ".") becomes the
// folder "backuptracks" beside the user's files, or empty when it cannot be made.
DString Carpeta_Backup()
{
    TstringConfig& opcion = ConfigGPS->Backup_Tracks;
    if (opcion.Valor().c_str()[0] == '.') {
        DString carpeta = Retorna_Directorio_Usuario();
        carpeta += "/backuptracks/";
        opcion = Crea_Directorio(carpeta.c_str()) ? carpeta : DString();
    }
    return opcion.Valor();
}

// The track identifier of the backup names as a bare file name: it must not lead
// the copy out of the backup folder.
DString Identificador_Backup()
{
    DString id(Config_Base().Default_IGC_Name.Valor());
    id.Reemplaza("..", "_", false);
    for (char c : {'/', '\\', ':'}) id.Reemplaza_Caracter(c, '_');
    return id;
}

// The first of today's backup names, numbered 1 to 98, that no IGC file of the
// folder has; false when all are taken.
bool Nombre_Backup(const DString& carpeta, TStringNomFitx& nombre)
{
    TTempsLocal hoy;
    hoy.Ahora();
    const DString id = Identificador_Backup();
    for (int n = 1; n <= Maximo_Numero; n++) {
        DString base;
        base.Formatea("%04d-%02d-%02d-ZVO-%s-%02d", hoy.Anyo, hoy.Mes, hoy.Dia, id.c_str(), n);
        TStringNomFitx mayusculas;
        mayusculas.Pon_Dir_Nombre(carpeta.c_str(), (base + ".IGC").c_str());
        nombre.Pon_Dir_Nombre(carpeta.c_str(), (base + ".igc").c_str());
        if (!nombre.Existe() && !mayusculas.Existe()) return true;
    }
    return false;
}

// Writes the signed IGC copy; the track keeps its name and its modified state, and a
// failed write is only logged.
void Escribe_Backup(TVolGPS& track, const DString& carpeta)
{
    if (carpeta.Es_Vacia()) {
        RegistroGPS().Escribe("Downloaded track: no backup folder, the backup copy is not written", true);
        return;
    }
    TStringNomFitx nombre;
    if (!Nombre_Backup(carpeta, nombre)) {
        RegistroGPS().Escribe("Downloaded track: every backup name of today is taken, the backup copy is skipped",
                              true);
        return;
    }
    const TStringNomFitx fichero = track.fichero;
    const bool modificado = track.Tiene_Flag(Flag_Modificado);
    const bool nuevo = track.Tiene_Flag(Flag_Nuevo);
    track.Marca_Firma_Propia();
    DString error;
    if (!track.Guarda_Como(nombre, error, nullptr)) {
        DString texto("Downloaded track: backup copy not written: ");
        texto += error;
        RegistroGPS().Escribe(texto.c_str(), true);
    }
    track.fichero = fichero;
    track.Pon_Flag(Flag_Modificado, modificado);
    track.Pon_Flag(Flag_Nuevo, nuevo);
}

// Every track split at its pauses, the originals deleted.
void Divide_En_Pausas(TTracks& tracks)
{
    TTracks partes(10, 10, false);
    for (int i = 0; i < tracks.Num(); i++) tracks[i].Divide(0, partes, 0);
    tracks.Vacia();
    while (partes.Num() > 0) {
        tracks.Inserta(&partes[0]);
        partes.Quita(0);
    }
}

// Whether an open track, or one named before it in the download, has that name.
bool Nombre_Usado(TVisor_ZarvoGPS& d, const TTracks& tracks, int i)
{
    const TStringNomFitx& nombre = tracks[i].fichero;
    if (d.Vuelos.Busca(nombre.c_str()) >= 0) return true;
    for (int j = 0; j < i; j++)
        if (tracks[j].fichero == nombre) return true;
    return false;
}

// A download name of the i-th track not used by an open track, an earlier track of
// the download nor a file of the tracks folder: counters from `numero` to 98.
void Nombra(TVisor_ZarvoGPS& d, TTracks& tracks, int i, int numero)
{
    TVolGPS& track = tracks[i];
    const TStringNomFitx original = track.fichero;
    for (;; numero++) {
        track.fichero = original;
        track.Pon_Nombre_Descarga(numero, nullptr);
        if (numero >= Maximo_Numero) return;
        TStringNomFitx ruta = track.fichero;
        ruta.Pon_Dir_Si_Falta(ConfigGPS->Vuelos.c_str());
        if (!Nombre_Usado(d, tracks, i) && !ruta.Existe()) return;
    }
}

bool Misma_Fecha(TVolGPS& a, TVolGPS& b)
{
    const TTempsLocal x = a.Retorna_Hora_Inicio_Local(), y = b.Retorna_Hora_Inicio_Local();
    return x.Anyo == y.Anyo && x.Mes == y.Mes && x.Dia == y.Dia;
}

} // namespace

void TVisor_ZarvoGPS_Comun::Anyade_Tracks_Descargados(bool ok, VectorP<TVolGPS>& tracks)
{
    TVisor_ZarvoGPS& d = *Visor;
    for (int i = tracks.Num() - 1; i >= 0; i--)
        if (!ok || tracks[i].Num_Puntos() == 0) tracks.Borra(i);
    if (tracks.Num() == 0) {
        tracks.Vacia();
        Repinta(nullptr);
        return;
    }

    const DString carpeta = Carpeta_Backup();
    for (int i = 0; i < tracks.Num(); i++) Escribe_Backup(tracks[i], carpeta);

    bool sin_horas = false;
    for (int i = 0; i < tracks.Num(); i++) sin_horas = sin_horas || tracks[i].Horas_No_Validas();
    if (sin_horas) d.Mensaje(IdiomaVuelos.Texto(Linea_Sin_Horas), Titulo_Mensajes(), Estilo_Informacion, 0);

    bool pausas = false;
    for (int i = 0; i < tracks.Num(); i++) pausas = pausas || tracks[i].Tiene_Pausas();
    const bool divide = pausas && Pregunta_Si(d, Linea_Pregunta_Pausas);
    if (divide) Divide_En_Pausas(tracks);

    // The marks of a received track, given after the split so that the parts carry
    // them too.
    const DString icono(ConfigGPS->Nom_Icono_Volando.Valor());
    for (int i = 0; i < tracks.Num(); i++) {
        TVolGPS& t = tracks[i];
        t.Icono = icono;
        if (!t.Hay_Zona_Horaria) t.Pon_Zona_Horaria(Zona_Horaria_PC);
        t.Pon_Flag(Flag_Nuevo, true);
    }

    for (int i = 0; i < tracks.Num(); i++)
        Nombra(d, tracks, i, i > 0 && Misma_Fecha(tracks[i], tracks[i - 1]) ? 2 : 1);

    if (!pausas || divide) {
        bool recortable = false;
        for (int i = 0; i < tracks.Num(); i++)
            recortable = recortable || (!tracks[i].Tiene_Firma_IGC() && tracks[i].Tiene_Recorte());
        if (recortable && Pregunta_Si(d, Linea_Pregunta_Suelo))
            for (int i = 0; i < tracks.Num(); i++)
                if (!tracks[i].Tiene_Firma_IGC()) tracks[i].Recorta_Parado(false);
    }

    for (int i = tracks.Num() - 1; i >= 0; i--)
        if (tracks[i].Num_Puntos() <= 1) tracks.Borra(i);
    while (tracks.Num() > 0) {
        TVolGPS* t = &tracks[0];
        tracks.Quita(0);
        Busca_Despegue(*t);
        if (t->Texto_Archivo_IGC.Es_Vacia()) t->Marca_Firma_Propia();
        d.Vuelos.Anyadir(t, -1);
    }
    Reencuadra(false, nullptr);
}
