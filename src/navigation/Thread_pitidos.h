#pragma once
// TThreadPitidos: the one worker that plays every sound of real time, so that no
// caller waits: sound files (WAV or Ogg Vorbis), the GPS state sounds and the
// continuous beeps of the vario. TPitidosVario: the table of "variosound.dat" that
// maps a vertical speed to a tone, a beep length and a pause.

#include "base/Dstring.h"
#include "base/Thread_ulx.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace media {
class TSalidaAudio;
}

class TThreadPitidos : public TThreadULX {
public:
    enum TSonido { Sonido_Posicion = 1, Sonido_Conectado = 2, Sonido_Desconectado = 3, Sonido_Sin_Posicion = 4, Sonido_Error = 5 };

    TThreadPitidos();
    ~TThreadPitidos() override;

    void Reproduce_Sonido(const DString& fichero, bool repetir);
    void Reproduce_Lista(const std::vector<DString>& lista, bool repetir);
    // A GPS state sound in the language of the settings, when its file exists.
    void Pon_Sonido(int numero);
    void Pon_Pitido(double frecuencia, int duracion, int pausa);
    void Para_Pitido();
    // Plays into the output given (null: the one the settings choose) from now on.
    void Pon_Salida(std::unique_ptr<media::TSalidaAudio> salida);
    // Told of each state sound requested (its base name), for the runners.
    void Pon_Observador(std::function<void(const char*)> observador);
    // Only sound files play: an attachment of a program or other kind never starts.
    static bool Es_Fichero_Sonido(const DString& fichero);
    // The state sound's file: "symbols/sounds/NAME_LANG.wav" of the program folder.
    static DString Fichero_Estado(int numero);

    void Run() override;

private:
    void Arranca();
    media::TSalidaAudio& Salida();

    TCriticalSectionULX bloqueo_;
    std::vector<DString> lista_;
    bool repetir_ = false;
    std::atomic<bool> arrancado_{false}, parar_{false};
    std::atomic<double> frecuencia_{0};
    std::atomic<int> duracion_{0}, pausa_{0};
    TEventULX despierta_;
    std::unique_ptr<media::TSalidaAudio> salida_;
    std::function<void(const char*)> observador_;
};

// The program's sound thread, made on first use.
TThreadPitidos& Sonidos();
// The setting that lets the reading threads play the state sounds.
bool Sonidos_Conexion_Activos();

class TPitidosVario {
public:
    struct TElemVarioSound {
        double Vario;
        int Frecuencia, Duracion, Pausa;
    };
    // Reads the table file (the program folder's "variosound.dat" by default).
    explicit TPitidosVario(const DString& fichero = DString());
    // Parses the text again: four words a line separated by ",", shorter lines skipped.
    void Lee_Texto();
    bool Guarda() const;
    // The tone for a vertical speed; frequency 0 for silence.
    void Interpola(double vario, int& frecuencia, int& duracion, int& pausa) const;

    DString Texto;
    DString Fichero;
    std::vector<TElemVarioSound> Filas;
};
