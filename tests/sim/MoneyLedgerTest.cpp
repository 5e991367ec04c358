#include <gtest/gtest.h>

#include "sim/MoneyLedger.h"

namespace {

TEST(MoneyLedger, BalancedBooksMatchWhatIsHeld) {
    sim::MoneyLedger books({100, 5});
    books.credit({300, 2.5});
    books.spend({200, 0});
    books.payOut({0, 7});
    EXPECT_FALSE(books.check({200, 0.5}));
    // Single precision cash a hair off is not a fault.
    EXPECT_FALSE(books.check({200, 0.5f + 1e-6f}));
}

TEST(MoneyLedger, NamesTheBalanceThatDisagrees) {
    sim::MoneyLedger books({0, 0});
    books.credit({300, 3});
    const auto coins = books.check({600, 3});  // a reward paid twice
    ASSERT_TRUE(coins);
    EXPECT_NE(coins->find("coins"), std::string::npos) << *coins;
    const auto cash = books.check({300, 2.9});  // ten cents lost
    ASSERT_TRUE(cash);
    EXPECT_NE(cash->find("cash"), std::string::npos) << *cash;
}

}  // namespace
