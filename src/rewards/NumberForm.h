#pragma once
#include <string>

// The number texts of the balances and countdowns, the same in every locale.
namespace NumberForm {

// Fixed decimals with a comma between thousands: Grouped(1234.5, 2) is "1,234.50". The digits are
// those of the exact value, a tie going to the even neighbour.
std::string Grouped(double value, int decimals);

// The shortest decimal digits that read back as the value, never in exponent form: 75, 0.37.
std::string Plain(float value);

// "$" and a sum of money in Grouped's form, from the sum rounded to whole cents first: a balance
// kept in floating point (99999.99 is 99999.9921875) shows the cents the player has, also with
// three decimals ("$99,999.990").
std::string Dollars(double value, int decimals);

// The cash balance as the bar writes it while animating: "$" and the shown value with three
// decimals while the balance itself is above 180, with two otherwise.
std::string CashText(float shown, float balance);

// "m:ss" for the seconds left: whole minutes without leading zeros, whole seconds with two digits;
// nothing left (or less) reads 0:00.
std::string CountdownText(float secondsLeft);

}  // namespace NumberForm
