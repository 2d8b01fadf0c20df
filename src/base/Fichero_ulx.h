#pragma once
// TFicheroULX: the file through which the program reads and writes its files: a
// POSIX descriptor with 64-bit positions, text or binary stream operators, the
// line and token readers of the program's text formats, safe writes through a
// temporary, and windows onto files stored inside multi-file archives.
//
// Binary values are little-endian with fixed widths: a 32-bit field of a stored
// format is an int32_t here, int64_t is 8 bytes.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMonitorProc;
class TTemps;
class TVirtualFatMultipleFiles;

// Open mode bits.
enum : uint32_t {
    FITX_ULX_LECTURA = 0x001,       // read an existing file
    FITX_ULX_ESCRITURA = 0x002,     // create or empty the file for writing
    FITX_ULX_ANYADIR = 0x004,       // append (created when missing)
    FITX_ULX_TEXTO = 0x008,         // stream operators work on text items
    FITX_ULX_BINARIO = 0x010,       // stream operators work on raw binary values
    FITX_ULX_BAK_EXTENSION = 0x020, // before writing, copy the file to its name with extension "BAK"
    FITX_ULX_LEE_VERSION = 0x040,   // after opening for reading, read the int32 version
    FITX_ULX_ACTUALIZA = 0x080,     // read and write access
    FITX_ULX_SEGURO = 0x100,        // safe write through name + ".$$$"
    FITX_ULX_BAK = 0x200,           // before writing, copy the file to name + ".BAK"
    FITX_ULX_HANDLE = 0x400,        // set by Abre
};

// The redirector through which reads of "archive/stored name" paths reach the
// multi-file archives; null until the archive unit provides it.
TVirtualFatMultipleFiles* Redirector_Archivos();

class TFicheroULX {
public:
    TFicheroULX();
    // Opens at once; throws "Error al abrir archivo" when the open fails.
    TFicheroULX(const char* name, uint32_t mode);
    virtual ~TFicheroULX();
    TFicheroULX(const TFicheroULX&) = delete;
    TFicheroULX& operator=(const TFicheroULX&) = delete;

    bool Abre(const char* name, uint32_t mode);
    // Closes; completes a pending safe write. False when a write failed or a safe
    // write could not replace its target (the old file then stays as it was).
    bool Cierra();
    // Gives up a safe write: the close then leaves the target as it was.
    void Abandona() { Marca_Fallo("the writing was given up"); }
    bool Esta_Abierto() const { return fd_ >= 0; }
    // Text of the last failure of Abre, Cierra or a transfer.
    const DString& Error() const { return error_; }
    // The system's reason of the last failure ("No space left on device"); empty
    // when the failure had none.
    const DString& Motivo() const { return motivo_; }
    // True once a read or write of this open came up short or an item was refused.
    bool Hay_Fallo() const { return fallo_; }
    // Forgets a failure, for files read record by record at stored offsets where a
    // bad record must not spoil the next.
    void Limpia_Fallo()
    {
        fallo_ = false;
        error_.Vacia();
    }

    // Used by the archive reader: borrow another open file's descriptor as a window.
    bool Abre_Ventana(TFicheroULX& other, const char* archive_path);
    void Pon_Ventana(int64_t start, int64_t length);

    // Overridable primitives (a memory file replaces them all).
    virtual char Lee_Caracter();
    // Moves to window start + pos; returns the new physical position, -1 on failure.
    virtual int64_t Seek_Absoluto(int64_t pos);
    virtual int64_t Retorna_Posicion();
    virtual int64_t Longitud64();
    virtual bool Fin_Fichero();
    virtual bool Escribe(const void* buffer, int64_t count, TMonitorProc* monitor = nullptr, int chunk = 0);
    virtual bool Lee(void* buffer, int64_t count, TMonitorProc* monitor = nullptr, int chunk = 0);
    // The bytes that can be read at the position without a call per character (empty
    // when none are at hand: the reader then goes by Lee_Caracter), and the step over
    // those of them that were taken.
    virtual std::string_view Vista_Lectura();
    virtual void Avanza_Lectura(size_t n);

    int64_t Seek(int64_t pos) { return Seek_Absoluto(pos); }
    int64_t Seek_Relativo(int32_t delta) { return Seek_Absoluto(Retorna_Posicion() + delta); }
    // The size, limited to what an int32 holds.
    int32_t Longitud();
    bool Escribe_En(int64_t pos, const void* buffer, int64_t count);
    // Cuts the file at the current position.
    bool Trunca();
    // Reads from the position to the end into text.
    bool Lee_Todo(DString& text);

    // Writes the formatted text as one item; returns its length.
    int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Pon_Version(int32_t v);
    int32_t Version() const { return version_; }
    uint32_t Modo() const { return modo_; }
    void Pon_Separador(char c) { separador_ = c; }
    void Pon_Ancho_Longitud(uint32_t bytes) { ancho_longitud_ = bytes; }
    uint32_t Ancho_Longitud() const { return ancho_longitud_; }
    void Pon_Separadores_Token(const char* s) { separadores_token_ = s; }
    int32_t Num_Linea() const { return linea_; }

    // Stream operators: text items followed by the separator, or raw binary values.
    TFicheroULX& operator<<(const char* t);
    TFicheroULX& operator<<(const DString& t) { return *this << t.c_str(); }
    TFicheroULX& operator<<(char v);
    TFicheroULX& operator<<(signed char v) { return *this << static_cast<char>(v); }
    TFicheroULX& operator<<(unsigned char v) { return *this << static_cast<char>(v); }
    TFicheroULX& operator<<(bool v);
    TFicheroULX& operator<<(int16_t v);
    TFicheroULX& operator<<(uint16_t v);
    TFicheroULX& operator<<(int32_t v);
    TFicheroULX& operator<<(uint32_t v);
    TFicheroULX& operator<<(int64_t v);
    TFicheroULX& operator<<(uint64_t v);
    TFicheroULX& operator<<(double v);
    TFicheroULX& operator<<(float v);
    TFicheroULX& operator<<(const TTemps& v);
    // long long is 8 bytes too where it is not the type of int64_t.
    template <class T>
    requires(std::same_as<T, long long> && !std::same_as<long long, int64_t>) TFicheroULX& operator<<(T v)
    {
        return *this << static_cast<int64_t>(v);
    }

    TFicheroULX& operator>>(DString& t);
    TFicheroULX& operator>>(char& v);
    TFicheroULX& operator>>(signed char& v) { return *this >> reinterpret_cast<char&>(v); }
    TFicheroULX& operator>>(unsigned char& v) { return *this >> reinterpret_cast<char&>(v); }
    TFicheroULX& operator>>(bool& v);
    TFicheroULX& operator>>(int16_t& v);
    TFicheroULX& operator>>(uint16_t& v);
    TFicheroULX& operator>>(int32_t& v);
    TFicheroULX& operator>>(uint32_t& v);
    TFicheroULX& operator>>(int64_t& v);
    TFicheroULX& operator>>(uint64_t& v);
    TFicheroULX& operator>>(double& v);
    TFicheroULX& operator>>(float& v);
    TFicheroULX& operator>>(TTemps& v);
    template <class T>
    requires(std::same_as<T, long long> && !std::same_as<long long, int64_t>) TFicheroULX& operator>>(T& v)
    {
        int64_t x = 0;
        *this >> x;
        v = x;
        return *this;
    }

    // Line reader of the text formats; returns the number of line ends before the
    // line. maximum < 1 means 19999 characters; the first line of an open that this
    // limit cuts is written to the trace log.
    // Without `comentarios` a ";" is text (for formats whose texts may hold one).
    int Lee_Linea(DString& line, int maximum = 0, bool comentarios = true);
    void Lee_Linea_Simple(DString& line);
    // Next token of a text file opened for reading; throws "Error en get_dato_texto"
    // on any other mode.
    void get_dato_texto(DString& token);
    char Lee_Caracter_Texto();
    void Devuelve_Caracter(char c);
    void Devuelve_Texto(const char* t);
    bool Lee_Hasta(DString& text, const char* stops, char& found);
    bool Lee_Hasta_Caracter(DString& text, char c);
    void Salta_Caracteres(const char* set);

protected:
    bool Es_Texto() const { return (modo_ & (FITX_ULX_TEXTO | FITX_ULX_BINARIO)) == FITX_ULX_TEXTO; }
    bool Es_Binario() const { return (modo_ & (FITX_ULX_TEXTO | FITX_ULX_BINARIO)) == FITX_ULX_BINARIO; }
    void Pon_Modo(uint32_t mode) { modo_ = mode; }
    void Marca_Fallo(const char* why);
    // The same with the system's reason of errno; and an error of a call on a path.
    void Marca_Fallo_Sistema(const char* why);
    void Pon_Error_Sistema(const char* what, const char* path);

private:
    bool Abre_Fichero(const char* name, uint32_t mode);
    bool Abre_Descriptor(const TStringNomFitx& path, uint32_t mode);
    bool Copia_Respaldo(const TStringNomFitx& from, const TStringNomFitx& to);
    bool Completa_Escritura_Segura();
    bool Vuelca();
    bool Lee_Directo(void* buffer, int64_t count);
    bool Escribe_Directo(const void* buffer, int64_t count);
    bool Escribe_Item(const char* text, size_t n);
    template <class T> TFicheroULX& Escribe_Valor(T v);
    template <class T> bool Lee_Valor(T& v);
    long long Token_Entero();
    bool Lee_Car(char& c);

    char separador_ = ' ';
    uint32_t ancho_longitud_ = 2;
    int32_t version_ = 0;
    uint32_t modo_ = 0;
    DString separadores_token_;
    std::string pendiente_;
    std::string linea_leida_; // the line being read, kept for its capacity
    size_t pendiente_pos_ = 0;
    int32_t linea_ = 0;
    int fd_ = -1;
    char ultimo_ = 0;
    bool seguro_ = false;
    TStringNomFitx nombre_;
    int64_t ventana_inicio_ = 0;
    int64_t ventana_longitud_ = 0;
    bool es_ventana_ = false;
    bool prestado_ = false;
    bool fallo_ = false;
    bool agotado_ = false; // a read failed: the file ends here
    bool corte_registrado_ = false;
    DString error_;
    DString motivo_;
    DString ruta_; // the name given to Abre, for messages

    // Physical position, the read-ahead buffer and the pending writes.
    int64_t pos_ = 0;
    std::vector<char> lectura_;
    int64_t lectura_inicio_ = 0;
    size_t lectura_len_ = 0;
    std::vector<char> escritura_;
    int64_t escritura_inicio_ = 0;
};

// TFicheroULXdatos: a file held whole in memory, owned or over the caller's bytes.
class TFicheroULXdatos : public TFicheroULX {
public:
    // An owning memory file of 1000 bytes, empty.
    TFicheroULXdatos(uint32_t mode, int32_t extra_growth = 0);
    // Reads over the caller's bytes without owning them; any growth throws.
    TFicheroULXdatos(uint32_t mode, const void* data, int32_t size);
    ~TFicheroULXdatos() override;

    // Hands the block and its size to the caller, who frees it with delete[].
    char* Extrae_Datos(int32_t& size);
    const char* Datos() const { return datos_; }

    char Lee_Caracter() override;
    int64_t Seek_Absoluto(int64_t pos) override;
    int64_t Retorna_Posicion() override { return posicion_; }
    int64_t Longitud64() override { return tamanyo_; }
    bool Fin_Fichero() override { return posicion_ > tamanyo_; }
    bool Escribe(const void* buffer, int64_t count, TMonitorProc* monitor = nullptr, int chunk = 0) override;
    bool Lee(void* buffer, int64_t count, TMonitorProc* monitor = nullptr, int chunk = 0) override;
    std::string_view Vista_Lectura() override;
    void Avanza_Lectura(size_t n) override { posicion_ += static_cast<int32_t>(n); }

private:
    void ActuLenMax(int64_t need);

    int32_t capacidad_ = 0;
    int32_t tamanyo_ = 0;
    int32_t posicion_ = 0;
    char* datos_ = nullptr;
    bool propios_ = false;
    int32_t extra_ = 0;
};
