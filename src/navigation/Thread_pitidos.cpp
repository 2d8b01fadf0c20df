/*
 * Plays sound files and vario beeps on one worker thread that sleeps on an event. Callers leave a
 * file list under the lock, or a tone in atomics, start the thread if needed and signal the event;
 * the worker plays the list, then beeps while a tone is set. Separately, a table read from text
 * turns a vertical speed into the frequency, length and pause of a beep.
 */
#include "navigation/Thread_pitidos.h"

#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"
#include "platform/media/Salida_audio.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr int Pausa_Repeticion = 2000; // ms
constexpr double Frecuencia_Minima = 0.01;
constexpr double Vario_Silencio = 0.1;

// Indexed by sound number minus one, so the order must follow TSonido.
const char* const Nombres_Estado[] = {"posokgps", "conngps", "discgps", "noposgps", "errorgps"};

void Duerme(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

TThreadPitidos::TThreadPitidos() : TThreadULX("TThreadPitidos") {}

TThreadPitidos::~TThreadPitidos()
{
    if (arrancado_) {
        parar_ = true;
        despierta_.Activa();
        Espera_Terminado(100, 100);
    }
    Espera_Fin();
}

void TThreadPitidos::Arranca()
{
    bool esperado = false;
    if (arrancado_.compare_exchange_strong(esperado, true)) Arranca_Thread();
}

void TThreadPitidos::Reproduce_Lista(const std::vector<DString>& lista, bool repetir)
{
    {
        TCriticalSectionULXEntra l(&bloqueo_);
        lista_.clear();
        for (const DString& f : lista)
            if (Es_Fichero_Sonido(f)) lista_.push_back(f);
        repetir_ = repetir;
    }
    Arranca();
    despierta_.Activa();
}

void TThreadPitidos::Reproduce_Sonido(const DString& fichero, bool repetir)
{
    Reproduce_Lista({fichero}, repetir);
}

bool TThreadPitidos::Es_Fichero_Sonido(const DString& fichero)
{
    const TStringNomFitx f(fichero);
    return f.Es_Extension("WAV") || f.Es_Extension("OGG");
}

DString TThreadPitidos::Fichero_Estado(int numero)
{
    // Numbers outside 1 to 5 give an empty name, which Pon_Sonido takes as nothing to play. Number
    // 2 with language 1 gives conngps_es.wav.
    if (numero < 1 || numero > 5) return DString();
    const int idioma = Config_Base().num_idioma.Valor();
    DString nombre(Nombres_Estado[numero - 1]);
    nombre << (idioma == 1 || idioma == 8 ? "_es" : "_en") << ".wav";
    TStringNomFitx programa(nombre);
    programa.Pon_Dir_Programa();
    TStringNomFitx f;
    f.Pon_Dir_Nombre((programa.Directorio() + "/symbols/sounds").c_str(), nombre.c_str());
    return f;
}

void TThreadPitidos::Pon_Sonido(int numero)
{
    const TStringNomFitx f(Fichero_Estado(numero));
    if (f.Es_Vacia()) return;
    // The observer is told even when the file is missing; the index is in range because a wrong
    // number has already returned.
    if (observador_) observador_(Nombres_Estado[numero - 1]);
    if (f.Existe()) Reproduce_Sonido(f, false);
}

void TThreadPitidos::Pon_Pitido(double frecuencia, int duracion, int pausa)
{
    const double anterior = frecuencia_;
    duracion_ = duracion;
    pausa_ = pausa;
    // Stored last: a worker that leaves silence on seeing the new frequency finds its length and
    // pause already in place.
    frecuencia_ = frecuencia;
    Arranca();
    if (anterior < 1.0) despierta_.Activa();
}

void TThreadPitidos::Para_Pitido()
{
    // A beep under way ends first, then the zero stops the loop in Run. Clearing repetir_ also
    // ends a repeated list, after the round being played or the one due after the pause.
    frecuencia_ = 0;
    TCriticalSectionULXEntra l(&bloqueo_);
    repetir_ = false;
}

void TThreadPitidos::Pon_Salida(std::unique_ptr<media::TSalidaAudio> salida)
{
    salida_ = std::move(salida);
}

void TThreadPitidos::Pon_Observador(std::function<void(const char*)> observador)
{
    observador_ = std::move(observador);
}

media::TSalidaAudio& TThreadPitidos::Salida()
{
    if (!salida_) {
        const DString fichero = ConfigGPS ? ConfigGPS->Sound_Output_File.Valor() : DString();
        salida_ = fichero.Es_Vacia() ? media::Crea_Salida_Dispositivo() : media::Crea_Salida_WAV(fichero.c_str());
    }
    return *salida_;
}

void TThreadPitidos::Run()
{
    while (true) {
        despierta_.Espera(TEventULX::Infinito);
        if (parar_) return;
        std::vector<DString> lista;
        bool repetir;
        {
            // Copied so that files play without the lock and callers can replace the list
            // meanwhile.
            TCriticalSectionULXEntra l(&bloqueo_);
            lista = lista_;
        }
        do {
            for (const DString& f : lista) {
                if (parar_) break;
                Salida().Fichero(f.c_str());
            }
            {
                TCriticalSectionULXEntra l(&bloqueo_);
                // An empty list never repeats; otherwise the worker would stay in this loop and
                // never reach the beeps below, which wait until a repeated list ends.
                repetir = repetir_ && !lista.empty();
            }
            if (repetir && !parar_) Duerme(Pausa_Repeticion);
        } while (repetir && !parar_);
        // Each beep reads the tone afresh, so a running beep follows Pon_Pitido.
        while (frecuencia_ > Frecuencia_Minima && !parar_) {
            Salida().Tono(int(frecuencia_), duracion_);
            Salida().Silencio(pausa_);
        }
    }
}

TThreadPitidos& Sonidos()
{
    static TThreadPitidos sonidos;
    return sonidos;
}

bool Sonidos_Conexion_Activos()
{
    return !ConfigGPS || ConfigGPS->Voice_Message_GPS_Connect.Valor();
}

// --- Vario tones ---

TPitidosVario::TPitidosVario(const DString& fichero) : Fichero(fichero)
{
    if (Fichero.Es_Vacia()) {
        TStringNomFitx f("variosound.dat");
        f.Pon_Dir_Programa();
        Fichero = f;
    }
    TFicheroULX f;
    if (f.Abre(Fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        const int64_t n = f.Longitud64();
        std::string s(size_t(n > 0 ? n : 0), '\0');
        if (n > 0 && f.Lee(s.data(), uint32_t(n))) Texto = s.c_str();
        f.Cierra();
    }
    Lee_Texto();
}

// A CRLF pair adds an empty line, which has too few words and is skipped. Words after the fourth
// are ignored, and one that is no number counts as 0.
void TPitidosVario::Lee_Texto()
{
    Filas.clear();
    const std::string texto = Texto.c_str();
    size_t i = 0;
    while (i < texto.size()) {
        size_t fin = texto.find_first_of("\r\n", i);
        if (fin == std::string::npos) fin = texto.size();
        const std::string linea = texto.substr(i, fin - i);
        i = fin + 1;
        std::vector<std::string> palabras;
        size_t a = 0;
        while (a <= linea.size()) {
            size_t b = linea.find(',', a);
            if (b == std::string::npos) b = linea.size();
            palabras.push_back(linea.substr(a, b - a));
            a = b + 1;
        }
        if (palabras.size() < 4) continue;
        Filas.push_back({std::atof(palabras[0].c_str()), std::atoi(palabras[1].c_str()), std::atoi(palabras[2].c_str()),
                         std::atoi(palabras[3].c_str())});
    }
}

// Writes Texto, not Filas: a change made only to the rows is not saved.
bool TPitidosVario::Guarda() const
{
    TFicheroULX f;
    if (!f.Abre(Fichero.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO)) return false;
    const bool ok = f.Escribe(Texto.c_str(), Texto.Longitud());
    return f.Cierra() && ok;
}

// Finds two neighbouring rows around the speed and mixes them in proportion. With rows
// 1,400,200,100 and 2,600,100,50, a speed of 1.5 gives t = 0.5 and so 500, 150 and 75. Speeds
// outside the table keep the zeros, silence.
void TPitidosVario::Interpola(double vario, int& frecuencia, int& duracion, int& pausa) const
{
    frecuencia = duracion = pausa = 0;
    if (vario <= Vario_Silencio) return;
    for (size_t i = 1; i < Filas.size(); i++) {
        const TElemVarioSound& a = Filas[i - 1];
        const TElemVarioSound& b = Filas[i];
        // Rows must ascend by more than 0.01; a closer or descending pair is passed over, which
        // also keeps the division below from a near-zero divisor.
        if (!(a.Vario <= vario && vario <= b.Vario) || b.Vario - a.Vario <= 0.01) continue;
        const double t = (vario - a.Vario) / (b.Vario - a.Vario);
        frecuencia = int(a.Frecuencia + t * (b.Frecuencia - a.Frecuencia));
        duracion = int(a.Duracion + t * (b.Duracion - a.Duracion));
        pausa = int(a.Pausa + t * (b.Pausa - a.Pausa));
        return;
    }
}
