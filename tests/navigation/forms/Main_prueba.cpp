// The real-time forms' suite.
#include "common/Main_forms_prueba.h"

int main(int argc, char** argv)
{
    return Ejecuta_Suite_Forms(argc, argv, "navigation_forms", nullptr);
}
