#pragma once
// TConfiguracion: a settings store bound to one INI file, with the typed items that a
// settings object declares as members. An item reads its key on first use (a missing
// key keeps the default) and writes a changed value at once.

#include "base/Dstring.h"
#include "base/Log_font.h"
#include "base/Thread_ulx.h"

#include <atomic>
#include <string_view>
#include <vector>

class TvarConfig;

// The full name of a file in the settings folder (Retorna_Directorio_Usuario), which
// is created when missing.
DString Nombre_En_Carpeta_Config(const char* name);

// The parts of a stored list: text split at ",", empty parts dropped, at most max parts.
std::vector<DString> Separa_Comas(std::string_view text, size_t max);

// Warning codes: a setting cannot be written; a protected setting cannot be read; the
// settings file exists but cannot be read.
constexpr int Aviso_Config_No_Escrita = 24001;
constexpr int Aviso_Config_Clave_Ilegible = 24003;
constexpr int Aviso_Config_Ilegible = 24004;

class TConfiguracion {
public:
    // reports_reads false: a file that cannot be read is not reported (for the
    // warnings sink's own settings, read before the sink exists).
    explicit TConfiguracion(const DString& file_name, bool reports_reads = true);
    virtual ~TConfiguracion();
    TConfiguracion(const TConfiguracion&) = delete;
    TConfiguracion& operator=(const TConfiguracion&) = delete;

    // The key's text; false when the file, the section or the key is missing. A file
    // that exists but cannot be read counts as missing and is reported to the warnings
    // sink, once per file and run.
    bool Lee_Valor(DString& out, const char* section, const char* key);
    // Writes the key at once; a failure is reported to the warnings sink (the value is
    // left out of the report, as it may be a secret) and returns false.
    bool Escribe_Valor(const char* section, const char* key, const char* text);

    // The first registered item of that section and key (letter case counts).
    TvarConfig* Busca_Item(const char* section, const char* key) const;
    bool Asigna_Texto_Item(const char* section, const char* key, const char* text);
    bool Valor_Texto_Item(const char* section, const char* key, DString& out);

    const DString& Nombre_Fichero() const { return fichero_; }
    // How many writes of this store have failed; how many reads found the file unreadable.
    int Num_Fallos_Escritura() const { return fallos_escritura_; }
    int Num_Fallos_Lectura() const { return fallos_lectura_; }
    int Num_Items() const { return int(items_.size()); }
    TvarConfig* Item(int i) const { return items_[size_t(i)]; }

    // Serialises first reads and changes of the items of this store between threads.
    TCriticalSectionULX& Bloqueo() { return bloqueo_; }

private:
    friend class TvarConfig;
    DString fichero_;
    std::vector<TvarConfig*> items_;
    TCriticalSectionULX bloqueo_;
    std::atomic<int> fallos_escritura_ = 0;
    std::atomic<int> fallos_lectura_ = 0;
    bool avisa_lectura_;
};

// Base of every settings item: where it lives and whether the file has been read.
class TvarConfig {
public:
    // Without a store the item is a plain value in memory.
    TvarConfig(TConfiguracion* store, const char* section, const char* key);
    virtual ~TvarConfig();
    TvarConfig(const TvarConfig&) = delete;
    TvarConfig& operator=(const TvarConfig&) = delete;

    // Sets the value from its text form (as stored in the file).
    virtual void Asigna_Texto(const char* text) = 0;
    // The value as text (read from the file first when not yet read).
    virtual void Valor_Texto(DString& out) = 0;

    const char* Seccion() const { return seccion_; }
    const char* Clave() const { return clave_; }
    bool Cargado() const { return cargado_; }

protected:
    // Reads the key the first time; a key found goes through Asigna_Texto.
    void Carga();
    void Escribe(const char* text);
    // True while Carga passes the text of the file to Asigna_Texto.
    bool Cargando() const { return texto_leido_ != nullptr; }
    // The store's lock (none for a plain value).
    TCriticalSectionULX* Bloqueo() const { return config_ ? &config_->Bloqueo() : nullptr; }

    const char* seccion_;
    const char* clave_;
    std::atomic<bool> cargado_ = false;
    TConfiguracion* config_;

private:
    friend class TConfiguracion;
    const DString* texto_leido_ = nullptr;
};

class TintConfig : public TvarConfig {
public:
    explicit TintConfig(int32_t value) : TvarConfig(nullptr, nullptr, nullptr), valor_(value) {}
    TintConfig(TConfiguracion* store, const char* section, const char* key, int32_t def)
        : TvarConfig(store, section, key), valor_(def)
    {
    }
    int32_t Valor();
    operator int32_t() { return Valor(); }
    void Pon(int32_t v);
    TintConfig& operator=(int32_t v)
    {
        Pon(v);
        return *this;
    }
    void Asigna_Texto(const char* text) override;
    void Valor_Texto(DString& out) override;

private:
    int32_t valor_;
};

class TboolConfig : public TvarConfig {
public:
    explicit TboolConfig(bool value) : TvarConfig(nullptr, nullptr, nullptr), valor_(value) {}
    TboolConfig(TConfiguracion* store, const char* section, const char* key, bool def)
        : TvarConfig(store, section, key), valor_(def)
    {
    }
    bool Valor();
    operator bool() { return Valor(); }
    void Pon(bool v);
    TboolConfig& operator=(bool v)
    {
        Pon(v);
        return *this;
    }
    void Asigna_Texto(const char* text) override;
    void Valor_Texto(DString& out) override;

private:
    bool valor_;
};

class TfloatConfig : public TvarConfig {
public:
    explicit TfloatConfig(double value) : TvarConfig(nullptr, nullptr, nullptr), valor_(value) {}
    TfloatConfig(TConfiguracion* store, const char* section, const char* key, double def)
        : TvarConfig(store, section, key), valor_(def)
    {
    }
    double Valor();
    operator double() { return Valor(); }
    void Pon(double v);
    TfloatConfig& operator=(double v)
    {
        Pon(v);
        return *this;
    }
    void Asigna_Texto(const char* text) override;
    void Valor_Texto(DString& out) override;

private:
    double valor_;
};

// A text setting. CR and LF are stored as the bytes 0xFE and 0xFF (never valid in
// UTF-8), so a value keeps to one line of the file and reads back as it was set.
class TstringConfig : public TvarConfig {
public:
    explicit TstringConfig(const char* value) : TvarConfig(nullptr, nullptr, nullptr), valor_(value) {}
    TstringConfig(TConfiguracion* store, const char* section, const char* key, const char* def)
        : TvarConfig(store, section, key), valor_(def)
    {
    }
    const DString& Valor();
    const char* c_str() { return Valor().c_str(); }
    operator const DString&() { return Valor(); }
    bool Es_Igual(const char* text) { return Valor() == (text ? text : ""); }
    void Pon(std::string_view text);
    void Pon(const char* text) { Pon(std::string_view(text ? text : "")); }
    void Pon(const DString& text) { Pon(text.Vista()); }
    TstringConfig& operator=(const char* text)
    {
        Pon(text);
        return *this;
    }
    TstringConfig& operator=(const DString& text)
    {
        Pon(text);
        return *this;
    }
    void Asigna_Texto(const char* text) override;
    void Valor_Texto(DString& out) override;

    // The stored form of a text and back.
    static DString Codifica_Saltos(std::string_view text);
    static DString Decodifica_Saltos(std::string_view text);

protected:
    // Called after the text changed (subclasses parse it again).
    virtual void Texto_Cambiado() {}
    // The text the file holds for a value; false: nothing is written.
    virtual bool Texto_A_Guardar(std::string_view text, DString& out);
    // Sets the value held without writing it.
    void Pon_Sin_Escribir(std::string_view text);

private:
    DString valor_;
};

// A password: held as the plain text, stored protected for the user. A plain text
// found in the file is still read as the password, and stored protected at the next
// change.
class TPasswordConfig : public TstringConfig {
public:
    using TstringConfig::TstringConfig;
    using TstringConfig::operator=;
    void Asigna_Texto(const char* text) override;

protected:
    bool Texto_A_Guardar(std::string_view text, DString& out) override;
};

// A font setting: its text form ("@" for the default, Arial of height 13) and the
// font description parsed from it.
class TFontConfig : public TstringConfig {
public:
    TFontConfig(TConfiguracion* store, const char* section, const char* key);
    TLogFont LogFont();
    void Pon(const TLogFont& lf);

    static TLogFont Lee_Texto_Fuente(const char* text);
    static DString Texto_Fuente(const TLogFont& lf);

protected:
    void Texto_Cambiado() override { analizado_ = false; }

private:
    TLogFont fuente_;
    bool analizado_ = false;
};

template <class T> class TVecConfig;

// A fixed number of texts kept in one key, joined with ",".
template <> class TVecConfig<DString> {
public:
    TVecConfig(TConfiguracion* store, const char* section, const char* key, int count, const char* def);
    virtual ~TVecConfig() = default;
    int Num() const { return int(entradas_.size()); }
    DString Entrada(int i) const { return entradas_[size_t(i)]; }
    // Sets entry i and writes the key.
    void Pon(int i, const char* text);
    // Sets entry i without writing; Guarda writes all entries.
    void Asigna(int i, const char* text) { entradas_[size_t(i)] = text; }
    void Guarda();

private:
    std::vector<DString> entradas_;
    DString defecto_;
    const char* seccion_;
    const char* clave_;
    TConfiguracion* config_;
};

// What a recent list shows in a menu: child items from a first index, and their parent.
class TMenuRecientes {
public:
    virtual ~TMenuRecientes() = default;
    virtual void Pon_Hijo(int index, const char* caption, bool visible) = 0;
    virtual void Pon_Visible(bool visible) = 0;
};

// The ten most recent names of one kind (newest first), kept in section "Files" as
// one key; read when constructed. As an item its text is the entries joined with ",".
class TConfigRecent : public TvarConfig {
public:
    static constexpr int Num_Recientes = 10;
    TConfigRecent(TConfiguracion* store, const char* key);

    void Pon_Menu(TMenuRecientes* menu, int first_index);
    void Anyade_Reciente(const char* name);
    void Quita_Reciente(const char* name);
    bool Existe_Reciente(int i) const { return i >= 0 && i < Num_Entradas() && !Entrada(i).Es_Vacia(); }
    int Num_Entradas() const { return int(entradas_.size()); }
    const DString& Entrada(int i) const { return entradas_[size_t(i)]; }
    void Guarda();
    void Asigna_Texto(const char* text) override;
    void Valor_Texto(DString& out) override;

private:
    void Refresca_Menu();
    void Copia_De_Vec();

    TVecConfig<DString> vec_;
    std::vector<DString> entradas_;
    TMenuRecientes* menu_ = nullptr;
    int primer_indice_ = 0;
};
