/*
 * Checks how much memory maps may use: a budget derived from physical memory, the reading of the
 * system's figures, and the two queries that test a size against the limit. Inicia_Memoria_Mapas
 * sets the usage callback and the figures, which later calls share, so the fixture resets them
 * after each test. A nonzero Maximum_MegaRAM_for_Maps takes the place of the budget.
 */
#include "base/Config_base.h"
#include "base/Memoria_mapas.h"
#include "platform/system/Memoria_fisica.h"

#include "Config_test_home.h"

namespace {

constexpr int64_t MiB = 1024 * 1024;

// Uso reports this value, so a test can set the usage at will; the visor pointer is only checked
// for null.
int64_t uso_mapas = 0;
int64_t Uso(void* visor)
{
    return visor ? uso_mapas : -1;
}

} // namespace

TEST(MemoriaMapas, BudgetFromPhysicalMemoryIn64Bits)
{
    struct Case {
        uint64_t disponible, total;
        int64_t presupuesto;
    };
    // The larger sums give half the sum less 100 MiB: (256 + 512) / 2 - 100 = 284. A sum of 300
    // gives a quarter, 75; at 400 both rules give 100.
    const Case casos[] = {
        {256 * MiB, 512 * MiB, 284 * MiB},
        {100 * MiB, 200 * MiB, 75 * MiB},
        {150 * MiB, 250 * MiB, 100 * MiB}, // exactly 400 MiB: the halving rule
        {0, 0, 0},
        // Machines beyond 4 GiB: 6 GiB + 16 GiB must not wrap around.
        {6 * 1024 * MiB, 16 * 1024 * MiB, 11 * 1024 * MiB - 100 * MiB},
    };
    for (const Case& c : casos)
        EXPECT_EQ(Presupuesto_Memoria_Mapas(c.disponible, c.total), c.presupuesto)
            << c.disponible << " " << c.total;
}

TEST(MemoriaMapas, MeminfoText)
{
    platform::Estado_Memoria e;
    ASSERT_TRUE(platform::Analiza_Meminfo("MemTotal:       16318072 kB\nMemFree:          912340 kB\n"
                                          "MemAvailable:    9876543 kB\nBuffers: 1 kB\n",
                                          e));
    EXPECT_EQ(e.total, 16318072ull * 1024);
    EXPECT_EQ(e.disponible, 9876543ull * 1024);
    // Without MemAvailable (old kernels) the free memory stands in.
    ASSERT_TRUE(platform::Analiza_Meminfo("MemTotalX: 5 kB\nMemTotal: 2048 kB\nMemFree: 1024 kB\n", e));
    // The MemTotalX line must not be taken for MemTotal, or the total would be 5 kB.
    EXPECT_EQ(e.total, 2048u * 1024);
    EXPECT_EQ(e.disponible, 1024u * 1024);
    EXPECT_FALSE(platform::Analiza_Meminfo("MemFree: 1024 kB\n", e));
    EXPECT_FALSE(platform::Analiza_Meminfo("MemTotal: lots\n", e));
    ASSERT_TRUE(platform::Lee_Estado_Memoria(e));
    EXPECT_GT(e.total, 0u);
    EXPECT_LE(e.disponible, e.total);
}

class MemoriaMapasLimite : public Config_Base_Test_Home {
protected:
    void TearDown() override
    {
        // The callback and the address passed with it would otherwise stay registered after the
        // test's local variable is gone.
        Inicia_Memoria_Mapas(nullptr, nullptr, 0, 0);
        Config_Base_Test_Home::TearDown();
    }
};

TEST_F(MemoriaMapasLimite, BudgetOrSettingLimitsBlocksAndUsage)
{
    int visor = 0;
    Inicia_Memoria_Mapas(Uso, &visor, 256 * MiB, 512 * MiB); // 284 MiB
    EXPECT_EQ(Presupuesto_Memoria_Mapas(), 284 * MiB);
    uso_mapas = 200 * MiB;
    // The limit itself is excluded: 200 + 83 = 283 fits under 284, 200 + 84 does not.
    // Memoria_Disponible leaves usage out, so 283 alone passes.
    EXPECT_TRUE(Cabe_En_Memoria(83 * MiB));
    EXPECT_FALSE(Cabe_En_Memoria(84 * MiB));
    EXPECT_TRUE(Memoria_Disponible(283 * MiB));
    EXPECT_FALSE(Memoria_Disponible(284 * MiB));
    EXPECT_TRUE(Memoria_Disponible(-1));

    // The setting replaces the budget, whatever the physical memory.
    config_->Maximum_MegaRAM_for_Maps = 300;
    EXPECT_TRUE(Memoria_Disponible(300 * MiB - 1));
    EXPECT_FALSE(Memoria_Disponible(300 * MiB));
    // 300 less the 200 in use leaves 100 MiB, again excluded.
    EXPECT_TRUE(Cabe_En_Memoria(100 * MiB - 1));
    EXPECT_FALSE(Cabe_En_Memoria(100 * MiB));

    // No usage function: only the block counts; a budget of 0 is no limit.
    config_->Maximum_MegaRAM_for_Maps = 0;
    Inicia_Memoria_Mapas(nullptr, nullptr, 0, 0);
    EXPECT_TRUE(Cabe_En_Memoria(int64_t(1) << 40));
    EXPECT_TRUE(Memoria_Disponible(int64_t(1) << 40));
    config_->Maximum_MegaRAM_for_Maps = 1;
    EXPECT_TRUE(Cabe_En_Memoria(MiB - 1));
    EXPECT_FALSE(Cabe_En_Memoria(MiB));
}

TEST_F(MemoriaMapasLimite, RealMemoryGivesABudget)
{
    Inicia_Memoria_Mapas(nullptr, nullptr);
    platform::Estado_Memoria e;
    ASSERT_TRUE(platform::Lee_Estado_Memoria(e));
    EXPECT_GT(Presupuesto_Memoria_Mapas(), 0);
    EXPECT_LT(Presupuesto_Memoria_Mapas(), static_cast<int64_t>(e.total));
}
