/*
 * Loads scripts into the script form and checks what its tree, editor and breakpoint list hold
 * afterwards. The tests set the document's text, call the load, then look up tree items by the
 * offset stored in them. A timer dismisses the error box that would otherwise block the run.
 */
#include "script/forms/Unit_form_script.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Qt allows one application object and keeps references to argc and argv, so all of them are
// static.
QApplication& App()
{
    static int argc = 1;
    static char nombre[] = "test";
    static char* argv[] = {nombre, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Closes every modal box shown while it lives and counts them.
class TContestaCajas {
public:
    TContestaCajas()
    {
        // A modal box runs its own event loop, so the timer still fires while the code that opened
        // it is waiting.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                cajas++;
                d->reject();
            }
        });
        timer_.start(20);
    }
    int cajas = 0;

private:
    QTimer timer_;
};

// The item of the tree whose span starts at the offset, or null.
QTreeWidgetItem* Item_En(QTreeWidgetItem* item, int inicio)
{
    if (item->data(0, Qt::UserRole).toInt() == inicio) return item;
    for (int i = 0; i < item->childCount(); i++)
        if (QTreeWidgetItem* h = Item_En(item->child(i), inicio)) return h;
    return nullptr;
}

TEST(FormScript, AnItemPastSixteenBitOffsetsHighlightsItsOwnText)
{
    App();
    TForm_Script f;
    // 7,000 statements of ten characters: the last starts at 69,990.
    std::string texto;
    // 69,990 exceeds 65,535; cut to 16 bits it would become 4,454, inside another statement.
    for (int i = 0; i < 7000; i++) texto += "x = 1234;\n";
    // Nine characters replace nine, so the offsets stay put.
    texto.replace(69990, 9, "yy = 567;");
    f.documento.texto = texto.c_str();
    f.Carga_Editor();
    QTreeWidgetItem* item = Item_En(f.TreeView->topLevelItem(0), 69990);
    ASSERT_NE(item, nullptr);
    f.TreeView->setCurrentItem(item);
    const auto marcas = f.RichEditCode->extraSelections();
    ASSERT_EQ(marcas.size(), 1);
    EXPECT_EQ(marcas[0].cursor.selectedText().toStdString(), "yy = 567");
    EXPECT_FALSE(f.documento.Esta_Modificado());
}

TEST(FormScript, AParseErrorKeepsThePartialTreeAndNoBreakpoints)
{
    App();
    TForm_Script f;
    f.documento.texto = "a = 1; b = (2;";
    // Must exist before the load, which does not return until its box is closed.
    TContestaCajas contesta;
    f.Carga_Editor();
    EXPECT_EQ(contesta.cajas, 1);
    EXPECT_GT(f.TreeView->topLevelItemCount(), 0);
    EXPECT_TRUE(f.depurador.breakpoints.Inicios().empty());
    f.documento.texto = "a = 1; b = 2;";
    f.Carga_Editor();
    EXPECT_EQ(f.depurador.breakpoints.Inicios(), (std::vector<int32_t>{0, 7}));
}

} // namespace
