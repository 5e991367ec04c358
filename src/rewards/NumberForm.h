#pragma once
#include <string>

// The number texts of the balances and countdowns, the same in every locale.
namespace NumberForm {

// Fixed decimals with a comma between thousands: Grouped(1234.5, 2) is "1,234.50". The digits are
// those of the exact value, a tie going to the even neighbour.
std::string Grouped(double value, int decimals);

// The shortest decimal digits that read back as the value, never in exponent form: 75, 0.37.
std::string Plain(float value);

// The cash balance as the bar writes it while animating: "$" and the shown value with three
// decimals while the balance itself is above 180, with two otherwise.
std::string CashText(float shown, float balance);

// "m:ss" for the seconds left: whole minutes without leading zeros, whole seconds with two digits;
// nothing left (or less) reads 0:00.
std::string CountdownText(float secondsLeft);

}  // namespace NumberForm
