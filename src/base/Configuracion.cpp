/*
 * Holds settings that load from an ini file on first use and write themselves back when they
 * change. For numbers, flags and plain texts, Carga hands the file's text to Asigna_Texto, which
 * ends in Pon; the Carga nested there returns at once because texto_leido_ is set. Later changes
 * take the same Pon, which compares, stores and calls Escribe. Lists read the file in their
 * constructor instead. Calls nest while holding Bloqueo(), so that lock must be re-entrant.
 */
#include "base/Configuracion.h"

#include "base/Nom_fitx.h"
#include "base/Warnings.h"
#include "platform/system/Ini_file.h"
#include "platform/system/Proteccion_datos.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <strings.h>

namespace {

// Read by Lee_Valor as "the key is missing".
constexpr const char* Valor_Ausente = "vuzi_noE";

// A null on either side counts as different, even against another null, and strcmp is not called
// with one.
bool Iguales(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

// True the first time in the run that a read of this settings file fails: every item
// of the file would report the same failure.
bool Primer_Fallo_Lectura(const DString& file)
{
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(mutex);
    return reported.insert(file.Std()).second;
}

} // namespace

// Empty pieces are skipped, so positions are not kept: "a,,b" gives the two parts a and b. When no
// comma is left, the end of the text stands in for it, and pos then moves past the size and ends
// the loop.
std::vector<DString> Separa_Comas(std::string_view text, size_t max)
{
    std::vector<DString> parts;
    size_t pos = 0;
    while (pos <= text.size() && parts.size() < max) {
        size_t comma = std::min(text.find(',', pos), text.size());
        if (comma > pos) parts.emplace_back(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return parts;
}

DString Nombre_En_Carpeta_Config(const char* name)
{
    DString folder = Retorna_Directorio_Usuario();
    // A folder that cannot be made shows later, when a file in it cannot be written.
    std::error_code ec;
    std::filesystem::create_directories(folder.c_str(), ec);
    return folder + "/" + name;
}

// --- TConfiguracion ---

TConfiguracion::TConfiguracion(const DString& file_name, bool reports_reads)
    : fichero_(file_name), avisa_lectura_(reports_reads)
{
    items_.reserve(100);
    if (!fichero_.Es_Vacia()) platform::Ini_Borra_Temporales(fichero_.Std());
}

TConfiguracion::~TConfiguracion()
{
    // Items may outlive the store. With the pointer cleared they keep working in memory, and their
    // destructors no longer reach for a list that is gone.
    for (TvarConfig* item : items_) item->config_ = nullptr;
}

bool TConfiguracion::Lee_Valor(DString& out, const char* section, const char* key)
{
    std::string value, error;
    // A false return with an empty error is not a failure: the item simply keeps its default. Real
    // errors are counted at each read, while the warning is limited to one per file. In both cases
    // out is left untouched.
    if (!platform::Ini_Lee(fichero_.Std(), section, key, value, &error)) {
        if (!error.empty()) fallos_lectura_++;
        if (!error.empty() && avisa_lectura_ && Primer_Fallo_Lectura(fichero_)) {
            DString report;
            report.Formatea("Cannot read the settings file: %s; the defaults are used", error.c_str());
            CallbackWarnings().Aviso(Aviso_Config_Ilegible, report, Aviso_Mensaje_Sin_Repetir);
        }
        return false;
    }
    if (value == Valor_Ausente) return false;
    out = value;
    return true;
}

bool TConfiguracion::Escribe_Valor(const char* section, const char* key, const char* text)
{
    std::string error;
    if (platform::Ini_Escribe(fichero_.Std(), section, key, text ? text : "", error)) return true;
    fallos_escritura_++;
    DString report;
    report.Formatea("Cannot write the setting %s/%s: %s", section, key, error.c_str());
    CallbackWarnings().Aviso(Aviso_Config_No_Escrita, report, Aviso_Mensaje_Sin_Repetir);
    return false;
}

// Items without a store are not in the list, and of two items with the same section and key the
// one registered first is found.
TvarConfig* TConfiguracion::Busca_Item(const char* section, const char* key) const
{
    for (TvarConfig* item : items_)
        if (Iguales(item->Seccion(), section) && Iguales(item->Clave(), key)) return item;
    return nullptr;
}

bool TConfiguracion::Asigna_Texto_Item(const char* section, const char* key, const char* text)
{
    TvarConfig* item = Busca_Item(section, key);
    // The result tells only that such an item exists, not that its text was accepted or reached
    // the file.
    if (item) item->Asigna_Texto(text ? text : "");
    return item != nullptr;
}

bool TConfiguracion::Valor_Texto_Item(const char* section, const char* key, DString& out)
{
    TvarConfig* item = Busca_Item(section, key);
    if (item) item->Valor_Texto(out);
    return item != nullptr;
}

// --- TvarConfig ---

TvarConfig::TvarConfig(TConfiguracion* store, const char* section, const char* key)
    : seccion_(store ? section : nullptr), clave_(store ? key : nullptr), config_(store)
{
    if (config_) config_->items_.push_back(this);
}

TvarConfig::~TvarConfig()
{
    if (!config_) return;
    auto& items = config_->items_;
    auto it = std::find(items.begin(), items.end(), this);
    if (it != items.end()) items.erase(it);
}

void TvarConfig::Carga()
{
    if (cargado_ || !config_) return;
    TCriticalSectionULXEntra lock(Bloqueo());
    if (cargado_ || texto_leido_) return; // loaded meanwhile, or this thread is loading it
    DString text;
    if (config_->Lee_Valor(text, seccion_, clave_)) {
        // The pointer marks that a load is running and lets Escribe compare with the file's text.
        // It refers to a local variable, so it must be cleared before this block ends.
        texto_leido_ = &text;
        Asigna_Texto(text);
        texto_leido_ = nullptr;
    }
    // This is set even when the key was not found, so the default stands and the file is not asked
    // again.
    cargado_ = true;
}

void TvarConfig::Escribe(const char* text)
{
    // A value read from the file is written back only when its own text form differs
    // from what the file holds (007 becomes 7).
    if (texto_leido_ && *texto_leido_ == text) return;
    if (config_) config_->Escribe_Valor(seccion_, clave_, text);
}

// --- Numbers and flags ---

int32_t TintConfig::Valor()
{
    Carga();
    return valor_;
}

void TintConfig::Pon(int32_t v)
{
    TCriticalSectionULXEntra lock(Bloqueo());
    // Loading first makes the comparison run against the file's value. With 5 in the file and a
    // default of 0, Pon(0) on an unloaded item would otherwise look like no change and the 5 would
    // stay.
    Carga();
    if (v == valor_) return;
    valor_ = v;
    DString text;
    text.Formatea("%d", v);
    Escribe(text);
}

void TintConfig::Asigna_Texto(const char* text)
{
    Pon(int32_t(std::atol(text)));
}

void TintConfig::Valor_Texto(DString& out)
{
    out.Formatea("%d", Valor());
}

bool TboolConfig::Valor()
{
    Carga();
    return valor_;
}

void TboolConfig::Pon(bool v)
{
    TCriticalSectionULXEntra lock(Bloqueo());
    Carga();
    if (v == valor_) return;
    valor_ = v;
    Escribe(v ? "1" : "0");
}

void TboolConfig::Asigna_Texto(const char* text)
{
    // Any non-zero number counts as true; a text that does not start with a number gives 0 and so
    // false.
    Pon(std::atol(text) != 0);
}

void TboolConfig::Valor_Texto(DString& out)
{
    out = Valor() ? "1" : "0";
}

double TfloatConfig::Valor()
{
    Carga();
    return valor_;
}

void TfloatConfig::Pon(double v)
{
    TCriticalSectionULXEntra lock(Bloqueo());
    Carga();
    if (v == valor_) return;
    valor_ = v;
    DString text;
    // The file form has six decimals. A 0.5 read from the file, when it differs from the default,
    // becomes 0.500000 here, and since the texts differ Escribe writes that form back.
    text.Formatea("%lf", v);
    Escribe(text);
}

void TfloatConfig::Asigna_Texto(const char* text)
{
    Pon(std::strtod(text, nullptr));
}

void TfloatConfig::Valor_Texto(DString& out)
{
    out.Formatea("%.8lf", Valor());
}

// --- Texts ---

namespace {

DString Cambia_Bytes(std::string_view text, char a, char b, char x, char y)
{
    std::string out(text);
    // Each byte is tested once against the original, so a byte just replaced is not replaced
    // again.
    for (char& c : out) c = c == a ? b : c == x ? y : c;
    return DString(out);
}

} // namespace

// Line breaks become single bytes that never occur in UTF-8 text, so the value stays on one line
// of the ini file and can be turned back without ambiguity.
DString TstringConfig::Codifica_Saltos(std::string_view text)
{
    return Cambia_Bytes(text, '\r', char(0xFE), '\n', char(0xFF));
}

DString TstringConfig::Decodifica_Saltos(std::string_view text)
{
    return Cambia_Bytes(text, char(0xFE), '\r', char(0xFF), '\n');
}

const DString& TstringConfig::Valor()
{
    Carga();
    return valor_;
}

void TstringConfig::Pon(std::string_view text)
{
    TCriticalSectionULXEntra lock(Bloqueo());
    Carga();
    if (valor_.Vista() == text) return;
    valor_ = text;
    // Derived items drop their parsed form here; the call comes only after a real change of the
    // text.
    Texto_Cambiado();
    DString stored;
    // An item with no section lives in memory only. When Texto_A_Guardar refuses, the new value
    // still holds for this run and the file keeps the old one.
    if (seccion_ && *seccion_ && Texto_A_Guardar(text, stored)) Escribe(stored);
}

bool TstringConfig::Texto_A_Guardar(std::string_view text, DString& out)
{
    out = Codifica_Saltos(text);
    return true;
}

// Takes no lock and does not load: it serves Asigna_Texto during a load, when Carga already holds
// the lock.
void TstringConfig::Pon_Sin_Escribir(std::string_view text)
{
    valor_ = text;
    Texto_Cambiado();
}

void TstringConfig::Asigna_Texto(const char* text)
{
    Pon(Decodifica_Saltos(text));
}

void TstringConfig::Valor_Texto(DString& out)
{
    out = Valor();
}

// --- Passwords ---

namespace {

std::string Fichero_Clave_Usuario()
{
    return Nombre_En_Carpeta_Config("user.key").Std();
}

void Avisa_Clave(const char* what, const char* section, const char* key, const std::string& error)
{
    DString report;
    report.Formatea("Cannot %s the setting %s/%s: %s", what, section, key, error.c_str());
    CallbackWarnings().Aviso(Aviso_Config_Clave_Ilegible, report, Aviso_Mensaje_Sin_Repetir);
}

} // namespace

void TPasswordConfig::Asigna_Texto(const char* text)
{
    // Only a protected text that comes from the file is opened below. Outside a load the text is
    // taken as the password itself and goes through Pon, which seals it before writing.
    if (!Cargando() || !platform::Es_Texto_Protegido(text)) {
        // From the file, a plain text is kept as it is until the next change.
        if (Cargando())
            Pon_Sin_Escribir(Decodifica_Saltos(text).Vista());
        else
            TstringConfig::Asigna_Texto(text);
        return;
    }
    std::string plain, error;
    if (!platform::Desprotege_Datos(Fichero_Clave_Usuario(), text, plain, error)) {
        Avisa_Clave("read", Seccion(), Clave(), error);
        // A password that cannot be opened is empty for this run, but nothing is written, so the
        // sealed text in the file survives.
        plain.clear();
    }
    Pon_Sin_Escribir(plain);
}

bool TPasswordConfig::Texto_A_Guardar(std::string_view text, DString& out)
{
    std::string sealed, error;
    if (!platform::Protege_Datos(Fichero_Clave_Usuario(), text, sealed, error)) {
        Avisa_Clave("protect", Seccion(), Clave(), error);
        // Returning false makes Pon skip the write, so the unsealed password does not go to the
        // file in its place.
        return false;
    }
    out = sealed;
    return true;
}

// --- Fonts ---

TFontConfig::TFontConfig(TConfiguracion* store, const char* section, const char* key)
    : TstringConfig(store, section, key, "@")
{
}

// Reads the form that Texto_Fuente writes. From "Arial"-13 700 0 0 0 34 it takes the name between
// the quotes, the height -13 right after the closing quote, then weight 700, three flags of 0 and
// 34 for pitch and family. A null, an empty text or "@" gives Arial with height 13.
TLogFont TFontConfig::Lee_Texto_Fuente(const char* text)
{
    TLogFont lf;
    if (!text || std::strcmp(text, "@") == 0 || !*text) {
        std::strcpy(lf.lfFaceName, "Arial");
        lf.lfHeight = 13;
        return lf;
    }
    const char* quote = std::strchr(text + 1, '"');
    size_t n = quote ? size_t(quote - text - 1) : std::strlen(text + 1);
    // The first character is skipped as the opening quote, and a name too long for the field is
    // cut one byte short of its size.
    std::memcpy(lf.lfFaceName, text + 1, std::min(n, sizeof lf.lfFaceName - 1));
    if (!quote) return lf;
    const char* p = quote + 1;
    lf.lfHeight = int32_t(std::atol(p));
    // Numbers missing at the end of the text stay 0.
    int32_t numbers[5] = {};
    for (int32_t& v : numbers) {
        p = std::strchr(p, ' ');
        if (!p) break;
        v = int32_t(std::atol(++p));
    }
    lf.lfWeight = numbers[0];
    lf.lfItalic = uint8_t(numbers[1]);
    lf.lfUnderline = uint8_t(numbers[2]);
    lf.lfStrikeOut = uint8_t(numbers[3]);
    lf.lfPitchAndFamily = uint8_t(numbers[4]);
    return lf;
}

DString TFontConfig::Texto_Fuente(const TLogFont& lf)
{
    // The buffer is one byte longer than the field and zeroed, so a name that fills the whole
    // field still ends in a zero.
    char face[sizeof lf.lfFaceName + 1] = {};
    std::memcpy(face, lf.lfFaceName, sizeof lf.lfFaceName);
    DString text;
    text.Formatea("\"%s\"%d %d %d %d %d %d\n", face, lf.lfHeight, lf.lfWeight, lf.lfItalic, lf.lfUnderline,
                  lf.lfStrikeOut, lf.lfPitchAndFamily);
    return text;
}

TLogFont TFontConfig::LogFont()
{
    const DString& text = Valor();
    TCriticalSectionULXEntra lock(Bloqueo());
    if (!analizado_) {
        fuente_ = Lee_Texto_Fuente(text);
        analizado_ = true;
    }
    return fuente_;
}

void TFontConfig::Pon(const TLogFont& lf)
{
    TCriticalSectionULXEntra lock(Bloqueo());
    // The text goes first; the font and its mark are then set even when Pon finds the text
    // unchanged, so LogFont need not parse it again.
    TstringConfig::Pon(Texto_Fuente(lf));
    fuente_ = lf;
    analizado_ = true;
}

// --- Lists of texts in one key ---

TVecConfig<DString>::TVecConfig(TConfiguracion* store, const char* section, const char* key, int count,
                                const char* def)
    : entradas_(size_t(count)), defecto_(def), seccion_(section), clave_(key), config_(store)
{
    DString text;
    // A present key with too few parts leaves the remaining entries as constructed; the default is
    // used only when the key itself cannot be read.
    if (config_ && config_->Lee_Valor(text, seccion_, clave_)) {
        std::vector<DString> parts = Separa_Comas(text.Vista(), size_t(count));
        for (size_t i = 0; i < parts.size(); i++) entradas_[i] = parts[i];
    } else {
        for (DString& e : entradas_) e = defecto_;
    }
}

void TVecConfig<DString>::Pon(int i, const char* text)
{
    entradas_[size_t(i)] = text;
    Guarda();
}

void TVecConfig<DString>::Guarda()
{
    DString text;
    for (size_t i = 0; i < entradas_.size(); i++) {
        // The comma is the separator and has no escape, so an entry must not contain one.
        if (i) text += ",";
        text += entradas_[i];
    }
    if (config_) config_->Escribe_Valor(seccion_, clave_, text);
}

// --- Recent lists ---

TConfigRecent::TConfigRecent(TConfiguracion* store, const char* key)
    : TvarConfig(store, "Files", key), vec_(store, "Files", key, Num_Recientes, "")
{
    Copia_De_Vec();
    // vec_ has already read the key in its own constructor. Marking the item as loaded keeps Carga
    // from reading it again and passing the text through Asigna_Texto.
    cargado_ = true;
}

void TConfigRecent::Copia_De_Vec()
{
    entradas_.clear();
    for (int i = 0; i < vec_.Num(); i++) entradas_.push_back(vec_.Entrada(i));
}

void TConfigRecent::Pon_Menu(TMenuRecientes* menu, int first_index)
{
    // The pointer is kept for later refreshes, so the menu must stay alive until another one, or
    // null, is set.
    menu_ = menu;
    primer_indice_ = first_index;
    Refresca_Menu();
}

void TConfigRecent::Refresca_Menu()
{
    if (!menu_) return;
    bool any = false;
    for (int i = 0; i < Num_Recientes; i++) {
        const DString& e = entradas_[size_t(i)];
        if (e.Es_Vacia()) {
            menu_->Pon_Hijo(primer_indice_ + i, "", false);
            continue;
        }
        DString caption;
        caption.Formatea("&%d %s", i + 1, e.c_str());
        menu_->Pon_Hijo(primer_indice_ + i, caption, true);
        any = true;
    }
    // With no entry filled, the whole menu is hidden.
    menu_->Pon_Visible(any);
}

void TConfigRecent::Anyade_Reciente(const char* name)
{
    TCriticalSectionULXEntra lock(Bloqueo());
    auto it = std::find_if(entradas_.begin(), entradas_.end(),
                           [&](const DString& e) { return ::strcasecmp(e.c_str(), name) == 0; });
    bool found = it != entradas_.end();
    // A new name takes over the last slot, so the oldest entry drops out and the length stays
    // fixed. From a, b, c a new n gives n, a, b, while the known b gives b, a, c. A known name
    // keeps its stored spelling, as the comparison ignores case.
    if (!found) it = entradas_.end() - 1;
    std::rotate(entradas_.begin(), it, it + 1);
    if (!found) entradas_.front() = name;
    Guarda();
    Refresca_Menu();
}

void TConfigRecent::Quita_Reciente(const char* name)
{
    TCriticalSectionULXEntra lock(Bloqueo());
    for (size_t i = entradas_.size(); i-- > 0;) {
        if (::strcasecmp(entradas_[i].c_str(), name) != 0) continue;
        entradas_.erase(entradas_.begin() + long(i));
        // The empty entry at the end restores the fixed length, which Refresca_Menu and a new
        // name's last slot depend on.
        entradas_.emplace_back();
        Guarda();
        return;
    }
}

void TConfigRecent::Guarda()
{
    for (size_t i = 0; i < entradas_.size(); i++) vec_.Asigna(int(i), entradas_[i]);
    vec_.Guarda();
}

void TConfigRecent::Asigna_Texto(const char* text)
{
    TCriticalSectionULXEntra lock(Bloqueo());
    std::vector<DString> parts = Separa_Comas(text ? text : "", Num_Recientes);
    // Filling up with empty texts gives the list its full length, needed both for the comparison
    // with entradas_ and for the menu's indexes.
    parts.resize(Num_Recientes);
    if (parts == entradas_) return;
    entradas_ = parts;
    Guarda();
    Refresca_Menu();
}

void TConfigRecent::Valor_Texto(DString& out)
{
    out.Vacia();
    // Empty entries at the end leave trailing commas, which Separa_Comas skips when the text is
    // assigned back.
    for (size_t i = 0; i < entradas_.size(); i++) {
        if (i) out += ",";
        out += entradas_[i];
    }
}
