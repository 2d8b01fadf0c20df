// Landscape files from outside: a file that reads holds only what its counts and
// indexes allowed, answers altitudes and extents, and one that it can save reads
// back with the same counts; a failed read leaves the landscape empty.
#include "Entorno_fuzz_dem.h"

#include "terrain/Tin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    const std::string ruta = fuzz_dem::Escribe("x.3dr", datos, n);
    Ttin tin;
    DString error;
    if (!tin.Lee_3DR(TStringNomFitx(ruta.c_str()), error)) {
        fuzz_dem::Check(tin.Es_Vacio() && tin.vertices.Num() == 0 && !error.Es_Vacia());
        return 0;
    }
    fuzz_dem::Check(int64_t(tin.triangulos.Num()) * 12 <= int64_t(n));
    TRectCoord rect;
    tin.Calcula_Extension(rect);
    for (int i = 0; i < tin.triangulos.Num() && i < 4; i++) {
        const TTriangulo& t = tin.triangulos.Elem(i);
        vector3D normal;
        t.Calcula_Normal(normal);
        TPuntoCoord c;
        if (c.Set_UTM(t.vertices[0])) (void)tin.Altura(c, -1);
    }
    if (tin.formato_antiguo) return 0;
    const std::string copia = (fuzz_dem::Carpeta() / "y.3dr").string();
    if (!tin.Graba_3DR(TStringNomFitx(copia.c_str()), error)) return 0;
    Ttin otra;
    fuzz_dem::Check(otra.Lee_3DR(TStringNomFitx(copia.c_str()), error));
    fuzz_dem::Check(otra.triangulos.Num() == tin.triangulos.Num());
    return 0;
}
