// zarvo-rt satellites, thermal and joystick: the satellite view of a sentence text
// (its list and its picture), the thermal-centring picture after a replayed track,
// and the joystick's functions on SDL's virtual device.

#include "Entorno_ajustes.h"
#include "Runner.h"

#include "data/Avisos_lectura.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Frame_center_thermals.h"
#include "navigation/Joystick.h"
#include "navigation/Mapa_satelites.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/media/Joystick_sdl.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Runs the drawing callback on an off-screen image with a white ground, then saves it as PNG. The
// callback finishes before this returns, so callers can capture locals by reference. False means
// either that the image could not be created or that the save failed.
bool Pinta_PNG(int ancho, int alto, const std::function<void(IDC&)>& pinta, const std::string& fichero)
{
    gdi::Pon_Familia_Fija("DejaVu Sans");
    TImagenIG imagen;
    if (!imagen.Crea(ancho, alto, -1)) return false;
    IDCdir dc;
    dc.ancho = ancho;
    dc.alto = alto;
    dc.SetHDC(imagen.Retorna_HDC());
    dc.Borra(ColorIG_White());
    pinta(dc);
    // The context lets go of the image before its pixels are read and before either object is
    // destroyed.
    dc.SetHDC(nullptr);
    return imagen.bitmap.Imagen()->Qimage().save(QString::fromStdString(fichero), "PNG");
}

// The whole file is one report, as the wait dialog hands the joined sentences on.
int Satellites(const runner::Args& dados)
{
    // The caller's list is const, so a copy goes to the settings step; the count check below then
    // applies to what that step leaves.
    runner::Args args = dados;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.empty() || args.size() > 2) return runner::Fail("usage: satellites NMEAFILE [OUT.png]");
    // Binary mode hands the sentences on with their line ends exactly as stored.
    std::ifstream f(args[0], std::ios::binary);
    if (!f) return runner::Fail("cannot read " + args[0]);
    std::stringstream texto;
    texto << f.rdbuf();
    TMapaSatelites mapa;
    mapa.Lee_Sentencias(texto.str().c_str(), false, true);
    // A file of no satellite sentence is none.
    if (!mapa.Con_Sentencias) return runner::Fail(Error_Fichero_Danyado(args[0].c_str()).Std());
    // Refused records only warn on stderr: the listing on stdout and the exit status stay as they
    // would be without them.
    if (mapa.Rechazados > 0)
        std::fprintf(stderr, "warning: %d satellite records refused: %s\n", mapa.Rechazados,
                     Texto_Motivo(Motivo_Aviso::Rango));
    for (const TInfoSatelite& s : mapa.Satelites)
        std::printf("sat %d %g %g %g %s\n", s.PRN, s.Elevacion, s.Azimut, s.SNR, s.Usado ? "used" : "-");
    std::printf("fix %s pdop %g hdop %g\n", !mapa.Fijo ? "none" : mapa.Fijo_3D ? "3D" : "2D", mapa.PDOP, mapa.HDOP);
    // The listing is already printed when the picture is tried, so a failed write loses only the
    // PNG. The image and the drawing rectangle must keep the same size.
    if (args.size() == 2 &&
        !Pinta_PNG(395, 201, [&](IDC& dc) { mapa.Pinta(dc, TRect(0, 0, 395, 201)); }, args[1]))
        return runner::Fail("cannot write " + args[1]);
    return 0;
}

// --axis I=RAW and --button I=0|1 (indices from 0), repeated.
bool Pon_Valores(runner::Args& args, int indice, std::string& error)
{
    // The index moves only past arguments left in place. Erasing a pair brings the next argument
    // to the same index: with "--axis 0=100 x", i stays 0 after the erase, then x is skipped and
    // the loop ends with x still in the list.
    for (size_t i = 0; i < args.size();) {
        const bool eje = args[i] == "--axis", boton = args[i] == "--button";
        if (!eje && !boton) {
            i++;
            continue;
        }
        // The comma operator stores the message and then yields false as the result.
        if (i + 1 >= args.size()) return error = args[i] + " needs I=VALUE", false;
        double n, v;
        if (!runner::Lee_Par(args[i + 1], '=', n, v)) return error = "bad value " + args[i + 1], false;
        // The index loses any fraction, and a button counts as pressed for any value other than
        // zero, so 2=0.5 presses button 2.
        const bool hecho = eje ? media::Pon_Eje_Virtual(indice, int(n), uint32_t(v)) : media::Pon_Boton_Virtual(indice, int(n), v != 0);
        if (!hecho) return error = "the virtual device refused " + args[i + 1], false;
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
    }
    return true;
}

// The order matters: the virtual device must exist before the joystick opens, and its values must
// be set before the axes are read. Leftover arguments are rejected only after Pon_Valores has
// removed its own pairs.
int Joystick_Virtual(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, virtual_;
    if (!runner::Saca_Opcion(args, "--virtual", virtual_, error) || !runner::Prepara_Ajustes(args, error))
        return runner::Fail(error);
    double ejes = 0, botones = 0;
    if (virtual_.empty() || !runner::Lee_Par(virtual_, ',', ejes, botones))
        return runner::Fail("usage: joystick --virtual AXES,BUTTONS [--axis I=RAW]... [--button I=0|1]...");
    const int indice = media::Crea_Joystick_Virtual(int(ejes), int(botones));
    if (indice < 0) return runner::Fail("cannot attach a virtual joystick");
    if (!Joystick().Abre()) return runner::Fail("no joystick opens");
    if (!Pon_Valores(args, indice, error)) return runner::Fail(error);
    if (!args.empty()) return runner::Fail("unknown argument " + args[0]);
    double valores[6] = {0, 0, 0, 0, 0, 0};
    int32_t mascara = 0, anteriores = 0;
    if (!Joystick().Lee_Ejes(valores, mascara, anteriores)) return runner::Fail("the joystick does not read");
    // The functions of the 2-D map's configuration, then the buttons.
    TConfigJoystick& c = Config_Joystick(3);
    c.Lee();
    // Codes with no use in this configuration print nothing; 17 significant digits let a reader
    // recover the exact double.
    for (int codigo = 1; codigo <= 10; codigo++)
        if (c.Usa_Funcion(codigo)) std::printf("function %d %.17g\n", codigo, c.Valor_Funcion(codigo, valores, 6));
    // Bit b of the mask is the state of button b, but the number printed is the function assigned
    // to it. With a mask of 5 (binary 101), buttons 0 and 2 print 1 and button 1 prints 0; buttons
    // assigned 0 are left out.
    for (int b = 0; b < TConfigJoystick::Num_Botones; b++)
        if (c.Botones[b] != 0) std::printf("button %d %d\n", c.Botones[b], (mascara >> b) & 1);
    return 0;
}

// The track's points up to the moment, handed to a mobile at once (no clock), the
// thermal picture sampling the mobile after each as the panel does.
int Thermal(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, pista, momento;
    if (!runner::Saca_Opcion(args, "--replay", pista, error) || !runner::Saca_Opcion(args, "--at", momento, error) ||
        !runner::Prepara_Ajustes(args, error))
        return runner::Fail(error);
    // Exactly one argument, the picture's path, may remain once the options are taken out.
    if (pista.empty() || momento.empty() || args.size() != 1)
        return runner::Fail("usage: thermal --replay TRACK --at UTC OUT.png");
    TTempsUTC hasta;
    if (!hasta.Lee_Texto(momento.c_str(), "-/.:T Z")) return runner::Fail("bad time " + momento + " (YYYY-MM-DDTHH:MM:SS)");
    TVolGPS track(nullptr, TVolGPS::TSinColor{});
    DString fallo;
    if (!track.Abre_Fichero(TStringNomFitx(pista.c_str()), fallo, nullptr, false))
        return runner::Fail("cannot read " + pista + ": " + fallo.c_str());
    TControlFlota flota(nullptr);
    const int indice = flota.Inicia_Simulacion();
    auto movil = flota.Instantanea().at(size_t(indice));
    TFrameCenterThermals termica;
    // A point at exactly the requested moment is included, and the first later one ends the
    // replay: for 10:00:05, points at :04 and :05 are fed and :06 stops it. Points are therefore
    // expected in time order.
    for (int i = 0; i < track.Num() && !(hasta < track.Punto(i).Hora); i++) {
        const TPuntVol& p = track.Punto(i);
        TDatosGPSActual d;
        d.Coord = p.Posicion;
        d.Hora = p.Hora;
        d.Posicion_Valida = true;
        d.Estado = TDatosGPSActual::Estado_Datos;
        d.Altitud_GPS = p.Retorna_Altitud();
        d.Hay_Altitud_GPS = true;
        // A fix the mobile does not take adds no sample to the thermal picture.
        if (!movil->Anyade(true, d)) continue;
        // State and climb rate are read after the fix is handed over, so the sample reflects the
        // mobile with this point included.
        const TEstadoMovil e = movil->Estado_Copia();
        TFrameCenterThermals::TMuestra m;
        m.hay_movil = true;
        m.rumbo = e.Rumbo;
        m.sentido = e.Sentido_Giro;
        m.subida = movil->Vario_Actual();
        m.texto_vario.Formatea("%+.1f m/s", m.subida);
        m.texto_altura.Formatea("%.0f m", d.Altitud_GPS);
        termica.Actualiza(m);
    }
    flota.Para_Simulacion();
    for (int i = 0; i < TFrameCenterThermals::Num_Sectores; i++)
        std::printf("sector %d %.2f\n", i, termica.Sectores[size_t(i)].Subida);
    // Only the sign of the turn value counts: positive prints left, negative right, and zero none.
    std::printf("advice %s\n", termica.Signo_Giro > 0 ? "left" : termica.Signo_Giro < 0 ? "right" : "none");
    if (!Pinta_PNG(300, 200, [&](IDC& dc) { termica.Pinta(dc, TRect(0, 0, 300, 200)); }, args[0]))
        return runner::Fail("cannot write " + args[0]);
    return 0;
}

// These objects are built during static initialisation, each tying a command name and its usage
// text to the function that runs it.
runner::Runner_Command c1("satellites", "NMEAFILE [OUT.png]", Satellites);
runner::Runner_Command c3("thermal", "--replay TRACK --at UTC OUT.png", Thermal);
runner::Runner_Command c2("joystick", "--virtual AXES,BUTTONS [--axis I=RAW]... [--button I=0|1]...", Joystick_Virtual);

} // namespace
