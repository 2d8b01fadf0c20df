// Fuzz target of the property-object reader: the first byte chooses the text or the
// binary form, the rest is the file read into a small object tree.
#include "base/Fichero_ulx.h"
#include "base/Objeto_ulx.h"

#include <cstddef>
#include <cstdint>

class TFuzzHoja : public TObjetoULX {
public:
    void Propiedades(TVecProps& props, int) override
    {
        props.Inserta(new TPropT<int>(a, "a"), -1);
        props.Inserta(new TPropT<int>(b, "b"), -1);
    }
    int a = 0, b = 0;
};

class TFuzzRaiz : public TObjetoULX {
public:
    void Propiedades(TVecProps& props, int) override
    {
        props.Inserta(new TPropT<int>(n, "n"), -1);
        props.Inserta(new TPropObjetoULX(&hoja, "hoja"), -1);
        props.Inserta(new TPropVectorP<TFuzzHoja>(false, hojas, "hojas"), -1);
        props.Inserta(new TPropVectorP<TFuzzHoja>(true, refs, "refs"), -1);
    }
    int n = 0;
    TFuzzHoja hoja;
    VectorP<TFuzzHoja> hojas{10, 10, true};
    VectorP<TFuzzHoja> refs{10, 10, false};
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool registered = (Registra_Clase_ULX<TFuzzHoja>(), Registra_Clase_ULX<TFuzzRaiz>(), true);
    (void)registered;
    if (size < 1 || size > (1u << 20)) return 0;
    uint32_t mode = FITX_ULX_LECTURA | ((data[0] & 1) ? FITX_ULX_BINARIO : FITX_ULX_TEXTO);
    TFicheroULXdatos in(mode, data + 1, static_cast<int32_t>(size - 1));
    TFuzzRaiz root;
    TInfoRefs refs;
    DString tag;
    Lee(root, in, refs, tag);
    if (Resuelve_Referencias(refs) > 0)
        for (int i = 0; i < refs.Pendientes.Num(); i++) refs.Pendientes[i].Descarta();
    // Every slot left must be a real object: write the tree in both forms.
    TFicheroULXdatos text(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    Escribe(root, text, "R", ESCRIBE_ULX_ID);
    TFicheroULXdatos binary(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    Escribe(root, binary, "R", ESCRIBE_ULX_ID);
    return 0;
}
