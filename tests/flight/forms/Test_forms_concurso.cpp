// The contest forms: the pilot defaults page, the optimisation frame's rules, kinds,
// stored claim routes and a deleted route, and the claim form's servers, regions,
// required fields and sending.
#include "../Vuelos_prueba.h"

#include "app/settings/Config.h"
#include "common/Cajas_prueba.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "data/Ruta.h"
#include "data/forms/Formas_prueba_rutas.h"
#include "flight/forms/Unit_form_olc.h"
#include "flight/forms/Unit_frame_opciones_defecto.h"
#include "flight/forms/Unit_frame_optimizacion.h"
#include "ui_Unit_form_olc.h"
#include "ui_Unit_frame_opciones_defecto.h"
#include "ui_Unit_frame_optimizacion.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace flight_prueba;

namespace {

// Drives the contest pages and forms against a viewer that holds one pseudo-random flight. The
// tests set widgets, call the handlers themselves and read back the claim, the settings and the
// viewer's routes. Callbacks take the place of opening the claim form or a web address, so a test
// can count or inspect what would have gone out. Fichero writes the small region and server lists
// into the folder named by ZARVOGPS_HOME, which must be set. The stored birth date is shared by
// the tests, so those that set it clear it again.
std::string Fichero(const std::string& nombre, const std::string& texto)
{
    const std::string ruta = std::string(std::getenv("ZARVOGPS_HOME")) + "/" + nombre;
    std::ofstream(ruta, std::ios::binary) << texto;
    return ruta;
}

// A viewer whose document holds a wandering flight.
struct TDocumento {
    std::unique_ptr<TVisor_ZarvoGPS> visor;
    TVolGPS* track;
    TDocumento()
    {
        std::string error;
        visor = Visor_Con_Ficheros({}, error);
        // The track leaves its unique_ptr before going into the viewer's list; the plain pointer
        // is kept only so that tests can reach it.
        track = Track_Aleatorio(150, 12).release();
        visor->Vuelos.Anyadir(track, -1);
    }
};

// Returns the texts in the order shown, so a comparison checks sorting as well as content.
QStringList Entradas(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); i++) l << c->itemText(i);
    return l;
}

} // namespace

TEST(OpcionesDefecto, CargaYGuardaLosAjustes)
{
    TFrame_Opciones_Defecto pagina;
    pagina.Carga();
    EXPECT_EQ(pagina.ui->EditNomPilot->text(), "");
    // No built-in birth date: the picker is blank and stores none.
    EXPECT_EQ(pagina.ui->DateTimePickerBirthdate->date(), pagina.ui->DateTimePickerBirthdate->minimumDate());
    // Saving with the picker still at its minimum date must store a null time, not that minimum as
    // a real birth date.
    pagina.Guarda();
    EXPECT_TRUE(ConfigGPS->Default_Birth_Date.Valor_Temps().Es_Nulo());
    EXPECT_FALSE(pagina.ui->LabelGliderID->text().isEmpty());
    pagina.ui->EditNomPilot->setText("Ana Lopez");
    pagina.ui->EditCompetitionID->setText("X12");
    pagina.ui->DateTimePickerBirthdate->setDate(QDate(1980, 2, 29));
    pagina.Guarda();
    EXPECT_STREQ(Config_Base().Defecto_Nombre_Piloto.c_str(), "Ana Lopez");
    EXPECT_STREQ(Config_Base().Default_competition_id.c_str(), "X12");
    const TTemps t = ConfigGPS->Default_Birth_Date.Valor_Temps();
    // Packs the date into one number: 1980 * 10000 + 2 * 100 + 29 = 19800229. A leap day also
    // shows that day and month pass through unchanged.
    EXPECT_EQ(t.Anyo * 10000 + t.Mes * 100 + t.Dia, 19800229);
    // An emptied name is stored empty.
    pagina.ui->EditNomPilot->clear();
    pagina.Guarda();
    EXPECT_STREQ(Config_Base().Defecto_Nombre_Piloto.c_str(), "");
    // The setting outlives this test, so it goes back to no date.
    ConfigGPS->Default_Birth_Date.Pon(TTemps());
}

TEST(FrameOptimizacion, ReglasTiposYBotonDeEnvio)
{
    // Locals are destroyed in reverse order, so the document declared first outlives the frame
    // that draws in it.
    TDocumento d;
    TFrame_Optimizacion frame;
    frame.Inicia(d.visor.get(), d.track, nullptr);
    // Rule 0 at first: the best of the three kinds, drawn in the document.
    EXPECT_EQ(Entradas(frame.ui->ComboBoxTipoRuta).size(), 3);
    EXPECT_TRUE(d.visor->Contiene_Elemento(frame.Ruta));
    EXPECT_GT(frame.Claim.Puntos, 0);
    EXPECT_FALSE(frame.ui->MemoDescripcionRuta->toPlainText().isEmpty());

    frame.ui->ComboBoxCompetitionType->setCurrentIndex(Regla_Olc_Veleros);
    // The handler is called by hand after the index is set; it refills the kinds, picks one and
    // searches for its route.
    frame.ComboBoxCompetitionTypeChange();
    EXPECT_EQ(Entradas(frame.ui->ComboBoxTipoRuta).size(), 1);
    EXPECT_EQ(frame.Claim.Tipo_Ruta, Ruta_Olc_Libre_6);
    // The glider rule leaves a single kind, whose route has six points; CFD, next, offers seven
    // and starts with the one of two points.
    EXPECT_EQ(frame.Ruta->Num_Balizas(), 6);

    frame.ui->ComboBoxCompetitionType->setCurrentIndex(Regla_Cfd);
    frame.ComboBoxCompetitionTypeChange();
    EXPECT_EQ(Entradas(frame.ui->ComboBoxTipoRuta).size(), 7);
    EXPECT_EQ(frame.Claim.Tipo_Ruta, Ruta_Olc_Libre_2);
    EXPECT_EQ(frame.ui->BotEnviarOLCServer->text(), "Send to CFD server");

    // Stored in the track, the claim comes back without a new search.
    frame.BotGuardarEnTrackClick();
    ASSERT_TRUE(d.track->Ruta);
    // A second frame on the same track starts from the stored claim, so its route has the two
    // points of the CFD kind saved above.
    TFrame_Optimizacion otro;
    otro.Inicia(d.visor.get(), d.track, nullptr);
    EXPECT_EQ(otro.Ruta->Num_Balizas(), 2);
    // Each frame has its own route in the viewer, so both must be released before the list is
    // empty.
    otro.Libera_Ruta();
    frame.Libera_Ruta();
    EXPECT_EQ(d.visor->Rutas.Num(), 0);
}

TEST(FrameOptimizacion, RutaBorradaCierraElFrame)
{
    TDocumento d;
    TFrame_Optimizacion frame;
    int cerrado = 0, claims = 0;
    frame.Al_Cerrar_Frame = [&](TFrameAlojado*) { cerrado++; };
    frame.Muestra_Claim = [&](TFrame_Optimizacion&) { claims++; };
    frame.Inicia(d.visor.get(), d.track, nullptr);
    frame.BotEnviarOLCServerClick();
    EXPECT_EQ(claims, 1);
    // Takes the route away behind the frame's back, as when the user deletes it from the document.
    d.visor->Rutas.rutas.Borra_Puntero(frame.Ruta);
    // The frame notices the loss at the next click: it opens no second claim, asks once to be
    // closed and drops its pointer.
    frame.BotEnviarOLCServerClick();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(cerrado, 1);
    EXPECT_EQ(frame.Ruta, nullptr);
}

TEST(FormOLC, ServidoresRegionesYDatos)
{
    TDocumento d;
    TDatosOLC claim;
    TForm_OLC form;
    // Germany comes first in the file, so the order expected below can only come from sorting.
    form.Fichero_Regiones = TStringNomFitx(Fichero("regiones.dat", "<r=\"DE\">Germany\r\n<r=\"AT\">Austria\r\n").c_str());
    // With no server file to read, the form falls back on its built-in server.
    form.Fichero_Servidores = TStringNomFitx("/nonexistent/olcservers.dat");
    form.Prepara(d.visor.get(), d.track, &claim, true);
    QApplication::processEvents();
    // Rule 0: the one built-in server, chosen and fixed; the regions sorted.
    EXPECT_EQ(form.ui->ComboBoxServerOLC->count(), 1);
    EXPECT_FALSE(form.ui->ComboBoxServerOLC->isEnabled());
    EXPECT_EQ(Entradas(form.ui->ComboBoxRegion), (QStringList{"AT - Austria", "DE - Germany"}));
    // The claim went in without a route; preparing the form has searched for one, scored it and
    // drawn it in the viewer.
    EXPECT_GT(claim.Puntos, 0);
    EXPECT_TRUE(d.visor->Contiene_Elemento(claim.Ruta));

    // Required fields: nothing is sent while one is empty.
    TCajas cajas;
    std::string enviado;
    // Stands in for opening the address: it keeps the URL and reports success.
    form.Abre_Direccion = [&](const std::string& url, std::string&) {
        enviado = url;
        return true;
    };
    form.BotEnviarClick();
    EXPECT_TRUE(enviado.empty());
    // The refused sending shows exactly one message box. The count is still one after the good
    // sending, so that one shows none.
    EXPECT_EQ(cajas.textos.size(), 1u);
    form.ui->EditNombre->setText("Ana");
    form.ui->EditApellido->setText("Lopez");
    form.ui->EditGliderType->setText("Wing");
    form.ui->EditCompetitionID->setText("X1");
    form.ui->EditDespegue->setText("Site");
    // Index 0 is Austria after sorting, which is why the URL must carry region=AT.
    form.ui->ComboBoxRegion->setCurrentIndex(0);
    // The class is sent counting from one, so index 2 becomes klasse=3.
    form.ui->ComboBoxClass->setCurrentIndex(2);
    // Named with its short IGC name the flight is sent without Save As; the birth
    // date is the stored one, so nothing is asked.
    form.ui->DateTimePickerBirth->setDate(QDate(1971, 11, 23));
    ConfigGPS->Default_Birth_Date.Pon(TTemps(1971, 11, 23, 0, 0, 0));
    DString corto;
    d.track->Nombre_Corto_IGC(corto, 1);
    // Only the name is given to the track here; it has to match the short form for the flight to
    // go without Save As.
    d.track->fichero = TStringNomFitx((std::string(std::getenv("ZARVOGPS_HOME")) + "/" + corto.c_str() + ".igc").c_str());
    ASSERT_TRUE(d.track->Es_Nombre_Corto_IGC());
    form.BotEnviarClick();
    // Searching backwards from position 0 finds only a match at the very start, so this checks
    // that the URL begins with the server's address.
    EXPECT_EQ(enviado.rfind(form.Servidores[0].Direccion.c_str(), 0), 0u) << enviado;
    EXPECT_NE(enviado.find("OLCvnolc=Ana&na=Lopez&"), std::string::npos) << enviado;
    EXPECT_NE(enviado.find("&region=AT&"), std::string::npos) << enviado;
    EXPECT_NE(enviado.find("&klasse=3&"), std::string::npos) << enviado;
    EXPECT_EQ(cajas.textos.size(), 1u);
    ConfigGPS->Default_Birth_Date.Pon(TTemps());
    // Rejecting the form also takes the claim's route out of the viewer.
    form.reject();
    EXPECT_FALSE(d.visor->Contiene_Elemento(claim.Ruta));
}

TEST(FormOLC, SinFicheroDeRegionesSeEscribe)
{
    TDocumento d;
    TDatosOLC claim;
    TForm_OLC form;
    // Without a regions file there is no list to choose from, so the combo is hidden and a text
    // box takes its place.
    form.Fichero_Regiones = TStringNomFitx("/nonexistent/olcregions.dat");
    claim.Regla = Regla_Olc_Veleros;
    // Two servers in the file, unlike the single built-in one, leave the user a choice and so
    // enable the combo.
    form.Fichero_Servidores = TStringNomFitx(Fichero("servidores.dat", "1\r\nA|http://a?|1\r\nB|http://b?|0\r\n").c_str());
    // This claim arrives with a rule and a route already set, and the form is opened with the kind
    // of route locked.
    claim.Inicializa(d.track, new TRuta(nullptr), nullptr);
    std::unique_ptr<TRuta> ruta(claim.Ruta);
    form.Prepara(d.visor.get(), d.track, &claim, false);
    EXPECT_EQ(form.ui->ComboBoxServerOLC->count(), 2);
    EXPECT_TRUE(form.ui->ComboBoxServerOLC->isEnabled());
    EXPECT_TRUE(form.ui->ComboBoxRegion->isHidden());
    EXPECT_FALSE(form.ui->EditIndex->isHidden());
    EXPECT_FALSE(form.ui->ComboBoxTipoRura->isEnabled());
    EXPECT_EQ(form.ui->ComboBoxClass->itemText(0), "Unknown");
    form.reject();
    // The unique_ptr deletes the route before the viewer is destroyed, so the route must leave the
    // viewer's list first or the list would keep a dangling pointer.
    d.visor->Rutas.rutas.Quita(d.visor->Rutas.rutas.Indice(ruta.get()));
}
