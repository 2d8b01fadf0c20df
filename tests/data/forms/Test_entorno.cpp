// The data forms' suite, with the data forms installed as the program installs them.
#include "common/Main_forms_prueba.h"
#include "data/forms/Instala_data_forms.h"

int main(int argc, char** argv)
{
    return Ejecuta_Suite_Forms(argc, argv, "data_forms", Instala_Data_Forms);
}
