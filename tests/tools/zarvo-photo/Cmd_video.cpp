// zarvo-photo avi-write, record, play and pattern: picture files written as an AVI
// file; a recording of the synthetic capture source; a frame of a video shown by the
// player; a frame of the synthetic source.
#include "Entorno_ajustes.h"
#include "Runner.h"

#include "app/settings/Config.h"
#include "drawing/Dibig_format.h"
#include "media/Grabador_avi.h"
#include "media/Video_zarvo.h"
#include "platform/media/Captura_video.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

// QGuiApplication keeps a reference to the count and uses the argument array for as long as it
// lives, so these have static storage. The count of 1 leaves out the closing null.
int Argc = 1;
char Nombre_Programa[] = "zarvo-photo";
char* Argv[] = {Nombre_Programa, nullptr};

// Reads the number as a double and accepts it only if it is whole: "15" gives 15, while "2.5"
// becomes 2 in the cast, differs and is refused. On failure v keeps its value, which lets callers
// preset a default.
bool Lee_Entero(const std::string& texto, int& v)
{
    double d = 0;
    if (!runner::Lee_Numero(texto, d) || d != int(d)) return false;
    v = int(d);
    return true;
}

int Escribe_Avi(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, fps_t, codec_t;
    if (!runner::Saca_Opcion(args, "--fps", fps_t, error) || !runner::Saca_Opcion(args, "--codec", codec_t, error))
        return runner::Fail(error);
    // Starting at 0 makes --fps compulsory, since the check below refuses anything that is not
    // above zero.
    int fps = 0;
    TOpcionesAVI opciones;
    if (args.size() < 2 || !Lee_Entero(fps_t, fps) || fps <= 0 ||
        (!codec_t.empty() && !media::Lee_Codec_Video(codec_t, opciones.codec)))
        return runner::Fail("usage: avi-write OUT --fps N [--codec mjpeg|ffv1|mpeg4|raw] FRAME.png...");
    TGrabadorAVI avi;
    DString e;
    // args[0] is the output file, so the pictures start at index 1.
    for (size_t i = 1; i < args.size(); i++) {
        TDibIGformat dib;
        if (!dib.Abre(args[i].c_str(), e)) return runner::Fail(args[i] + ": " + e.Std());
        // The file is started only after the first picture has been read, because that picture
        // sets the width and height of the video. An unreadable first picture thus ends the
        // command before any output is begun.
        if (i == 1 && !avi.Empieza(nullptr, args[0].c_str(), dib.Retorna_Ancho(), dib.Alto_Absoluto(), fps, e,
                                   opciones))
            return runner::Fail(e.Std());
        if (!avi.Anyade_Frame(dib, e)) {
            // Counts the frames added before the failure. If the third picture fails, i is 3 and
            // "frames 2" is printed.
            std::printf("frames %d\n", int(i) - 1);
            return runner::Fail(e.Std());
        }
    }
    avi.Cierra();
    std::printf("frames %d\n", int(args.size()) - 1);
    return 0;
}

// Runs the event loop until the condition holds or the time is up.
void Espera(QGuiApplication& app, int64_t ms)
{
    // Elapsed time is the only thing tested. Events are handled during the wait, so timers and
    // queued signals still arrive, which a plain sleep would prevent. A slow event handler can
    // make the wait longer than ms; zero returns at once.
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < ms) app.processEvents(QEventLoop::WaitForMoreEvents, 20);
}

int Graba(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, segundos_t, fps_t, overlay, carpeta;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--seconds", segundos_t, error) ||
        !runner::Saca_Opcion(args, "--fps", fps_t, error) || !runner::Saca_Opcion(args, "--overlay", overlay, error) ||
        !runner::Saca_Opcion(args, "--dir", carpeta, error))
        return runner::Fail(error);
    double segundos = 0;
    int fps = 15;
    // --synthetic is not taken out as an option: it must be the one argument left over. The frame
    // rate stays at 15 unless --fps replaces it.
    if (args.size() != 1 || args[0] != "--synthetic" || !runner::Lee_Numero(segundos_t, segundos) ||
        carpeta.empty() || (!fps_t.empty() && !Lee_Entero(fps_t, fps)))
        return runner::Fail("usage: record --synthetic --seconds S [--fps N] [--overlay TEXT] --dir DIR");
    // Created after the argument checks, so a usage error needs no display platform, and before
    // the video object and the event loop that depend on it.
    QGuiApplication app(Argc, Argv);
    // The source, frame rate and folder are handed over through the shared settings, not as
    // arguments, so they must be set before the recording starts.
    ConfigGPS->Capturadora_Video = media::Dispositivo_Sintetico;
    ConfigGPS->Frame_rate = fps;
    ConfigGPS->Vuelos_moving_map = carpeta.c_str();
    TVideoZarvo video(nullptr);
    video.Pon_Texto_Overlay(overlay.c_str());
    DString e;
    // The recording follows the clock: a busy machine stops it later than asked, and
    // the seconds it really ran are said beside its frames.
    QElapsedTimer reloj;
    // Started before the recording and read after it stops, so the printed seconds include
    // starting and stopping. With --seconds 2 the figure is at least 2.000.
    reloj.start();
    if (!video.Inicia_Grabacion(e, false)) return runner::Fail(e.Std());
    Espera(app, int64_t(segundos * 1000));
    // Stopped before the file name and frame count are read, so that the printed count is the
    // final one.
    video.Para_Grabacion();
    std::printf("file %s\nframes %d\nseconds %.3f\n", video.fichero_grabacion.c_str(), video.Frames_Grabados(),
                double(reloj.elapsed()) / 1000);
    return 0;
}

int Reproduce(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, en_t, ratio_t, paso_t, salida;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--at", en_t, error) ||
        !runner::Saca_Opcion(args, "--ratio", ratio_t, error) || !runner::Saca_Opcion(args, "--step", paso_t, error) ||
        !runner::Saca_Opcion(args, "--grab", salida, error))
        return runner::Fail(error);
    double en = 0, ratio = 1;
    int pasos = 0;
    if (args.size() != 1 || salida.empty() || (!en_t.empty() && !runner::Lee_Numero(en_t, en)) ||
        (!ratio_t.empty() && !runner::Lee_Numero(ratio_t, ratio)) || (!paso_t.empty() && !Lee_Entero(paso_t, pasos)))
        return runner::Fail("usage: play FILE [--at S] [--ratio R] [--step N] --grab OUT.png");
    QGuiApplication app(Argc, Argv);
    TVideoZarvo video(nullptr);
    // A null pointer tells the player that no start time was asked for, which is kept distinct
    // from an explicit --at 0.
    if (!video.Abre_Video(args[0].c_str(), en_t.empty() ? nullptr : &en, ratio))
        return runner::Fail(args[0] + ": the player cannot open it");
    // The sign of --step picks the loop: 3 steps forward three times, -2 steps back twice, and 0
    // enters neither.
    for (int i = 0; i < pasos; i++) video.Frame_Siguiente();
    for (int i = 0; i > pasos; i--) video.Frame_Anterior();
    // Paused after the stepping and before the position is read and the frame saved, so playback
    // does not move on between the two.
    video.Pausa_Video();
    std::printf("position %lld\naudio %s\n", static_cast<long long>(video.Posicion_Ms()), video.Audio() ? "on" : "off");
    if (!video.Guarda_Frame(salida.c_str())) return runner::Fail("cannot write " + salida);
    return 0;
}

// Needs neither the settings nor options, so it reads args directly without a working copy.
int Patron(const runner::Args& args)
{
    int n = 0, ancho = 320, alto = 240;
    // With four arguments the last two replace the default 320 x 240, and both must be whole
    // numbers.
    if (args.size() < 2 || !Lee_Entero(args[0], n) ||
        (args.size() == 4 && (!Lee_Entero(args[2], ancho) || !Lee_Entero(args[3], alto))))
        return runner::Fail("usage: pattern N OUT.png [WIDTH HEIGHT]");
    if (!media::Patron_Sintetico(n, ancho, alto).save(QString::fromStdString(args[1])))
        return runner::Fail("cannot write " + args[1]);
    return 0;
}

// The codec names listed here and in the usage message of Escribe_Avi must match those that
// media::Lee_Codec_Video accepts.
runner::Runner_Command avi_command("avi-write", "OUT --fps N [--codec mjpeg|ffv1|mpeg4|raw] FRAME.png...",
                                   Escribe_Avi);
runner::Runner_Command record_command("record", "--synthetic --seconds S [--fps N] [--overlay TEXT] --dir DIR",
                                      Graba);
runner::Runner_Command play_command("play", "FILE [--at S] [--ratio R] [--step N] --grab OUT.png", Reproduce);
runner::Runner_Command pattern_command("pattern", "N OUT.png [WIDTH HEIGHT]", Patron);

} // namespace
