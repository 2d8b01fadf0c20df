// Subcommands clip and clip-batch: boolean operations between polygons read from
// text files (a line "contour N HOLE" then N lines "x y" per contour).

#include "Runner.h"
#include "base/Gpc_clip.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Owns a record read from text.
struct Poligono {
    // Lee_Poligono fills this in place, and the destructor frees whatever was read, even after a
    // failed parse. Copying is deleted because two owners would free the same arrays.
    TPoligono_Gpc p;
    Poligono() = default;
    Poligono(const Poligono&) = delete;
    Poligono& operator=(const Poligono&) = delete;
    ~Poligono() { Libera_Poligono(p); }
};

// The code is the name's index in the table, so "xor" gives 2; reordering the names changes what
// Recorta_Poligono receives. An unknown name leaves op untouched.
bool Codigo_Operacion(const std::string& nombre, int& op)
{
    static const char* const nombres[] = {"difference", "intersection", "xor", "union"};
    for (int i = 0; i < 4; i++)
        if (nombre == nombres[i]) {
            op = i;
            return true;
        }
    return false;
}

// Reads contours from the stream: all that follow (limite < 0) or exactly limite.
bool Lee_Poligono(std::istream& in, int limite, Poligono& poligono, std::string& error)
{
    // The record must arrive empty, since capacidad starts at 0 and is compared with its contour
    // count.
    TPoligono_Gpc& p = poligono.p;
    std::string palabra;
    int capacidad = 0;
    // The limit is tested before a word is extracted, so a finished polygon leaves the following
    // "contour" or "case" in the stream for the next read. A limit of 0 consumes nothing.
    while ((limite < 0 || p.num_contornos < limite) && in >> palabra) {
        long n = -1;
        int agujero = -1;
        if (palabra != "contour" || !(in >> n >> agujero) || n < 0 || n > 100000000 ||
            (agujero != 0 && agujero != 1)) {
            error = "expected \"contour N HOLE\" at contour " + std::to_string(p.num_contornos + 1);
            return false;
        }
        // Both arrays grow together, to 4, 12, 28 and so on, so one capacity serves for the two.
        if (p.num_contornos == capacidad) {
            capacidad = capacidad * 2 + 4;
            p.contornos =
                static_cast<TContorno_Gpc*>(std::realloc(p.contornos, sizeof(TContorno_Gpc) * capacidad));
            p.agujero = static_cast<int*>(std::realloc(p.agujero, sizeof(int) * capacidad));
            if (!p.contornos || !p.agujero) throw std::bad_alloc();
        }
        TContorno_Gpc& c = p.contornos[p.num_contornos];
        // Starts at 0 and rises with each complete vertex, so after a bad one the count covers
        // just the vertices that were read.
        c.num_vertices = 0;
        c.vertices = static_cast<TVertice_Gpc*>(Reserva_Gpc(sizeof(TVertice_Gpc) * n, "vertex creation"));
        // The contour is counted once its vertex pointer is set, so the count never covers an
        // unset pointer.
        p.agujero[p.num_contornos++] = agujero;
        for (long i = 0; i < n; i++)
            if (!(in >> c.vertices[i].x >> c.vertices[i].y)) {
                // The contour is already counted here, so its number from 1 needs no increment,
                // unlike in the header error above.
                error =
                    "bad vertex " + std::to_string(i + 1) + " of contour " + std::to_string(p.num_contornos);
                return false;
            } else {
                c.num_vertices++;
            }
    }
    // Reached when the input ends early. If another case follows instead, its "case" word fails
    // the header check above.
    if (limite >= 0 && p.num_contornos < limite) {
        error = "missing contours";
        return false;
    }
    return true;
}

void Escribe_Poligono(const TPoligono_Gpc& p)
{
    for (int c = 0; c < p.num_contornos; c++) {
        const TContorno_Gpc& k = p.contornos[c];
        // The output has the input's format, so a result can be read back as a polygon; 17
        // significant digits keep a double's exact value.
        std::printf("contour %d %d\n", k.num_vertices, p.agujero ? p.agujero[c] : 0);
        for (int v = 0; v < k.num_vertices; v++)
            std::printf("%.17g %.17g\n", k.vertices[v].x, k.vertices[v].y);
    }
}

bool Lee_Fichero(const std::string& nombre, Poligono& p, std::string& error)
{
    std::ifstream in(nombre);
    if (!in) {
        error = "cannot open " + nombre;
        return false;
    }
    // A negative limit reads to the end of the file, so an empty file is accepted as a polygon
    // without contours.
    if (!Lee_Poligono(in, -1, p, error)) {
        error = nombre + ": " + error;
        return false;
    }
    return true;
}

int Clip(const runner::Args& args)
{
    int op = 0;
    if (args.size() != 3 || !Codigo_Operacion(args[0], op))
        return runner::Fail("usage: clip union|intersection|difference|xor A.poly B.poly");
    Poligono a, b, r;
    std::string error;
    if (!Lee_Fichero(args[1], a, error) || !Lee_Fichero(args[2], b, error)) return runner::Fail(error);
    if (!Recorta_Poligono(op, a.p, b.p, r.p))
        return runner::Fail("polygon with a coordinate that is not finite");
    Escribe_Poligono(r.p);
    return 0;
}

// Many clips from one file: each case is a line "case OP NA NB" followed by the NA
// contours of A and the NB contours of B; each answer is "result N" and N contours.
int Clip_Batch(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: clip-batch CASES");
    std::ifstream in(args[0]);
    if (!in) return runner::Fail("cannot open " + args[0]);
    std::string palabra, nombre;
    int caso = 0;
    while (in >> palabra) {
        caso++;
        int op = 0, na = -1, nb = -1;
        // Negative counts are refused because Lee_Poligono would take one as "read to the end" and
        // swallow the later cases. Zero is valid and gives an empty polygon.
        if (palabra != "case" || !(in >> nombre >> na >> nb) || !Codigo_Operacion(nombre, op) || na < 0 ||
            nb < 0)
            return runner::Fail("case " + std::to_string(caso) + ": expected \"case OP NA NB\"");
        // Declared inside the loop so that each case starts with empty records and frees them
        // before the next.
        Poligono a, b, r;
        std::string error;
        if (!Lee_Poligono(in, na, a, error) || !Lee_Poligono(in, nb, b, error))
            return runner::Fail("case " + std::to_string(caso) + ": " + error);
        if (!Recorta_Poligono(op, a.p, b.p, r.p))
            return runner::Fail("case " + std::to_string(caso) + ": coordinate not finite");
        // Answers are printed as the cases are solved, so those before a failing case have already
        // been written.
        std::printf("result %d\n", r.p.num_contornos);
        Escribe_Poligono(r.p);
    }
    return 0;
}

const runner::Runner_Command clip("clip", "union|intersection|difference|xor A.poly B.poly", Clip);
const runner::Runner_Command batch("clip-batch", "CASES", Clip_Batch);

} // namespace
