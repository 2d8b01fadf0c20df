// The address index: its build tree, compiling it into flat tables, and its file
// section written and read (whole, or on demand with the street groups left in the
// file). Every count, size and offset read is checked against the section before
// it is used.

#include "maps/vector/Indice_geocodes_mpvf.h"

#include "base/Bytes_le.h"
#include "base/Ziper.h"
#include "coords/Punto_proy.h"
#include "maps/vector/Mapa_vectorial_fast.h"

#include <algorithm>
#include <cstring>

namespace {

// The bytes are copied in the machine's order while the readers decode little-endian, so this
// needs a little-endian machine. The same holds for Pon32 and the floats in Escribe.
void Pon16(std::vector<uint8_t>& b, int16_t v)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + 2);
}

void Pon32(std::vector<uint8_t>& b, int32_t v)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + 4);
}

// A text into a zero-padded field of n bytes, cut to n - 1 characters.
void Pon_Texto_Fijo(std::vector<uint8_t>& b, const DString& t, size_t n)
{
    // The cut leaves room for at least one zero, by which Texto_Fijo finds the end.
    const std::string_view v = t.Vista().substr(0, n - 1);
    b.insert(b.end(), v.begin(), v.end());
    b.insert(b.end(), n - v.size(), 0);
}

// A field with no zero in it is taken whole, so the read does not go past its n bytes.
std::string Texto_Fijo(const uint8_t* p, size_t n)
{
    const auto* fin = static_cast<const uint8_t*>(std::memchr(p, 0, n));
    return std::string(reinterpret_cast<const char*>(p), fin ? size_t(fin - p) : n);
}

// Rounds up to a multiple of 8: 5 gives 8, 8 gives 8, 9 gives 16. A name of exactly 8 bytes thus
// has no zero after it, which Calles_Grupo allows for.
int Bytes_Nombre(int largo)
{
    return (largo + 7) / 8 * 8;
}

// Must equal the bytes Compila writes for the street. With the 16-byte header, two sections and a
// name of 9 bytes take 16 + 24 + 16 = 56.
int Tam_Registro(const TCalle_CRT& c)
{
    return TIndiceGeoCodesMPVF::Tam_Cabecera_Calle + 12 * int(c.tramos.size()) +
           Bytes_Nombre(c.nombre.Longitud());
}

// The areas of the tree in pre-order.
void Preorden(TAreaAdmin_CRT& a, std::vector<TAreaAdmin_CRT*>& lista)
{
    // The area goes in before its subareas, so a parent's index is lower than theirs. Lee_Areas
    // insists on this order.
    lista.push_back(&a);
    for (auto& s : a.subareas) Preorden(*s, lista);
}

} // namespace

// The index is not checked here: i must be below num_tramos. A section is 12 bytes: element, node,
// first and last number.
TTramoCalle TIndiceGeoCodesMPVF::TCalleLeida::Tramo(int i) const
{
    const uint8_t* p = registro + Tam_Cabecera_Calle + 12 * i;
    return TTramoCalle{Lee_LE<int32_t>(p), Lee_LE<int32_t>(p + 4), Lee_LE<int16_t>(p + 8), Lee_LE<int16_t>(p + 10)};
}

TIndiceGeoCodesMPVF::TIndiceGeoCodesMPVF(TPosicionesNodos* red_, int32_t pagina)
    : red(red_), pagina_codigos(pagina)
{
    // The root sits at depth -1 so that the areas directly under it get depth 0, the first place
    // of a path.
    raiz.profundidad = -1;
}

TIndiceGeoCodesMPVF::~TIndiceGeoCodesMPVF() = default;

// Returns -1 when the text is not in the table.
int TIndiceGeoCodesMPVF::Indice_En(const std::vector<DString>& tabla, const DString& texto)
{
    for (size_t i = 0; i < tabla.size(); i++)
        if (tabla[i] == texto) return int(i);
    return -1;
}

// Hangs an area under the parent named by a path of short names separated by backslashes. Parents
// must be added before their areas: a path part that is not found returns false and adds nothing.
// Level 0 ignores the path and goes under the root, as does an empty path.
bool TIndiceGeoCodesMPVF::Anyade_Area(int nivel, const char* nombre, const char* corto,
                                      const char* ruta_padre, const float rect[4])
{
    TAreaAdmin_CRT* padre = &raiz;
    if (nivel != 0) {
        std::string_view resto = ruta_padre ? ruta_padre : "";
        while (!resto.empty()) {
            const size_t barra = resto.find('\\');
            const std::string_view parte = resto.substr(0, barra);
            TAreaAdmin_CRT* hallada = nullptr;
            for (auto& s : padre->subareas)
                if (s->nombre_corto.Vista() == parte) {
                    hallada = s.get();
                    break;
                }
            if (!hallada) return false;
            padre = hallada;
            // The rest starts at the separator, and the loop below drops the whole run of
            // backslashes, so an empty level in the middle of a path is skipped.
            resto = barra == std::string_view::npos ? std::string_view() : resto.substr(barra);
            while (!resto.empty() && resto.front() == '\\') resto.remove_prefix(1);
        }
    }
    auto a = std::make_unique<TAreaAdmin_CRT>();
    a->nombre = nombre;
    a->nombre_corto = corto;
    a->nivel = nivel;
    a->profundidad = padre->profundidad + 1;
    std::copy(rect, rect + 4, a->rect);
    // The parent owns the area through subareas; this is a plain pointer back, used by Compila to
    // climb to the root.
    a->padre = padre;
    padre->subareas.push_back(std::move(a));
    return true;
}

// Looks for the short name of path part i, going down through areas whose level is below i, so
// levels missing from the tree are no obstacle. For part 8 it enters areas of level 0 to 7 and
// just compares those of level 8. Deeper matches win over the area that contains them.
TAreaAdmin_CRT* TIndiceGeoCodesMPVF::Busca_Subarea(TAreaAdmin_CRT& area, const DString& corto, int i)
{
    for (auto& s : area.subareas) {
        if (i >= s->nivel + 1)
            if (TAreaAdmin_CRT* a = Busca_Subarea(*s, corto, i)) return a;
        if (s->nombre_corto == corto) return s.get();
    }
    return nullptr;
}

// Adds one section to the street with this name, prefix and suffix in the area its path leads to,
// creating the street the first time. The path needs nine parts, with the first and the last
// filled in; otherwise nothing is added.
bool TIndiceGeoCodesMPVF::Anyade_Calle(const char* nombre, const char* prefijo, const char* sufijo,
                                       const char* ruta, int32_t id_elemento, int32_t nodo, int primer_numero,
                                       int ultimo_numero)
{
    Vector<DString> partes{9, 9};
    DString(ruta).Separa("\\", partes, -1, true);
    if (partes.Num() < 9 || partes.Elem(0).Es_Vacia() || partes.Elem(8).Es_Vacia()) return false;
    TAreaAdmin_CRT* actual = &raiz;
    // Each part is looked for below the area reached so far. A part that is empty or not found
    // leaves the search where it stands, so the street lands in the deepest area that matched.
    for (int i = 0; i <= 8; i++)
        if (!partes.Elem(i).Es_Vacia())
            if (TAreaAdmin_CRT* a = Busca_Subarea(*actual, partes.Elem(i), i)) actual = a;
    const DString pre = prefijo ? prefijo : "", suf = sufijo ? sufijo : "";
    // Streets store indexes, so a prefix or suffix seen for the first time is appended to its
    // table, and earlier indexes stay valid.
    int ip = Indice_Prefijo(pre), is = Indice_Sufijo(suf);
    if (ip < 0) {
        ip = int(prefijos.size());
        prefijos.push_back(pre);
    }
    if (is < 0) {
        is = int(sufijos.size());
        sufijos.push_back(suf);
    }
    // Streets are kept in byte order of their names, so compiling need not sort.
    auto& calles = actual->calles;
    const DString n = nombre ? nombre : "";
    // The search relies on the order that the insertion below maintains, and both must compare
    // bytes in the same way.
    auto it = std::lower_bound(calles.begin(), calles.end(), n,
                               [](const std::unique_ptr<TCalle_CRT>& c, const DString& x) {
                                   return std::strcmp(c->nombre.c_str(), x.c_str()) < 0;
                               });
    TCalle_CRT* calle = nullptr;
    // Equal names lie together, so the scan stops at the first different one. The prefix and
    // suffix tell apart streets that share a name.
    for (auto k = it; k != calles.end() && (*k)->nombre == n; ++k)
        if ((*k)->prefijo == ip && (*k)->sufijo == is) calle = k->get();
    // A new street goes after those of the same name, which keeps the order and leaves them in
    // order of arrival.
    if (!calle) {
        while (it != calles.end() && (*it)->nombre == n) ++it;
        auto nueva = std::make_unique<TCalle_CRT>();
        nueva->nombre = n;
        nueva->prefijo = int16_t(ip);
        nueva->sufijo = int16_t(is);
        calle = calles.insert(it, std::move(nueva))->get();
    }
    // The house numbers are narrowed to 16 bits, the width they have in the record.
    calle->tramos.push_back(TTramoCalle{id_elemento, nodo, int16_t(primer_numero), int16_t(ultimo_numero)});
    return true;
}

// Flattens the tree in three passes: number the areas and measure the streets, build the area
// table, then write the street records split into groups. The streets are removed from the tree as
// they are written, so they exist afterwards just as records in datos_calles.
bool TIndiceGeoCodesMPVF::Compila(DString& error)
{
    error.Vacia();
    std::vector<TAreaAdmin_CRT*> lista;
    Preorden(raiz, lista);
    num_areas = int32_t(lista.size());
    num_calles = 0;
    int64_t tam = 0;
    for (size_t i = 0; i < lista.size(); i++) {
        TAreaAdmin_CRT& a = *lista[i];
        // The indexes must be set for the whole list before the later passes, which store parents
        // and paths by index.
        a.indice_plano = int32_t(i);
        // The names are cut to what the fixed fields of 64 and 16 bytes can hold with their final
        // zero, so the index in memory matches the one read back.
        a.nombre = Sub_Texto_N(a.nombre, 0, 63);
        a.nombre_corto = Sub_Texto_N(a.nombre_corto, 0, 15);
        for (auto& c : a.calles) {
            // A record's size is held in 16 bits: sections beyond it are dropped.
            while (!c->tramos.empty() && Tam_Registro(*c) >= 32768) c->tramos.pop_back();
            tam += Tam_Registro(*c);
            num_calles++;
        }
    }
    tam_calles = int32_t(tam);
    // About one group per 128 KB, and at least one. With 300000 bytes of streets, 300000 / 131072
    // + 1 gives 3 groups, and the target is 100000 * 1.2 = 120000 bytes; the margin makes the last
    // groups the ones that run short.
    const int32_t g = tam_calles / 131072 + 1;
    const int64_t objetivo = int64_t(double(tam_calles / g) * 1.2);
    areas.clear();
    for (TAreaAdmin_CRT* a : lista) {
        TArea r;
        r.nombre = a->nombre.Std();
        r.nombre_corto = a->nombre_corto.Std();
        r.plegado = Texto_Busqueda(r.nombre, nullptr);
        r.nivel = int16_t(a->nivel);
        // The root has no parent and gets -1, the value Lee_Areas expects in entry 0.
        r.padre = int16_t(a->padre ? a->padre->indice_plano : -1);
        std::copy(a->rect, a->rect + 4, r.rect);
        areas.push_back(std::move(r));
    }
    datos_calles.clear();
    grupos.assign(size_t(g), TGrupo{});
    int actual = 0;
    int64_t cuenta = 0;
    bool primero = true;
    for (TAreaAdmin_CRT* a : lista) {
        // The path has to come out as Ruta_Ciudad builds it from the flat table, because
        // Busca_Calles compares the two for equality. The root is left out and unused places stay
        // 0.
        int16_t ruta[Niveles_Ruta] = {0, 0, 0, 0};
        for (TAreaAdmin_CRT* k = a; k && k->profundidad >= 0; k = k->padre)
            if (k->profundidad < Niveles_Ruta) ruta[k->profundidad] = int16_t(k->indice_plano);
        for (auto& c : a->calles) {
            const int s = Tam_Registro(*c);
            cuenta += s;
            // The first street opens group 0, and later ones open a new group when the count nears
            // the target. The last group takes whatever is left, so actual stays within the table.
            if (primero || (cuenta + s >= objetivo && actual != g - 1)) {
                if (!primero) actual++, cuenta = 0;
                primero = false;
                TGrupo& gr = grupos[size_t(actual)];
                std::copy(ruta, ruta + Niveles_Ruta, gr.ruta);
                // Seven characters are copied into a zeroed field of eight, so the final zero
                // remains.
                std::strncpy(gr.nombre, c->nombre.c_str(), 7);
                gr.offset = int32_t(datos_calles.size());
            }
            TGrupo& gr = grupos[size_t(actual)];
            gr.tam += s;
            gr.registros++;
            // The record in order: size, number of sections, path, prefix, suffix, sections, and
            // the padded name. Calles_Grupo and Tramo read it by these offsets, so a change here
            // must be made there too.
            Pon16(datos_calles, int16_t(s));
            Pon16(datos_calles, int16_t(c->tramos.size()));
            for (int16_t r : ruta) Pon16(datos_calles, r);
            Pon16(datos_calles, c->prefijo);
            Pon16(datos_calles, c->sufijo);
            for (const TTramoCalle& t : c->tramos) {
                Pon32(datos_calles, t.id_elemento);
                Pon32(datos_calles, t.nodo);
                Pon16(datos_calles, t.primer_numero);
                Pon16(datos_calles, t.ultimo_numero);
            }
            const std::string_view nombre = c->nombre.Vista();
            datos_calles.insert(datos_calles.end(), nombre.begin(), nombre.end());
            // The padding keeps the record size a multiple of 4, which Calles_Grupo demands.
            datos_calles.insert(datos_calles.end(),
                                size_t(Bytes_Nombre(int(nombre.size())) - int(nombre.size())), 0);
        }
        a->calles.clear();
    }
    num_grupos = g;
    memoria_usada = int64_t(num_areas) * Tam_Area + int64_t(g) * Tam_Grupo + tam_calles;
    // Datos_Grupo now serves the groups straight from datos_calles.
    bajo_demanda_ = false;
    return true;
}

// Writes the header, the prefix and suffix texts, the area table, the group table and then one
// compressed block per group. The blocks are made from datos_calles, which Compila or a whole read
// fills, while an on-demand read leaves it empty.
bool TIndiceGeoCodesMPVF::Escribe(TFicheroULX& f, int compresion_)
{
    const int64_t inicio = f.Retorna_Posicion();
    compresion = compresion_;
    f << Version << compresion << int32_t(Tam_Cabecera_Calle) << int32_t(Tam_Grupo) << int32_t(Tam_Area)
      << uint8_t(4) << int32_t(0) << int32_t(prefijos.size()) << int32_t(sufijos.size()) << num_areas
      << num_calles << num_grupos << tam_calles;
    for (const DString& p : prefijos) f << p;
    for (const DString& s : sufijos) f << s;
    std::vector<uint8_t> tabla;
    for (const TArea& a : areas) {
        Pon_Texto_Fijo(tabla, DString(a.nombre), 64);
        Pon_Texto_Fijo(tabla, DString(a.nombre_corto), 16);
        Pon16(tabla, a.nivel);
        Pon16(tabla, a.padre);
        for (float v : a.rect) {
            const auto* p = reinterpret_cast<const uint8_t*>(&v);
            tabla.insert(tabla.end(), p, p + 4);
        }
    }
    f.Escribe(tabla.data(), int64_t(tabla.size()));
    // The table is built twice from the same code, so both versions have the same size and the
    // second exactly covers the first.
    const auto tabla_grupos = [&] {
        std::vector<uint8_t> b;
        for (const TGrupo& g : grupos) {
            for (int16_t r : g.ruta) Pon16(b, r);
            b.insert(b.end(), g.nombre, g.nombre + 8);
            for (int32_t v : {g.offset, g.offset_comprimido, g.tam, g.tam_comprimido, g.registros})
                Pon32(b, v);
        }
        return b;
    };
    // The compressed sizes are not known yet. The table is written now to hold its place and again
    // after the blocks.
    const int64_t p = f.Retorna_Posicion();
    std::vector<uint8_t> b = tabla_grupos();
    f.Escribe(b.data(), int64_t(b.size()));
    int32_t desplazamiento = 0;
    for (TGrupo& g : grupos) {
        // Empty groups have no block; their compressed size stays 0, and Lee skips them.
        if (g.registros == 0) continue;
        int64_t n = 0;
        auto comprimido = Comprime_Memoria(datos_calles.data() + g.offset, g.tam, n);
        if (!comprimido) return false;
        // Offsets count from the first block, not from the start of the file: blocks of 500 and
        // 700 bytes get 0 and 500, and the next one 1200.
        g.offset_comprimido = desplazamiento;
        g.tam_comprimido = int32_t(n);
        desplazamiento += int32_t(n);
        f.Escribe(comprimido.get(), n);
    }
    const int64_t fin = f.Retorna_Posicion();
    f.Seek(p);
    b = tabla_grupos();
    f.Escribe(b.data(), int64_t(b.size()));
    // Returns to the end of the section, so that whatever is written next does not overwrite the
    // blocks.
    f.Seek(fin);
    bytes_disco = fin - inicio;
    return !f.Hay_Fallo();
}

// Reads the section whole, or just its tables when bajo_demanda is set. In that case the file is
// kept by pointer and must outlive the searches, and its position is left after the group table
// instead of at the end of the section. A false return may leave members already replaced.
bool TIndiceGeoCodesMPVF::Lee(TFicheroThreaded& f, bool bajo_demanda, int, int64_t tam_seccion)
{
    const int64_t inicio = f.Retorna_Posicion();
    // The section cannot reach past the end of the file, whatever length the caller gives.
    const int64_t fin = inicio + std::min(tam_seccion, f.Longitud64() - inicio);
    int32_t version = 0, tam_cabecera = 0, tam_grupo = 0, tam_area = 0, reservado = 0, n_prefijos = 0,
            n_sufijos = 0;
    uint8_t marca = 0;
    // Version 1 has no compression field, so this value stands. In the same way, versions before 3
    // have no suffix count and it remains 0.
    compresion = 1;
    f >> version;
    if (f.Hay_Fallo() || version < 1 || version > Version) return false;
    if (version >= 2) f >> compresion;
    f >> tam_cabecera >> tam_grupo >> tam_area >> marca >> reservado >> n_prefijos;
    if (version >= 3) f >> n_sufijos;
    f >> num_areas >> num_calles >> num_grupos >> tam_calles;
    // The record layouts are fixed; every count must fit the section it lies in.
    if (f.Hay_Fallo() || tam_cabecera != Tam_Cabecera_Calle || tam_grupo != Tam_Grupo ||
        tam_area != Tam_Area || marca != 4 || n_prefijos < 0 || n_sufijos < 0 || num_areas < 1 ||
        num_calles < 0 || num_grupos < 0 || tam_calles < 0 ||
        int64_t(n_prefijos + int64_t(n_sufijos)) * 3 > fin - f.Retorna_Posicion())
        return false;
    prefijos.clear();
    sufijos.clear();
    // The suffixes follow the prefixes directly, so one loop reads both and the position decides
    // the table.
    for (int i = 0; i < n_prefijos + n_sufijos; i++) {
        DString t;
        f >> t;
        if (f.Hay_Fallo() || f.Retorna_Posicion() > fin) return false;
        (i < n_prefijos ? prefijos : sufijos).push_back(t);
    }
    // Checked before Lee_Areas and Lee_Grupos allocate by these counts.
    if (int64_t(num_areas) * Tam_Area + int64_t(num_grupos) * Tam_Grupo > fin - f.Retorna_Posicion())
        return false;
    if (!Lee_Areas(f) || !Lee_Grupos(f, fin)) return false;
    memoria_usada = int64_t(num_areas) * Tam_Area + int64_t(num_grupos) * Tam_Grupo;
    bajo_demanda_ = bajo_demanda;
    // A group kept from an earlier section would otherwise be served for the same number in this
    // one.
    grupo_cargado = -1;
    buffer_grupo.clear();
    datos_calles.clear();
    if (bajo_demanda) {
        fichero = &f;
        return true;
    }
    datos_calles.assign(size_t(tam_calles), 0);
    memoria_usada += tam_calles;
    for (int g = 0; g < num_grupos; g++) {
        const TGrupo& gr = grupos[size_t(g)];
        if (gr.tam_comprimido <= 0) continue;
        std::vector<uint8_t> comprimido(size_t(gr.tam_comprimido));
        // Goes in as the room available and comes back as the bytes produced, which must fill the
        // group exactly.
        int64_t n = gr.tam;
        if (f.Seek(posicion_grupos + gr.offset_comprimido) < 0 ||
            !f.Lee(comprimido.data(), gr.tam_comprimido) ||
            !Descomprime_Memoria(comprimido.data(), gr.tam_comprimido, datos_calles.data() + gr.offset, n) ||
            n != gr.tam)
            return false;
        // Calles_Grupo stops at the first malformed record, so a lower count than the table gives
        // away a damaged block. It reads datos_calles here because bajo_demanda_ is already false.
        if (int(Calles_Grupo(g).size()) != gr.registros) return false;
    }
    f.Seek(fin);
    return true;
}

bool TIndiceGeoCodesMPVF::Lee_Areas(TFicheroULX& f)
{
    std::vector<uint8_t> tabla(size_t(num_areas) * Tam_Area);
    if (!f.Lee(tabla.data(), int64_t(tabla.size()))) return false;
    areas.assign(size_t(num_areas), TArea{});
    for (int i = 0; i < num_areas; i++) {
        const uint8_t* p = tabla.data() + size_t(i) * Tam_Area;
        TArea& a = areas[size_t(i)];
        a.nombre = Texto_Fijo(p, 64);
        a.nombre_corto = Texto_Fijo(p + 64, 16);
        // The folded name is not stored in the file and is made again on reading.
        a.plegado = Texto_Busqueda(a.nombre, nullptr);
        a.nivel = Lee_LE<int16_t>(p + 80);
        a.padre = Lee_LE<int16_t>(p + 82);
        std::memcpy(a.rect, p + 84, 16);
        // The flat order is a pre-order: every parent comes before its areas.
        if (i == 0 ? a.padre != -1 : (a.padre < 0 || a.padre >= i)) return false;
    }
    return true;
}

bool TIndiceGeoCodesMPVF::Lee_Grupos(TFicheroULX& f, int64_t fin)
{
    std::vector<uint8_t> tabla(size_t(num_grupos) * Tam_Grupo);
    if (!f.Lee(tabla.data(), int64_t(tabla.size()))) return false;
    // The blocks begin right after the table; the compressed offsets count from here.
    posicion_grupos = f.Retorna_Posicion();
    const int64_t comprimidos = fin - posicion_grupos;
    // zlib inflates at most about 1032 bytes from one.
    if (int64_t(tam_calles) > comprimidos * 1100) return false;
    grupos.assign(size_t(num_grupos), TGrupo{});
    for (int g = 0; g < num_grupos; g++) {
        const uint8_t* p = tabla.data() + size_t(g) * Tam_Grupo;
        TGrupo& gr = grupos[size_t(g)];
        for (int k = 0; k < Niveles_Ruta; k++) gr.ruta[k] = Lee_LE<int16_t>(p + 2 * k);
        std::memcpy(gr.nombre, p + 8, 8);
        gr.offset = Lee_LE<int32_t>(p + 16);
        gr.offset_comprimido = Lee_LE<int32_t>(p + 20);
        gr.tam = Lee_LE<int32_t>(p + 24);
        gr.tam_comprimido = Lee_LE<int32_t>(p + 28);
        gr.registros = Lee_LE<int32_t>(p + 32);
        // The sums are made in 64 bits because two large 32-bit values could overflow and pass the
        // test. The first test keeps each group inside datos_calles when Lee inflates it, the
        // second its block inside the section.
        if (gr.offset < 0 || gr.tam < 0 || int64_t(gr.offset) + gr.tam > tam_calles ||
            gr.offset_comprimido < 0 || gr.tam_comprimido < 0 ||
            int64_t(gr.offset_comprimido) + gr.tam_comprimido > comprimidos || gr.registros < 0)
            return false;
    }
    return true;
}

// Appends to the text without clearing it. After an on-demand read the memory figure covers the
// tables but not the streets.
void TIndiceGeoCodesMPVF::Estadisticas(DString& texto) const
{
    const std::pair<const char*, int64_t> lineas[] = {{"  memused        :", memoria_usada},
                                                      {"  memdisk        :", bytes_disco},
                                                      {"  numero_areas   :", num_areas},
                                                      {"  numero_calles  :", num_calles},
                                                      {"  numero_grupos  :", num_grupos},
                                                      {"  numero_prefixes:", int64_t(prefijos.size())},
                                                      {"  numero_suffixes:", int64_t(sufijos.size())},
                                                      {"  tamany_carrers :", tam_calles}};
    for (const auto& [etiqueta, valor] : lineas) {
        DString l;
        l.Formatea("%s%lld\r\n", etiqueta, static_cast<long long>(valor));
        texto += l;
    }
}

// Gives the bytes of a group, loading it first when the streets were left in the file. One loaded
// group is kept at a time, so the pointer is good until a different group is asked for.
bool TIndiceGeoCodesMPVF::Datos_Grupo(int g, const uint8_t*& datos, int& tam)
{
    if (g < 0 || g >= num_grupos) return false;
    const TGrupo& gr = grupos[size_t(g)];
    tam = gr.tam;
    if (!bajo_demanda_) {
        datos = datos_calles.data() + gr.offset;
        return gr.registros > 0;
    }
    if (g != grupo_cargado) {
        // The old group is dropped before reading. If the read fails, grupo_cargado stays at -1
        // and the next call tries again instead of using a half-filled buffer.
        Libera_Grupo();
        if (gr.tam_comprimido <= 0 || !fichero) return false;
        std::vector<uint8_t> comprimido(size_t(gr.tam_comprimido));
        buffer_grupo.assign(size_t(gr.tam), 0);
        int64_t n = gr.tam;
        {
            // The seek and the read must happen under one lock, or another user of the file could
            // move the position between them. Inflating needs no file and is done after the lock
            // is released.
            TCriticalSectionULXEntra cierre(&fichero->seccion);
            if (fichero->Seek(posicion_grupos + gr.offset_comprimido) < 0 ||
                !fichero->Lee(comprimido.data(), gr.tam_comprimido))
                return false;
        }
        if (!Descomprime_Memoria(comprimido.data(), gr.tam_comprimido, buffer_grupo.data(), n)) return false;
        // The block may give fewer bytes than the table says; the buffer and tam shrink to the
        // real size, so Calles_Grupo does not read beyond it.
        buffer_grupo.resize(size_t(n));
        tam = int(n);
        grupo_cargado = g;
    }
    datos = buffer_grupo.data();
    tam = int(buffer_grupo.size());
    return true;
}

// clear alone would keep the capacity, so the memory is asked back as well.
void TIndiceGeoCodesMPVF::Libera_Grupo()
{
    buffer_grupo.clear();
    buffer_grupo.shrink_to_fit();
    grupo_cargado = -1;
}

// Decodes the records of a group into views: registro and nombre point into the group's bytes and
// hold until another group is loaded. It stops at the first record that does not fit and returns
// the ones before it.
std::vector<TIndiceGeoCodesMPVF::TCalleLeida> TIndiceGeoCodesMPVF::Calles_Grupo(int g)
{
    std::vector<TCalleLeida> calles;
    const uint8_t* datos = nullptr;
    int tam = 0;
    if (!Datos_Grupo(g, datos, tam)) return calles;
    const int registros = grupos[size_t(g)].registros;
    for (int pos = 0; int(calles.size()) < registros && pos + Tam_Cabecera_Calle <= tam;) {
        const uint8_t* r = datos + pos;
        const int s = Lee_LE<int16_t>(r), n = Lee_LE<int16_t>(r + 2);
        // The size must cover the header and the sections: with n = 2 it is at least 16 + 24 = 40.
        // Since it is not less than the header, pos moves on each time and the loop ends.
        if (n < 0 || s < Tam_Cabecera_Calle + 12 * n || s % 4 != 0 || pos + s > tam) break;
        TCalleLeida c{r, {}, Lee_LE<int16_t>(r + 12), Lee_LE<int16_t>(r + 14), n, {}};
        bool valida = true;
        for (int k = 0; k < Niveles_Ruta; k++) {
            c.ruta[k] = Lee_LE<int16_t>(r + 4 + 2 * k);
            // The path's indexes must lie in the area table; one outside it ends the reading.
            valida = valida && c.ruta[k] >= 0 && c.ruta[k] < num_areas;
        }
        if (!valida) break;
        const auto* nombre = reinterpret_cast<const char*>(r + Tam_Cabecera_Calle + 12 * n);
        // What is left after the sections is the name with its padding. A name that fills it
        // completely has no zero, and then the whole space is the name.
        const size_t hueco = size_t(s - Tam_Cabecera_Calle - 12 * n);
        const void* cero = std::memchr(nombre, 0, hueco);
        c.nombre = std::string_view(nombre, cero ? size_t(static_cast<const char*>(cero) - nombre) : hueco);
        calles.push_back(c);
        pos += s;
    }
    return calles;
}
