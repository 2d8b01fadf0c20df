/*
 * Checks what an element does when a subclass overrides nothing, and how the base methods use
 * those that are overridden. One helper class counts saves and can fail on request; the other
 * answers one fixed value for any field, so value lists, texts and cell drawing can be tested
 * without real data. Other tests cover flags that travel to the parents or change from two
 * threads, and free file names tried against real files in a temporary folder. Drawing is judged
 * by single pixels and by counts of inked pixels, not by whole images.
 */
#include "base/Dstring.h"
#include "base/Vector_comandas.h"
#include "coords/Punt_coords.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Elemento_gps.h"
#include "drawing/Colores_idc.h"
#include "drawing/Superficie_prueba.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Saves through Guarda_Como only; fails with its own message when asked to.
class TSoloGuardaComo : public TElementoGPS {
public:
    TSoloGuardaComo() : TElementoGPS(Tipo_Baliza, nullptr) {}
    // Counts the call before choosing the result, so failed saves count too. It touches error only
    // on failure, which lets the tests see whether the caller changes the text after a success.
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc*) override
    {
        guardados++;
        ultimo = nombre;
        if (!falla) return true;
        error = "disk full";
        return false;
    }
    int guardados = 0;
    bool falla = false;
    DString ultimo;
};

// Answers the value of any field as a fixed number and text.
class TConValor : public TElementoGPS {
public:
    TConValor(double v, const char* t) : TElementoGPS(Tipo_Baliza, nullptr), valor(v), texto(t) {}
    // The raw number and text go in first because Formatea_Val_Campo then works on v for the given
    // id.
    bool Retorna_Val_Campo_Global(int id, TValCampo& v, bool base, bool unidad) override
    {
        v.valor = valor;
        v.texto = texto;
        Formatea_Val_Campo(id, v, base, unidad);
        return true;
    }
    double valor;
    // Only the pointer is kept, so the text must outlive the object; the tests pass string
    // literals.
    const char* texto;
};

TEST(Elemento_Gps, NewElementIsVisibleOnlyAndDefaultsAnswerNothing)
{
    TElementoGPS e(Tipo_Ruta, nullptr);
    // Compares the whole flag word, so any other flag set at the start fails here.
    EXPECT_EQ(e.Flags(), Flag_Visible);
    EXPECT_EQ(e.Tipo(), Tipo_Ruta);
    EXPECT_EQ(e.Num_Escritores() + e.Num_Lectores(), 0u);
    DString error;
    EXPECT_FALSE(e.Abre("x.wpt", error, nullptr));
    EXPECT_STREQ(error.c_str(), "Load: Command not implemented");
    VectorP<TElementoGPS> hijos(10, 10, false);
    e.Retorna_Hijos(hijos);
    e.Retorna_Subelementos(hijos);
    EXPECT_EQ(hijos.Num(), 0);
    EXPECT_EQ(e.Num_Hijos(), 0);
    // The index and the icon name start with other values to show that the call resets both and
    // does not just leave them alone.
    int indice = 5;
    TStringNomFitx icono("x");
    EXPECT_EQ(e.Retorna_Icono(indice, icono), nullptr);
    EXPECT_EQ(indice, -1);
    EXPECT_TRUE(icono.Es_Vacia());
    EXPECT_EQ(e.Tipo_Hijos(), -1);
    EXPECT_EQ(e.Reservado_19() + e.Reservado_20() + e.Reservado_76(), 0);
    EXPECT_EQ(e.Reservado_41(), 1);
    TVectorComandas comandas;
    EXPECT_FALSE(e.Anyade_Comandas_Menu(comandas, 0));
    EXPECT_EQ(comandas.Num(), 0);
    // The old text shows that a refused insertion still clears error, though it gives no message
    // of its own.
    error = "old";
    EXPECT_FALSE(e.Inserta_Punto(TPuntoCoord(), 0, 1, nullptr, error, 0));
    EXPECT_TRUE(error.Es_Vacia());
    // Both kinds of slash separate folders, and the last of either kind starts the name. The list
    // of files keeps the path as it was written.
    e.fichero = "/data/routes\\trip.rte";
    DString nombre;
    e.Retorna_Nombre(nombre);
    EXPECT_STREQ(nombre.c_str(), "trip.rte");
    Vector<DString> ficheros;
    e.Retorna_Ficheros(ficheros);
    ASSERT_EQ(ficheros.Num(), 1);
    EXPECT_STREQ(ficheros[0].c_str(), "/data/routes\\trip.rte");
}

TEST(Elemento_Gps, SaveDefaultsCallEachOtherOnceAndReportNotImplemented)
{
    TElementoGPS e(Tipo_Balizas, nullptr);
    e.fichero = "a.wpt";
    DString error;
    // Neither save method is overridden here, so if each simply passed the call to the other it
    // would not end. Both must return false with the message.
    EXPECT_FALSE(e.Gravate(error, nullptr));
    EXPECT_STREQ(error.c_str(), "Save: Command not implemented");
    error = "";
    EXPECT_FALSE(e.Guarda_Como("b.wpt", error, nullptr));
    EXPECT_STREQ(error.c_str(), "Save: Command not implemented");
    // The new name is taken over even though the save failed.
    EXPECT_STREQ(e.fichero.c_str(), "b.wpt");

    TSoloGuardaComo g;
    g.fichero = "own.wpt";
    error = "";
    EXPECT_TRUE(g.Gravate(error, nullptr));
    EXPECT_EQ(g.guardados, 1);
    EXPECT_STREQ(g.ultimo.c_str(), "own.wpt");
    // The same text serves the next save: a success leaves it as it was.
    EXPECT_TRUE(error.Es_Vacia());
    EXPECT_TRUE(g.Gravate(error, nullptr));
    EXPECT_EQ(g.guardados, 2);
    // The message of the override must reach the caller without being replaced by the "not
    // implemented" text.
    g.falla = true;
    EXPECT_FALSE(g.Gravate(error, nullptr));
    EXPECT_STREQ(error.c_str(), "disk full");
}

TEST(Elemento_Gps, ModifiedTravelsUpAndSavedStaysLocal)
{
    // Parents are declared first because each child takes its parent's address. Destruction runs
    // in reverse order, so no child outlives its parent.
    TElementoGPS raiz(Tipo_Visor, nullptr), set(Tipo_Vec_Balizas, &raiz), hoja(Tipo_Balizas, &set);
    hoja.Vacia();
    EXPECT_TRUE(hoja.Tiene_Flag(Flag_Nuevo));
    hoja.Marca_Modificado();
    EXPECT_TRUE(hoja.Esta_Modificado() && set.Esta_Modificado() && raiz.Esta_Modificado());
    // Saving the middle element clears its own mark but not the root's, unlike marking as
    // modified, which goes all the way up.
    set.Marca_Guardado();
    EXPECT_FALSE(set.Esta_Modificado());
    EXPECT_TRUE(raiz.Esta_Modificado());
    hoja.Marca_Guardado();
    EXPECT_FALSE(hoja.Tiene_Flag(Flag_Nuevo) || hoja.Esta_Modificado());
    // The search starts at the element itself, and gives null when no ancestor has the type.
    EXPECT_EQ(hoja.Busca_Padre_Tipo(Tipo_Balizas), &hoja);
    EXPECT_EQ(hoja.Busca_Padre_Tipo(Tipo_Visor), &raiz);
    EXPECT_EQ(hoja.Busca_Padre_Tipo(Tipo_Track), nullptr);
}

TEST(Elemento_Gps, FlagBitsChangedFromTwoThreadsAreNeverLost)
{
    TElementoGPS e(Tipo_Track, nullptr);
    // Each thread switches its own bit of the same word. The last pass has i = 19999, which is
    // odd, so both bits must end clear. If reading and writing the word were separate steps, one
    // thread could put back an old copy of the other's bit.
    std::thread otro([&] {
        for (int i = 0; i < 20000; i++) e.Pon_Flag(Flag_Modificado, i % 2 == 0);
    });
    for (int i = 0; i < 20000; i++) e.Pon_Flag(Flag_Expandido, i % 2 == 0);
    otro.join();
    EXPECT_EQ(e.Flags(), Flag_Visible);
}

TEST(Elemento_Gps, FreeNamesAreNewAndNeverAnExistingFile)
{
    // The process id keeps test runs that overlap from sharing a folder.
    const fs::path dir = fs::temp_directory_path() / ("zarvo_libre_" + std::to_string(::getpid()));
    fs::create_directories(dir / "100%");
    TElementoGPS e(Tipo_Polar, nullptr);
    e.fichero = "kept";
    // Without a %d there is no number to vary, so the call fails even though no such file exists,
    // and the old name stays.
    EXPECT_FALSE(TElementoGPS::Asigna_Nombre_Libre(e, (dir / "polar.pol").c_str()));
    EXPECT_STREQ(e.fichero.c_str(), "kept");

    // A "%" of the folder stays as written.
    const std::string patron = (dir / "100%" / "polar%d.pol").string();
    std::set<std::string> dados;
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(TElementoGPS::Asigna_Nombre_Libre(e, patron.c_str()));
        EXPECT_EQ(e.fichero.Std().rfind((dir / "100%" / "polar").string(), 0), 0u) << e.fichero.c_str();
        dados.insert(e.fichero.Std());
        // Creating the file makes the name taken, so the next call has to find another.
        std::ofstream(e.fichero.c_str()) << "x";
    }
    EXPECT_EQ(dados.size(), 3u);

    // Every name taken: 101 tries, then false with the name kept.
    const std::string lleno = (dir / "full%d").string();
    const std::string muestra = (dir / "full").string();
    TElementoGPS sonda(Tipo_Polar, nullptr);
    ASSERT_TRUE(TElementoGPS::Asigna_Nombre_Libre(sonda, lleno.c_str()));
    // The counter goes on from call to call and is shared between elements, so the probe's number
    // plus one is the next to be tried.
    const int siguiente = std::stoi(sonda.fichero.Std().substr(muestra.size())) + 1;
    // Takes exactly the numbers of one call: if the probe got 7, files 8 to 108 exist, all 101
    // tries fail, and the following call starts at 109 and succeeds.
    for (int n = siguiente; n < siguiente + 101; n++) std::ofstream(muestra + std::to_string(n)) << "x";
    e.fichero = "kept";
    EXPECT_FALSE(TElementoGPS::Asigna_Nombre_Libre(e, lleno.c_str()));
    EXPECT_STREQ(e.fichero.c_str(), "kept");
    EXPECT_TRUE(TElementoGPS::Asigna_Nombre_Libre(e, lleno.c_str()));
    fs::remove_all(dir);
}

TEST(Elemento_Gps, AllowedValuesOfScaleAndColourFields)
{
    TConValor e(0, "");
    Pon_Colores_Basicos("");
    EXPECT_TRUE(e.Tiene_Valores_Campo(708));
    VectorP<TValCampo> valores(10, 10, true);
    EXPECT_TRUE(e.Retorna_Valores_Campo(nullptr, 708, valores));
    EXPECT_EQ(valores.Num(), 0);
    // Each hexadecimal group is read as a plain number, so 0000FF gives 0xFF. The count of 2 is
    // exact because the list was still empty.
    Pon_Colores_Basicos("0000FF,00FF00");
    EXPECT_TRUE(e.Retorna_Valores_Campo(nullptr, 708, valores));
    ASSERT_EQ(valores.Num(), 2);
    EXPECT_EQ(valores[0].Entero(), 0xFF);
    EXPECT_EQ(valores[1].Entero(), 0xFF00);
    EXPECT_TRUE(valores[1].texto.Es_Vacia());
    // The colour list is not part of the element and outlasts this test, which leaves fourteen
    // colours in it.
    Pon_Colores_Basicos("000000,FFFFFF,FF0000,00FF00,0000FF,FFFF00,FF00FF,00FFFF,770000,007700,000077,777700,"
                        "770077,007777");

    valores.Vacia();
    EXPECT_TRUE(e.Retorna_Valores_Campo(nullptr, 805, valores));
    EXPECT_GT(valores.Num(), 10);
    EXPECT_FALSE(e.Tiene_Valores_Campo(6));
}

TEST(Elemento_Gps, FieldTextJoinsNamesAndValues)
{
    TConValor e(1, "");
    TCampos campos;
    campos.Anyadir_Campo(5);
    campos.Anyadir_Campo(38);
    DString texto;
    TElementoGPS::Texto_Campos(e, texto, campos, false);
    EXPECT_STREQ(texto.c_str(), "Segment start: Yes  Valid XY point: Yes  ");
    // The last argument picks the short names: "Segment start" becomes "Seg.", while field 38
    // reads the same both ways. The text is replaced, not added to.
    TElementoGPS::Texto_Campos(e, texto, campos, true);
    EXPECT_STREQ(texto.c_str(), "Seg.: Yes  Valid XY point: Yes  ");
}

TEST(Elemento_Gps, ColourAndIconCellsAreDrawn)
{
    TConValor e(0x0000FF, "symbols/Red Flag.bmp");
    Superficie s(120, 40);
    // Field 6 has no drawing of its own, so the call returns false and must leave the surface
    // untouched.
    EXPECT_FALSE(e.Pinta_Val_Campo(s.dc, TRect(0, 0, 50, 20), 0xFFFFFF, 6, nullptr));
    EXPECT_TRUE(s.Vacia());
    // With a null value the cell asks the element for it; the icon cells below are handed theirs.
    EXPECT_TRUE(e.Pinta_Val_Campo(s.dc, TRect(0, 0, 50, 20), 0xFFFFFF, 708, nullptr));
    EXPECT_EQ(s.Pixel(25, 10), TColorIG(0x0000FF));
    EXPECT_EQ(s.Pixel(55, 10), TColorIG(0xFFFFFF));
    // An icon cell whose symbol no set holds: filled and named from its left.
    auto tinta = [&s](int x0, int x1, int y0, int y1, TColorIG fondo) {
        int n = 0;
        for (int x = x0; x < x1; x++)
            for (int y = y0; y < y1; y++) n += s.Pixel(x, y) != fondo;
        return n;
    };
    TValCampo sin_simbolo(0, "symbols/No Such Mark.bmp", nullptr);
    EXPECT_TRUE(e.Pinta_Val_Campo(s.dc, TRect(0, 20, 120, 40), 0x00FFFF, 703, &sin_simbolo));
    EXPECT_EQ(s.Pixel(119, 21), TColorIG(0x00FFFF));
    // Ink in the first eight columns shows that no room is left for the missing symbol.
    EXPECT_GT(tinta(0, 8, 21, 39, 0x00FFFF), 5);
    // The shipped set's symbol, one pixel in at its 16 x 16 size, the name 3 pixels right
    // of it; in a lower cell scaled to the cell's height.
    Superficie t(120, 40, 0x00FFFF);
    TValCampo con_simbolo(0, "symbols/Red Flag.bmp", nullptr);
    EXPECT_TRUE(e.Pinta_Val_Campo(t.dc, TRect(0, 0, 120, 20), 0x00FFFF, 703, &con_simbolo));
    // This cell is 8 pixels high, so the symbol shrinks to fit columns 0 to 7, with columns 8 to
    // 10 blank after it.
    EXPECT_TRUE(e.Pinta_Val_Campo(t.dc, TRect(0, 25, 120, 33), 0x00FFFF, 703, &con_simbolo));
    auto tinta_t = [&t](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int x = x0; x < x1; x++)
            for (int y = y0; y < y1; y++) n += t.Pixel(x, y) != TColorIG(0x00FFFF);
        return n;
    };
    // The ranges exclude their upper end: column 0 is blank, the symbol lies in 1 to 16, 17 to 19
    // are blank and the name starts from 20.
    EXPECT_EQ(tinta_t(0, 1, 0, 20), 0);
    EXPECT_GT(tinta_t(1, 17, 1, 17), 20);
    EXPECT_EQ(tinta_t(17, 20, 0, 20), 0);
    EXPECT_GT(tinta_t(20, 120, 0, 20), 20);
    EXPECT_GT(tinta_t(0, 8, 25, 33), 10);
    EXPECT_EQ(tinta_t(8, 11, 25, 33), 0);
    EXPECT_EQ(tinta_t(0, 120, 33, 40), 0);
    // Saves the picture for viewing only when the variable gives a path; no check depends on it.
    if (const char* png = std::getenv("ZARVO_PNG_CELDAS")) t.imagen.bitmap.Imagen()->Qimage().save(png);
}

} // namespace
