/*
 * Tests a notice window that slides open in the main window's bottom-right corner, stays for a set
 * time and slides shut. The fixture shows a main window and fills the notice with a link, a text
 * and a second link. Some tests let the form's own timer run and wait for a state, others call the
 * timer step directly to get part of the way quickly. A clicked link reaches the program through a
 * callback that may be left unset.
 */
#include "net/forms/Unit_form_notificaciones.h"

#include "platform/ui/Aplicacion_prueba.h"

#include <QTest>

#include <string>
#include <vector>

ZARVO_ENTORNO_APLICACION()

namespace {

class Notificaciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        principal_.setGeometry(100, 50, 800, 600);
        principal_.show();
        form_ = std::make_unique<TForm_Notificaciones>(&principal_);
        form_->Limpia();
        form_->Titulo = "New Version!";
        // A fifth of a second keeps the stay short enough for the 3 second waits below.
        form_->Duracion_s = 0.2;
        form_->Anyade_Enlace("Opciones", "vmaq://ZarvoGPS.Exec(501);", true);
        form_->Anyade_Texto("A newer version is ready with a long text that wraps");
        form_->Anyade_Enlace("Download New Version", "vrlk://https://d.example/z.bin", false);
    }
    // Counts the labels in the order findChildren returns them; 0 is the right-aligned link added
    // first.
    TLabelHiper* Enlace(int n) { return form_->findChildren<TLabelHiper*>().at(n); }
    // The timer's steps, n of them, between its own.
    void Pasos(int n)
    {
        for (int i = 0; i < n; i++) form_->TimerTimer();
    }
    // The window's bottom-right corner on the main window's.
    void Esquina()
    {
        EXPECT_EQ(form_->frameGeometry().right(), principal_.frameGeometry().right());
        EXPECT_EQ(form_->frameGeometry().bottom(), principal_.frameGeometry().bottom());
    }

    QWidget principal_;
    // Declared after principal_ so that it is destroyed first. In the other order the main window
    // would delete its child and this pointer would delete it again.
    std::unique_ptr<TForm_Notificaciones> form_;
};

TEST_F(Notificaciones, SlidesOpenStaysForItsDurationAndSlidesClosedInTheMainWindowsCorner)
{
    form_->Muestra();
    EXPECT_EQ(form_->windowTitle().toStdString(), "New Version!");
    EXPECT_EQ(form_->Alto_Actual(), 20);
    Esquina();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->Alto_Actual() == 150; }, 3000));
    Esquina();
    EXPECT_FALSE(form_->Cerrando()) << "the duration counts from the full height";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->Cerrando(); }, 3000));
    // The main window resized: the notice follows its corner.
    principal_.resize(700, 500);
    // Delivers the pending resize event, through which the notice learns of the new corner.
    QCoreApplication::processEvents();
    Esquina();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->isVisible(); }, 3000)) << "closed below 20 pixels";
    EXPECT_LT(form_->Alto_Actual(), 20);
    const TLabelHiper* derecha = Enlace(0);
    // QRect's right is left plus width minus 1, so a margin of 5 pixels puts the edge at the width
    // minus 5 minus 1.
    EXPECT_EQ(derecha->geometry().right(), form_->width() - 5 - 1) << "right aligned";
}

TEST_F(Notificaciones, AClickOnALinkWhileOpeningClosesItAndHandsOverTheLinkText)
{
    std::vector<std::string> enlaces;
    form_->Al_Enlace = [&](const DString& e) { enlaces.push_back(e.Std()); };
    form_->Muestra();
    Pasos(3);
    QTest::mouseClick(Enlace(0), Qt::LeftButton);
    EXPECT_EQ(enlaces, std::vector<std::string>{"vmaq://ZarvoGPS.Exec(501);"});
    // The click hides the window at once; no timer steps run in between to slide it shut.
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(Notificaciones, WithoutALinkCallbackAClickDoesNothing)
{
    form_->Muestra();
    Pasos(13);
    QTest::mouseClick(Enlace(0), Qt::LeftButton);
    EXPECT_TRUE(form_->isVisible());
}

} // namespace
