// The 3-D option pages of the light, the terrain, the background, the world, the
// full screen and the joystick.
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/settings/Config.h"
#include "coords/Unidades.h"
#include "view3d/forms/Frames_opciones_3d_fondo.h"
#include "view3d/forms/Frames_opciones_3d_pantalla.h"
#include "view3d/forms/Frames_opciones_3d_terreno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The settings a test changes, put back when it ends.
class Opciones3DEscena : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a test that stops halfway does not leave its settings to
    // the next one.
    void TearDown() override { Config_Vacia(); }
    // Writes fixed values instead of saving and restoring the earlier ones, so a setting that a
    // new test changes has to be added here. The terrain test also calls it between its cases.
    static void Config_Vacia()
    {
        ConfigGPS->luces_activadas = true;
        ConfigGPS->Usar_Sol_3D = true;
        ConfigGPS->Angulo_Horiz_Solar_3D = 0.0;
        ConfigGPS->Angulo_Vert_Solar_3D = 45.0;
        ConfigGPS->Angulo_Horiz_Luz_3D = 0.0;
        ConfigGPS->Angulo_Vert_Luz_3D = 0.0;
        ConfigGPS->Proporcion_Ambient_Luz3D = 0.2;
        ConfigGPS->Proporcion_Luz_Maxima3D = 1.2;
        ConfigGPS->Modo_Shade = true;
        ConfigGPS->Numero_Triangulos_DEM = 1000;
        ConfigGPS->Tamanyo_Textura_3D = 1024;
        ConfigGPS->Usar_Texturas_Mipmap = true;
        ConfigGPS->Extension_Montanyas_3D = 100000.0;
        ConfigGPS->Use_2004__3D_System = 2;
        // A later test expects exactly this number while a page is holding back a chosen colour;
        // change both together.
        ConfigGPS->Surface_3D_Color = 46260;
        ConfigGPS->Modo_Render_3D = 0;
        ConfigGPS->Tipo_Fondo_3D = 0;
        ConfigGPS->Dibujo_Fondo_3D = DString("");
        ConfigGPS->Color_Degradado_Abajo3 = 16763040;
        ConfigGPS->Color_Degradado_Arriba3 = 9843250;
        ConfigGPS->Use_3D_Fog = false;
        ConfigGPS->Density_3D_Fog = 0.5;
        ConfigGPS->Space_3D_Enabled = false;
        ConfigGPS->Globe_3D_Map = DString("");
        ConfigGPS->Resolution_Full_Screen2 = 0;
        ConfigGPS->Bits_Full_Screen2 = 1;
    }
    // The refresh codes a page sent to the 3-D view.
    std::vector<int> avisos;
    // The callback holds the fixture's address and must not outlive it. Pages are locals of the
    // tests, so they go first; codes from several pages in one test add up in the same list.
    TNotifica_3D Anota()
    {
        return [this](int codigo) { avisos.push_back(codigo); };
    }
};

// Covers the light page's life: deaf until loaded, silent while loading, then storing and
// notifying on each move.
TEST_F(Opciones3DEscena, LucesEscribenAlMoverseYSoloUnaVezCargada)
{
    // The bars hold whole numbers, so an angle with decimals reveals a page that writes back what
    // it has just loaded: 12.7 would turn into 12.
    ConfigGPS->Angulo_Horiz_Solar_3D = 12.7;
    ConfigGPS->Angulo_Vert_Solar_3D = 30.0;
    ConfigGPS->Proporcion_Ambient_Luz3D = 0.35;
    ConfigGPS->Proporcion_Luz_Maxima3D = 1.2;
    TFrame_Opciones3D_Luces p;
    // Installed before Carga so that a notice sent during loading would be caught.
    p.Notifica = Anota();
    // Moved before loading: nothing stored, nothing sent.
    p.TrackBarHorizontal->setValue(40);
    p.CheckBoxShadeSuave->setChecked(false);
    EXPECT_TRUE(avisos.empty());
    EXPECT_DOUBLE_EQ(ConfigGPS->Angulo_Horiz_Solar_3D.Valor(), 12.7);
    EXPECT_TRUE(ConfigGPS->Modo_Shade.Valor());

    p.Carga();
    EXPECT_TRUE(avisos.empty());
    EXPECT_TRUE(p.RadioButtonLuzSolar->isChecked());
    EXPECT_EQ(p.TrackBarHorizontal->value(), 12);
    EXPECT_EQ(p.TrackBarVertical->value(), 150); // 180 - 30
    EXPECT_TRUE(p.LabelVertical->text().endsWith("30"));
    EXPECT_EQ(p.TrackBarAmbient->value(), 3);   // trunc(0.35 x 10)
    EXPECT_EQ(p.TrackBarLuzMaxima->value(), 6); // trunc(1.2 x 5)
    // Loading wrote nothing back: the angle keeps its decimals.
    EXPECT_DOUBLE_EQ(ConfigGPS->Angulo_Horiz_Solar_3D.Valor(), 12.7);

    p.TrackBarHorizontal->setValue(-60);
    EXPECT_DOUBLE_EQ(ConfigGPS->Angulo_Horiz_Solar_3D.Valor(), -60.0);
    EXPECT_TRUE(p.LabelHorizontal->text().endsWith("-60"));
    p.TrackBarVertical->setValue(100);
    // The vertical bar runs backwards, so position 100 stores 180 - 100 = 80 degrees.
    EXPECT_DOUBLE_EQ(ConfigGPS->Angulo_Vert_Solar_3D.Valor(), 80.0);
    p.TrackBarAmbient->setValue(5);
    EXPECT_DOUBLE_EQ(ConfigGPS->Proporcion_Ambient_Luz3D.Valor(), 0.5);
    p.TrackBarLuzMaxima->setValue(10);
    // This bar counts fifths and the ambient one tenths: 10 / 5 is 2.0, while the 5 above gave
    // 0.5.
    EXPECT_DOUBLE_EQ(ConfigGPS->Proporcion_Luz_Maxima3D.Valor(), 2.0);
    p.RadioButtonNoLuz->click();
    EXPECT_FALSE(ConfigGPS->luces_activadas.Valor());
    // One notice for each of the five changes since loading: two angles, two proportions and the
    // light switched off.
    EXPECT_EQ(avisos, (std::vector<int>{1, 1, 1, 1, 1}));
}

// Each light keeps its own pair of angles, and the page's two bars show whichever pair is in use.
TEST_F(Opciones3DEscena, LuzSolarEligeElParDelSol)
{
    // The fixed light's angles are shown while the sun is off; sunlight switches
    // to the sun's pair, and later moves edit that pair.
    ConfigGPS->luces_activadas = false;
    ConfigGPS->Usar_Sol_3D = false;
    ConfigGPS->Angulo_Horiz_Luz_3D = -30.0;
    ConfigGPS->Angulo_Vert_Luz_3D = 60.0;
    ConfigGPS->Angulo_Horiz_Solar_3D = 45.0;
    ConfigGPS->Angulo_Vert_Solar_3D = 20.0;
    TFrame_Opciones3D_Luces p;
    p.Notifica = Anota();
    p.Carga();
    EXPECT_TRUE(p.RadioButtonNoLuz->isChecked());
    EXPECT_EQ(p.TrackBarHorizontal->value(), -30);
    EXPECT_EQ(p.TrackBarVertical->value(), 120);
    // The click stores both flags and then reloads the bars from the sun's pair: 45, and 180 - 20
    // = 160.
    p.RadioButtonLuzSolar->click();
    EXPECT_TRUE(ConfigGPS->luces_activadas.Valor());
    EXPECT_TRUE(ConfigGPS->Usar_Sol_3D.Valor());
    EXPECT_EQ(p.TrackBarHorizontal->value(), 45);
    EXPECT_EQ(p.TrackBarVertical->value(), 160);
    p.TrackBarHorizontal->setValue(10);
    EXPECT_DOUBLE_EQ(ConfigGPS->Angulo_Horiz_Solar_3D.Valor(), 10.0);
    EXPECT_DOUBLE_EQ(ConfigGPS->Angulo_Horiz_Luz_3D.Valor(), -30.0);
    // One notice for the click and one for the move. Moving the bars to the sun's angles sent
    // none, although setting a slider from code also emits its change signal.
    EXPECT_EQ(avisos.size(), 2u);
}

// The page reports how much of the terrain must be redone as a level in the shared context, and
// the largest change made decides it.
TEST_F(Opciones3DEscena, TerrenoSubeElNivelDeCambio)
{
    // The change is a plain function pointer, so the lambdas in the table may not capture; they
    // reach the page through their argument.
    struct Caso {
        const char* nombre;
        void (*cambia)(TFrame_Opciones3D_Montanyas& p);
        int nivel;
    };
    // Textures ask for level 2, and the budget or the layers for 4. An empty or zero budget is
    // refused, not stored, and so leaves 0, as the walls do.
    const Caso casos[] = {
        {"nothing", [](TFrame_Opciones3D_Montanyas&) {}, 0},
        {"budget", [](TFrame_Opciones3D_Montanyas& p) { p.EditNumTriang->setText("5000"); }, 4},
        {"empty budget", [](TFrame_Opciones3D_Montanyas& p) { p.EditNumTriang->setText(""); }, 0},
        {"zero budget", [](TFrame_Opciones3D_Montanyas& p) { p.EditNumTriang->setText("0"); }, 0},
        {"single layer", [](TFrame_Opciones3D_Montanyas& p) { p.CheckBoxMultiResolucion->setChecked(false); }, 4},
        {"texture size", [](TFrame_Opciones3D_Montanyas& p) { p.ComboBoxTamTexturas->setCurrentIndex(1); }, 2},
        {"mipmaps", [](TFrame_Opciones3D_Montanyas& p) { p.CheckBoxMipMapping->setChecked(false); }, 2},
        {"walls only", [](TFrame_Opciones3D_Montanyas& p) { p.CheckBoxParedes->setChecked(true); }, 0},
        // The colour chosen at once gives 3; the budget on OK lifts it to 4.
        {"colour and budget",
         [](TFrame_Opciones3D_Montanyas& p) {
             // Setting the button's colour from code does not tell the page, so the test calls
             // Color_Cambiado itself, as a choice by the user would.
             p.Frame_Boton_Color_Quads->Inicializa(0x123456, false, "", false);
             p.Color_Cambiado();
             p.EditNumTriang->setText("2000");
         },
         4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from the same settings; without this, a value stored by one case would
        // be the next one's starting point and could hide its change.
        Config_Vacia();
        // A new context for each case, because a level left by an earlier one would remain.
        TContexto_Opciones_3D contexto;
        TFrame_Opciones3D_Montanyas p(&contexto);
        p.Notifica = Anota();
        p.Carga();
        c.cambia(p);
        p.Guarda();
        EXPECT_EQ(contexto.nivel, c.nivel);
    }
    // The 2000 comes from the last case; the 5000 stored by the second was reset before the third.
    EXPECT_EQ(ConfigGPS->Numero_Triangulos_DEM.Valor(), 2000);
    EXPECT_EQ(ConfigGPS->Surface_3D_Color.Valor(), 0x123456);
    // The list gathers the notices of all nine cases, so the eight others must have sent nothing:
    // their level travels in the context instead.
    EXPECT_EQ(avisos, std::vector<int>{0}); // the colour only
}

// Covers how odd stored or typed values are read and saved, and the page's behaviour with and
// without a context.
TEST_F(Opciones3DEscena, TerrenoLeeYGuardaSusAjustes)
{
    // An unknown texture size shows the automatic item and is written back as 0; the
    // budget left empty keeps its setting; the extent is in the user's unit.
    ConfigGPS->Tamanyo_Textura_3D = 4096;
    ConfigGPS->Numero_Triangulos_DEM = 3000;
    ConfigGPS->Modo_Render_3D = 2;
    TContexto_Opciones_3D contexto;
    contexto.info = DString("12 layers");
    TFrame_Opciones3D_Montanyas p(&contexto);
    p.Notifica = Anota();
    p.Carga();
    EXPECT_EQ(p.ComboBoxTamTexturas->currentIndex(), 0);
    EXPECT_EQ(p.ComboBoxTamTexturas->count(), 5);
    EXPECT_EQ(p.ComboBoxModoRender->currentIndex(), 2);
    EXPECT_EQ(p.LabelInfoActual->text(), "12 layers");
    const double usuario = TUnidades::Convierte_a_Usuario(100000.0, 2);
    // The extent is shown without decimals, cut rather than rounded.
    EXPECT_EQ(p.EditExtension->text(), QString::number(static_cast<long long>(usuario)));
    EXPECT_TRUE(avisos.empty());
    // Blanks count as an empty field, so the stored 3000 survives.
    p.EditNumTriang->setText("  ");
    p.EditExtension->setText(QString::number(usuario * 2));
    p.ComboBoxModoRender->setCurrentIndex(3);
    EXPECT_EQ(ConfigGPS->Modo_Render_3D.Valor(), 3); // at once
    p.Guarda();
    EXPECT_EQ(ConfigGPS->Tamanyo_Textura_3D.Valor(), 0);
    EXPECT_EQ(ConfigGPS->Numero_Triangulos_DEM.Valor(), 3000);
    // The tolerance allows for the trip through text and the user's unit and back.
    EXPECT_NEAR(ConfigGPS->Extension_Montanyas_3D.Valor(), 200000.0, 0.1);
    EXPECT_EQ(contexto.nivel, 4);
    // The single 0 comes from the render mode, which is applied at once; saving the rest adds no
    // notice.
    EXPECT_EQ(avisos, std::vector<int>{0});

    // Without an open 3-D view the colour waits for OK and nothing is sent.
    avisos.clear();
    TFrame_Opciones3D_Montanyas sin(nullptr);
    sin.Notifica = Anota();
    sin.Carga();
    sin.Frame_Boton_Color_Quads->Inicializa(0x00FF00, false, "", false);
    sin.Color_Cambiado();
    EXPECT_EQ(ConfigGPS->Surface_3D_Color.Valor(), 46260);
    sin.Guarda();
    EXPECT_EQ(ConfigGPS->Surface_3D_Color.Valor(), 0x00FF00);
    EXPECT_TRUE(avisos.empty());
}

// The page calls aplica when it saves with changes and again when it is destroyed, so each page
// lives in a block of its own and is gone before the count is read.
TEST_F(Opciones3DEscena, ContextoPideAplicarSoloConCambios)
{
    int pedidos = 0;
    TContexto_Opciones_3D c;
    c.aplica = [&] { ++pedidos; };
    {
        TFrame_Opciones3D_Montanyas p(&c);
        p.Carga();
        p.Guarda();
    }
    EXPECT_EQ(pedidos, 0);
    {
        // The same context serves a second page; the first left no pending change in it, so what
        // is counted comes from this one.
        TFrame_Opciones3D_Montanyas p(&c);
        p.Carga();
        p.CheckBoxMipMapping->setChecked(false);
        p.Guarda();
    }
    // On OK and again when the page goes: the view applies the first, the second
    // finds nothing left.
    EXPECT_EQ(pedidos, 2);
}

// Follows the page through its background types, checking the preview by its pixels and the stored
// settings after each step.
TEST_F(Opciones3DEscena, FondoPorTipoYSinAvisosAlCargar)
{
    // Loading never notifies although it checks a radio button; each type
    // enables its own controls; the choice is stored at once and asks for 2.
    ConfigGPS->Tipo_Fondo_3D = 1;
    ConfigGPS->Color_Degradado_Arriba3 = 0x0000FF; // red on top
    ConfigGPS->Color_Degradado_Abajo3 = 0xFF0000;  // blue at the bottom
    TFrame_Opciones3D_Fondo p;
    p.Notifica = Anota();
    p.Carga();
    EXPECT_TRUE(avisos.empty());
    EXPECT_TRUE(p.RadioButtonDegradado->isChecked());
    EXPECT_TRUE(p.BotColorSuperior->isEnabled());
    EXPECT_FALSE(p.BotColor->isEnabled());
    EXPECT_FALSE(p.BotExplorarBMP->isEnabled());
    EXPECT_TRUE(p.RadioButtonNoche->isHidden()); // no space mode
    // Eleven rows put row 5 exactly halfway between the two colours, where 255 x 0.5 = 127.5 is
    // cut to 127.
    const QImage v = p.Vista_Previa(4, 11);
    EXPECT_EQ(v.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(v.pixel(3, 10), qRgb(0, 0, 255));
    EXPECT_EQ(v.pixel(0, 5), qRgb(127, 0, 127)); // trunc(255 x 0.5)

    p.RadioButtonSinFondo->setChecked(true);
    EXPECT_EQ(ConfigGPS->Tipo_Fondo_3D.Valor(), 0);
    EXPECT_TRUE(p.BotColor->isEnabled());
    // A plain background is painted in the gradient's bottom colour, here blue. The two share one
    // setting, so the colour button below changes Color_Degradado_Abajo3.
    EXPECT_EQ(p.Vista_Previa(2, 2).pixel(1, 1), qRgb(0, 0, 255));
    // Replaces the colour dialog: it writes the choice through the reference, and true means
    // accepted.
    p.Elige_Color = [](uint32_t& c) {
        c = 0x00FF00;
        return true;
    };
    p.BotColor->click();
    EXPECT_EQ(ConfigGPS->Color_Degradado_Abajo3.Valor(), 0x00FF00);
    // The night button is hidden without the space mode, yet it can still be checked from code.
    p.RadioButtonNoche->setChecked(true);
    EXPECT_EQ(p.Vista_Previa(2, 2).pixel(0, 0), qRgb(0, 0, 0));
    // Fog: stored at once, its bar shown only with it.
    p.CheckBoxNiebla->setChecked(true);
    EXPECT_TRUE(ConfigGPS->Use_3D_Fog.Valor());
    EXPECT_FALSE(p.TrackBarNiebla->isHidden());
    p.TrackBarNiebla->setValue(30);
    EXPECT_DOUBLE_EQ(ConfigGPS->Density_3D_Fog.Valor(), 0.3);
    // In order: no background, the new colour and the night ask for 2; the fog and its density ask
    // for 0.
    EXPECT_EQ(avisos, (std::vector<int>{2, 2, 2, 0, 0}));
}

// A picture is stored and shown as chosen even when it does not suit; the page only tells the
// user.
TEST_F(Opciones3DEscena, FondoAvisaDeUnaImagenDeLadoNoValido)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString malo = dir.filePath("cielo1000.png"), bueno = dir.filePath("cielo2048.png");
    // The pixels are never set: only the size of the picture matters here.
    QImage(1000, 1000, QImage::Format_RGB32).save(malo);
    QImage(2048, 2048, QImage::Format_RGB32).save(bueno);
    ConfigGPS->Tipo_Fondo_3D = 2;
    TFrame_Opciones3D_Fondo p;
    p.Notifica = Anota();
    std::vector<QString> mensajes;
    p.Mensaje = [&](const QString& t) { mensajes.push_back(t); };
    p.Carga();
    EXPECT_FALSE(p.Imagen_Leida()); // no picture named: grey preview, no message
    EXPECT_EQ(p.Vista_Previa(2, 2).pixel(0, 0), QColor(Qt::lightGray).rgb());
    EXPECT_TRUE(mensajes.empty());
    for (const QString& f : {malo, bueno}) {
        // The path is captured by value, since the loop variable ends with its turn while the page
        // keeps the function.
        p.Elige_Fichero = [f](QString& fichero) {
            fichero = f;
            return true;
        };
        p.BotExplorarBMP->click();
    }
    ASSERT_EQ(mensajes.size(), 1u);
    // The rejected file is called cielo1000, so the 2048 has to come from the message's own text.
    EXPECT_TRUE(mensajes[0].contains("2048"));
    EXPECT_TRUE(p.Imagen_Leida());
    EXPECT_STREQ(ConfigGPS->Dibujo_Fondo_3D.c_str(), bueno.toUtf8().constData());
    EXPECT_EQ(p.EditNomFondo->text(), bueno);
    // A file that is no picture is told with the reader's error and kept.
    const QString roto = dir.filePath("roto.png");
    QFile f(roto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    // Closed before the page reads it, so that the bytes are really in the file.
    f.close();
    p.Elige_Fichero = [roto](QString& fichero) {
        fichero = roto;
        return true;
    };
    p.BotExplorarBMP->click();
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_TRUE(mensajes[1].contains("roto.png"));
    EXPECT_FALSE(p.Imagen_Leida());
    // Each of the three choices sends its notice, including the badly sized picture and the
    // unreadable file.
    EXPECT_EQ(avisos, (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(Es_Tamanyo_Fondo_3D(128, 128));
    // The sides must be equal and from the accepted sizes: 4096 is square but too large, and 512 x
    // 256 is not square.
    EXPECT_FALSE(Es_Tamanyo_Fondo_3D(4096, 4096));
    EXPECT_FALSE(Es_Tamanyo_Fondo_3D(512, 256));
}

// Unlike the background page, this one stores nothing until Guarda, which then leaves the refresh
// code in the context rather than sending it.
TEST_F(Opciones3DEscena, MundoGuardaAlAceptarYPideElGlobo)
{
    TContexto_Opciones_3D contexto;
    TFrame_Opciones3D_Mundial p(&contexto);
    p.Carga();
    EXPECT_FALSE(p.EditImagenMundial->isEnabled());
    // Saving an unchanged page must not ask for a new globe.
    p.Guarda();
    EXPECT_EQ(contexto.refresco, 0);
    p.CheckBoxEspacio->setChecked(true);
    EXPECT_TRUE(p.BotExplorar->isEnabled());
    p.Elige_Fichero = [](QString& f) {
        f = "/data/world.jpg";
        return true;
    };
    p.BotExplorar->click();
    EXPECT_FALSE(ConfigGPS->Space_3D_Enabled.Valor()); // only on OK
    p.Guarda();
    EXPECT_TRUE(ConfigGPS->Space_3D_Enabled.Valor());
    EXPECT_STREQ(ConfigGPS->Globe_3D_Map.c_str(), "/data/world.jpg");
    EXPECT_EQ(contexto.refresco, 3);
    // Never loaded: writes nothing.
    TFrame_Opciones3D_Mundial sin(nullptr);
    // The setting is still true from the page above, so a save by this unloaded page would show up
    // as false.
    sin.CheckBoxEspacio->setChecked(false);
    sin.Guarda();
    EXPECT_TRUE(ConfigGPS->Space_3D_Enabled.Valor());
}

TEST_F(Opciones3DEscena, PantallaCompletaListasFijas)
{
    // The settings hold positions in fixed lists, not sizes: 2 is the third resolution, and the
    // colour depth's 1 shows as 32.
    ConfigGPS->Resolution_Full_Screen2 = 2;
    TFrame_Opciones3D_FullScreen p;
    p.Carga();
    ASSERT_EQ(p.ComboBoxResolucion->count(), 3);
    EXPECT_EQ(p.ComboBoxBitsColor->count(), 2);
    EXPECT_EQ(p.ComboBoxResolucion->currentText(), "1024 x 768");
    EXPECT_EQ(p.ComboBoxBitsColor->currentText(), "32");
    p.ComboBoxResolucion->setCurrentIndex(1);
    p.ComboBoxBitsColor->setCurrentIndex(0);
    p.Guarda();
    EXPECT_EQ(ConfigGPS->Resolution_Full_Screen2.Valor(), 1);
    EXPECT_EQ(ConfigGPS->Bits_Full_Screen2.Valor(), 0);
}

// A joystick of the test: its state and what the page stored.
class TJoystickPrueba : public TJoystick_Opciones {
public:
    // One record per mode, indexed without a check, so a page on this joystick must use a mode
    // from 0 to 3.
    TConfig configs[4];
    TEstado estado;
    bool hay = true;
    // Writes and reads are counted so that a test can also prove that neither took place.
    int guardados = 0, lecturas = 0;
    TConfig Lee_Config(int modo) override { return configs[modo]; }
    void Guarda_Config(int modo, const TConfig& c) override
    {
        configs[modo] = c;
        ++guardados;
    }
    // A stored function is a position in this list: 0 is None and 2 is Pitch.
    std::vector<DString> Funciones_Ejes() override { return {DString("None"), DString("Turn"), DString("Pitch")}; }
    std::vector<DString> Funciones_Botones() override { return {DString("None"), DString("Fire")}; }
    bool Lee_Estado(TEstado& e) override
    {
        ++lecturas;
        // The state is copied even when there is no device; the caller has to go by the result.
        e = estado;
        return hay;
    }
};

// The page has six axis rows and four button rows, and shows as many as the device reports.
TEST_F(Opciones3DEscena, JoystickMuestraLasFilasQueTiene)
{
    TJoystickPrueba j;
    j.configs[1].ejes[3] = 2;
    j.configs[1].botones[1] = 1;
    j.estado.num_ejes = 4;
    j.estado.num_botones = 2;
    j.estado.ejes[0] = -1;
    j.estado.ejes[3] = 0.5;
    // One bit per button, counted from 0: 0x2 presses button 1 and leaves button 0 up.
    j.estado.botones = 0x2;
    TFrame_Opciones3D_Joystick p(1, j);
    EXPECT_EQ(p.objectName(), "Frame_Opciones3D_Joystick1");
    p.Carga();
    EXPECT_TRUE(p.TimerStatJoystick->isActive());
    EXPECT_TRUE(p.Titulo().endsWith(" 3D animation"));
    EXPECT_EQ(p.Ejes[3].lista->currentIndex(), 2);
    EXPECT_EQ(p.Botones[1].lista->currentIndex(), 1);
    // Loading selects entries in the lists, which must not count as changes to be stored.
    EXPECT_EQ(j.guardados, 0);
    // Called directly, so the test does not have to wait for the timer.
    p.Lee_Joystick();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.Ejes[i].lista->isHidden(), i >= 4) << "axis " << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.Botones[i].lista->isHidden(), i >= 2) << "button " << i;
    EXPECT_EQ(static_cast<QSlider*>(p.Ejes[0].estado)->value(), 0);
    // An axis from -1 to 1 is spread over 0 to 100: (0.5 + 1) x 50 = 75, and -1 gives 0.
    EXPECT_EQ(static_cast<QSlider*>(p.Ejes[3].estado)->value(), 75);
    EXPECT_FALSE(static_cast<QCheckBox*>(p.Botones[0].estado)->isChecked());
    EXPECT_TRUE(static_cast<QCheckBox*>(p.Botones[1].estado)->isChecked());
    EXPECT_FALSE(p.Botones[1].estado->isEnabled()); // state only

    // A change is stored at once in the mode's record.
    p.Ejes[5].lista->setCurrentIndex(1);
    EXPECT_EQ(j.configs[1].ejes[5], 1);
    // Unticked: stored, rows disabled, and the timer leaves the page as it is.
    p.CheckBox5->click();
    EXPECT_FALSE(j.configs[1].activado);
    EXPECT_FALSE(p.Ejes[0].lista->isEnabled());
    // The box itself stays enabled, as it is the way to switch the rows back on.
    EXPECT_TRUE(p.CheckBox5->isEnabled());
    const int lecturas = j.lecturas;
    // If the page still read the device, it would now find none; the unchanged count and the
    // visible row show that it did not.
    j.hay = false;
    p.Lee_Joystick();
    EXPECT_EQ(j.lecturas, lecturas);
    EXPECT_FALSE(p.Ejes[0].lista->isHidden());
}

// In the detection mode the same page serves as a status label: the device is still read, but no
// row or activation box is shown.
TEST_F(Opciones3DEscena, JoystickDeteccionSoloMuestraLaEtiqueta)
{
    TJoystickPrueba j;
    // As many axes and buttons as the page has rows, so that it is the mode, not the device, that
    // hides them.
    j.estado.num_ejes = 6;
    j.estado.num_botones = 4;
    TFrame_Opciones3D_Joystick p(TFrame_Opciones3D_Joystick::Modo_Deteccion, j);
    p.Carga();
    EXPECT_EQ(p.Titulo(), p.Titulo().section(' ', 0, 0)); // text 38 alone
    p.Lee_Joystick();
    EXPECT_GT(j.lecturas, 0);
    EXPECT_FALSE(p.LabelJoystickDetected->isHidden());
    EXPECT_FALSE(p.LabelJoystickDetected->text().isEmpty());
    for (const auto& f : p.Ejes) EXPECT_TRUE(f.lista->isHidden());
    for (const auto& f : p.Botones) EXPECT_TRUE(f.lista->isHidden());
    EXPECT_TRUE(p.CheckBox5->isHidden());
    // No device: the label says so.
    const QString detectado = p.LabelJoystickDetected->text();
    j.hay = false;
    p.Lee_Joystick();
    // The two texts are compared with each other, so the test holds whatever the wording.
    EXPECT_NE(p.LabelJoystickDetected->text(), detectado);
}

} // namespace
