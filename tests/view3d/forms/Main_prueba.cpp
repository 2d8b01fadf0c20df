// The 3-D view forms' suite.
#include "common/Main_forms_prueba.h"

int main(int argc, char** argv)
{
    return Ejecuta_Suite_Forms(argc, argv, "view3d_forms", nullptr);
}
