/*
 * Checks the formula reader on plain numbers, broken text, named variables and bracketed vectors.
 * Scalar text goes straight through Evalua_Formula, while variables need two steps on a
 * TLectorFormulas: Lee_Variables collects the names, the test sets their values, and Evalua then
 * computes with them. Malformed input is expected to yield a number or leave the target vector
 * alone.
 */
#include "base/Formulas_ulx.h"

#include "base/Matrix3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

TEST(Formulas_ulx, ScalarFormulas)
{
    // Equal operators group from the left, so 10/4/5 is 0.5. A sign binds before a product: 3--2*2
    // is 3-(-4), or 7. A name without a value counts as 0. 1/3*3 gives 0.999999, as 0.333333*3
    // would.
    const struct {
        const char* text;
        double value;
    } casos[] = {
        {"2+3*4", 14},     {"10/4/5", 0.5},       {"1-3+5", 3},
        {"(1-3)+5", 3},    {"10-2-3", 5},         {"8/2*4", 16},
        {"2-3*4", -10},    {"1/3*3", 0.999999},   {"-5*2", -10},
        {"2*-3", -6},      {"2--3", 5},           {"3--2*2", 7},
        {" 2 +\t3 ", 5},   {"3<=3", 1},           {"3<=2", 0},
        {"4>=5", 0},       {"2==2", 1},           {"1<2", 1},
        {"2>1", 1},        {"2<-3", 0},           {"1+2==3", 1},
        {"2*3>5", 1},      {"cos(0)", 1},         {"2*sin(0)", 0},
        {"cos(1-1)+1", 2}, {"((2+3)*(4-1))", 15}, {"A*2", 0},
        {"", 0},
    };
    for (const auto& c : casos) EXPECT_NEAR(Evalua_Formula(c.text), c.value, 1e-9) << c.text;
    EXPECT_NEAR(Evalua_Formula("sin1+cos1"), std::sin(1.0) + std::cos(1.0), 1e-6);
}

// Malformed texts end with some number and never loop or crash.
TEST(Formulas_ulx, MalformedTextsTerminate)
{
    const char* casos[] = {")",  "(", "1)+2", "(1)+(2", "((",          "*",     "-",    "--",  "1+",     "/0",
                           "==", "<", "cos",  "sincos", "1e400*1e400", "x-y-z", "5-*3", "(()", "+-*/<>="};
    for (const char* t : casos) {
        const double v = Evalua_Formula(t);
        (void)v;
    }
    // A stray closing parenthesis is passed over, so the sum still reaches 3.
    EXPECT_EQ(Evalua_Formula("1)+2"), 3);
    EXPECT_EQ(Evalua_Formula("(1+2"), 3);
    EXPECT_TRUE(std::isinf(Evalua_Formula("1/0")));
}

TEST(Formulas_ulx, VariablesAreFoundAndSubstituted)
{
    TLectorFormulas f;
    f.Lee_Variables("ALT2*3-ALT2+(B-1)/cos(0)+x");
    std::vector<std::string> nombres;
    for (int i = f.Primero(); i < f.Primero() + f.Num(); i++) nombres.push_back(f.Elem(i).nombre.Std());
    // Each occurrence gets its own entry in text order, so ALT2 appears twice, and the function
    // name cos is listed too.
    EXPECT_EQ(nombres, (std::vector<std::string>{"ALT2", "ALT2", "B", "cos", "x"}));
    EXPECT_EQ(f.Elem(0).valor, 0);

    // Both ALT2 entries need the value; with only the first set, the subtracted term would be 0.
    f.Elem(0).valor = 10;
    f.Elem(1).valor = 10;
    f.Elem(2).valor = -4;
    // 10*3 - 10 + (-4-1)/1 + 0 gives 15, with x still unset. Setting x to 2.5 then gives 17.5.
    EXPECT_NEAR(f.Evalua(), 30 - 10 - 5 + 0, 1e-9);
    f.Elem(4).valor = 2.5;
    EXPECT_NEAR(f.Evalua(), 17.5, 1e-9);

    f.Lee_Variables("");
    EXPECT_EQ(f.Evalua(), 0);
}

TEST(Formulas_ulx, VectorFormulas)
{
    // A fourth component and trailing text are ignored.
    const struct {
        const char* text;
        double x, y, z;
    } casos[] = {
        {"[1,2,3]+[1,1,1]-[0,0,1]", 2, 3, 3},
        {"[1+1,2*2,-1]", 2, 4, -1},
        {" [ 1 , 2 , 3 ] ", 1, 2, 3},
        {"[1,2,3]-[1,1,1]+[0,0,1]", 0, 1, 3},
        {"-[1,2,3]", -1, -2, -3},
        {"[1,2,3,4]", 1, 2, 3},
        {"[5,5,5]+junk", 5, 5, 5},
    };
    TLectorFormulas f;
    for (const auto& c : casos) {
        vector3D v(9, 9, 9);
        EXPECT_TRUE(f.Evalua_Vector(c.text, v));
        EXPECT_NEAR(v.x, c.x, 1e-9) << c.text;
        EXPECT_NEAR(v.y, c.y, 1e-9) << c.text;
        EXPECT_NEAR(v.z, c.z, 1e-9) << c.text;
    }
    for (const char* malo : {"[1,2]", "1,2,3", "[1,2,3", "", "[", "[1e300*1e300,2,3"}) {
        vector3D v(7, 8, 9);
        // Evalua_Vector returns true even for unreadable text, so its result can't reveal failure.
        // Lee_Vector_Formula returns false for the same input, and both leave v unchanged.
        EXPECT_TRUE(f.Evalua_Vector(malo, v));
        EXPECT_EQ(v.x, 7) << malo;
        EXPECT_FALSE(Lee_Vector_Formula(malo, v)) << malo;
        EXPECT_EQ(v.z, 9) << malo;
    }
}
