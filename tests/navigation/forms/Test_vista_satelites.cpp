#include "navigation/forms/Unit_form_vista_satelites.h"

#include "devices/forms/Unit_form_esperar_gps.h"

#include <gtest/gtest.h>

namespace {

// The wait dialog's reports reach the window only while it is open and visible;
// until then the dialog shows its "Sats" button, which opens the window.
TEST(VistaSatelites, WaitDialogReportsReachTheOpenWindow)
{
    Instala_Vista_Satelites();
    const char* informe = "$GPGSV,1,1,02,05,40,090,35,12,10,200,*00\r\n$GPGSA,A,2,05,,,,,,,,,,,,3.1,2.0,2.4*00\r\n";
    ASSERT_TRUE(TForm_Esperar_GPS::Muestra_Satelites);
    EXPECT_FALSE(TForm_Esperar_GPS::Muestra_Satelites(informe, 2));
    TForm_Esperar_GPS::Abre_Satelites(nullptr);
    TForm_Vista_Satelites& f = TForm_Vista_Satelites::Global();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.size(), QSize(395, 201));
    EXPECT_TRUE(TForm_Esperar_GPS::Muestra_Satelites(informe, 2));
    ASSERT_EQ(f.Mapa.Satelites.size(), 2u);
    EXPECT_TRUE(f.Mapa.Recibiendo);
    EXPECT_TRUE(f.Mapa.Fijo); // the GSA's fix type 2
    EXPECT_FALSE(f.Mapa.Fijo_3D);
    f.hide();
    EXPECT_FALSE(TForm_Esperar_GPS::Muestra_Satelites(informe, 2));
}

} // namespace
