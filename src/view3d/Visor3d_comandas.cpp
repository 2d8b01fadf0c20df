// The 3-D view's commands that switch its settings and modes, and the state in
// which the frame shows each command.

#include "view3d/Visor3d.h"
#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Config_base.h"
#include "tracks/Vol_gps.h"

#include <algorithm>

namespace {

// The object scale steps stay between these.
constexpr double Escala_Minima = 1.0, Escala_Maxima = 10.0;

void Invierte(TboolConfig& c)
{
    c = !c.Valor();
}

} // namespace

// Returns false for an id without a case, which Ejecuta_Comanda passes on as not handled.
bool TVisor3D_ZarvoGPS::Ejecuta_Comanda_Escena(int id)
{
    TConfig& c = *ConfigGPS;
    switch (id) {
    case 726: c.Modo_Animacion = 0; break;
    case 727: c.Modo_Animacion = 2; break;
    case 728: c.Modo_Animacion = 3; break;
    case 750:
        // The document's track command, then the tracks are built anew.
        Comanda_Documento(id);
        Notifica_Capa_Regenerada(1, 0);
        break;
    case 333: case 353: case 357: case 358:
        // The document runs the command before the notification, so whoever is notified finds its
        // new state.
        Comanda_Documento(id);
        Notifica_Capa_Regenerada(0, 0);
        break;
    case 1305: case 1346: case 1347: case 1350: case 1351: case 1352: break;
    case 1309:
        rotacion = !rotacion;
        // The loop is started only when switching on; switching off just clears the flag.
        if (rotacion) Inicia_Bucle();
        Actualiza_Botones();
        break;
    case 1319: {
        const int modo = int(c.Modo_Pintar_Track_Suelo_3D.Valor());
        // Swaps 0 and 1. Other modes stay as they are, and Estado_Comanda hides the command for 2
        // and above.
        if (modo == 0 || modo == 1) c.Modo_Pintar_Track_Suelo_3D = 1 - modo;
        Recarga_Tracks_3D();
        Actualiza_Botones();
        Repintate(false, false);
        break;
    }
    case 1320:
        Regenera_Todo();
        Repintate(false, false);
        break;
    case 1321:
        Invierte(c.Regenerate_all3D__Automaticly);
        Actualiza_Botones();
        break;
    case 1330: Repintate(false, false); break;
    case 1334: case 1335: case 1342:
        Invierte(id == 1334 ? c.See_3d_Thermals : id == 1335 ? c.See_3d_Tracks : c.See_3d_Distances);
        Repintate(false, false);
        Actualiza_Botones();
        break;
    case 1339: case 1340: case 1341: {
        const double e = c.Escala_Objetos3D.Valor();
        // The shrinking factor is 1/1.2, so one step undoes the other: 5 grows to 6 and returns to
        // 5. The limits break this: 9 grows to 10, then shrinks to 8.33. Distancia_Minima reads
        // this scale too, so it also moves the nearest zoom distance.
        c.Escala_Objetos3D = id == 1341 ? 1.0
                             : id == 1339 ? std::max(e * 0.8333333333333334, Escala_Minima)
                                          : std::min(e * 1.2, Escala_Maxima);
        Repintate(false, false);
        break;
    }
    case 1343: Invierte(c.Vario_Beep_in_3D); break;
    case 1348: camara_.Rumbo_Previo_Valido = !camara_.Rumbo_Previo_Valido; break;
    case 1349: Muestra_Volante(); break;
    case 455: Sigue_Baliza_Seleccionada(); break;
    case 761: PlayHere3D(); break;
    case 867: Marca_Punto_Pulsado(); break;
    case 1359:
    // Starts moving the selected point, vertically for 1360 and horizontally for 1359. In
    // perspective, Modo_Arrastre then returns 9 unless the simulator is followed, so the point
    // follows the mouse with no button held until a release stores it.
    case 1360: Inicia_Mover_Punto(id == 1360); break;
    case 1311: Para_Animacion(); break;
    case 1312: Inicia_Animacion(); break;
    case 1313: Pausa_Animacion(); break;
    // The arguments 4 and 5 are the playback states that Estado_Comanda expects for these two ids.
    case 1355: Animacion_Rapida(4); break;
    case 1356: Animacion_Rapida(5); break;
    case 1306: Conmuta_Luces(); break;
    case 1314: Sigue_Animacion(); break;
    case 1303: Vista_Centro(); break;
    case 1304: Quita_Seguimiento(); break;
    // The two modes share one field, so choosing one ends the other, and repeating a command
    // returns to 0.
    case 1353: modo_intercambio = modo_intercambio == 1 ? 0 : 1; break;
    case 1354: modo_intercambio = modo_intercambio == 2 ? 0 : 2; break;
    default: return false;
    }
    return true;
}

// The setting is inverted before Aplica_Luces and the repaint, so both work with the new value.
void TVisor3D_ZarvoGPS::Conmuta_Luces()
{
    Invierte(ConfigGPS->luces_activadas);
    Aplica_Luces();
    Repintate(true, false);
    Actualiza_Botones();
}

// Compares addresses, so it is true only if the followed object is itself one of the document's
// flights, not a copy.
bool TVisor3D_ZarvoGPS::Sigue_Track() const
{
    if (!seguido || !documento_) return false;
    for (int i = 0; i < documento_->Vuelos.Vuelos.Num(); ++i)
        if (seguido == &documento_->Vuelos.Vuelo(i)) return true;
    return false;
}

// Starts from default values, so each case sets only what differs. An id without a case gets
// estilo 0 and the result false.
bool TVisor3D_ZarvoGPS::Estado_Comanda(int id, TEstadoComanda3D& e) const
{
    TConfig& c = *ConfigGPS;
    e = TEstadoComanda3D();
    const bool tracks = documento_ && documento_->Vuelos.Vuelos.Num() > 0;
    const bool perspectiva = camara_.Perspectiva;
    const int estado = reproduccion.estado;
    const bool sigue_track = Sigue_Track();
    switch (id) {
    case 726: e.marcado = c.Modo_Animacion.Valor() == 0; break;
    case 727: e.marcado = c.Modo_Animacion.Valor() == 2; break;
    case 728: e.marcado = c.Modo_Animacion.Valor() == 3; break;
    case 1301: case 1302:
        e.estilo = 0;
        e.visible = e.habilitado = !perspectiva;
        break;
    case 1305: e.marcado = Config_Base().Colorear.Valor() >= 0; break;
    case 1306: e.marcado = c.luces_activadas.Valor(); break;
    case 1307:
        e.marcado = simulador;
        e.visible = !embebido_;
        break;
    case 1309: e.marcado = rotacion; break;
    case 1311: case 1312: case 1313: case 1355: case 1356:
        // The marks follow the playback state: 3 for 1311, 1 for 1312, 2 for 1313, and id - 1351
        // gives 4 and 5 for the fast ones. 1312 stays unmarked while a track is followed.
        e.marcado = id == 1311 ? estado == 3 : id == 1312 ? estado == 1 && !sigue_track : id == 1313 ? estado == 2
                                           : estado == id - 1351;
        e.visible = !embebido_;
        // Needs both a loaded track and a connected playback starter.
        e.habilitado = tracks && enlace_reproduccion.inicia;
        break;
    case 761: case 1314:
        e.estilo = 0;
        e.habilitado = Hay_Reproduccion();
        break;
    // The exact opposite of 1333: during playback of a followed track in perspective the heading
    // bar gives way to the speed bar.
    case 1316: e.visible = !(perspectiva && estado == 1 && sigue_track); break;
    case 1318: e.visible = perspectiva; break;
    case 1319: {
        const int modo = int(c.Modo_Pintar_Track_Suelo_3D.Valor());
        e.marcado = modo == 1;
        e.visible = modo < 2;
        e.habilitado = tracks;
        break;
    }
    case 1321:
        e.marcado = c.Regenerate_all3D__Automaticly.Valor();
        e.habilitado = perspectiva;
        break;
    case 1323:
        e.marcado = grabando;
        e.visible = !embebido_;
        break;
    case 1324: case 1325:
        e.estilo = 0;
        e.visible = !embebido_;
        e.habilitado = perspectiva;
        break;
    case 1326: case 1327:
        e.estilo = 0;
        e.visible = !embebido_;
        // While a track is followed, tilting is offered only in perspective with the camera
        // following; otherwise it is always enabled.
        e.habilitado = !sigue_track || (perspectiva && camara_.Siguiendo);
        break;
    case 1333: e.visible = perspectiva && estado == 1 && sigue_track; break;
    case 1334: case 1335: case 1342: case 1343:
        e.marcado = (id == 1334 ? c.See_3d_Thermals : id == 1335 ? c.See_3d_Tracks
                     : id == 1342 ? c.See_3d_Distances : c.Vario_Beep_in_3D).Valor();
        e.habilitado = tracks;
        break;
    case 1338: e.estilo = 0; break;
    case 1348:
        e.marcado = camara_.Rumbo_Previo_Valido;
        e.habilitado = camara_.Siguiendo || simulador;
        break;
    case 1349: e.marcado = volante_.visible; break;
    case 1350: case 1351: case 1352: break;
    // Subtracting 1352 gives 1 and 2, the values that Ejecuta_Comanda_Escena stores.
    case 1353: case 1354: e.marcado = modo_intercambio == id - 1352; break;
    default:
        e.estilo = 0;
        return false;
    }
    return true;
}
