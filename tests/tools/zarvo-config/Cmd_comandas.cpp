// zarvo-config: the command catalogue, the command files and the key rule.
//
// The dump form of a command list: "version V program P items N", then one line per
// item, two blanks per submenu level: "ID KEY DEFAULT VERSIONTAG<TAB>NAME<TAB>PARAM
// <TAB>ICON", the texts with tab, line ends and backslash escaped. An item has a
// submenu when lines of the next level follow it, or when its id is -1.
#include "Runner.h"

#include "app/settings/Catalogo_comandas.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lists commands with their captions and icons, checks key codes, and converts command files to
// and from a text dump and XML. The commands that need language texts or settings call Prepara
// first, which fills the global configuration and then the language object that depends on it. For
// the files, a TVectorComandas tree is the meeting point: one reader fills it from a command file,
// a dump or XML, and one writer sends it on. Imprime_Items and Lee_Volcado are the two halves of
// the dump form and must change together.
bool Entero(const std::string& text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 0);
    // Base 0 lets codes be written in hexadecimal: "0x70" gives 112, but "010" is octal and gives
    // 8. The value is assigned even when the result is false, so callers must look at the result
    // first.
    return !text.empty() && !*end;
}

// The shipped language texts and the settings (for the catalogue's captions).
bool Prepara(std::string& error)
{
    Crea_Config_Global();
    TIdiomaDefGPS& idioma = IdiomaDefGPS();
    DString e;
    // The language number is a setting, hence the configuration has to exist before this call.
    if (!idioma.Inicializa(ConfigGPS->num_idioma, e, 0)) {
        error = e.Std();
        return false;
    }
    return true;
}

std::string Escapa(const DString& text)
{
    std::string out;
    for (char c : text.Vista()) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Desescapa(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        // A character other than t, n and r stands for itself, which turns a doubled backslash
        // back into one and undoes Escapa.
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

void Imprime_Items(const TVectorComandas& list, int level)
{
    for (int i = 0; i < list.Num(); i++) {
        const TItemComanda& item = list.Elem(i);
        // Each level adds two blanks, so an item two submenus deep starts with four. The texts
        // pass through Escapa because a raw tab or line end in a name would break the fields that
        // Lee_Volcado splits.
        std::printf("%s%d %d %d %d\t%s\t%s\t%s\n", std::string(2 * size_t(level), ' ').c_str(), item.Comanda,
                    item.Tecla, item.Por_Defecto ? 1 : 0, item.Version_Novedad, Escapa(item.Nombre).c_str(),
                    Escapa(item.Parametro).c_str(), Escapa(item.Archivo_Icono).c_str());
        if (item.Submenu) Imprime_Items(*item.Submenu, level + 1);
    }
}

void Imprime_Lista(const TVectorComandas& list, int32_t format)
{
    // The format version is passed in separately, while the program version comes from the list.
    // The item count covers the top level only, not the submenus.
    std::printf("version %d program %d items %d\n", format, list.Version_Programa, list.Num());
    Imprime_Items(list, 0);
}

// Reads a dump into the list; false with the line that could not be read.
bool Lee_Volcado(const char* path, TVectorComandas& list, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // Only the word "version" and its blank are checked; the numbers of the header are not used
    // when reading back.
    if (!in || !std::getline(in, line) || line.rfind("version ", 0) != 0) {
        error = std::string(path) + ": not a command list dump";
        return false;
    }
    // The last item read at each level: the next level's lines go into its submenu.
    std::vector<TItemComanda*> last;
    for (int n = 2; std::getline(in, line); n++) {
        if (line.empty()) continue;
        const size_t blanks = line.find_first_not_of(' ');
        std::vector<std::string> fields;
        // The test is <= so that an empty last field is kept. "5 0 1 0", a tab, "A" and two more
        // tabs make 11 characters: the last pass starts at 11 and adds the fourth, empty field.
        for (size_t pos = blanks; pos <= line.size();) {
            const size_t tab = std::min(line.find('\t', pos), line.size());
            fields.push_back(line.substr(pos, tab - pos));
            pos = tab + 1;
        }
        long id, key, def, tag;
        const size_t level = blanks / 2;
        // A line may go at most one level deeper than the item before it: four blanks mean level 2
        // and need two open levels in last. A line of blanks alone gives npos, which is odd, and
        // is refused too. %li accepts the key in hexadecimal.
        if (blanks % 2 || level > last.size() || fields.size() != 4 ||
            std::sscanf(fields[0].c_str(), "%ld %li %ld %ld", &id, &key, &def, &tag) != 4) {
            error = std::string(path) + ": cannot read line " + std::to_string(n);
            return false;
        }
        // Cutting back to the ancestors drops the pointer to the previous item of this same level
        // before the list below grows. The pointers left belong to lists that are not being added
        // to, so they stay valid even if adding moves the elements.
        last.resize(level);
        TVectorComandas* owner = &list;
        if (level > 0) {
            TItemComanda& parent = *last.back();
            // The submenu is made when its first child line appears; later children find it and
            // join it.
            if (!parent.Submenu) parent.Submenu = new TVectorComandas;
            owner = parent.Submenu;
        }
        TItemComanda& item = owner->Elem(owner->Anyadir_Comanda(int32_t(id), false));
        item.Tecla = int32_t(key);
        item.Por_Defecto = def != 0;
        item.Version_Novedad = int32_t(tag);
        item.Nombre = Desescapa(fields[1]).c_str();
        item.Parametro = Desescapa(fields[2]).c_str();
        item.Archivo_Icono = Desescapa(fields[3]).c_str();
        // An id of -1 marks a submenu even when no deeper line follows, so an empty one survives
        // the reading.
        if (item.Comanda == -1) item.Submenu = new TVectorComandas;
        last.push_back(&item);
    }
    return true;
}

// The format version of a command file: its first four bytes.
int32_t Version_De(const char* path)
{
    TFicheroULX file;
    // A file that cannot be opened gives 0 instead of an error.
    return file.Abre(path, FITX_ULX_LECTURA | FITX_ULX_BINARIO | FITX_ULX_LEE_VERSION) ? file.Version() : 0;
}

int Commands(const runner::Args& args)
{
    long type;
    if (args.size() != 1 || !Entero(args[0], type)) return runner::Fail("usage: commands TYPE");
    std::string error;
    if (!Prepara(error)) return runner::Fail(error);
    TListaTodasComandas list;
    list.Llena(int(type));
    for (int i = 0; i < list.Num(); i++) {
        DString caption;
        Nombre_Comanda(list.Elem(i), caption);
        std::printf("%d\t%d\t%s\n", list.Elem(i), Icono_Comanda(list.Elem(i), false), caption.c_str());
    }
    return 0;
}

int Caption(const runner::Args& args)
{
    if (args.empty()) return runner::Fail("usage: caption ID...");
    std::string error;
    if (!Prepara(error)) return runner::Fail(error);
    for (const std::string& a : args) {
        long id;
        if (!Entero(a, id)) return runner::Fail("not an id: " + a);
        DString caption;
        Nombre_Comanda(int32_t(id), caption);
        std::printf("%ld\t%s\n", id, caption.c_str());
    }
    return 0;
}

int Icon(const runner::Args& args)
{
    long id;
    // The size test comes first, so args[0] is not read when there are no arguments. A second word
    // other than "checked" is refused.
    if (args.empty() || args.size() > 2 || !Entero(args[0], id) || (args.size() == 2 && args[1] != "checked"))
        return runner::Fail("usage: icon ID [checked]");
    std::printf("%d\n", Icono_Comanda(int32_t(id), args.size() == 2));
    return 0;
}

int Keycheck(const runner::Args& args)
{
    if (args.empty()) return runner::Fail("usage: keycheck CODE...");
    for (const std::string& a : args) {
        long key;
        // The codes are handled one by one, so the lines of those before a bad one have already
        // been printed.
        if (!Entero(a, key)) return runner::Fail("not a key code: " + a);
        std::printf("%s %s\n", a.c_str(), Tecla_Rapida_Valida(int32_t(key)) ? "accepted" : "refused");
    }
    return 0;
}

int Falla(const DString& error)
{
    return runner::Fail(error.Std());
}

int Cmdfile(const runner::Args& args)
{
    // With no arguments the verb is empty, matches no branch and falls through to the usage text.
    const std::string verb = args.empty() ? "" : args[0];
    std::string error;
    if (!Prepara(error)) return runner::Fail(error);
    DString e;
    TVectorComandas list;
    if (verb == "read" && args.size() == 2) {
        if (!list.Lee(args[1].c_str(), e)) return Falla(e);
        Imprime_Lista(list, Version_De(args[1].c_str()));
        return 0;
    }
    if (verb == "write" && args.size() == 3) {
        if (!Lee_Volcado(args[1].c_str(), list, error)) return runner::Fail(error);
        return list.Graba(args[2].c_str(), e) ? 0 : Falla(e);
    }
    if (verb == "export" && args.size() == 3) {
        if (!list.Lee(args[1].c_str(), e)) return Falla(e);
        TFicheroULX out;
        if (!out.Abre(args[2].c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO | FITX_ULX_SEGURO))
            return runner::Fail("cannot create " + args[2]);
        const bool written = list.Graba_XML(out);
        // Cierra stands first so that the file is closed even when Graba_XML failed; success needs
        // both, as closing can fail too.
        return out.Cierra() && written ? 0 : runner::Fail("cannot write " + args[2]);
    }
    if (verb == "import" && args.size() == 3) {
        TFicheroULX in;
        if (!in.Abre(args[1].c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO))
            return runner::Fail("cannot open " + args[1]);
        if (!list.Lee_XML(in, e)) return Falla(e);
        return list.Graba(args[2].c_str(), e) ? 0 : Falla(e);
    }
    if (verb == "load" && args.size() == 2) {
        // The ppc flag comes from the known list with the same base name; a name that matches none
        // keeps false.
        bool ppc = false;
        for (int i = 0; i < Num_Listas_Comandas; i++)
            if (args[1] == Descripcion_Lista_Comandas(i).base) ppc = Descripcion_Lista_Comandas(i).ppc;
        TVectorComandas bound(args[1].c_str(), ppc);
        int merged = 0;
        if (!bound.Carga(e, &merged)) return Falla(e);
        Imprime_Lista(bound, Version_De(bound.Nombre_Archivo));
        std::printf("merged %d\n", merged);
        return 0;
    }
    return runner::Fail("usage: cmdfile read FILE | write DUMP OUT | export FILE OUT.xml | import IN.xml OUT | load BASE");
}

runner::Runner_Command commands_command("commands", "TYPE", Commands);
runner::Runner_Command caption_command("caption", "ID...", Caption);
runner::Runner_Command icon_command("icon", "ID [checked]", Icon);
runner::Runner_Command keycheck_command("keycheck", "CODE...", Keycheck);
runner::Runner_Command cmdfile_command("cmdfile", "read FILE | write DUMP OUT | export FILE OUT.xml | import IN.xml OUT | load BASE", Cmdfile);

} // namespace
